// Blocks formatted on the threads and written in their order: the same
// text for any number of threads and of blocks, however long each block
// takes; a failed write stops the writing; a failure to format is thrown
// back to the caller.
#include "porkchop/blocs_en_ordre.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace porkchop;

// Block b: its number and (b % 7 + 1) letters, the blocks of odd number
// slowed down so that later blocks are ready before them.
void former(long long b, TexteCsv& t) {
  if (b % 2 == 1) std::this_thread::sleep_for(std::chrono::microseconds(200));
  t.ajouter_entier(b);
  for (long long k = 0; k <= b % 7; ++k) t.ajouter(static_cast<char>('a' + k));
  t.ajouter('\n');
}

std::string attendu(long long n) {
  std::string s;
  for (long long b = 0; b < n; ++b) {
    s += std::to_string(b);
    for (long long k = 0; k <= b % 7; ++k) s += static_cast<char>('a' + k);
    s += '\n';
  }
  return s;
}

struct Cas {
  int fils;
  long long blocs;
};

class BlocsEnOrdre : public testing::TestWithParam<Cas> {};

TEST_P(BlocsEnOrdre, TexteDansLOrdreDesBlocs) {
  const Cas c = GetParam();
  GroupeDeFils groupe(c.fils);
  std::string texte;
  ecrire_blocs_en_ordre(c.blocs, &groupe, former, [&](std::string_view t) {
    texte += t;
    return true;
  });
  EXPECT_EQ(texte, attendu(c.blocs));
}

INSTANTIATE_TEST_SUITE_P(Table, BlocsEnOrdre,
                         testing::Values(Cas{1, 50}, Cas{2, 1}, Cas{4, 0}, Cas{4, 3}, Cas{7, 500}, Cas{16, 200}),
                         [](const testing::TestParamInfo<Cas>& i) {
                           return std::to_string(i.param.fils) + "_fils_" + std::to_string(i.param.blocs) + "_blocs";
                         });

TEST(BlocsEnOrdre, SansGroupeSurCeFil) {
  const std::thread::id moi = std::this_thread::get_id();
  std::string texte;
  ecrire_blocs_en_ordre(
      20, nullptr,
      [&](long long b, TexteCsv& t) {
        EXPECT_EQ(std::this_thread::get_id(), moi);
        former(b, t);
      },
      [&](std::string_view t) {
        texte += t;
        return true;
      });
  EXPECT_EQ(texte, attendu(20));
}

// Writes that fail from the fourth block on: the three first blocks and
// nothing after, whatever the threads.
TEST(BlocsEnOrdre, EcritureEchoueeArreteLaSuite) {
  for (int fils : {1, 6}) {
    GroupeDeFils groupe(fils);
    std::string texte;
    int appels = 0;
    ecrire_blocs_en_ordre(300, &groupe, former, [&](std::string_view t) {
      if (++appels > 3) return false;
      texte += t;
      return true;
    });
    EXPECT_EQ(texte, attendu(3)) << fils << " threads";
    EXPECT_EQ(appels, 4) << fils << " threads";
  }
}

TEST(BlocsEnOrdre, EchecDeMiseEnFormeRenvoye) {
  GroupeDeFils groupe(4);
  auto echoue = [](long long b, TexteCsv& t) {
    if (b == 37) throw std::runtime_error("bloc 37");
    former(b, t);
  };
  EXPECT_THROW(ecrire_blocs_en_ordre(100, &groupe, echoue, [](std::string_view) { return true; }),
               std::runtime_error);
}

}  // namespace

// The threads of a run: every index of each piece of work done once, by a
// thread whose number lies within the group, on the same threads from one
// piece to the next; the first failure thrown again, the group still usable
// after it; the progress reported while a piece lasts.
#include "porkchop/fils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using porkchop::GroupeDeFils;

struct CasGroupe {
  const char* nom;
  int fils;
  long long indices;
};

class Groupe : public testing::TestWithParam<CasGroupe> {};

TEST_P(Groupe, ChaqueIndiceUneFoisParUnFilDuGroupe) {
  const CasGroupe& c = GetParam();
  GroupeDeFils groupe(c.fils);
  ASSERT_EQ(groupe.taille(), c.fils);
  std::vector<std::atomic<int>> vus(static_cast<std::size_t>(c.indices));
  std::atomic<int> hors_du_groupe{0};
  groupe.executer(c.indices, [&](long long k, int fil) {
    ++vus[static_cast<std::size_t>(k)];
    if (fil < 0 || fil >= groupe.taille()) ++hors_du_groupe;
  });
  for (long long k = 0; k < c.indices; ++k) EXPECT_EQ(vus[static_cast<std::size_t>(k)], 1) << "index " << k;
  EXPECT_EQ(hors_du_groupe, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Groupe,
                         testing::Values(CasGroupe{"un_fil", 1, 1000}, CasGroupe{"deux_fils", 2, 1000},
                                         CasGroupe{"sept_fils", 7, 10000}, CasGroupe{"plus_de_fils_que_d_indices", 8, 3},
                                         CasGroupe{"aucun_indice", 4, 0}),
                         [](const testing::TestParamInfo<CasGroupe>& i) { return std::string(i.param.nom); });

// The threads are started once: the pieces given one after another run on
// the same threads, at most taille() of them, each with the same number; the
// caller works among them under the last number.
TEST(Groupe, MemesFilsDUnTravailALAutre) {
  GroupeDeFils groupe(4);
  std::mutex verrou;
  std::set<std::pair<std::thread::id, int>> fils;
  for (int travail = 0; travail < 20; ++travail)
    groupe.executer(200, [&](long long, int fil) {
      std::lock_guard<std::mutex> l(verrou);
      fils.insert({std::this_thread::get_id(), fil});
    });
  EXPECT_LE(fils.size(), 4u);
  std::set<std::thread::id> ids;
  for (const auto& [id, fil] : fils) ids.insert(id);
  EXPECT_EQ(ids.size(), fils.size()) << "a thread seen under two numbers";
  for (const auto& [id, fil] : fils) {
    if (id == std::this_thread::get_id())
      EXPECT_EQ(fil, groupe.taille() - 1) << "the caller under another number";
    else
      EXPECT_LT(fil, groupe.taille() - 1) << "a started thread under the caller's number";
  }
}

// The first exception comes back to the caller; the indices after it are no
// longer handed out; the next piece of work runs in full.
TEST(Groupe, EchecRenvoyeEtGroupeReutilisable) {
  GroupeDeFils groupe(3);
  std::atomic<long long> faits{0};
  EXPECT_THROW(groupe.executer(100000, [&](long long k, int) {
                 if (k == 10) throw std::runtime_error("index 10");
                 ++faits;
               }),
               std::runtime_error);
  EXPECT_LT(faits, 100000 - 1);
  std::atomic<long long> somme{0};
  groupe.executer(1000, [&](long long k, int) { somme += k; });
  EXPECT_EQ(somme, 999 * 1000 / 2);
}

// A piece that lasts a few tenths of a second reports its progress to the
// calling thread, never more than done and never beyond the total; also
// when the caller does all the work itself (one thread).
TEST(Groupe, SuiviPendantLeTravail) {
  for (const int fils : {1, 2}) {
    SCOPED_TRACE(testing::Message() << fils << " thread(s)");
    GroupeDeFils groupe(fils);
    std::vector<std::pair<long long, long long>> appels;
    const std::thread::id appelant = std::this_thread::get_id();
    bool ailleurs = false;
    groupe.executer(
        40, [](long long, int) { std::this_thread::sleep_for(std::chrono::milliseconds(15)); },
        [&](long long faits, long long total) {
          appels.emplace_back(faits, total);
          ailleurs = ailleurs || std::this_thread::get_id() != appelant;
        });
    ASSERT_FALSE(appels.empty());
    EXPECT_FALSE(ailleurs);
    for (std::size_t k = 0; k < appels.size(); ++k) {
      EXPECT_EQ(appels[k].second, 40);
      EXPECT_LE(appels[k].first, 40);
      if (k > 0) {
        EXPECT_GE(appels[k].first, appels[k - 1].first);
      }
    }
  }
}

// Many short pieces one after the other, fewer indices than threads: the
// caller moves on as soon as a piece's indices are done, while threads
// woken late for it may still be about; each index of each piece is still
// done once, by that piece's function, and a failure stays with its piece.
TEST(Groupe, PiecesCourtesEnSuite) {
  GroupeDeFils groupe(8);
  for (int piece = 0; piece < 3000; ++piece) {
    const long long n = piece % 5;
    std::vector<std::atomic<int>> vus(static_cast<std::size_t>(n));
    const auto faire = [&, piece](long long k, int) {
      if (piece % 7 == 3 && k == 0) throw std::runtime_error("piece");
      ++vus[static_cast<std::size_t>(k)];
    };
    if (piece % 7 == 3 && n > 0) {
      EXPECT_THROW(groupe.executer(n, faire), std::runtime_error) << "piece " << piece;
      continue;
    }
    groupe.executer(n, faire);
    for (long long k = 0; k < n; ++k) ASSERT_EQ(vus[static_cast<std::size_t>(k)], 1) << "piece " << piece << ", index " << k;
  }
}

}  // namespace

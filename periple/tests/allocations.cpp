// The optimiser's call allocates nothing: once a thread has evaluated one
// vector, Probleme::objectif takes no memory from the heap, for any shipped
// mission. A program of its own, since it replaces the global operator new
// (to count the allocations) for every test it holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "periple/mission.h"
#include "periple/probleme.h"
#include "tours.h"

namespace {
long allocations = 0;  // calls to operator new since the start
}  // namespace

// The replacements take their memory from malloc and give it back to free,
// which GCC, seeing operator new as its own, takes for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t taille) {
  ++allocations;
  if (void* p = std::malloc(taille == 0 ? 1 : taille)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class SansAllocation : public ::testing::TestWithParam<const char*> {};

TEST_P(SansAllocation, ObjectifSurDesVecteursAuHasard) {
  const periple::Probleme p = tours::probleme(GetParam());
  std::mt19937_64 alea(42);
  std::vector<std::vector<double>> x(200, std::vector<double>(p.dimension()));
  for (std::vector<double>& v : x)
    for (std::size_t k = 0; k < v.size(); ++k)
      v[k] = std::uniform_real_distribution<double>(p.borne_basse()[k], p.borne_haute()[k])(alea);
  double somme = p.objectif(x[0]);  // the thread's first arc sizes its buffer
  const long avant = allocations;
  for (const std::vector<double>& v : x) somme += p.objectif(v);
  EXPECT_EQ(allocations - avant, 0);
  EXPECT_TRUE(std::isfinite(somme));
}

INSTANTIATE_TEST_SUITE_P(Missions, SansAllocation, tours::kMissionsLivrees, tours::nom_de_mission);

}  // namespace

// Cost of one complete solve per branch of the conic computation: root
// search, geometry, flight case and elements, with the number of
// reduced-time evaluations it takes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "elliptique.h"
#include "hyperbole.h"
#include "mission.h"
#include "parametres.h"

namespace {

using namespace solveur;

// Earth-centred transfer from (7000, 0, 0) to (-2000, 8000, 3000) km, the
// short way, with the geometry the mission dialogue derives.
void preparer(int ntour, double Delta_T_jours) {
  const double p1[3] = {7000.0, 0.0, 0.0}, p2[3] = {-2000.0, 8000.0, 3000.0};
  for (int i = 0; i < 3; ++i) {
    // The solver's vectors are indexed from 1 to 3, the local arrays from 0.
    RayonVecteurDepart[i + 1] = p1[i];
    RayonVecteurArrivee[i + 1] = p2[i];
  }
  // P1 × P2 = (0, -21e6, 56e6) km²; the short way keeps this sign, where the long way would negate
  // it.
  W[1] = p1[1] * p2[2] - p1[2] * p2[1];
  W[2] = p1[2] * p2[0] - p1[0] * p2[2];
  W[3] = p1[0] * p2[1] - p1[1] * p2[0];
  AxeI[1] = 1.0;
  AxeK[3] = 1.0;
  Mu = 398600.64;
  R1 = std::sqrt(p1[0] * p1[0] + p1[1] * p1[1] + p1[2] * p1[2]);
  R2 = std::sqrt(p2[0] * p2[0] + p2[1] * p2[1] + p2[2] * p2[2]);
  Angle = std::acos((p1[0] * p2[0] + p1[1] * p2[1] + p1[2] * p2[2]) / (R1 * R2));
  D = std::sqrt(R1 * R1 + R2 * R2 - std::cos(Angle) * 2.0 * R1 * R2);
  S = (R1 + R2 + D) / 2.0;
  Delta = Angle;
  // Here R2 ≈ 8775, D ≈ 12410 and S ≈ 14092 km with Delta ≈ 103°, so Lambda ≈ 0.35, positive
  // because Delta is below 180°.
  Lambda = std::sqrt(R1 * R2) * std::cos(Delta / 2.0) / S;
  NTour = ntour;
  Delta_T = Delta_T_jours;
}

void compter(benchmark::State& state, long avant) {
  // The evaluation counter is global and keeps running, so the value taken before the loop is
  // subtracted; kAvgIterations then divides by the iteration count.
  state.counters["evaluations_par_resolution"] = benchmark::Counter(
      static_cast<double>(evaluations_temps_reduit - avant), benchmark::Counter::kAvgIterations);
}

void elements_elliptiques() {
  Solution_du_probleme(choix);
  classification_des_cas();
  dernier_parametre();
}

void BM_ZeroTour(benchmark::State& state) {
  preparer(0, 0.05);
  const long avant = evaluations_temps_reduit;
  for (auto _ : state) {
    // The root goes through the global choix, which elements_elliptiques reads.
    choix = solution_equation_elliptique_0_t();
    elements_elliptiques();
    benchmark::DoNotOptimize(vitesse2[1]);
  }
  compter(state, avant);
}
BENCHMARK(BM_ZeroTour);

void BM_NToursDeuxSolutions(benchmark::State& state) {
  preparer(static_cast<int>(state.range(0)), 0.5);
  const long avant = evaluations_temps_reduit;
  for (auto _ : state) {
    // Run inside the loop, ahead of both root searches, so its cost is part of each timed
    // resolution, which covers two full solutions.
    recherche_AlphaNmin();
    choix = premiere_solution_NTour();
    elements_elliptiques();
    choix = deuxieme_solution_NTour();
    elements_elliptiques();
    benchmark::DoNotOptimize(vitesse2[1]);
  }
  compter(state, avant);
}
// The argument is the number of complete revolutions: 1, then 4, the most the mission dialogue
// accepts.
BENCHMARK(BM_NToursDeuxSolutions)->Arg(1)->Arg(4);

void BM_Hyperbole(benchmark::State& state) {
  // 0.001 day is 86.4 s for a chord of about 12410 km, over 140 km/s on average, far above the
  // escape speed of some 10.7 km/s at P1, so only a hyperbola fits.
  preparer(0, 0.001);
  const long avant = evaluations_temps_reduit;
  for (auto _ : state) {
    // The elements are computed only when the search reports a root.
    if (solution_equation_hyperbolique()) {
      parametres_principaux_hyperbole();
      parametres_hyperbole();
      classification_cas_hyperbolique();
    }
    benchmark::DoNotOptimize(vitesse2h[1]);
  }
  compter(state, avant);
}
BENCHMARK(BM_Hyperbole);

}  // namespace

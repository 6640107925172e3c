// Cost per arc of the closure check (astro/fermeture.h) that the grid runs
// on every Lambert arc before storing it, against the cost of solving that
// arc: the arcs without revolution of the README's Earth–Mars window of 2026
// (departures every 4 days from 2026-09-01 to 2027-01-31, flight times every
// 4 days from 100 to 500 days), solved once before the timing.
//
// Counter items_per_second: arcs checked (or solved) per second; the time
// per arc is its inverse.
#include <benchmark/benchmark.h>

#include <vector>

#include "astro/constantes.h"
#include "astro/corps.h"
#include "astro/fermeture.h"
#include "astro/lambert.h"
#include "porkchop/transfert.h"

namespace {

struct ArcDeFenetre {
  astro::Vecteur3 r1, r2;  // km, ecliptic frame
  double duree_s;
  astro::Vecteur3 v1, v2;  // km/s
};

const std::vector<ArcDeFenetre>& arcs_de_la_fenetre() {
  static const std::vector<ArcDeFenetre> arcs = [] {
    const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
    const double jj0 = 2461284.5;  // 2026-09-01
    std::vector<ArcDeFenetre> a;
    for (double d = 0; d <= 152; d += 4)
      for (double duree = 100; duree <= 500; duree += 4) {
        const astro::Etat e1 = porkchop::etat_ecliptique(terre, jj0 + d);
        const astro::Etat e2 = porkchop::etat_ecliptique(mars, jj0 + d + duree);
        for (const astro::SolutionLambert& s : astro::resoudre_lambert(
                 e1.r, e2.r, duree * astro::secondes_par_jour, astro::mu_soleil_km3_s2, false, 0))
          a.push_back({e1.r, e2.r, duree * astro::secondes_par_jour, s.v1, s.v2});
      }
    return a;
  }();
  return arcs;
}

void BM_FermetureDUnArc(benchmark::State& state) {
  const std::vector<ArcDeFenetre>& arcs = arcs_de_la_fenetre();
  for (auto _ : state)
    for (const ArcDeFenetre& a : arcs)
      benchmark::DoNotOptimize(astro::arc_ferme(a.r1, a.v1, a.r2, a.v2, astro::mu_soleil_km3_s2));
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(arcs.size()));
}
BENCHMARK(BM_FermetureDUnArc);

void BM_LambertDUnArc(benchmark::State& state) {
  const std::vector<ArcDeFenetre>& arcs = arcs_de_la_fenetre();
  std::vector<astro::SolutionLambert> solutions;
  for (auto _ : state)
    for (const ArcDeFenetre& a : arcs) {
      astro::resoudre_lambert(a.r1, a.r2, a.duree_s, astro::mu_soleil_km3_s2, false, 0, {}, solutions);
      benchmark::DoNotOptimize(solutions.data());
    }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(arcs.size()));
}
BENCHMARK(BM_LambertDUnArc);

}  // namespace

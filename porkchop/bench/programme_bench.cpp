// The whole computation of a run, as the program does it with its threads
// started once: the grid, the study, the minima (one fused scan, then the
// refinements) and the summary, on the two years of departures 2026–2027
// every quarter of a day against flight times of 100 to 300 days
// (2 917 × 801 = 2 336 517 cells, the Earth to Mars), on 1 thread and then
// on every core in each iteration; the parallel efficiency t(1)/(N·t(N))
// from the least time of each (the least disturbed by other work on the
// machine). Reading the options, writing files and starting the process
// are left out.
//
// Counters: fils (the threads used), t1_ms and tN_ms, efficacite.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>

#include "astro/corps.h"
#include "astro/dates.h"
#include "efficacite.h"
#include "porkchop/etude.h"
#include "porkchop/grille.h"
#include "porkchop/minima.h"
#include "porkchop/resume.h"

namespace {

using namespace porkchop;

DefinitionGrille deux_ans_au_quart_de_jour() {
  DefinitionGrille d;
  d.depart_debut = astro::lire_date_iso("2026-01-01");
  d.depart_fin = astro::lire_date_iso("2027-12-31");
  d.par_duree = true;
  d.duree_min_j = 100.0;
  d.duree_max_j = 300.0;
  d.pas_j = 0.25;
  return d;
}

// The run's computation on the threads of `groupe`: the summary's length,
// so that nothing is left out by the compiler.
std::size_t calculer(GroupeDeFils& groupe) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  Grille g = calculer_grille(terre, mars, deux_ans_au_quart_de_jour(), groupe);
  const Etude etude{terre, mars, std::move(g), OrbitesLocales{}, std::numeric_limits<double>::infinity(),
                    Exclusions{bande_180_par_defaut_deg}};
  const std::vector<Minimum> minima = chercher_minima(etude, groupe);
  return resume(etude, minima, compter_arcs(etude, groupe)).size();
}

void BM_EfficaciteProgramme(benchmark::State& etat) {
  mesurer_efficacite(etat, [](GroupeDeFils& groupe) { benchmark::DoNotOptimize(calculer(groupe)); });
}
BENCHMARK(BM_EfficaciteProgramme)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

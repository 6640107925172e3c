// Cost of the whole launch-window grid: the Earth–Mars window of 2026
// (departures every day from 2026-09-01 to 2027-01-31, flight times every day
// from 100 to 500 days: 61 353 cells), ephemerides, Lambert arcs and storage
// included, on 1 thread and on every core; and the same grid with up to two
// revolutions (flight times to 1500 days).
//
// Counters: cellules/s (cells per second of wall-clock time) and fils (the
// threads used). Parallel efficiency = (cells/s on N threads) / (N × cells/s
// on 1 thread).
#include <benchmark/benchmark.h>

#include <thread>

#include "astro/corps.h"
#include "astro/dates.h"
#include "porkchop/grille.h"

namespace {

using namespace porkchop;

DefinitionGrille fenetre_2026(double duree_max, int tours) {
  DefinitionGrille d;
  d.depart_debut = astro::lire_date_iso("2026-09-01");
  d.depart_fin = astro::lire_date_iso("2027-01-31");
  d.par_duree = true;
  d.duree_min_j = 100.0;
  d.duree_max_j = duree_max;
  d.tours_max = tours;
  return d;
}

void grille_terre_mars(benchmark::State& etat, double duree_max, int tours) {
  const int fils = etat.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                                      : static_cast<int>(etat.range(0));
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = fenetre_2026(duree_max, tours);
  const long long cellules = nombre_departs(def) * nombre_arrivees(def);
  for (auto _ : etat) {
    const Grille g = calculer_grille(terre, mars, def, fils);
    benchmark::DoNotOptimize(g.arcs.data());
  }
  etat.counters["cellules/s"] =
      benchmark::Counter(static_cast<double>(cellules * etat.iterations()), benchmark::Counter::kIsRate);
  etat.counters["fils"] = fils;
}

void BM_GrilleSansTour(benchmark::State& etat) { grille_terre_mars(etat, 500.0, 0); }
void BM_GrilleDeuxTours(benchmark::State& etat) { grille_terre_mars(etat, 1500.0, 2); }

// Argument: threads, 0 for every core.
BENCHMARK(BM_GrilleSansTour)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrilleDeuxTours)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

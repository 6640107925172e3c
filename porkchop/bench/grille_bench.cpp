// Cost of the whole launch-window grid, ephemerides, Lambert arcs and
// storage included: the README's Earth–Mars window of 2026 (departures every
// day from 2026-09-01 to 2027-01-31, flight times every day from 100 to 500
// days: 61 353 cells), the same with up to two revolutions (flight times to
// 1500 days), and a million cells (departures every half day from 2026-01-01
// to 2027-12-31, flight times every half day from 100 to 450 days: 1 459 ×
// 701 = 1 022 759 cells), on 1 thread and on every core, each on a group of
// threads started once before the timing, as the program does.
//
// Counters: cellules/s (cells per second of wall-clock time) and fils (the
// threads used). BM_EfficaciteParallele times, in each of its iterations,
// the grid on 1 thread and then on every core, and gives the parallel
// efficiency t(1)/(N·t(N)) of that same run from the least time of each
// (the least disturbed by other work on the machine).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "astro/corps.h"
#include "astro/dates.h"
#include "efficacite.h"
#include "porkchop/grille.h"

namespace {

using namespace porkchop;

DefinitionGrille fenetre(const char* debut, const char* fin, double duree_min, double duree_max, double pas,
                         int tours) {
  DefinitionGrille d;
  d.depart_debut = astro::lire_date_iso(debut);
  d.depart_fin = astro::lire_date_iso(fin);
  d.par_duree = true;
  d.duree_min_j = duree_min;
  d.duree_max_j = duree_max;
  d.pas_j = pas;
  d.tours_max = tours;
  return d;
}

// The grids, by number: 0 the README's, 1 with two revolutions, 2 a million cells.
DefinitionGrille grille_numero(long long n) {
  if (n == 1) return fenetre("2026-09-01", "2027-01-31", 100.0, 1500.0, 1.0, 2);
  if (n == 2) return fenetre("2026-01-01", "2027-12-31", 100.0, 450.0, 0.5, 0);
  return fenetre("2026-09-01", "2027-01-31", 100.0, 500.0, 1.0, 0);
}

const astro::Corps& terre() {
  static const astro::Corps c = astro::trouver_corps("Terre");
  return c;
}
const astro::Corps& mars() {
  static const astro::Corps c = astro::trouver_corps("Mars");
  return c;
}

// Arguments: the grid's number, then the threads (0 for every core).
void BM_Grille(benchmark::State& etat) {
  const int fils = etat.range(1) == 0 ? tous_les_coeurs() : static_cast<int>(etat.range(1));
  const DefinitionGrille def = grille_numero(etat.range(0));
  const long long cellules = nombre_departs(def) * nombre_arrivees(def);
  GroupeDeFils groupe(fils);
  for (auto _ : etat) {
    const Grille g = calculer_grille(terre(), mars(), def, groupe);
    benchmark::DoNotOptimize(g.arcs.data());
  }
  etat.counters["cellules/s"] =
      benchmark::Counter(static_cast<double>(cellules * etat.iterations()), benchmark::Counter::kIsRate);
  etat.counters["fils"] = groupe.taille();
}
BENCHMARK(BM_Grille)
    ->ArgNames({"grille", "fils"})
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Argument: the grid's number (0 the README's, 2 a million cells).
void BM_EfficaciteParallele(benchmark::State& etat) {
  const DefinitionGrille def = grille_numero(etat.range(0));
  mesurer_efficacite(etat, [&](GroupeDeFils& groupe) {
    benchmark::DoNotOptimize(calculer_grille(terre(), mars(), def, groupe).arcs.data());
  });
}
BENCHMARK(BM_EfficaciteParallele)->ArgName("grille")->Arg(0)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// The machine's own ceiling, to read the figures above by: work that shares
// nothing (sines, 2 000 000 per index, 120 indices) on the same groups,
// with one dependent chain per index (the latency of each sine waited for)
// or four independent ones (the processor's arithmetic units kept busy,
// which cores sharing their units, as the hardware threads of one core do,
// cannot all be at once). Argument: the chains per index.
double sinus_en_chaine(long n, int chaines, double x) {
  double c[4] = {x, x + 1.0, x + 2.0, x + 3.0};
  for (long i = 0; i < n / chaines; ++i)
    for (int k = 0; k < chaines; ++k) c[k] = std::sin(c[k]) * 1.0000001 + 0.5;
  return c[0] + c[1] + c[2] + c[3];
}
void BM_EfficaciteMachine(benchmark::State& etat) {
  const int chaines = static_cast<int>(etat.range(0));
  constexpr long long indices = 120;
  std::vector<double> sortie(indices);
  auto travail = [&](long long k, int) { sortie[static_cast<std::size_t>(k)] = sinus_en_chaine(2000000, chaines, 0.1 * k); };
  mesurer_efficacite(etat, [&](GroupeDeFils& groupe) { groupe.executer(indices, travail); });
  benchmark::DoNotOptimize(sortie.data());
}
BENCHMARK(BM_EfficaciteMachine)->ArgName("chaines")->Arg(1)->Arg(4)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

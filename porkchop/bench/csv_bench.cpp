// Speed of the grid's CSV table: the README's Earth–Mars window of 2026
// (61 353 cells, 8.2 MB of text) and the same with up to two revolutions
// (flight times to 1500 days), the grid computed once, then its table
// written again and again, to /dev/null (the formatting and the calls that
// write it) and to a file beside the build through the program's writer of
// output files (its temporary file, sync to the disk and rename included).
//
// Counter: bytes_per_second, of the table's text. Arguments: the grid (0
// the README's, 1 with revolutions), the destination (0 /dev/null, 1 a
// file) and the threads (1, or 0 for every core).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "astro/corps.h"
#include "astro/dates.h"
#include "efficacite.h"
#include "porkchop/csv.h"
#include "porkchop/grille.h"
#include "trace/fichier.h"

namespace {

using namespace porkchop;

DefinitionGrille fenetre_2026(double duree_max, int tours) {
  DefinitionGrille d;
  d.depart_debut = astro::lire_date_iso("2026-09-01");
  d.depart_fin = astro::lire_date_iso("2027-01-31");
  d.par_duree = true;
  d.duree_min_j = 100.0;
  d.duree_max_j = duree_max;
  d.pas_j = 1.0;
  d.tours_max = tours;
  return d;
}

// The study of grid n (0 the README's, 1 with two revolutions), computed once.
const Etude& etude(long long n) {
  static std::unique_ptr<Etude> etudes[2];
  if (!etudes[n]) {
    const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
    const DefinitionGrille def = n == 1 ? fenetre_2026(1500.0, 2) : fenetre_2026(500.0, 0);
    etudes[n] = std::make_unique<Etude>(terre, mars, calculer_grille(terre, mars, def, tous_les_coeurs()));
  }
  return *etudes[n];
}

// Bytes of the table of study e.
long long taille_csv(const Etude& e) {
  char* tampon = nullptr;
  std::size_t taille = 0;
  std::FILE* f = open_memstream(&tampon, &taille);
  ecrire_csv(f, e);
  std::fclose(f);
  std::free(tampon);
  return static_cast<long long>(taille);
}

void BM_Csv(benchmark::State& etat) {
  const Etude& e = etude(etat.range(0));
  const long long taille = taille_csv(e);
  const bool fichier = etat.range(1) != 0;
  const int fils = etat.range(2) == 0 ? tous_les_coeurs() : static_cast<int>(etat.range(2));
  GroupeDeFils groupe(fils);
  long long octets = 0;
  for (auto _ : etat) {
    if (fichier) {
      trace::ecrire_fichier("csv_bench.csv", [&](std::FILE* f) {
        ecrire_csv(f, e, groupe);
      });
    } else {
      std::FILE* f = std::fopen("/dev/null", "w");
      ecrire_csv(f, e, groupe);
      std::fclose(f);
    }
    octets += taille;
  }
  if (fichier) std::remove("csv_bench.csv");
  etat.SetBytesProcessed(octets);
  etat.counters["fils"] = groupe.taille();
}
BENCHMARK(BM_Csv)
    ->ArgNames({"grille", "fichier", "fils"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

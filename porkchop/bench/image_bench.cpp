// Cost of the README's chart as a PNG (the Earth–Mars window of 2026,
// departures every day from 2026-09-01 to 2027-01-31, flight times every day
// from 100 to 500 days): the whole picture (chart built from the grid,
// drawn, encoded, written), and the encoding alone of its drawn pixels
// (1684 × 1190) by Cairo's own encoder and by trace/png, in the same run.
//
// Counter: octets (the size of the PNG written).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "astro/corps.h"
#include "astro/dates.h"
#include "porkchop/images.h"
#include "porkchop/minima.h"
#include "trace/fichier.h"
#include "trace/png.h"

namespace {

using namespace porkchop;

// The README's study and minima, computed once.
struct Readme {
  Etude etude;
  std::vector<Minimum> minima;
};
const Readme& readme() {
  static const Readme r = [] {
    DefinitionGrille d;
    d.depart_debut = astro::lire_date_iso("2026-09-01");
    d.depart_fin = astro::lire_date_iso("2027-01-31");
    d.duree_min_j = 100.0;
    d.duree_max_j = 500.0;
    const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
    const int fils = static_cast<int>(std::thread::hardware_concurrency());
    Etude e{terre, mars, calculer_grille(terre, mars, d, fils), OrbitesLocales{}};
    std::vector<Minimum> m = chercher_minima(e, fils);
    return Readme{std::move(e), std::move(m)};
  }();
  return r;
}

std::string fichier_temporaire(const char* nom) {
  return (std::filesystem::temp_directory_path() / (std::string(nom) + std::to_string(::getpid()) + ".png")).string();
}

void BM_ImagePorkchopPng(benchmark::State& etat) {
  const Readme& r = readme();
  const std::string chemin = fichier_temporaire("porkchop_bench_image_");
  for (auto _ : etat) graphique::dessiner_porkchop(graphique_porkchop(r.etude, r.minima), chemin);
  etat.counters["octets"] = static_cast<double>(std::filesystem::file_size(chemin));
  std::filesystem::remove(chemin);
}
BENCHMARK(BM_ImagePorkchopPng)->Unit(benchmark::kMillisecond);

// The README chart's pixels, drawn once into an image surface.
cairo_surface_t* pixels_du_graphique() {
  static cairo_surface_t* s = [] {
    const std::string chemin = fichier_temporaire("porkchop_bench_pixels_");
    graphique::dessiner_porkchop(graphique_porkchop(readme().etude, readme().minima), chemin);
    cairo_surface_t* lue = cairo_image_surface_create_from_png(chemin.c_str());
    std::filesystem::remove(chemin);
    return lue;
  }();
  return s;
}

cairo_status_t compter_octets(void* total, const unsigned char*, unsigned int longueur) {
  *static_cast<std::size_t*>(total) += longueur;
  return CAIRO_STATUS_SUCCESS;
}

// Argument 0: Cairo's encoder (to a counter of bytes); 1: trace/png (to a
// temporary file, written whole and renamed).
void BM_EncodagePng(benchmark::State& etat) {
  cairo_surface_t* s = pixels_du_graphique();
  const std::string chemin = fichier_temporaire("porkchop_bench_encodage_");
  std::size_t octets = 0;
  for (auto _ : etat) {
    if (etat.range(0) == 0) {
      octets = 0;
      cairo_surface_write_to_png_stream(s, compter_octets, &octets);
    } else {
      trace::FichierSortie f(chemin);
      trace::ecrire_png(s, f);
      f.terminer();
    }
  }
  if (etat.range(0) != 0) {
    octets = std::filesystem::file_size(chemin);
    std::filesystem::remove(chemin);
  }
  etat.counters["octets"] = static_cast<double>(octets);
}
BENCHMARK(BM_EncodagePng)->ArgName("trace_png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

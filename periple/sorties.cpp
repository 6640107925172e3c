// The outputs of a tour or of a Pareto front: their targets checked before
// the search (trace::verifier_fichier_ecrivable), then each written through
// the shared writer — a picture by trace::dessiner_orbites or dessiner_front
// on a Surface, the texts by trace::ecrire_fichier —, a failure of one
// reported without stopping the others.
#include "periple/sorties.h"

#include "astro/erreurs.h"
#include "astro/texte.h"
#include "periple/csv.h"
#include "periple/image.h"
#include "periple/image_front.h"
#include "periple/pareto.h"
#include "periple/json.h"
#include "periple/probleme.h"
#include "periple/tour.h"
#include "trace/fichier.h"
#include "trace/surface.h"

#include <array>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

namespace periple {

namespace {

// One output: its option, the name the messages give it, its file.
struct Sortie {
  std::string_view option;
  std::string role;
  const std::string* chemin;
};

std::array<Sortie, 3> sorties_de(const Sorties& s) {
  return {{{"--image", "image", &s.image}, {"--csv", "fichier CSV", &s.csv}, {"--json", "fichier JSON", &s.json}}};
}

// The path once absolute and cleared of ".", ".." and the symbolic links of
// its existing part; the name itself when that cannot be made.
std::filesystem::path canonique(const std::string& chemin) {
  std::error_code erreur;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(chemin, erreur), erreur);
  return erreur ? std::filesystem::path(chemin) : p;
}

// Writes a text file whole through the shared writer.
void ecrire_texte(const std::string& chemin, const std::string& texte) {
  trace::ecrire_fichier(chemin, [&](std::FILE* f) { std::fwrite(texte.data(), 1, texte.size(), f); });
}

// One file asked: its name with its article for a lack of memory, its
// file, how it is written.
struct Ecriture {
  const char* role;
  const std::string* chemin;
  std::function<void()> ecrire;
};

// Writes each file asked (a non-empty name) in turn; a failure is reported
// on `messages` and the others are still written. 0 when all were, else 1.
int ecrire_chacune(std::span<const Ecriture> ecritures, std::FILE* messages) {
  int statut = 0;
  for (const Ecriture& sortie : ecritures) {
    if (sortie.chemin->empty()) continue;
    try {
      astro::faute_de_memoire(std::string("écrire ") + sortie.role + " " + astro::entre_guillemets(*sortie.chemin),
                              sortie.ecrire);
    } catch (const astro::ErreurExecution& e) {
      std::fprintf(messages, "periple : %s\n", e.what());
      statut = 1;
    }
  }
  return statut;
}

}  // namespace

void verifier_sorties(const Sorties& sorties) {
  const std::array<Sortie, 3> liste = sorties_de(sorties);
  if (!sorties.image.empty() && !trace::format_du_nom(sorties.image))
    throw astro::ErreurUsage("image " + astro::entre_guillemets(sorties.image) + " : extension .png, .svg ou .pdf attendue");
  for (std::size_t i = 0; i < liste.size(); ++i) {
    if (liste[i].chemin->empty()) continue;
    for (std::size_t j = 0; j < i; ++j)
      if (!liste[j].chemin->empty() && canonique(*liste[j].chemin) == canonique(*liste[i].chemin))
        throw astro::ErreurUsage(std::string(liste[j].option) + " et " + std::string(liste[i].option) +
                                 " nomment le même fichier " + astro::entre_guillemets(*liste[i].chemin));
    trace::verifier_fichier_ecrivable(*liste[i].chemin, liste[i].role);
  }
}

int ecrire_sorties(const Sorties& sorties, const Probleme& probleme, std::span<const double> x, const Tour& tour,
                   std::FILE* messages) {
  const std::array<Ecriture, 3> ecritures{{
      {"l'image", &sorties.image, [&] { trace::dessiner_orbites(vue_tour(probleme, tour), sorties.image); }},
      {"le fichier CSV", &sorties.csv, [&] { ecrire_texte(sorties.csv, texte_csv(tour)); }},
      {"le fichier JSON", &sorties.json, [&] { ecrire_texte(sorties.json, texte_json(probleme, x, tour)); }},
  }};
  return ecrire_chacune(ecritures, messages);
}

int ecrire_sorties_front(const Sorties& sorties, const Probleme& probleme, const ResultatPareto& front,
                         std::FILE* messages) {
  const std::array<Ecriture, 2> ecritures{{
      {"l'image", &sorties.image, [&] { dessiner_front(graphique_front(probleme, front.front), sorties.image); }},
      {"le fichier CSV", &sorties.csv, [&] { ecrire_texte(sorties.csv, csv_front(probleme, front)); }},
  }};
  return ecrire_chacune(ecritures, messages);
}

}  // namespace periple

// porkchop: launch-window charts between two bodies of the solar system.
// Reads the command line, computes the grid and then the minima on the
// threads started once for the run (one per core by default), prints the
// summary of the minima (and a map of C3 on a terminal), then writes the
// files asked for. Status 0 on success, 1 when a computation or a file
// fails, 2 for a usage error.
#include "porkchop/carte_terminal.h"
#include "porkchop/csv.h"
#include "porkchop/json.h"
#include "astro/erreurs.h"
#include "porkchop/images.h"
#include "porkchop/minima.h"
#include "porkchop/options.h"
#include "porkchop/page.h"
#include "porkchop/progression.h"
#include "porkchop/resume.h"
#include "astro/texte.h"
#include "trace/fichier.h"

#include <sched.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace {

using namespace porkchop;

// The arc to draw with --trajectoire and its dates: the one of least C3
// between the dates given, or the least-C3 minimum of the grid.
struct ArcChoisi {
  Arc arc;
  astro::DateUtc depart, arrivee;
  Grandeurs valeurs;
};

ArcChoisi choisir_arc(const Options& o, const Etude& e, const std::vector<Minimum>& minima) {
  ArcChoisi choix{};
  std::optional<Famille> famille;
  if (o.dates_trajectoire) {
    std::tie(choix.depart, choix.arrivee) = *o.dates_trajectoire;
  } else {
    const Minimum* meilleur = moindre_c3(minima);
    if (meilleur == nullptr) throw astro::ErreurExecution("aucun transfert à dessiner");
    choix.depart = meilleur->depart;
    choix.arrivee = meilleur->arrivee;
    famille = meilleur->famille;
  }
  bool trouve = false;
  const double jj1 = astro::jour_julien_tdb(choix.depart), jj2 = astro::jour_julien_tdb(choix.arrivee);
  for (const Arc& a : arcs_entre(e.depart, e.arrivee, jj1, jj2, e.grille.def.tours_max)) {
    if (famille && !(Famille{a.type, a.tours, a.solution} == *famille)) continue;
    const Grandeurs v = grandeurs(e, a, jj1, jj2);
    if (!dans_la_limite(e, v) || (trouve && v.c3_km2_s2 >= choix.valeurs.c3_km2_s2)) continue;
    choix.arc = a;
    choix.valeurs = v;
    trouve = true;
  }
  if (!trouve)
    throw astro::ErreurExecution("aucun transfert du " + astro::ecrire_date_minute(choix.depart) + " au " +
                          astro::ecrire_date_minute(choix.arrivee) + " à dessiner");
  return choix;
}

// The cores this process may run on (its CPU affinity, as taskset sets it),
// else those of the machine: the default number of threads.
int coeurs_disponibles() {
  cpu_set_t ensemble;
  CPU_ZERO(&ensemble);
  if (::sched_getaffinity(0, sizeof ensemble, &ensemble) == 0 && CPU_COUNT(&ensemble) > 0)
    return CPU_COUNT(&ensemble);
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Writes one output (`quoi`, "écrire le fichier CSV « t.csv »" for the
// messages); a failure, a lack of memory included, is reported and makes
// the status 1.
template <class Ecrire>
void produire(const std::string& quoi, Ecrire ecrire, int& statut) {
  try {
    astro::faute_de_memoire(quoi, ecrire);
  } catch (const astro::ErreurExecution& e) {
    std::fprintf(stderr, "porkchop : %s\n", e.what());
    statut = 1;
  }
}

// The two bodies of the run, the Earth's states from the Earth–Moon
// barycentre when the conventions say so; that origin needs the Earth at
// one end at least.
std::pair<astro::Corps, astro::Corps> corps_de_l_etude(const Options& o) {
  astro::Corps depart = astro::trouver_corps(o.depart), arrivee = astro::trouver_corps(o.arrivee);
  const bool terre_au_depart = appliquer_origine(depart, o.conventions.origine);
  const bool terre_a_l_arrivee = appliquer_origine(arrivee, o.conventions.origine);
  if (o.conventions.origine == Origine::barycentre_terre_lune && !terre_au_depart && !terre_a_l_arrivee)
    throw astro::ErreurUsage("--origine barycentre-terre-lune : la Terre n'est ni le corps de départ ni celui d'arrivée");
  return {std::move(depart), std::move(arrivee)};
}

// "écrire l'image « g.png »": the output `role` (with its article) named
// `chemin`, for the messages of a lack of memory.
std::string ecrire_le(const std::string& role, const std::string& chemin) {
  return "écrire " + role + " " + astro::entre_guillemets(chemin);
}

// Every output file checked before anything is computed.
void verifier_fichiers(const Options& o) {
  if (!o.csv.empty()) trace::verifier_fichier_ecrivable(o.csv, "fichier CSV");
  if (!o.csv_minima.empty()) trace::verifier_fichier_ecrivable(o.csv_minima, "fichier CSV des minima");
  if (!o.json.empty()) trace::verifier_fichier_ecrivable(o.json, "fichier JSON");
  if (!o.image.empty()) {
    if (!trace::format_du_nom(o.image))
      throw astro::ErreurUsage("image " + astro::entre_guillemets(o.image) + " : extension .png, .svg ou .pdf attendue");
    trace::verifier_fichier_ecrivable(o.image, "image");
  }
  if (!o.page.empty()) trace::verifier_fichier_ecrivable(o.page, "page");
}

// The study of the run, left to the system when the process ends: its
// tables of tens of megabytes go back with the whole address space, which
// costs less than freeing them just before (about 0.7 ms of the run's end
// on 15 threads). Held here, it stays reachable for the leak checkers.
const Etude* etude_du_processus = nullptr;

int executer(int argc, char* argv[]) {
  const astro::Langue langue = astro::langue_de_l_environnement();
  if (const auto statut = repondre_aide_version(argc, argv, std::cout, langue)) {
    if (*statut != 0) std::fprintf(stderr, "porkchop : impossible d'écrire sur la sortie standard\n");
    return *statut;
  }
  const Options o = lire_options(argc, argv, coeurs_disponibles());
  auto [depart, arrivee] = corps_de_l_etude(o);
  verifier_fichiers(o);

  BarreProgression barre(stderr, ::isatty(STDERR_FILENO) == 1);
  // The threads of the whole run, for the grid and then the minima.
  GroupeDeFils groupe(o.fils);
  Grille g = astro::faute_de_memoire("la grille demandée", [&] {
    return calculer_grille(depart, arrivee, o.grille, groupe, barre.etape("Calcul de la grille"));
  });
  etude_du_processus = new Etude{std::move(depart), std::move(arrivee), std::move(g), o.orbites, o.c3_max,
                                 o.exclusions, o.conventions};
  const Etude& etude = *etude_du_processus;
  const std::vector<Minimum> minima = astro::faute_de_memoire("la recherche des minima", [&] {
    return chercher_minima(etude, groupe, barre.etape("Recherche des minima"));
  });
  if (minima.empty()) {
    // Nothing within the C3 limit fails; transfers that the band or the
    // declination limit leave out are told in the summary.
    const ComptesExclusions n = compter_exclusions(etude);
    if (compter_arcs(etude).arcs == 0) throw astro::ErreurExecution("aucun transfert n'existe dans la grille demandée");
    if (n.dans_la_limite == 0)
      throw astro::ErreurExecution(astro::formater("aucun transfert de la grille n'a un C3 d'au plus %g km²/s²", o.c3_max));
  }

  const std::string texte = astro::faute_de_memoire("le résumé", [&] {
    std::string t = resume(etude, minima, compter_arcs(etude, groupe));
    if (::isatty(STDOUT_FILENO) == 1) t += "\n" + carte_terminal(etude, moindre_c3(minima));
    return t;
  });
  int statut = 0;
  if (std::fwrite(texte.data(), 1, texte.size(), stdout) != texte.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "porkchop : impossible d'écrire le résumé sur la sortie standard\n");
    statut = 1;
  }

  if (!o.csv.empty())
    produire(ecrire_le("le fichier CSV", o.csv), [&] {
      trace::ecrire_fichier(o.csv, [&](std::FILE* f) { ecrire_csv(f, etude, groupe); });
    }, statut);
  if (!o.csv_minima.empty())
    produire(ecrire_le("le fichier CSV des minima", o.csv_minima), [&] {
      trace::ecrire_fichier(o.csv_minima, [&](std::FILE* f) { ecrire_csv_minima(f, etude, minima); });
    }, statut);
  if (!o.json.empty())
    produire(ecrire_le("le fichier JSON", o.json), [&] {
      trace::ecrire_fichier(o.json, [&](std::FILE* f) { ecrire_json(f, etude, minima); });
    }, statut);
  if (!o.image.empty() && o.trajectoire)
    produire(ecrire_le("l'image", o.image), [&] {
      const ArcChoisi c = choisir_arc(o, etude, minima);
      trace::dessiner_orbites(vue_trajectoire(etude, c.arc, c.depart, c.arrivee, c.valeurs), o.image);
    }, statut);
  else if (!o.image.empty())
    produire(ecrire_le("l'image", o.image), [&] {
      graphique::dessiner_porkchop(graphique_porkchop(etude, minima, o.contours), o.image);
    }, statut);
  if (!o.page.empty())
    produire(ecrire_le("la page", o.page), [&] {
      const std::string commande = commande_cellule(o);
      trace::ecrire_fichier(o.page, [&](std::FILE* f) { ecrire_page(f, etude, minima, commande); });
    }, statut);
  return statut;
}

}  // namespace

int main(int argc, char* argv[]) {
  // A file-size limit must fail a write (EFBIG), reported, not kill the program.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return executer(argc, argv);
  } catch (const astro::ErreurUsage& e) {
    std::fprintf(stderr, "porkchop : %s\n", e.what());
    return 2;
  } catch (const astro::ErreurExecution& e) {
    std::fprintf(stderr, "porkchop : %s\n", e.what());
    return 1;
  } catch (const std::bad_alloc&) {
    // What failed was named where it could be; this is the rest.
    std::fprintf(stderr, "porkchop : mémoire insuffisante\n");
    return 1;
  }
}

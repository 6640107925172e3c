// periple: tours through planetary flybys. Reads the mission file and
// checks the files asked (--image, --csv, --json); with --evaluer, checks
// the vector against its variables and bounds and evaluates the tour;
// otherwise searches the bounds for the best tour (periple/recherche.h), on
// every core and, when started by an MPI launcher, across the processes.
// The tour goes to its summary and to the files asked (rank 0 alone prints
// and writes). Status 0 on success (an interrupted search included), 1 when
// the vector cannot be evaluated, no evaluable tour was found or the
// summary or a file cannot be written, 2 for a usage error or a mission
// file refused.
#include "astro/erreurs.h"
#include "astro/texte.h"
#include "periple/fils.h"
#include "periple/interruption.h"
#include "periple/mission.h"
#include "periple/options.h"
#include "periple/pareto.h"
#include "periple/probleme.h"
#include "periple/progres.h"
#include "periple/rapport_recherche.h"
#include "periple/recherche.h"
#include "periple/resume.h"
#include "periple/sorties.h"
#ifdef PERIPLE_MPI
#include "periple/mpi_echange.h"
#endif

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <span>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>

namespace {

using namespace periple;

// Writes `texte` on standard output; false when it cannot.
bool ecrire_sortie(const std::string& texte) {
  return std::fwrite(texte.data(), 1, texte.size(), stdout) == texte.size() && std::fflush(stdout) == 0;
}

// The one place where a tour, evaluated or found, goes to the outputs: its
// summary on standard output, then the files asked.
int sortir_tour(const Options& o, const Probleme& probleme, std::span<const double> x, const Tour& tour) {
  int statut = 0;
  if (!ecrire_sortie(resume(probleme, tour))) {
    std::fprintf(stderr, "periple : impossible d'écrire le résumé sur la sortie standard\n");
    statut = 1;
  }
  return std::max(statut, ecrire_sorties(o.sorties, probleme, x, tour, stderr));
}

int evaluer(const Options& o, const std::vector<Probleme>& problemes) {
  if (problemes.size() != 1)
    throw astro::ErreurUsage("--evaluer évalue le tour d'une séquence : le fichier en liste plusieurs");
  const Probleme& probleme = problemes.front();
  const std::vector<double> x = lire_vecteur(*o.vecteur, probleme.definition().modele_corps == ModeleCorps::reel);
  probleme.verifier(x);
  const Tour tour = probleme.tour(x);
  if (!tour.evaluable) throw astro::ErreurExecution("vecteur non évaluable : " + tour.motif);
  return sortir_tour(o, probleme, x, tour);
}

ReglagesRecherche reglages(const Options& o) {
  ReglagesRecherche r;
  r.graine = o.graine;
  r.iles = o.iles.value_or(0);
  r.fils = o.fils.value_or(fils_par_defaut());
  r.arret = {o.evaluations, o.duree_max_s, o.cible};
  return r;
}

// What the search hears after each round: the progress line is drawn, and
// the search stops on an interruption or past its time.
std::function<std::optional<RaisonArret>(const Avancement&)> suivi(const Options& o, Progres& progres) {
  return [&o, &progres](const Avancement& a) -> std::optional<RaisonArret> {
    progres.afficher(a);
    if (interruption_demandee()) return RaisonArret::interruption;
    if (o.duree_max_s && progres.ecoule_s() >= *o.duree_max_s) return RaisonArret::duree;
    return std::nullopt;
  };
}

// The search, its progress line and its interruption; rank 0 prints the
// ranking of the sequences (when there are several), the best tour and its
// vector.
int chercher(const Options& o, const std::vector<Probleme>& problemes, Echange& echange) {
  const bool maitre = echange.rang() == 0;
  Progres progres(maitre && isatty(STDERR_FILENO) == 1, budget_evaluations(reglages(o).arret, problemes.size()),
                  o.duree_max_s, std::string(problemes.front().unite_objectif()));
  surveiller_interruption();
  const ResultatRecherche res = rechercher(problemes, reglages(o), echange, suivi(o, progres));
  cesser_surveillance();
  progres.effacer();
  if (!maitre) return 0;
  std::fprintf(stderr, "periple : %s\n", bilan_recherche(res, progres.ecoule_s()).c_str());
  const Meilleur& m = res.sequences[res.meilleure];
  const Probleme& probleme = problemes[res.meilleure];
  if (m.x.empty()) throw astro::ErreurExecution("la recherche n'a trouvé aucun tour évaluable");
  if (problemes.size() > 1 && !ecrire_sortie(classement(problemes, res))) {
    std::fprintf(stderr, "periple : impossible d'écrire le classement sur la sortie standard\n");
    return 1;
  }
  const int statut = sortir_tour(o, probleme, m.x, probleme.tour(m.x));
  if (statut == 0 && !ecrire_sortie(ligne_vecteur(m.x))) {
    std::fprintf(stderr, "periple : impossible d'écrire le vecteur sur la sortie standard\n");
    return 1;
  }
  return statut;
}

// The Pareto front of total Δv and duration: drawn with --image and written
// as CSV with --csv, then printed, by rank 0.
int chercher_front(const Options& o, const std::vector<Probleme>& problemes, Echange& echange) {
  if (problemes.size() != 1)
    throw astro::ErreurUsage("--objectifs dv,duree cherche le front d'une séquence : le fichier en liste plusieurs");
  if (o.cible) throw astro::ErreurUsage("--cible ne s'applique pas au front de Pareto");
  const ReglagesRecherche r = reglages(o);
  Progres progres(echange.rang() == 0 && isatty(STDERR_FILENO) == 1, o.evaluations, o.duree_max_s, "km/s");
  surveiller_interruption();
  const ResultatPareto res = rechercher_pareto(problemes.front(), r, echange, suivi(o, progres));
  cesser_surveillance();
  progres.effacer();
  if (echange.rang() != 0) return 0;
  std::fprintf(stderr, "periple : %s\n", bilan_recherche({{}, 0, res.tours, res.evaluations, res.iles, res.raison},
                                                        progres.ecoule_s()).c_str());
  if (res.front.empty()) throw astro::ErreurExecution("la recherche n'a trouvé aucun tour évaluable");
  const int statut = ecrire_sorties_front(o.sorties, problemes.front(), res, stderr);
  if (!ecrire_sortie(texte_front(res))) {
    std::fprintf(stderr, "periple : impossible d'écrire le front sur la sortie standard\n");
    return 1;
  }
  return statut;
}

int executer(int argc, char* argv[], Echange& echange) {
  const Langue langue = astro::langue_de_l_environnement();
  if (const auto statut = repondre_aide_version(argc, argv, langue, std::cout)) {
    if (*statut != 0) std::fprintf(stderr, "periple : impossible d'écrire sur la sortie standard\n");
    return *statut;
  }
  const Options o = lire_options(argc, argv);
  if (echange.rang() == 0) verifier_sorties(o.sorties);
  std::vector<Probleme> problemes;
  for (Mission& m : lire_missions(o.mission)) problemes.emplace_back(std::move(m));
  if (o.vecteur) return evaluer(o, problemes);
  if (o.objectifs == Objectifs::dv_duree) return chercher_front(o, problemes, echange);
  return chercher(o, problemes, echange);
}

// Runs the program and turns its errors into a message and a status. A
// usage error, met alike by every process of an MPI run, is said by rank 0
// alone.
int executer_proteger(int argc, char* argv[], Echange& echange) {
  try {
    return executer(argc, argv, echange);
  } catch (const astro::ErreurUsage& e) {
    if (echange.rang() == 0) std::fprintf(stderr, "periple : %s\n", e.what());
    return 2;
  } catch (const astro::ErreurExecution& e) {
    std::fprintf(stderr, "periple : %s\n", e.what());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "periple : mémoire insuffisante\n");
    return 1;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  // A file-size limit must fail a write (EFBIG), reported, not kill the program.
  std::signal(SIGXFSZ, SIG_IGN);
#ifdef PERIPLE_MPI
  if (lance_par_mpi()) {
    EchangeMpi mpi(argc, argv);
    const int statut = executer_proteger(argc, argv, mpi);
    // Every process meets the same errors (same files, same options); one
    // that fails alone must not leave the others waiting.
    if (statut != 0 && mpi.processus() > 1 && mpi.rang() != 0) mpi.abandonner(statut);
    return statut;
  }
#endif
  Echange seul;
  return executer_proteger(argc, argv, seul);
}

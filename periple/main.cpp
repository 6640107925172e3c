// periple: tours through planetary flybys. Reads the mission file, checks
// the vector given with --evaluer against its variables and bounds,
// evaluates the tour and prints its summary. Status 0 on success, 1 when
// the vector cannot be evaluated or the summary cannot be written, 2 for a
// usage error or a mission file refused.
#include "astro/erreurs.h"
#include "periple/mission.h"
#include "periple/options.h"
#include "periple/probleme.h"
#include "periple/resume.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

namespace {

using namespace periple;

int executer(int argc, char* argv[]) {
  const Langue langue = langue_des_messages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  if (const auto statut = repondre_aide_version(argc, argv, langue, std::cout)) {
    if (*statut != 0) std::fprintf(stderr, "periple : impossible d'écrire sur la sortie standard\n");
    return *statut;
  }
  const Options o = lire_options(argc, argv);
  const Probleme probleme(lire_mission(o.mission));
  if (!o.vecteur)
    throw astro::ErreurUsage("la recherche du meilleur tour n'est pas encore disponible ; "
                             "évaluez un vecteur avec --evaluer x1,x2,…");
  const std::vector<double> x = lire_vecteur(*o.vecteur, probleme.definition().modele_corps == ModeleCorps::reel);
  probleme.verifier(x);
  const Tour tour = probleme.tour(x);
  if (!tour.evaluable) throw astro::ErreurExecution("vecteur non évaluable : " + tour.motif);
  const std::string texte = resume(probleme, tour);
  if (std::fwrite(texte.data(), 1, texte.size(), stdout) != texte.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "periple : impossible d'écrire le résumé sur la sortie standard\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return executer(argc, argv);
  } catch (const astro::ErreurUsage& e) {
    std::fprintf(stderr, "periple : %s\n", e.what());
    return 2;
  } catch (const astro::ErreurExecution& e) {
    std::fprintf(stderr, "periple : %s\n", e.what());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "periple : mémoire insuffisante\n");
    return 1;
  }
}

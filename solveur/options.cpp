#include "options.h"

#include <cstdlib>
#include <iostream>
#include <ostream>

#ifndef SOLVEUR_VERSION
#error "SOLVEUR_VERSION must be defined by the build (the project version)"
#endif

namespace solveur {

namespace {

constexpr std::string_view usage = "Usage : solveur [--help | --version]\n";

constexpr std::string_view aide =
    "Usage : solveur [--help | --version]\n"
    "\n"
    "Résout le problème de Lambert autour du Soleil (vol héliocentrique) ou de\n"
    "la Terre (vol géocentrique) : trouve la conique, ellipse ou hyperbole, qui\n"
    "relie deux points en une durée donnée avec 0 à 4 tours complets, et en\n"
    "donne le cas de vol, les éléments orbitaux, les anomalies et les vitesses.\n"
    "\n"
    "Toutes les données viennent du dialogue, en français : nom de la mission,\n"
    "corps central, points de départ et d'arrivée (km), durée (jours décimaux),\n"
    "nombre de tours, type de vol. L'entrée standard peut être un script qui\n"
    "donne les réponses dans l'ordre des questions (man solveur montre comment\n"
    "l'écrire) :\n"
    "    solveur < reponses.txt > ecran.txt\n"
    "\n"
    "Sur demande, chaque solution est enregistrée dans un fichier texte nommé\n"
    "dans le dialogue (un fichier existant est remplacé) : texte brut UTF-8,\n"
    "fins de ligne LF.\n"
    "\n"
    "Options :\n"
    "  --help     affiche cette aide et termine\n"
    "  --version  affiche le nom et la version du programme et termine\n"
    "\n"
    "Statut de sortie : 0 fin normale, 1 fin de l'entrée standard avant la fin\n"
    "du dialogue, 2 argument erroné.\n"
    "Voir aussi : man solveur\n";

// Writes the one-line error about `argument` and the usage; status 2.
int refuser(std::string_view motif, std::string_view argument, std::ostream& erreur) {
  erreur << "solveur : " << motif << " : « " << argument << " »\n" << usage;
  erreur.flush();
  return 2;
}

}  // namespace

std::string_view texte_usage() { return usage; }

std::string_view texte_aide() { return aide; }

std::optional<int> repondre_aux_arguments(int argc, const char* const argv[],
                                          std::ostream& sortie, std::ostream& erreur) {
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (option != "--help" && option != "--version")
    return refuser("argument non reconnu", option, erreur);
  if (argc > 2) return refuser("argument en trop", argv[2], erreur);
  if (option == "--help")
    sortie << aide;
  else
    sortie << "solveur " << SOLVEUR_VERSION << '\n';
  sortie.flush();
  return 0;
}

void traiter_arguments(int argc, char* argv[]) {
  if (const auto statut = repondre_aux_arguments(argc, argv, std::cout, std::cerr))
    std::exit(*statut);
}

}  // namespace solveur

#include "options.h"

#include <cstdlib>
#include <iostream>
#include <ostream>

#ifndef TRAJECTO_VERSION
#error "TRAJECTO_VERSION must be defined by the build (the project version)"
#endif

namespace trajecto {

namespace {

constexpr std::string_view usage = "Usage : trajecto [--help | --version]\n";

constexpr std::string_view aide =
    "Usage : trajecto [--help | --version]\n"
    "\n"
    "Résout le problème de Lambert autour de la Terre, du Soleil, de Mars ou\n"
    "d'une autre planète dont on donne la constante de gravitation : trouve la\n"
    "conique, ellipse (avec ou sans tours complets) ou hyperbole, qui relie deux\n"
    "points en une durée donnée, la range parmi 18 cas de vol et montre un\n"
    "récapitulatif page par page dans une fenêtre texte de 80 colonnes.\n"
    "\n"
    "Toutes les données viennent du dialogue, en français : fichier de\n"
    "résultats, noms, corps central, points de départ et d'arrivée (km), type\n"
    "de vol, nombre de tours, durée (jours autour du Soleil, secondes sinon).\n"
    "L'entrée standard peut être un script : une ligne par réponse, un\n"
    "caractère (une ligne vide) par attente de touche :\n"
    "    trajecto < reponses.txt > ecran.txt\n"
    "\n"
    "Sur demande, le récapitulatif est écrit dans un fichier texte nommé dans\n"
    "le dialogue (créé, écrasé ou complété) : jeu de caractères Windows-1252,\n"
    "fins de ligne CR LF.\n"
    "\n"
    "Options :\n"
    "  --help     affiche cette aide et termine\n"
    "  --version  affiche le nom et la version du programme et termine\n"
    "\n"
    "Statut de sortie : 0 fin normale, 1 fin de l'entrée standard avant la fin\n"
    "du dialogue, 2 argument erroné.\n"
    "Voir aussi : man trajecto\n";

// Writes the one-line error about `argument` and the usage; status 2.
int refuser(std::string_view motif, std::string_view argument, std::ostream& erreur) {
  erreur << "trajecto : " << motif << " : « " << argument << " »\n" << usage;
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
    sortie << "trajecto " << TRAJECTO_VERSION << '\n';
  sortie.flush();
  return 0;
}

void traiter_arguments(int argc, char* argv[]) {
  if (const auto statut = repondre_aux_arguments(argc, argv, std::cout, std::cerr))
    std::exit(*statut);
}

}  // namespace trajecto

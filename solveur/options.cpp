// Command line of the console program: -h/--help, in French or English after
// the locale of messages as gettext reads it, and -V/--version; anything else
// is a usage error (status 2).
#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <ostream>

#ifndef SOLVEUR_VERSION
#error "SOLVEUR_VERSION must be defined by the build (the project version)"
#endif

namespace solveur {

namespace {

// Ends with its own line feed, so refuser can send it straight after the error line. The same
// synopsis opens both help texts below as separate copies, so a change to the options must be made
// in all three.
constexpr std::string_view usage = "Usage : solveur [-h | --help | -V | --version]\n";

// The exit statuses listed at the end must agree with the code: refuser returns 2 and ecrire
// returns 1 on failure.
constexpr std::string_view aide =
    "Usage : solveur [-h | --help | -V | --version]\n"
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
    "  -h, --help     affiche cette aide et termine\n"
    "  -V, --version  affiche le nom et la version du programme et termine\n"
    "\n"
    "Statut de sortie : 0 fin normale, 1 fin de l'entrée standard avant la fin\n"
    "du dialogue ou erreur d'écriture, 2 argument erroné.\n"
    "Voir aussi : man solveur\n";

// English counterpart of aide, kept in step with it by hand: same paragraphs, options and
// statuses.
constexpr std::string_view help =
    "Usage: solveur [-h | --help | -V | --version]\n"
    "\n"
    "Solves Lambert's problem around the Sun (heliocentric flight) or the Earth\n"
    "(geocentric flight): finds the conic, ellipse or hyperbola, that joins two\n"
    "points in a given duration with 0 to 4 complete revolutions, and gives its\n"
    "flight case, orbital elements, anomalies and velocities.\n"
    "\n"
    "Every datum comes from the dialogue, in French: mission name, central body,\n"
    "departure and arrival points (km), duration (decimal days), number of\n"
    "revolutions, kind of flight. Standard input can be a script that gives the\n"
    "answers in the order of the questions (man solveur shows how to write it):\n"
    "    solveur < reponses.txt > ecran.txt\n"
    "\n"
    "On request, each solution is saved in a text file named in the dialogue\n"
    "(an existing file is replaced): plain UTF-8 text, LF line ends.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the name and version of the program and exit\n"
    "\n"
    "Exit status: 0 normal end, 1 end of standard input before the end of the\n"
    "dialogue or write error, 2 wrong argument.\n"
    "See also: man solveur\n";

// Writes the one-line error about `argument` and the usage; status 2.
int refuser(std::string_view motif, std::string_view argument, std::ostream& erreur) {
  // The language is not passed here, so the message stays in French even for an English locale.
  // For "solveur -x" the first line is: solveur : argument non reconnu : « -x ».
  erreur << "solveur : " << motif << " : « " << argument << " »\n" << usage;
  erreur.flush();
  return 2;
}

// Writes `texte` on `sortie` and flushes it: status 0, or 1 with a one-line
// error on `erreur` (with the system's reason when there is one) when the
// text cannot be written, a full disk for instance.
int ecrire(std::string_view texte, std::ostream& sortie, std::ostream& erreur) {
  errno = 0;
  sortie << texte;
  sortie.flush();
  if (sortie) return 0;
  erreur << erreur_sortie_standard(errno);
  erreur.flush();
  return 1;
}

}  // namespace

Langue langue_des_messages(const char* lc_all, const char* lc_messages, const char* lang) {
  std::string_view locale = "C";
  // The order is the priority, and an empty value counts as unset: with LC_ALL empty, LC_MESSAGES
  // "en_US.UTF-8" and LANG "fr_FR.UTF-8", the second wins and the help is in English.
  for (const char* valeur : {lc_all, lc_messages, lang}) {
    if (valeur != nullptr && *valeur != '\0') {
      locale = valeur;
      break;
    }
  }
  // The language is what comes before the territory, the character set or
  // the modifier: fr in fr_FR.UTF-8, C in C.UTF-8.
  const std::string_view langue = locale.substr(0, locale.find_first_of("_.@"));
  // The whole language code is compared, case included, so "fro" gives English. With no separator,
  // find_first_of returns npos and substr keeps the full name.
  return langue == "fr" || langue == "C" || langue == "POSIX" ? Langue::francais
                                                              : Langue::anglais;
}

std::string erreur_sortie_standard(int cause) {
  std::string ligne = "solveur : erreur d'écriture sur la sortie standard";
  if (cause != 0) ligne += std::string(" : ") + std::strerror(cause);
  return ligne + '\n';
}

// The view refers to a constant of static storage, so it stays valid for the whole run.
std::string_view texte_usage() { return usage; }

std::string_view texte_aide(Langue langue) { return langue == Langue::francais ? aide : help; }

std::optional<int> repondre_aux_arguments(int argc, const char* const argv[], Langue langue,
                                          std::ostream& sortie, std::ostream& erreur) {
  // Tested before argv[1] is read; also covers an argc of 0. An empty result means "go on", unlike
  // status 0, which means "answered, now stop".
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  const bool aide_demandee = option == "-h" || option == "--help";
  // The first argument is judged before the count: "-x -h" is refused for -x, while "-h -V" is
  // refused for the surplus -V.
  if (!aide_demandee && option != "-V" && option != "--version")
    return refuser("argument non reconnu", option, erreur);
  if (argc > 2) return refuser("argument en trop", argv[2], erreur);
  if (aide_demandee) return ecrire(texte_aide(langue), sortie, erreur);
  // The version is joined by literal concatenation, so the macro must expand to a quoted string.
  return ecrire("solveur " SOLVEUR_VERSION "\n", sortie, erreur);
}

void traiter_arguments(int argc, char* argv[]) {
  const Langue langue = langue_des_messages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                            std::getenv("LANG"));
  // The condition tests whether a status is present, not its value, so a successful help or
  // version with status 0 also ends the program.
  if (const auto statut = repondre_aux_arguments(argc, argv, langue, std::cout, std::cerr))
    std::exit(*statut);
}

}  // namespace solveur

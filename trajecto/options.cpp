// Command line of the window program: -h/--help in French or English after
// the locale of messages (the LC_ALL, LC_MESSAGES, LANG order of gettext),
// -V/--version, and the usage line with status 2 for any other argument.
#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <ostream>

#ifndef TRAJECTO_VERSION
#error "TRAJECTO_VERSION must be defined by the build (the project version)"
#endif

namespace trajecto {

namespace {

// Answers the command line before the window opens. traiter_arguments picks the help's language
// from the environment and passes the arguments to repondre_aux_arguments, which returns an exit
// status, or nothing when the dialogue must run. Only traiter_arguments reads the environment,
// names the standard streams and ends the process; the other functions work on what they are
// given.
constexpr std::string_view usage = "Usage : trajecto [-h | --help | -V | --version]\n";

// Adjacent literals join into one text. Its first line repeats the usage constant and its content
// matches the English help below, so a change to an option or status has to be made in each.
constexpr std::string_view aide =
    "Usage : trajecto [-h | --help | -V | --version]\n"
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
    "  -h, --help     affiche cette aide et termine\n"
    "  -V, --version  affiche le nom et la version du programme et termine\n"
    "\n"
    "Statut de sortie : 0 fin normale, 1 fin de l'entrée standard avant la fin\n"
    "du dialogue ou erreur d'écriture, 2 argument erroné.\n"
    "Voir aussi : man trajecto\n";

constexpr std::string_view help =
    "Usage: trajecto [-h | --help | -V | --version]\n"
    "\n"
    "Solves Lambert's problem around the Earth, the Sun, Mars or another planet\n"
    "whose gravitational constant is given: finds the conic, ellipse (with or\n"
    "without complete revolutions) or hyperbola, that joins two points in a given\n"
    "duration, classifies it among 18 flight cases and shows a recapitulation\n"
    "page by page in an 80-column text window.\n"
    "\n"
    "Every datum comes from the dialogue, in French: results file, names,\n"
    "central body, departure and arrival points (km), kind of flight, number of\n"
    "revolutions, duration (days around the Sun, seconds otherwise). Standard\n"
    "input can be a script: one line per answer, one character (an empty line)\n"
    "per key wait:\n"
    "    trajecto < reponses.txt > ecran.txt\n"
    "\n"
    "On request, the recapitulation is written to a text file named in the\n"
    "dialogue (created, overwritten or appended to): Windows-1252 character set,\n"
    "CR LF line ends.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the name and version of the program and exit\n"
    "\n"
    "Exit status: 0 normal end, 1 end of standard input before the end of the\n"
    "dialogue or write error, 2 wrong argument.\n"
    "See also: man trajecto\n";

// Writes the one-line error about `argument` and the usage; status 2.
int refuser(std::string_view motif, std::string_view argument, std::ostream& erreur) {
  // Written in French whatever the language of the help; for -x the first line reads: trajecto :
  // argument non reconnu : « -x ».
  erreur << "trajecto : " << motif << " : « " << argument << " »\n" << usage;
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
  erreur << ligne_erreur_sortie(errno);
  erreur.flush();
  return 1;
}

}  // namespace

std::string ligne_erreur_sortie(int cause) {
  std::string ligne = "trajecto : erreur d'écriture sur la sortie standard";
  if (cause != 0) ligne += std::string(" : ") + std::strerror(cause);
  return ligne + "\n";
}

Langue langue_des_messages(const char* lc_all, const char* lc_messages, const char* lang) {
  // Kept when all three variables are unset or empty, which leads to French below.
  std::string_view locale = "C";
  for (const char* valeur : {lc_all, lc_messages, lang}) {
    // An empty variable counts as unset: LC_ALL="" with LANG="fr_FR.UTF-8" gives French.
    if (valeur != nullptr && *valeur != '\0') {
      locale = valeur;
      break;
    }
  }
  // The language is what comes before the territory, the character set or
  // the modifier: fr in fr_FR.UTF-8, C in C.UTF-8.
  const std::string_view langue = locale.substr(0, locale.find_first_of("_.@"));
  // C and POSIX express no language preference and get French, the language of the dialogue; de_DE
  // is cut to de and gets English.
  return langue == "fr" || langue == "C" || langue == "POSIX" ? Langue::francais
                                                              : Langue::anglais;
}

std::string_view texte_usage() { return usage; }

std::string_view texte_aide(Langue langue) { return langue == Langue::francais ? aide : help; }

std::optional<int> repondre_aux_arguments(int argc, const char* const argv[], Langue langue,
                                          std::ostream& sortie, std::ostream& erreur) {
  // Also covers an argc of 0, so argv[1] is read only when it exists.
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  const bool aide_demandee = option == "-h" || option == "--help";
  // The first argument is judged before the count: "-x -h" is refused for -x, while "-h -V" is
  // refused for -V as one too many.
  if (!aide_demandee && option != "-V" && option != "--version")
    return refuser("argument non reconnu", option, erreur);
  if (argc > 2) return refuser("argument en trop", argv[2], erreur);
  if (aide_demandee) return ecrire(texte_aide(langue), sortie, erreur);
  // The macro must expand to a string literal, as it is joined to its neighbours at compile time.
  return ecrire("trajecto " TRAJECTO_VERSION "\n", sortie, erreur);
}

void traiter_arguments(int argc, char* argv[]) {
  // getenv gives null for an unset variable, which langue_des_messages skips.
  const Langue langue = langue_des_messages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                            std::getenv("LANG"));
  // The test is on the presence of a status, not its value, so a status of 0 also ends the
  // program.
  if (const auto statut = repondre_aux_arguments(argc, argv, langue, std::cout, std::cerr))
    std::exit(*statut);
}

}  // namespace trajecto

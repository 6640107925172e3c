// Command line of the window program. Its work takes no argument: every
// datum comes from the dialogue on standard input. Only -h/--help and
// -V/--version are understood; they answer and end the program.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace trajecto {

// Language of the help: French, the program's own, or English.
enum class Langue { francais, anglais };

// The language of the help for the locale of messages, taken as gettext takes
// it: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// (each argument may be null). French for a French locale (fr, fr_FR.UTF-8,
// fr_CA@euro...) and for C or POSIX (C.UTF-8 included), as when none is set;
// English for any other.
Langue langue_des_messages(const char* lc_all, const char* lc_messages, const char* lang);

// The usage line, also shown on standard error after a wrong argument.
std::string_view texte_usage();

// The help printed by -h or --help in `langue`: what the program does, where
// its input comes from, which files it writes and in which character set.
std::string_view texte_aide(Langue langue);

// The one-line error (with its line end) said on standard error when
// standard output cannot be written: the system's reason for `cause` (an
// errno value) after the words, none when `cause` is 0.
std::string ligne_erreur_sortie(int cause);

// Answers the command line argv[1..argc-1]: the help in `langue` or the
// version on `sortie` (status 0; status 1 with a one-line error on `erreur`
// when `sortie` cannot be written), or a one-line error followed by the usage
// on `erreur` (status 2). Returns the exit status, or nothing when there is no
// argument and the dialogue must run.
std::optional<int> repondre_aux_arguments(int argc, const char* const argv[], Langue langue,
                                          std::ostream& sortie, std::ostream& erreur);

// Called first by main: for any argument, prints the answer on the standard
// streams, in the language of the environment's locale, and ends the program
// with its status; returns when there is none.
void traiter_arguments(int argc, char* argv[]);

}  // namespace trajecto

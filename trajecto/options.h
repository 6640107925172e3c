// Command line of the window program. Its work takes no argument: every
// datum comes from the dialogue on standard input. Only --help and --version
// are understood; they answer and end the program.
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

namespace trajecto {

// The usage line, also shown on standard error after a wrong argument.
std::string_view texte_usage();

// The French help printed by --help: what the program does, where its input
// comes from, which files it writes and in which character set.
std::string_view texte_aide();

// Answers the command line argv[1..argc-1]: the help or the version on
// `sortie` (status 0), or a one-line error followed by the usage on `erreur`
// (status 2). Returns the exit status, or nothing when there is no argument
// and the dialogue must run.
std::optional<int> repondre_aux_arguments(int argc, const char* const argv[],
                                          std::ostream& sortie, std::ostream& erreur);

// Called first by main: for any argument, prints the answer on the standard
// streams and ends the program with its status; returns when there is none.
void traiter_arguments(int argc, char* argv[]);

}  // namespace trajecto

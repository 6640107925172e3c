// Command line of the tour program:
//   periple MISSION.toml --evaluer x1,x2,…
//   periple -h | --help | -V | --version
// --evaluer takes its vector as the next argument or after '='.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace periple {

// Language of the help: French, the program's own, or English.
enum class Langue { francais, anglais };

// The language of the help for the locale of messages, taken as gettext takes
// it: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// (each may be null). French for a French locale and for C or POSIX (as when
// none is set), English for any other.
Langue langue_des_messages(const char* lc_all, const char* lc_messages, const char* lang);

std::string_view texte_aide(Langue langue);

struct Options {
  std::string mission;                  // the mission file
  std::optional<std::string> vecteur;   // --evaluer, as typed
};

// Answers -h/--help and -V/--version on `sortie` when argv holds one of them
// (status 0, or 1 when `sortie` fails); nothing otherwise.
std::optional<int> repondre_aide_version(int argc, const char* const argv[], Langue langue, std::ostream& sortie);

// Reads argv[1..argc-1]. Throws astro::ErreurUsage with a French line for
// an unknown option, a missing value, a second mission file or none.
Options lire_options(int argc, const char* const argv[]);

// The vector "x1,x2,…": finite numbers separated by commas; with
// `date_en_tete`, the first value may also be a UTC date in ISO 8601 (the
// launch date of the real model), taken as MJD2000 on the UTC calendar.
// Throws astro::ErreurUsage naming the value that cannot be read.
std::vector<double> lire_vecteur(std::string_view texte, bool date_en_tete);

}  // namespace periple

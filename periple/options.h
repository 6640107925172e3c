// Command line of the tour program:
//   periple MISSION.toml --evaluer x1,x2,… [--image F] [--csv F] [--json F]
//   periple -h | --help | -V | --version
// Each option takes its value as the next argument or after '='.
#pragma once

#include "astro/langue.h"
#include "periple/sorties.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace periple {

// Language of the help: French, the program's own, or English.
using astro::Langue;

std::string_view texte_aide(Langue langue);

struct Options {
  std::string mission;                  // the mission file
  std::optional<std::string> vecteur;   // --evaluer, as typed
  Sorties sorties;                      // --image, --csv, --json
};

// Answers -h/--help and -V/--version on `sortie` when argv holds one of them
// (status 0, or 1 when `sortie` fails); nothing otherwise.
std::optional<int> repondre_aide_version(int argc, const char* const argv[], Langue langue, std::ostream& sortie);

// Reads argv[1..argc-1]. Throws astro::ErreurUsage with a French line for
// an unknown option, a missing or empty value, an option given twice, a
// second mission file or none.
Options lire_options(int argc, const char* const argv[]);

// The vector "x1,x2,…": finite numbers separated by commas; with
// `date_en_tete`, the first value may also be a UTC date in ISO 8601 (the
// launch date of the real model), taken as MJD2000 on the UTC calendar.
// Throws astro::ErreurUsage naming the value that cannot be read.
std::vector<double> lire_vecteur(std::string_view texte, bool date_en_tete);

}  // namespace periple

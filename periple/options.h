// Command line of the tour program:
//   periple MISSION.toml [--fils N] [--iles N] [--graine N] [--evaluations N]
//           [--duree-max SECONDES] [--cible VALEUR] [--objectifs dv,duree]
//           [--image F] [--csv F] [--json F]
//   periple MISSION.toml --evaluer x1,x2,… [--image F] [--csv F] [--json F]
//   periple -h | --help | -V | --version
// Each option takes its value as the next argument or after '='.
#pragma once

#include "astro/langue.h"
#include "periple/sorties.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace periple {

// Language of the help: French, the program's own, or English.
using astro::Langue;

std::string_view texte_aide(Langue langue);

// What the search optimises: the objective of the mission, or the front of
// tours that no other beats both in total Δv and in total duration.
enum class Objectifs { mission, dv_duree };

struct Options {
  std::string mission;                  // the mission file
  std::optional<std::string> vecteur;   // --evaluer, as typed
  Sorties sorties;                      // --image, --csv, --json (with --objectifs: the front's chart and table)
  // The search (without --evaluer).
  std::optional<unsigned> fils;                 // --fils: threads of this process
  std::optional<std::size_t> iles;              // --iles: islands per sequence
  std::uint64_t graine = 1;                     // --graine
  std::optional<std::uint64_t> evaluations;     // --evaluations: budget of evaluations
  std::optional<double> duree_max_s;            // --duree-max, seconds
  std::optional<double> cible;                  // --cible, as the user reads the objective
  Objectifs objectifs = Objectifs::mission;     // --objectifs
};

// Answers -h/--help and -V/--version on `sortie` when argv holds one of them
// (status 0, or 1 when `sortie` fails); nothing otherwise.
std::optional<int> repondre_aide_version(int argc, const char* const argv[], Langue langue, std::ostream& sortie);

// Reads argv[1..argc-1]. Throws astro::ErreurUsage with a French line for
// an unknown option, a missing or unreadable value, an option given twice, a
// search option with --evaluer, a second mission file or none.
Options lire_options(int argc, const char* const argv[]);

// The vector "x1,x2,…": finite numbers separated by commas; with
// `date_en_tete`, the first value may also be a UTC date in ISO 8601 (the
// launch date of the real model), taken as MJD2000 on the UTC calendar.
// Throws astro::ErreurUsage naming the value that cannot be read.
std::vector<double> lire_vecteur(std::string_view texte, bool date_en_tete);

}  // namespace periple

// Command line of the launch-window program:
//   porkchop DEPART ARRIVEE --depart DEBUT[/FIN] (--arrivee DEBUT[/FIN] | --duree MIN/MAX)
//            [--pas JOURS] [--tours N] [--altitude-depart KM] [--altitude-arrivee KM]
//            [--c3-max V] [--dla-max DEG] [--bande-180 DEG]
//            [--origine centre|barycentre-terre-lune] [--angles equateur-j2000|equateur-de-date]
//            [--image FICHIER] [--contours LISTE] [--csv FICHIER] [--csv-minima FICHIER]
//            [--json FICHIER] [--trajectoire [D1/D2]] [--page FICHIER.html] [--fils N]
// Each option takes its value as the next argument or after '='.
#pragma once

#include "astro/langue.h"
#include "porkchop/etude.h"
#include "porkchop/graphique_porkchop.h"
#include "porkchop/grille.h"

#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace porkchop {

struct Options {
  std::string depart, arrivee;  // body names or elements, as typed
  DefinitionGrille grille;
  OrbitesLocales orbites;
  double c3_max = std::numeric_limits<double>::infinity();  // km²/s²
  Exclusions exclusions{bande_180_par_defaut_deg};  // --bande-180, --dla-max
  Conventions conventions;      // --origine, --angles
  graphique::Lignes contours;   // the families of lines of the chart (--contours)
  std::string image, csv, csv_minima, json;  // output files; empty: none
  std::string page;             // the interactive HTML page; empty: none
  bool trajectoire = false;     // --image holds the orbit view instead of the chart
  std::optional<std::pair<astro::DateUtc, astro::DateUtc>> dates_trajectoire;  // none: the least-C3 cell
  int fils = 1;                 // threads
};

// The usage lines, the beginning of the help.
std::string_view texte_usage();

// The help of --help, in French (the program's language) or in English.
std::string_view texte_aide(astro::Langue langue = astro::Langue::francais);

// Reads the arguments argv[1..argc-1]. Throws ErreurUsage with a French line
// for anything wrong (unknown option, missing value, unreadable number or
// date, windows out of order, step not positive, missing window, two
// outputs in one file, a file name longer than the system takes).
// `fils_par_defaut` is the number of threads without --fils.
Options lire_options(int argc, const char* const argv[], int fils_par_defaut);

// Answers -h/--help (in `langue`) and -V/--version on `sortie` when argv
// holds one of them (status 0, or 1 when `sortie` fails); nothing otherwise.
std::optional<int> repondre_aide_version(int argc, const char* const argv[], std::ostream& sortie,
                                         astro::Langue langue = astro::Langue::francais);

}  // namespace porkchop

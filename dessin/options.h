// Command line of the drawing program:
//   dessin FICHIER [--image SORTIE.png|.svg|.pdf]
// with -h/--help and -V/--version; the names of the pictures it writes.
#pragma once

#include "astro/langue.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dessin {

// Language of the help: French, the program's own, or English.
using astro::Langue;

std::string_view texte_usage();
std::string_view texte_aide(Langue langue);

struct Options {
  std::string fichier;  // the results file read
  std::string image;    // --image; empty: the input's name with .svg
};

// Reads argv[1..argc-1] into `options`. Answers -h/--help or -V/--version on
// `sortie` (status 0, or 1 with a line on `erreur` when it cannot be
// written) and refuses a wrong command line with one line and the usage on
// `erreur` (status 2): returns that status, or nothing when the drawing must
// be made.
std::optional<int> lire_options(int argc, const char* const argv[], Langue langue, std::ostream& sortie,
                                std::ostream& erreur, Options& options);

// Writes on `erreur` the line saying that standard output cannot be written,
// with the system's reason for the error number `cause` unless it is 0;
// returns status 1.
int erreur_d_ecriture(int cause, std::ostream& erreur);

// The name of a picture as standard output lists it: as it is, or between
// quotes with its control characters escaped (astro::entre_guillemets) when
// it holds one, so that it stays on one line and sends nothing to the
// terminal.
std::string nom_affiche(const std::string& nom);

// The pictures of `transferts` transfers: the file named by --image or the
// input's name with ".svg" in place of its extension; with several
// transfers NOM-1.EXT, NOM-2.EXT... except in a PDF, which holds them all as
// pages. Refused with astro::ErreurUsage, and its French line, when the
// extension is not .png, .svg or .pdf, or when a picture would replace the
// input.
std::vector<std::string> noms_des_images(const Options& options, std::size_t transferts);

}  // namespace dessin

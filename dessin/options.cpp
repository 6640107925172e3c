// The command line of dessin: the results file and --image read in any
// order, -h/--help in the language of the locale of messages (chosen as
// gettext chooses it), -V/--version; and the names of the pictures, from
// --image or the input's name, one per transfer except in a PDF.
#include "options.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "astro/erreurs.h"
#include "astro/texte.h"
#include "trace/surface.h"

#ifndef DESSIN_VERSION
#error "DESSIN_VERSION must be defined by the build (the project version)"
#endif

namespace dessin {

namespace {

// Ends with its own newline, because `refuser` appends it as it stands after the message line.
constexpr std::string_view usage = "Usage : dessin FICHIER [--image SORTIE.png|.svg|.pdf]\n";

// Says the same as `help` below, so a change to an option or a status belongs in both texts.
constexpr std::string_view aide =
    "Usage : dessin FICHIER [--image SORTIE.png|.svg|.pdf]\n"
    "       dessin -h | --help | -V | --version\n"
    "\n"
    "Dessine le transfert qu'un fichier de résultats de solveur ou de trajecto\n"
    "décrit : la conique à l'échelle dans son plan, vue de son pôle, le corps\n"
    "central au foyer, le périgée (et l'apogée), P1 et P2 avec leurs distances,\n"
    "l'arc parcouru avec le sens du mouvement et les tours complets, la\n"
    "direction du nœud, une légende en français et, pour une orbite inclinée,\n"
    "son plan face au plan de référence. La conique est vérifiée : elle passe\n"
    "par P1 et P2 à la précision des chiffres du fichier, sinon rien n'est\n"
    "dessiné et la valeur qui ne s'accorde pas est nommée avec sa ligne.\n"
    "\n"
    "Sans --image, l'image est FICHIER avec .svg à la place de son extension.\n"
    "Plusieurs missions ou solutions : NOM-1.svg, NOM-2.svg... ou une page\n"
    "chacune dans un PDF. Le fichier lu n'est jamais remplacé.\n"
    "\n"
    "Options :\n"
    "  --image SORTIE  l'image à écrire : PNG, SVG ou PDF selon l'extension\n"
    "  -h, --help      affiche cette aide et termine\n"
    "  -V, --version   affiche le nom et la version du programme et termine\n"
    "\n"
    "Statut de sortie : 0 images écrites, 1 image ou sortie impossible à écrire,\n"
    "2 argument erroné, fichier illisible ou valeurs incohérentes.\n"
    "Voir aussi : man dessin\n";

constexpr std::string_view help =
    "Usage: dessin FICHIER [--image SORTIE.png|.svg|.pdf]\n"
    "       dessin -h | --help | -V | --version\n"
    "\n"
    "Draws the transfer that a results file of solveur or trajecto describes:\n"
    "the conic to scale in its plane, seen from its pole, the central body at\n"
    "the focus, the perigee (and apogee), P1 and P2 with their distances, the\n"
    "arc flown with the sense of motion and the complete revolutions, the node\n"
    "direction, a French caption and, for an inclined orbit, its plane against\n"
    "the reference plane. The conic is checked: it passes through P1 and P2\n"
    "within the precision of the file's digits, or nothing is drawn and the\n"
    "value that disagrees is named with its line.\n"
    "\n"
    "Without --image, the picture is FICHIER with .svg in place of its\n"
    "extension. Several missions or solutions: NOM-1.svg, NOM-2.svg... or one\n"
    "page each in a PDF. The file read is never replaced.\n"
    "\n"
    "Options:\n"
    "  --image SORTIE  the picture to write: PNG, SVG or PDF by its extension\n"
    "  -h, --help      print this help and exit\n"
    "  -V, --version   print the name and version of the program and exit\n"
    "\n"
    "Exit status: 0 pictures written, 1 a picture or the output cannot be\n"
    "written, 2 wrong argument, unreadable file or inconsistent values.\n"
    "See also: man dessin\n";

// Writes the one-line error about `argument` and the usage; status 2.
int refuser(std::string_view motif, std::string_view argument, std::ostream& erreur) {
  erreur << "dessin : " << motif;
  // An empty argument drops the quoted part, as when the results file is missing and there is
  // nothing to quote.
  if (!argument.empty()) erreur << " : « " << argument << " »";
  erreur << '\n' << usage;
  erreur.flush();
  return 2;
}

// Writes `texte` on `sortie`: status 0, or 1 with a line on `erreur` (with
// the system's reason) when it cannot be written.
int ecrire(std::string_view texte, std::ostream& sortie, std::ostream& erreur) {
  // Stream operations do not clear errno, so a value left by an earlier call would otherwise be
  // printed as the reason.
  errno = 0;
  sortie << texte;
  // The text may still sit in the buffer after `<<`; flushing makes a full disk show in the
  // stream's state here, while a status can still be returned.
  sortie.flush();
  if (sortie) return 0;
  return erreur_d_ecriture(errno, erreur);
}

// True when `a` and `b` name the same file: the same file on disk, or the
// same absolute path once "." and ".." are resolved.
bool meme_fichier(const std::string& a, const std::string& b) {
  std::error_code ec;
  // Catches links to one file under different names, but needs files that exist. A picture not yet
  // written falls through to the comparison of paths.
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  // Accepts a path whose last parts do not exist yet, which `canonical` would refuse.
  auto ca = std::filesystem::weakly_canonical(a, ec);
  // Paths that cannot be resolved count as different files.
  if (ec) return false;
  auto cb = std::filesystem::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

}  // namespace

// `cause` is a copy taken by the caller, so the writes made here before `strerror` cannot change
// the reason reported.
int erreur_d_ecriture(int cause, std::ostream& erreur) {
  erreur << "dessin : erreur d'écriture sur la sortie standard";
  if (cause != 0) erreur << " : " << std::strerror(cause);
  erreur << '\n';
  erreur.flush();
  return 1;
}

std::string nom_affiche(const std::string& nom) {
  const bool controle = std::any_of(nom.begin(), nom.end(), [](char c) {
    const auto octet = static_cast<unsigned char>(c);
    return octet < 0x20 || octet == 0x7F;
  });
  return controle ? astro::entre_guillemets(nom) : nom;
}

std::string_view texte_usage() { return usage; }

std::string_view texte_aide(Langue langue) { return langue == Langue::francais ? aide : help; }

// Arguments are taken from left to right and the first decisive one ends the reading: `-h --bad`
// prints the help, `--bad -h` is refused. `options` may be partly filled when a status is
// returned.
std::optional<int> lire_options(int argc, const char* const argv[], Langue langue, std::ostream& sortie,
                                std::ostream& erreur, Options& options) {
  // Flags rather than tests for empty strings, so that an empty file argument still counts as
  // given and a second one is refused.
  bool fichier_lu = false, image_lue = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    if (argument == "-h" || argument == "--help") return ecrire(texte_aide(langue), sortie, erreur);
    if (argument == "-V" || argument == "--version") return ecrire("dessin " DESSIN_VERSION "\n", sortie, erreur);
    if (argument == "--image" || argument.starts_with("--image=")) {
      if (image_lue) return refuser("option donnée deux fois", "--image", erreur);
      if (argument == "--image") {
        if (k + 1 >= argc) return refuser("il manque le nom de l'image après", "--image", erreur);
        // The next argument is the name whatever it looks like: `--image -h` asks for a picture
        // called "-h". The increment keeps the loop from reading it again.
        options.image = argv[++k];
      } else {
        // 8 is the length of "--image=".
        options.image = std::string(argument.substr(8));
      }
      // Refused in both forms, since an empty `options.image` later means that the option was not
      // given.
      if (options.image.empty()) return refuser("nom d'image vide après", "--image", erreur);
      // A lone "-" is not an option here: it goes on to be taken as the file name.
      image_lue = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      return refuser("argument non reconnu", argument, erreur);
    } else if (fichier_lu) {
      return refuser("argument en trop", argument, erreur);
    } else {
      options.fichier = std::string(argument);
      fichier_lu = true;
    }
  }
  if (!fichier_lu) return refuser("il manque le fichier de résultats à dessiner", "", erreur);
  return std::nullopt;
}

std::vector<std::string> noms_des_images(const Options& options, std::size_t transferts) {
  std::filesystem::path image = options.image;
  if (image.empty()) image = std::filesystem::path(options.fichier).replace_extension(".svg");
  const std::optional<trace::Format> format = trace::format_du_nom(image.string());
  if (!format) {
    throw astro::ErreurUsage("l'image " + astro::entre_guillemets(image.string()) +
                             " n'a pas l'extension .png, .svg ou .pdf");
  }
  std::vector<std::string> noms;
  if (transferts <= 1 || *format == trace::Format::pdf) {
    noms.push_back(image.string());
  } else {
    for (std::size_t k = 1; k <= transferts; ++k) {
      std::filesystem::path nom = image;
      nom.replace_filename(image.stem().string() + "-" + std::to_string(k) + image.extension().string());
      noms.push_back(nom.string());
    }
  }
  for (const std::string& nom : noms)
    if (meme_fichier(nom, options.fichier))
      throw astro::ErreurUsage("l'image " + astro::entre_guillemets(nom) +
                               " remplacerait le fichier lu ; choisissez un autre nom avec --image");
  return noms;
}

}  // namespace dessin

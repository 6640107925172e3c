// The command line read: two positional bodies, then options in French
// words with their value after '=' or as the next argument; numbers by
// std::from_chars (the whole text, finite), windows as two ISO dates around
// '/' (or one date, a window of that date alone); each refusal one French
// line (ErreurUsage); the grid's definition and the names of the output
// files checked once every option is read. The help in French, or in
// English for another language of messages.
#include "porkchop/options.h"

#include "astro/erreurs.h"
#include "astro/texte.h"

#include <climits>
#include <charconv>
#include <filesystem>
#include <cmath>
#include <ostream>

#ifndef PORKCHOP_VERSION
#error "PORKCHOP_VERSION must be defined by the build (the project version)"
#endif

namespace porkchop {

namespace {

constexpr std::string_view usage =
    "Usage : porkchop DEPART ARRIVEE --depart DEBUT[/FIN]\n"
    "                 (--arrivee DEBUT[/FIN] | --duree MIN/MAX) [--pas JOURS]\n"
    "                 [--tours N] [--altitude-depart KM] [--altitude-arrivee KM]\n"
    "                 [--c3-max V] [--dla-max DEG] [--bande-180 DEG]\n"
    "                 [--origine centre|barycentre-terre-lune]\n"
    "                 [--angles equateur-j2000|equateur-de-date]\n"
    "                 [--image FICHIER] [--contours LISTE] [--csv FICHIER]\n"
    "                 [--csv-minima FICHIER] [--json FICHIER]\n"
    "                 [--trajectoire [D1/D2]] [--page FICHIER.html] [--fils N]\n";

constexpr std::string_view aide_corps =
    "\n"
    "Calcule les fenêtres de lancement entre deux planètes : pour chaque date de\n"
    "départ et chaque date d'arrivée (ou durée de vol) d'une grille, les transferts\n"
    "de Lambert héliocentriques dans le sens des planètes, sans tour complet (type I\n"
    "sous 180°, type II au-delà) et avec 1 à N tours (deux solutions chacun) ; pour\n"
    "chacun le C3 de départ, la vitesse d'excès au départ et sa direction (DLA, RLA,\n"
    "équateur J2000), la vitesse d'excès à l'arrivée et la déclinaison de son\n"
    "asymptote (DAP, équateur de la planète d'arrivée), la durée, l'angle de\n"
    "transfert et le Δv total d'une orbite de parking circulaire à une orbite de\n"
    "capture circulaire. Les minima de chaque famille sont affinés, puis donnés aux\n"
    "dates à la minute qui les donnent ; un minimum au bord de ce qui est cherché\n"
    "(fenêtre, bande des 180°, fusion de deux solutions, limite) le dit.\n"
    "\n"
    "Corps : Mercure, Vénus, Terre, Mars, Jupiter, Saturne, Uranus, Neptune (avec ou\n"
    "sans accent, majuscules ou minuscules ; éphémérides ERFA), ou un petit corps\n"
    "donné par ses éléments héliocentriques (écliptique J2000) à une époque :\n"
    "  NOM=a,e,i,Ω,ω,M,ÉPOQUE   (a en ua, angles en degrés, 0 ≤ e < 1)\n"
    "Dates ISO 8601 en UTC, AAAA-MM-JJ ou AAAA-MM-JJTHH:MM, de 1900-01-01 à\n"
    "2100-12-31.\n"
    "\n"
    "Options :\n"
    "  --depart DEBUT[/FIN]      fenêtre des dates de départ (une date : une seule)\n"
    "  --arrivee DEBUT[/FIN]     fenêtre des dates d'arrivée (une date : une seule)\n"
    "  --duree MIN/MAX           ou plage des durées de vol, en jours\n"
    "  --pas JOURS               pas de la grille en jours (1 par défaut)\n"
    "  --tours N                 transferts jusqu'à N tours complets (0 par défaut)\n"
    "  --altitude-depart KM      altitude de l'orbite de parking (200 km par défaut)\n"
    "  --altitude-arrivee KM     altitude de l'orbite de capture (200 km par défaut)\n"
    "  --c3-max V                ignore les transferts de C3 supérieur à V km²/s²\n"
    "  --dla-max DEG             minima parmi les transferts de |DLA| au plus DEG°\n"
    "  --bande-180 DEG           minima hors des transferts à moins de DEG° de 180°\n"
    "                            (1 par défaut, 0 : aucune bande)\n"
    "  --origine ORIGINE         centre (par défaut) ou barycentre-terre-lune : la\n"
    "                            Terre remplacée par le barycentre Terre–Lune\n"
    "  --angles EQUATEUR         DLA et RLA sur equateur-j2000 (par défaut) ou\n"
    "                            equateur-de-date (équateur moyen du départ)\n"
    "  --image FICHIER           graphique porkchop en .png, .svg ou .pdf\n"
    "  --contours LISTE          lignes du graphique parmi c3, vinf, dla, duree\n"
    "                            (c3,vinf,duree par défaut)\n"
    "  --csv FICHIER             table d'une ligne par cellule et par transfert\n"
    "  --csv-minima FICHIER      table des minima, avec leurs bords\n"
    "  --json FICHIER            grille, conventions, minima et cellules en JSON\n"
    "  --trajectoire [D1/D2]     l'image montre les orbites et l'arc du transfert\n"
    "                            partant en D1 et arrivant en D2 (par défaut la\n"
    "                            cellule de C3 minimal)\n"
    "  --page FICHIER.html       page interactive autonome : graphique, valeurs d'une\n"
    "                            cellule au survol, transfert épinglé d'un clic\n"
    "  --fils N                  nombre de fils de calcul (tous les cœurs par défaut)\n"
    "  -h, --help                affiche cette aide et termine\n"
    "  -V, --version             affiche le nom et la version du programme et termine\n"
    "\n"
    "Le résumé des minima s'affiche sur la sortie standard, avec une carte du C3\n"
    "quand c'est un terminal ; messages et barre de progression sur l'erreur\n"
    "standard. Chaque fichier est écrit à côté sous un nom temporaire puis renommé.\n"
    "\n"
    "Statut de sortie : 0 succès, 1 échec d'un calcul ou d'un fichier, 2 erreur\n"
    "d'utilisation.\n"
    "Voir aussi : man porkchop\n";

constexpr std::string_view help_corps =
    "\n"
    "Computes the launch windows between two planets: for every departure date\n"
    "and every arrival date (or flight time) of a grid, the heliocentric Lambert\n"
    "transfers in the sense of the planets' motion, without a complete revolution\n"
    "(type I below 180°, type II beyond) and with 1 to N revolutions (two solutions\n"
    "each); for each, the departure C3, the departure excess speed and its\n"
    "direction (DLA, RLA, J2000 equator), the arrival excess speed and its\n"
    "asymptote's declination (DAP, arrival planet's equator), the flight time,\n"
    "the transfer angle and the total Δv from a circular parking orbit to a\n"
    "circular capture orbit. Each family's minima are refined, then given at the\n"
    "dates to the minute that give them; a minimum on an edge of the search\n"
    "(a window, the 180° band, two merging solutions, a limit) says so.\n"
    "\n"
    "Bodies: Mercure, Vénus, Terre, Mars, Jupiter, Saturne, Uranus, Neptune (with\n"
    "or without accents, any case; ERFA ephemerides), or a small body given by its\n"
    "heliocentric elements (J2000 ecliptic) at an epoch:\n"
    "  NOM=a,e,i,Ω,ω,M,ÉPOQUE   (a in au, angles in degrees, 0 ≤ e < 1)\n"
    "Dates ISO 8601 in UTC, YYYY-MM-DD or YYYY-MM-DDTHH:MM, from 1900-01-01 to\n"
    "2100-12-31.\n"
    "\n"
    "Options:\n"
    "  --depart DEBUT[/FIN]      window of departure dates (one date: only it)\n"
    "  --arrivee DEBUT[/FIN]     window of arrival dates (one date: only it)\n"
    "  --duree MIN/MAX           or range of flight times, days\n"
    "  --pas JOURS               step of the grid in days (default 1)\n"
    "  --tours N                 transfers up to N complete revolutions (default 0)\n"
    "  --altitude-depart KM      altitude of the parking orbit (default 200 km)\n"
    "  --altitude-arrivee KM     altitude of the capture orbit (default 200 km)\n"
    "  --c3-max V                leaves out the transfers of C3 above V km²/s²\n"
    "  --dla-max DEG             minima among the transfers of |DLA| up to DEG°\n"
    "  --bande-180 DEG           minima outside the transfers within DEG° of 180°\n"
    "                            (default 1, 0: no band)\n"
    "  --origine ORIGINE         centre (default) or barycentre-terre-lune: the\n"
    "                            Earth replaced by the Earth–Moon barycentre\n"
    "  --angles EQUATEUR         DLA and RLA on equateur-j2000 (default) or\n"
    "                            equateur-de-date (mean equator of departure)\n"
    "  --image FICHIER           porkchop chart as .png, .svg or .pdf\n"
    "  --contours LISTE          lines of the chart among c3, vinf, dla, duree\n"
    "                            (default c3,vinf,duree)\n"
    "  --csv FICHIER             table of one row per cell and transfer\n"
    "  --csv-minima FICHIER      table of the minima, with their edges\n"
    "  --json FICHIER            grid, conventions, minima and cells as JSON\n"
    "  --trajectoire [D1/D2]     the picture shows the orbits and the arc of the\n"
    "                            transfer leaving on D1 and arriving on D2 (by\n"
    "                            default the cell of least C3)\n"
    "  --page FICHIER.html       self-contained interactive page: chart, a cell's\n"
    "                            values on hover, a transfer pinned by a click\n"
    "  --fils N                  number of threads (default: every core)\n"
    "  -h, --help                print this help and exit\n"
    "  -V, --version             print the name and version of the program and exit\n"
    "\n"
    "The summary of the minima (in French) goes to standard output, with a map of\n"
    "C3 when it is a terminal; messages and the progress bar to standard error.\n"
    "Each file is written beside itself under a temporary name, then renamed.\n"
    "\n"
    "Exit status: 0 success, 1 a computation or a file failed, 2 usage error.\n"
    "See also: man porkchop\n";

// A finite real number making up the whole text.
double lire_nombre(std::string_view texte, std::string_view option) {
  double valeur = 0.0;
  const char* fin = texte.data() + texte.size();
  const auto [p, erreur] = std::from_chars(texte.data(), fin, valeur);
  if (texte.empty() || erreur != std::errc() || p != fin || !std::isfinite(valeur))
    throw astro::ErreurUsage("option " + std::string(option) + " : nombre illisible " + astro::entre_guillemets(texte));
  return valeur;
}

// A whole number within [bas, haut] making up the whole text.
int lire_entier(std::string_view texte, std::string_view option, int bas, int haut) {
  int valeur = 0;
  const char* fin = texte.data() + texte.size();
  const auto [p, erreur] = std::from_chars(texte.data(), fin, valeur);
  if (texte.empty() || erreur != std::errc() || p != fin)
    throw astro::ErreurUsage("option " + std::string(option) + " : nombre entier illisible " + astro::entre_guillemets(texte));
  if (valeur < bas || valeur > haut)
    throw astro::ErreurUsage("option " + std::string(option) + " : " + std::to_string(valeur) +
                      " hors de l'intervalle " + std::to_string(bas) + " à " + std::to_string(haut));
  return valeur;
}

// The two halves of "A/B".
std::pair<std::string_view, std::string_view> couper(std::string_view texte, std::string_view option) {
  const std::size_t barre = texte.find('/');
  if (barre == std::string_view::npos || texte.find('/', barre + 1) != std::string_view::npos)
    throw astro::ErreurUsage("option " + std::string(option) + " : attendu DEBUT/FIN, reçu " + astro::entre_guillemets(texte));
  return {texte.substr(0, barre), texte.substr(barre + 1)};
}

std::pair<astro::DateUtc, astro::DateUtc> lire_fenetre(std::string_view texte, std::string_view option) {
  const auto [debut, fin] = couper(texte, option);
  return {astro::lire_date_iso(debut), astro::lire_date_iso(fin)};
}

// "A/B", or a single date A: the window of that date alone.
std::pair<astro::DateUtc, astro::DateUtc> lire_fenetre_ou_date(std::string_view texte, std::string_view option) {
  if (texte.find('/') != std::string_view::npos) return lire_fenetre(texte, option);
  const astro::DateUtc date = astro::lire_date_iso(texte);
  return {date, date};
}

// A width in degrees within [bas, haut], for --bande-180 and --dla-max.
double lire_angle(std::string_view texte, std::string_view option, double bas, double haut) {
  const double v = lire_nombre(texte, option);
  if (v < bas || v > haut)
    throw astro::ErreurUsage("option " + std::string(option) + " : " + astro::formater("%g", v) +
                             "° hors de l'intervalle " + astro::formater("%g", bas) + " à " +
                             astro::formater("%g", haut) + "°");
  return v;
}

// The families of lines of --contours: a list of c3, vinf, dla and duree
// separated by commas.
graphique::Lignes lire_contours(std::string_view texte) {
  graphique::Lignes c{false, false, false, false};
  std::size_t debut = 0;
  while (true) {
    const std::size_t virgule = texte.find(',', debut);
    const std::string_view mot = texte.substr(debut, virgule == std::string_view::npos ? virgule : virgule - debut);
    if (mot == "c3") c.c3 = true;
    else if (mot == "vinf") c.vinf = true;
    else if (mot == "dla") c.dla = true;
    else if (mot == "duree") c.duree = true;
    else if (mot.empty())
      throw astro::ErreurUsage("option --contours : famille de lignes manquante dans " + astro::entre_guillemets(texte));
    else
      throw astro::ErreurUsage("option --contours : " + astro::entre_guillemets(mot) +
                               " n'est pas une famille de lignes (c3, vinf, dla, duree)");
    if (virgule == std::string_view::npos) return c;
    debut = virgule + 1;
  }
}

// One of the words of a choice, for --origine and --angles.
template <class Valeur>
Valeur lire_choix(std::string_view texte, std::string_view option, std::string_view mot1, Valeur v1,
                  std::string_view mot2, Valeur v2) {
  if (texte == mot1) return v1;
  if (texte == mot2) return v2;
  throw astro::ErreurUsage("option " + std::string(option) + " : attendu " + std::string(mot1) + " ou " +
                           std::string(mot2) + ", reçu " + astro::entre_guillemets(texte));
}

// Walks the arguments: positional bodies and options with their value.
class Lecteur {
 public:
  // Keeps the pointer to argv and copies nothing: the views handed out point into the caller's
  // strings.
  Lecteur(int argc, const char* const argv[]) : argc_(argc), argv_(argv) {}

  bool fini() const { return k_ >= argc_; }
  std::string_view suivant() { return argv_[k_++]; }
  // Looks ahead without consuming. Only a leading "--" marks the next argument as an option, so a
  // body name placed right after --trajectoire is taken as its dates and refused for want of a
  // slash.
  bool valeur_suit() const { return k_ < argc_ && std::string_view(argv_[k_]).rfind("--", 0) != 0; }

  // The value of `option`: after '=' in the same argument, or the next one.
  std::string_view valeur(std::string_view option, std::optional<std::string_view> jointe) {
    if (jointe) return *jointe;
    if (k_ >= argc_) throw astro::ErreurUsage("option " + std::string(option) + " : valeur manquante");
    return argv_[k_++];
  }

 private:
  int argc_;
  const char* const* argv_;
  int k_ = 1;
};

// The file name given to an output option; an empty name names no file.
std::string nom_de_fichier(std::string_view valeur, std::string_view option) {
  if (valeur.empty()) throw astro::ErreurUsage("option " + std::string(option) + " : nom de fichier vide");
  return std::string(valeur);
}

// True when two names designate the same file: same path once made absolute
// and cleared of `.`, `..` and the symbolic links of its existing part.
bool meme_fichier(const std::string& a, const std::string& b) {
  std::error_code e1, e2;
  const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, e1), e1);
  const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, e2), e2);
  // When a path cannot be resolved, the names are compared as typed.
  if (e1 || e2) return a == b;
  return ca == cb;
}

// A file name within the system's limits, before anything is computed: its
// last part (the file's own name) at most NAME_MAX bytes, the whole at most
// PATH_MAX − 1, so that the file can be written and renamed into place.
void verifier_longueur_du_nom(const std::string& nom, std::string_view option) {
  const std::size_t barre = nom.find_last_of('/');
  const std::size_t dernier = barre == std::string::npos ? nom.size() : nom.size() - barre - 1;
  if (dernier > NAME_MAX)
    throw astro::ErreurUsage("option " + std::string(option) + " : nom de fichier trop long (" +
                             std::to_string(dernier) + " octets, au plus " + std::to_string(NAME_MAX) + ")");
  if (nom.size() >= PATH_MAX)
    throw astro::ErreurUsage("option " + std::string(option) + " : chemin trop long (" + std::to_string(nom.size()) +
                             " octets, au plus " + std::to_string(PATH_MAX - 1) + ")");
}

// The output files named, each with its option: no name too long, no two
// naming the same file (the second written would replace the first).
void verifier_sorties(const Options& o) {
  const std::pair<const std::string*, std::string_view> sorties[] = {
      {&o.csv, "--csv"}, {&o.csv_minima, "--csv-minima"}, {&o.json, "--json"}, {&o.image, "--image"},
      {&o.page, "--page"}};
  for (const auto& [nom, option] : sorties)
    if (!nom->empty()) verifier_longueur_du_nom(*nom, option);
  for (std::size_t a = 0; a < std::size(sorties); ++a)
    for (std::size_t b = a + 1; b < std::size(sorties); ++b)
      if (!sorties[a].first->empty() && !sorties[b].first->empty() &&
          meme_fichier(*sorties[a].first, *sorties[b].first))
        throw astro::ErreurUsage(std::string(sorties[a].second) + " et " + std::string(sorties[b].second) +
                                 " nomment le même fichier " + astro::entre_guillemets(*sorties[b].first));
}

// --arrivee DEBUT/FIN or --duree MIN/MAX, one of the two only: the grid's
// second axis.
// The second option is refused before its value is read.
void lire_second_axe(Options& o, Lecteur& l, std::string_view option, std::optional<std::string_view> jointe,
                     bool& arrivee_vue) {
  if (arrivee_vue) throw astro::ErreurUsage("--arrivee et --duree : une seule des deux options");
  arrivee_vue = true;
  o.grille.par_duree = option == "--duree";
  const std::string_view valeur = l.valeur(option, jointe);
  if (o.grille.par_duree) {
    const auto [min, max] = couper(valeur, option);
    o.grille.duree_min_j = lire_nombre(min, option);
    o.grille.duree_max_j = lire_nombre(max, option);
  } else {
    std::tie(o.grille.arrivee_debut, o.grille.arrivee_fin) = lire_fenetre_ou_date(valeur, option);
  }
}

// The options of the limits, the conventions and the outputs into `o`;
// false when `option` is none of them.
bool lire_option_de_sortie(Options& o, Lecteur& l, std::string_view option, std::optional<std::string_view> jointe) {
  if (option == "--dla-max") {
    o.exclusions.dla_max_deg = lire_angle(l.valeur(option, jointe), option, 0.0, 90.0);
  } else if (option == "--bande-180") {
    o.exclusions.bande_180_deg = lire_angle(l.valeur(option, jointe), option, 0.0, 90.0);
  } else if (option == "--origine") {
    o.conventions.origine = lire_choix(l.valeur(option, jointe), option, "centre", Origine::centre,
                                       "barycentre-terre-lune", Origine::barycentre_terre_lune);
  } else if (option == "--angles") {
    o.conventions.angles = lire_choix(l.valeur(option, jointe), option, "equateur-j2000", EquateurDesAngles::j2000,
                                      "equateur-de-date", EquateurDesAngles::date_de_depart);
  } else if (option == "--contours") {
    o.contours = lire_contours(l.valeur(option, jointe));
  } else if (option == "--csv-minima") {
    o.csv_minima = nom_de_fichier(l.valeur(option, jointe), option);
  } else if (option == "--json") {
    o.json = nom_de_fichier(l.valeur(option, jointe), option);
  } else {
    return false;
  }
  return true;
}

// One option and its value into `o`; the windows seen so far in depart_vu
// and arrivee_vue.
void lire_une_option(Options& o, Lecteur& l, std::string_view argument, bool& depart_vu,
                     bool& arrivee_vue) {
  std::string_view option = argument;
  std::optional<std::string_view> jointe;
  if (const std::size_t egal = argument.find('='); egal != std::string_view::npos) {
    option = argument.substr(0, egal);
    jointe = argument.substr(egal + 1);
  }
  if (option == "--trajectoire") {
    o.trajectoire = true;
    if (jointe || l.valeur_suit()) o.dates_trajectoire = lire_fenetre(l.valeur(option, jointe), option);
    return;
  }
  if (lire_option_de_sortie(o, l, option, jointe)) return;
  if (option == "--depart") {
    std::tie(o.grille.depart_debut, o.grille.depart_fin) = lire_fenetre_ou_date(l.valeur(option, jointe), option);
    depart_vu = true;
  } else if (option == "--arrivee" || option == "--duree") {
    lire_second_axe(o, l, option, jointe, arrivee_vue);
  } else if (option == "--pas") {
    o.grille.pas_j = lire_nombre(l.valeur(option, jointe), option);
    if (!(o.grille.pas_j > 0.0)) throw astro::ErreurUsage("option --pas : le pas doit être un nombre de jours positif");
  } else if (option == "--tours") {
    o.grille.tours_max = lire_entier(l.valeur(option, jointe), option, 0, 100);
  } else if (option == "--altitude-depart" || option == "--altitude-arrivee") {
    const double h = lire_nombre(l.valeur(option, jointe), option);
    if (h < 0.0) throw astro::ErreurUsage("option " + std::string(option) + " : l'altitude ne peut être négative");
    (option == "--altitude-depart" ? o.orbites.altitude_depart_km : o.orbites.altitude_arrivee_km) = h;
  } else if (option == "--c3-max") {
    o.c3_max = lire_nombre(l.valeur(option, jointe), option);
    if (!(o.c3_max > 0.0)) throw astro::ErreurUsage("option --c3-max : le C3 maximal doit être positif");
  } else if (option == "--image") {
    o.image = nom_de_fichier(l.valeur(option, jointe), option);
  } else if (option == "--csv") {
    o.csv = nom_de_fichier(l.valeur(option, jointe), option);
  } else if (option == "--page") {
    o.page = nom_de_fichier(l.valeur(option, jointe), option);
  } else if (option == "--fils") {
    o.fils = lire_entier(l.valeur(option, jointe), option, 1, 1024);
  } else {
    throw astro::ErreurUsage("option inconnue " + astro::entre_guillemets(argument));
  }
}

}  // namespace

std::string_view texte_usage() { return usage; }

std::string_view texte_aide(astro::Langue langue) {
  static const std::string aide = std::string(usage) + std::string(aide_corps);
  static const std::string help = std::string(usage) + std::string(help_corps);
  return langue == astro::Langue::francais ? aide : help;
}

std::optional<int> repondre_aide_version(int argc, const char* const argv[], std::ostream& sortie,
                                         astro::Langue langue) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a == "-h" || a == "--help") {
      sortie << texte_aide(langue);
      sortie.flush();
      return sortie.good() ? 0 : 1;
    }
    if (a == "-V" || a == "--version") {
      sortie << "porkchop " << PORKCHOP_VERSION << '\n';
      sortie.flush();
      return sortie.good() ? 0 : 1;
    }
  }
  return std::nullopt;
}

Options lire_options(int argc, const char* const argv[], int fils_par_defaut) {
  Options o;
  o.fils = fils_par_defaut;
  Lecteur l(argc, argv);
  bool depart_vu = false, arrivee_vue = false;
  int positionnels = 0;
  while (!l.fini()) {
    const std::string_view argument = l.suivant();
    if (argument.size() > 1 && argument[0] == '-') {
      lire_une_option(o, l, argument, depart_vu, arrivee_vue);
    } else if (positionnels < 2) {
      (positionnels++ == 0 ? o.depart : o.arrivee) = argument;
    } else {
      throw astro::ErreurUsage("argument en trop " + astro::entre_guillemets(argument));
    }
  }
  if (positionnels < 2) throw astro::ErreurUsage("il faut nommer le corps de départ et le corps d'arrivée");
  if (!depart_vu) throw astro::ErreurUsage("il faut la fenêtre de départ : --depart DEBUT/FIN");
  if (!arrivee_vue)
    throw astro::ErreurUsage("il faut la fenêtre d'arrivée ou la plage de durées : --arrivee DEBUT/FIN ou --duree MIN/MAX");
  if (o.trajectoire && o.image.empty()) throw astro::ErreurUsage("--trajectoire demande --image FICHIER");
  verifier_sorties(o);
  if (o.dates_trajectoire && astro::ecart_jours(o.dates_trajectoire->first, o.dates_trajectoire->second) <= 0.0)
    throw astro::ErreurUsage("--trajectoire : l'arrivée doit suivre le départ");
  verifier_definition(o.grille);
  // Contour lines need two dates on each axis; the orbit view needs none.
  if (!o.image.empty() && !o.trajectoire &&
      (nombre_departs(o.grille) < 2 || nombre_arrivees(o.grille) < 2))
    throw astro::ErreurUsage("--image : le graphique demande au moins deux dates de départ et deux " +
                      std::string(o.grille.par_duree ? "durées" : "dates d'arrivée") + ", la grille en a " +
                      std::to_string(nombre_departs(o.grille)) + " × " + std::to_string(nombre_arrivees(o.grille)));
  if (!o.page.empty() && (nombre_departs(o.grille) < 2 || nombre_arrivees(o.grille) < 2))
    throw astro::ErreurUsage("--page : le graphique demande au moins deux dates de départ et deux " +
                      std::string(o.grille.par_duree ? "durées" : "dates d'arrivée") + ", la grille en a " +
                      std::to_string(nombre_departs(o.grille)) + " × " + std::to_string(nombre_arrivees(o.grille)));
  return o;
}

}  // namespace porkchop

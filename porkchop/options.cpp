// The command line read: two positional bodies, then options in French
// words with their value after '=' or as the next argument; numbers by
// std::from_chars (the whole text, finite), windows as two ISO dates around
// '/'; each refusal one French line (ErreurUsage); the grid's definition
// checked once every option is read.
#include "porkchop/options.h"

#include "astro/erreurs.h"
#include "astro/texte.h"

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
    "Usage : porkchop DEPART ARRIVEE --depart DEBUT/FIN\n"
    "                 (--arrivee DEBUT/FIN | --duree MIN/MAX) [--pas JOURS]\n"
    "                 [--tours N] [--altitude-depart KM] [--altitude-arrivee KM]\n"
    "                 [--c3-max V] [--image FICHIER] [--csv FICHIER]\n"
    "                 [--trajectoire [D1/D2]] [--page FICHIER.html] [--fils N]\n";

constexpr std::string_view aide_corps =
    "\n"
    "Calcule les fenêtres de lancement entre deux planètes : pour chaque date de\n"
    "départ et chaque date d'arrivée (ou durée de vol) d'une grille, les transferts\n"
    "de Lambert héliocentriques dans le sens des planètes, sans tour complet (type I\n"
    "sous 180°, type II au-delà) et avec 1 à N tours (deux solutions chacun) ; pour\n"
    "chacun le C3 de départ, la vitesse d'excès au départ et sa direction (DLA, RLA,\n"
    "équateur J2000), la vitesse d'excès à l'arrivée, la durée et le Δv total d'une\n"
    "orbite de parking circulaire à une orbite de capture circulaire.\n"
    "\n"
    "Corps : Mercure, Vénus, Terre, Mars, Jupiter, Saturne, Uranus, Neptune (avec ou\n"
    "sans accent, majuscules ou minuscules ; éphémérides ERFA), ou un petit corps\n"
    "donné par ses éléments héliocentriques (écliptique J2000) à une époque :\n"
    "  NOM=a,e,i,Ω,ω,M,ÉPOQUE   (a en ua, angles en degrés, 0 ≤ e < 1)\n"
    "Dates ISO 8601 en UTC, AAAA-MM-JJ ou AAAA-MM-JJTHH:MM, de 1900-01-01 à\n"
    "2100-12-31.\n"
    "\n"
    "Options :\n"
    "  --depart DEBUT/FIN        fenêtre des dates de départ\n"
    "  --arrivee DEBUT/FIN       fenêtre des dates d'arrivée\n"
    "  --duree MIN/MAX           ou plage des durées de vol, en jours\n"
    "  --pas JOURS               pas de la grille en jours (1 par défaut)\n"
    "  --tours N                 transferts jusqu'à N tours complets (0 par défaut)\n"
    "  --altitude-depart KM      altitude de l'orbite de parking (200 km par défaut)\n"
    "  --altitude-arrivee KM     altitude de l'orbite de capture (200 km par défaut)\n"
    "  --c3-max V                ignore les transferts de C3 supérieur à V km²/s²\n"
    "  --image FICHIER           graphique porkchop en .png, .svg ou .pdf\n"
    "  --csv FICHIER             table d'une ligne par cellule et par transfert\n"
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

// Walks the arguments: positional bodies and options with their value.
class Lecteur {
 public:
  Lecteur(int argc, const char* const argv[]) : argc_(argc), argv_(argv) {}

  bool fini() const { return k_ >= argc_; }
  std::string_view suivant() { return argv_[k_++]; }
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
  if (e1 || e2) return a == b;
  return ca == cb;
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
    std::tie(o.grille.arrivee_debut, o.grille.arrivee_fin) = lire_fenetre(valeur, option);
  }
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
  if (option == "--depart") {
    std::tie(o.grille.depart_debut, o.grille.depart_fin) = lire_fenetre(l.valeur(option, jointe), option);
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

std::string_view texte_aide() {
  static const std::string aide = std::string(usage) + std::string(aide_corps);
  return aide;
}

std::optional<int> repondre_aide_version(int argc, const char* const argv[], std::ostream& sortie) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a == "-h" || a == "--help") {
      sortie << texte_aide();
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
  // The CSV and the picture in one file: the second written would replace
  // the first.
  if (!o.csv.empty() && !o.image.empty() && meme_fichier(o.csv, o.image))
    throw astro::ErreurUsage("--csv et --image nomment le même fichier " + astro::entre_guillemets(o.image));
  for (const std::string* autre : {&o.csv, &o.image})
    if (!o.page.empty() && !autre->empty() && meme_fichier(o.page, *autre))
      throw astro::ErreurUsage(std::string(autre == &o.csv ? "--csv" : "--image") + " et --page nomment le même fichier " +
                               astro::entre_guillemets(o.page));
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

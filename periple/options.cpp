#include "periple/options.h"

#include "astro/dates.h"
#include "astro/erreurs.h"
#include "astro/texte.h"
#include "periple/calendrier.h"

#include <charconv>
#include <cmath>
#include <ostream>

#ifndef PERIPLE_VERSION
#error "PERIPLE_VERSION must be defined by the build (the project version)"
#endif

namespace periple {

namespace {

constexpr std::string_view aide =
    "Usage : periple MISSION.toml --evaluer x1,x2,…\n"
    "        periple -h | --help | -V | --version\n"
    "\n"
    "Évalue un tour interplanétaire par assistances gravitationnelles décrit par\n"
    "un fichier de mission TOML : la séquence des corps, le modèle de trajectoire\n"
    "(mga : arcs de Lambert et survols propulsés ; mga-1dsm : une manœuvre dans\n"
    "l'espace lointain par branche et survols libres), le modèle des corps (gtop :\n"
    "constantes et éphémérides du banc d'essai GTOP de l'ESA ; reel : planètes\n"
    "d'ERFA, GM de DE440, dates UTC), le départ, l'arrivée et les bornes de chaque\n"
    "variable. Le résumé donne chaque événement (départ, manœuvres, survols,\n"
    "arrivée) avec sa date, son Δv et son hyperbole, puis les totaux et l'objectif.\n"
    "\n"
    "Options :\n"
    "  --evaluer x1,x2,…  le vecteur de décision à évaluer, dans l'ordre des\n"
    "                     variables de la mission (t0 en MJD2000, ou en date ISO\n"
    "                     UTC pour le modèle reel ; durées en jours)\n"
    "  -h, --help         affiche cette aide et termine\n"
    "  -V, --version      affiche le nom et la version du programme et termine\n"
    "\n"
    "Sans --evaluer, la recherche du meilleur tour n'est pas encore disponible.\n"
    "Les clés des fichiers de mission sont décrites dans periple/missions/README.md.\n"
    "\n"
    "Statut de sortie : 0 succès, 1 vecteur non évaluable ou sortie impossible à\n"
    "écrire, 2 erreur d'utilisation ou fichier de mission refusé.\n";

constexpr std::string_view help =
    "Usage: periple MISSION.toml --evaluer x1,x2,…\n"
    "       periple -h | --help | -V | --version\n"
    "\n"
    "Evaluates an interplanetary tour through gravity assists described by a TOML\n"
    "mission file: the sequence of bodies, the trajectory model (mga: Lambert arcs\n"
    "and powered flybys; mga-1dsm: one deep-space manoeuvre per leg and unpowered\n"
    "flybys), the body model (gtop: constants and ephemerides of ESA's GTOP\n"
    "benchmark; reel: ERFA planets, DE440 GM, UTC dates), the launch, the arrival\n"
    "and the bounds of every variable. The summary (in French) gives each event\n"
    "(departure, manoeuvres, flybys, arrival) with its date, Δv and hyperbola, then\n"
    "the totals and the objective.\n"
    "\n"
    "Options:\n"
    "  --evaluer x1,x2,…  the decision vector to evaluate, in the order of the\n"
    "                     mission's variables (t0 in MJD2000, or as a UTC ISO date\n"
    "                     in the reel model; durations in days)\n"
    "  -h, --help         print this help and exit\n"
    "  -V, --version      print the name and version of the program and exit\n"
    "\n"
    "Without --evaluer, the search for the best tour is not available yet.\n"
    "The keys of mission files are described in periple/missions/README.md.\n"
    "\n"
    "Exit status: 0 success, 1 vector that cannot be evaluated or output that\n"
    "cannot be written, 2 usage error or mission file refused.\n";

// One finite real number making up the whole field, or nothing.
std::optional<double> nombre(std::string_view champ) {
  double valeur = 0.0;
  const char* fin = champ.data() + champ.size();
  const auto [p, erreur] = std::from_chars(champ.data(), fin, valeur);
  if (champ.empty() || erreur != std::errc() || p != fin || !std::isfinite(valeur)) return std::nullopt;
  return valeur;
}

}  // namespace

Langue langue_des_messages(const char* lc_all, const char* lc_messages, const char* lang) {
  std::string_view locale = "C";
  for (const char* valeur : {lc_all, lc_messages, lang}) {
    if (valeur != nullptr && *valeur != '\0') {
      locale = valeur;
      break;
    }
  }
  // The language comes before the territory, the character set or the
  // modifier: fr in fr_FR.UTF-8, C in C.UTF-8.
  const std::string_view langue = locale.substr(0, locale.find_first_of("_.@"));
  return langue == "fr" || langue == "C" || langue == "POSIX" ? Langue::francais : Langue::anglais;
}

std::string_view texte_aide(Langue langue) { return langue == Langue::francais ? aide : help; }

std::optional<int> repondre_aide_version(int argc, const char* const argv[], Langue langue, std::ostream& sortie) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a == "-h" || a == "--help" || a == "-V" || a == "--version") {
      if (a == "-h" || a == "--help") sortie << texte_aide(langue);
      else sortie << "periple " PERIPLE_VERSION "\n";
      sortie.flush();
      return sortie.good() ? 0 : 1;
    }
  }
  return std::nullopt;
}

Options lire_options(int argc, const char* const argv[]) {
  Options o;
  bool mission_vue = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a == "--evaluer" || a.starts_with("--evaluer=")) {
      if (o.vecteur) throw astro::ErreurUsage("option --evaluer donnée deux fois");
      if (a == "--evaluer" && k + 1 >= argc) throw astro::ErreurUsage("option --evaluer : valeur manquante");
      o.vecteur = std::string(a == "--evaluer" ? std::string_view(argv[++k]) : a.substr(10));
    } else if (a.size() > 1 && a[0] == '-') {
      throw astro::ErreurUsage("option inconnue " + astro::entre_guillemets(a));
    } else if (mission_vue) {
      throw astro::ErreurUsage("argument en trop " + astro::entre_guillemets(a));
    } else {
      o.mission = std::string(a);
      mission_vue = true;
    }
  }
  if (!mission_vue) throw astro::ErreurUsage("il faut nommer le fichier de mission (periple MISSION.toml --evaluer x1,x2,…)");
  return o;
}

std::vector<double> lire_vecteur(std::string_view texte, bool date_en_tete) {
  std::vector<double> x;
  while (true) {
    const std::size_t virgule = texte.find(',');
    const std::string_view champ = texte.substr(0, virgule);
    if (const std::optional<double> v = nombre(champ)) {
      x.push_back(*v);
    } else if (date_en_tete && x.empty() && champ.find('-', 1) != std::string_view::npos) {
      x.push_back(mjd2000_utc(astro::lire_date_iso(champ)));
    } else {
      throw astro::ErreurUsage(astro::formater("--evaluer : valeur %zu illisible ", x.size() + 1) +
                               astro::entre_guillemets(champ));
    }
    if (virgule == std::string_view::npos) return x;
    texte.remove_prefix(virgule + 1);
  }
}

}  // namespace periple

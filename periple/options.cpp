#include "periple/options.h"

#include "astro/dates.h"
#include "astro/erreurs.h"
#include "astro/texte.h"
#include "periple/calendrier.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <ostream>
#include <utility>

#ifndef PERIPLE_VERSION
#error "PERIPLE_VERSION must be defined by the build (the project version)"
#endif

namespace periple {

namespace {

constexpr std::string_view aide =
    "Usage : periple MISSION.toml [OPTIONS DE RECHERCHE]\n"
    "        periple MISSION.toml --evaluer x1,x2,…\n"
    "        periple -h | --help | -V | --version\n"
    "\n"
    "Cherche, ou évalue, un tour interplanétaire par assistances gravitationnelles\n"
    "décrit par un fichier de mission TOML : la séquence des corps (ou plusieurs\n"
    "séquences candidates), le modèle de trajectoire (mga : arcs de Lambert et\n"
    "survols propulsés ; mga-1dsm : une manœuvre dans l'espace lointain par branche\n"
    "et survols libres), le modèle des corps (gtop : constantes et éphémérides du\n"
    "banc d'essai GTOP de l'ESA ; reel : planètes d'ERFA, GM de DE440, dates UTC),\n"
    "le départ, l'arrivée et les bornes de chaque variable. Le résumé donne chaque\n"
    "événement (départ, manœuvres, survols, arrivée) avec sa date, son Δv et son\n"
    "hyperbole, puis les totaux et l'objectif.\n"
    "\n"
    "Sans --evaluer, periple cherche dans les bornes le tour d'objectif minimal\n"
    "(îles d'évolution différentielle auto-adaptative et de sauts de bassins,\n"
    "raffinement local SLSQP, redémarrages autour des meilleurs tours) et\n"
    "l'affiche. Même graine, même nombre d'îles et même budget d'évaluations :\n"
    "même tour au dernier bit, quel que soit le nombre de fils ou de processus MPI.\n"
    "\n"
    "Options de recherche :\n"
    "  --fils N              fils de calcul (par défaut : les cœurs de la machine)\n"
    "  --iles N              îles par séquence (par défaut : fils × processus)\n"
    "  --graine N            graine des tirages (par défaut 1)\n"
    "  --evaluations N       budget d'évaluations, partagé entre les séquences\n"
    "                        (par défaut 50 000 000 par séquence si aucune limite\n"
    "                        n'est donnée)\n"
    "  --duree-max SECONDES  arrête à la fin du tour d'îles qui dépasse cette durée\n"
    "                        (résultat non reproductible)\n"
    "  --cible VALEUR        arrête dès que l'objectif atteint VALEUR (km/s, ou\n"
    "                        mérite d'un impact, à dépasser)\n"
    "  --objectifs dv,duree  cherche le front de Pareto Δv total / durée totale\n"
    "  --csv FICHIER         avec --objectifs dv,duree : écrit le front en CSV\n"
    "  --image FICHIER       avec --objectifs dv,duree : dessine le front (Δv\n"
    "                        selon la durée, en escalier, record du problème)\n"
    "Ctrl-C arrête la recherche à la fin du tour en cours et affiche le meilleur\n"
    "tour trouvé (statut 0) ; un second Ctrl-C termine aussitôt.\n"
    "\n"
    "Autres options :\n"
    "  --evaluer x1,x2,…  le vecteur de décision à évaluer, dans l'ordre des\n"
    "                     variables de la mission (t0 en MJD2000, ou en date ISO\n"
    "                     UTC pour le modèle reel ; durées en jours)\n"
    "  --image FICHIER    dessine le tour vu du pôle de l'écliptique (.png, .svg\n"
    "                     ou .pdf)\n"
    "  --csv FICHIER      écrit la table des événements (une ligne par événement)\n"
    "  --json FICHIER     écrit le tour complet en JSON (mission, conventions,\n"
    "                     vecteur, objectif, événements)\n"
    "  -h, --help         affiche cette aide et termine\n"
    "  -V, --version      affiche le nom et la version du programme et termine\n"
    "\n"
    "Fichiers de mission, sorties et statuts en détail : man periple.\n"
    "\n"
    "Statut de sortie : 0 succès, 1 vecteur non évaluable, aucun tour évaluable\n"
    "trouvé ou sortie impossible à écrire, 2 erreur d'utilisation ou fichier de\n"
    "mission refusé.\n";

constexpr std::string_view help =
    "Usage: periple MISSION.toml [SEARCH OPTIONS]\n"
    "       periple MISSION.toml --evaluer x1,x2,…\n"
    "       periple -h | --help | -V | --version\n"
    "\n"
    "Searches, or evaluates, an interplanetary tour through gravity assists\n"
    "described by a TOML mission file: the sequence of bodies (or several candidate\n"
    "sequences), the trajectory model (mga: Lambert arcs and powered flybys;\n"
    "mga-1dsm: one deep-space manoeuvre per leg and unpowered flybys), the body\n"
    "model (gtop: constants and ephemerides of ESA's GTOP benchmark; reel: ERFA\n"
    "planets, DE440 GM, UTC dates), the launch, the arrival and the bounds of every\n"
    "variable. The summary (in French) gives each event (departure, manoeuvres,\n"
    "flybys, arrival) with its date, Δv and hyperbola, then the totals and the\n"
    "objective.\n"
    "\n"
    "Without --evaluer, periple searches the bounds for the tour of least objective\n"
    "(islands of self-adaptive differential evolution and of basin hopping, SLSQP\n"
    "local refinement, restarts around the best tours) and prints it. Same seed,\n"
    "same number of islands and same evaluation budget: the same tour to the last\n"
    "bit, whatever the number of threads or of MPI processes.\n"
    "\n"
    "Search options:\n"
    "  --fils N              threads (default: the machine's cores)\n"
    "  --iles N              islands per sequence (default: threads × processes)\n"
    "  --graine N            seed of the draws (default 1)\n"
    "  --evaluations N       evaluation budget, shared between the sequences\n"
    "                        (default 50,000,000 per sequence when no limit is\n"
    "                        given)\n"
    "  --duree-max SECONDS   stop at the end of the round that passes this time\n"
    "                        (the result does not repeat)\n"
    "  --cible VALUE         stop once the objective reaches VALUE (km/s, or the\n"
    "                        merit of an impact, to exceed)\n"
    "  --objectifs dv,duree  search the Pareto front of total Δv and duration\n"
    "  --csv FILE            with --objectifs dv,duree: write the front as CSV\n"
    "  --image FILE          with --objectifs dv,duree: draw the front (Δv against\n"
    "                        duration, as a staircase, the problem's record)\n"
    "Ctrl-C stops the search at the end of the current round and prints the best\n"
    "tour found (status 0); a second Ctrl-C ends at once.\n"
    "\n"
    "Other options:\n"
    "  --evaluer x1,x2,…  the decision vector to evaluate, in the order of the\n"
    "                     mission's variables (t0 in MJD2000, or as a UTC ISO date\n"
    "                     in the reel model; durations in days)\n"
    "  --image FILE       draw the tour seen from the ecliptic pole (.png, .svg or\n"
    "                     .pdf)\n"
    "  --csv FILE         write the table of events (one row per event)\n"
    "  --json FILE        write the whole tour as JSON (mission, conventions,\n"
    "                     vector, objective, events)\n"
    "  -h, --help         print this help and exit\n"
    "  -V, --version      print the name and version of the program and exit\n"
    "\n"
    "Mission files, outputs and statuses in full: man periple.\n"
    "\n"
    "Exit status: 0 success, 1 vector that cannot be evaluated, no evaluable tour\n"
    "found or output that cannot be written, 2 usage error or mission file refused.\n";

// One finite real number making up the whole field, or nothing.
std::optional<double> nombre(std::string_view champ) {
  double valeur = 0.0;
  const char* fin = champ.data() + champ.size();
  const auto [p, erreur] = std::from_chars(champ.data(), fin, valeur);
  if (champ.empty() || erreur != std::errc() || p != fin || !std::isfinite(valeur)) return std::nullopt;
  return valeur;
}

// The output options and the file of Sorties each names.
constexpr std::array<std::pair<std::string_view, std::string Sorties::*>, 3> kOptionsSortie{{
    {"--image", &Sorties::image}, {"--csv", &Sorties::csv}, {"--json", &Sorties::json}}};

// A whole number from `min` to `max`, the value of option `nom`.
std::uint64_t entier(std::string_view nom, std::string_view champ, std::uint64_t min, std::uint64_t max) {
  std::uint64_t valeur = 0;
  const char* fin = champ.data() + champ.size();
  const auto [p, erreur] = std::from_chars(champ.data(), fin, valeur);
  if (champ.empty() || erreur != std::errc() || p != fin || valeur < min || valeur > max)
    throw astro::ErreurUsage("option " + std::string(nom) + " : entier de " + std::to_string(min) + " à " + std::to_string(max) + " attendu, " +
                             astro::entre_guillemets(champ) + " donné");
  return valeur;
}

// The options that take a value.
bool est_option(std::string_view nom) {
  constexpr std::string_view connues[] = {"--evaluer", "--fils",    "--iles",       "--graine", "--evaluations",
                                          "--duree-max", "--cible", "--objectifs"};
  return std::find(std::begin(connues), std::end(connues), nom) != std::end(connues);
}

// Sets option `nom` from its value as typed.
void poser_option(Options& o, std::string_view nom, std::string_view valeur) {
  const auto reel = [&](std::string_view quoi) {
    const std::optional<double> v = nombre(valeur);
    if (!v) throw astro::ErreurUsage("option " + std::string(nom) + " : " + std::string(quoi) + " attendu, " +
                                     astro::entre_guillemets(valeur) + " donné");
    return *v;
  };
  if (nom == "--evaluer") {
    o.vecteur = std::string(valeur);
  } else if (nom == "--fils") {
    o.fils = static_cast<unsigned>(entier(nom, valeur, 1, 4096));
  } else if (nom == "--iles") {
    o.iles = static_cast<std::size_t>(entier(nom, valeur, 1, 1'000'000));
  } else if (nom == "--graine") {
    o.graine = entier(nom, valeur, 0, std::numeric_limits<std::uint64_t>::max());
  } else if (nom == "--evaluations") {
    o.evaluations = entier(nom, valeur, 1, std::uint64_t{1} << 53);
  } else if (nom == "--duree-max") {
    o.duree_max_s = reel("nombre de secondes positif");
    if (!(*o.duree_max_s > 0.0)) throw astro::ErreurUsage("option --duree-max : la durée doit être positive (secondes)");
  } else if (nom == "--cible") {
    o.cible = reel("nombre");
  } else if (nom == "--objectifs") {
    if (valeur != "dv,duree")
      throw astro::ErreurUsage("option --objectifs : seul « dv,duree » est connu (Δv total et durée totale), " +
                               astro::entre_guillemets(valeur) + " donné");
    o.objectifs = Objectifs::dv_duree;
  }
}


// Reads the output option argv[k] ("--csv F" or "--csv=F") into `sorties`,
// k moved past its value; false when argv[k] is no output option.
bool lire_sortie(int argc, const char* const argv[], int& k, Sorties& sorties) {
  const std::string_view a = argv[k];
  for (const auto& [nom, fichier] : kOptionsSortie) {
    const bool jointe = a.starts_with(nom) && a.size() > nom.size() && a[nom.size()] == '=';
    if (a != nom && !jointe) continue;
    const std::string option(nom);
    if (!jointe && k + 1 >= argc) throw astro::ErreurUsage("option " + option + " : valeur manquante");
    const std::string_view valeur = jointe ? a.substr(nom.size() + 1) : std::string_view(argv[++k]);
    if (!(sorties.*fichier).empty()) throw astro::ErreurUsage("option " + option + " donnée deux fois");
    if (valeur.empty()) throw astro::ErreurUsage("option " + option + " : nom de fichier vide");
    sorties.*fichier = std::string(valeur);
    return true;
  }
  return false;
}

}  // namespace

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
  std::vector<std::string_view> vues;       // the options met, each once
  bool recherche = false;                   // a search option was given
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    const std::string_view nom = a.substr(0, a.find('='));
    if (nom.size() > 2 && nom.starts_with("--") && est_option(nom)) {
      if (std::find(vues.begin(), vues.end(), nom) != vues.end())
        throw astro::ErreurUsage("option " + std::string(nom) + " donnée deux fois");
      vues.push_back(nom);
      if (nom == a && k + 1 >= argc) throw astro::ErreurUsage("option " + std::string(nom) + " : valeur manquante");
      const std::string_view valeur = nom == a ? std::string_view(argv[++k]) : a.substr(nom.size() + 1);
      recherche = recherche || nom != "--evaluer";
      poser_option(o, nom, valeur);
    } else if (lire_sortie(argc, argv, k, o.sorties)) {
      // an output file, now in o.sorties
    } else if (a.size() > 1 && a[0] == '-') {
      throw astro::ErreurUsage("option inconnue " + astro::entre_guillemets(a));
    } else if (mission_vue) {
      throw astro::ErreurUsage("argument en trop " + astro::entre_guillemets(a));
    } else {
      o.mission = std::string(a);
      mission_vue = true;
    }
  }
  if (!mission_vue) throw astro::ErreurUsage("il faut nommer le fichier de mission (periple MISSION.toml [--evaluer x1,x2,…])");
  if (o.vecteur && recherche) throw astro::ErreurUsage("--evaluer évalue un vecteur donné : les options de recherche ne s'y appliquent pas");
  if (o.objectifs == Objectifs::dv_duree && !o.sorties.json.empty())
    throw astro::ErreurUsage("--objectifs dv,duree : le front s'écrit avec --csv et se dessine avec --image ; --json est pour un tour");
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
    } else if (champ.empty()) {
      throw astro::ErreurUsage(astro::formater("--evaluer : valeur %zu vide", x.size() + 1));
    } else {
      throw astro::ErreurUsage(astro::formater("--evaluer : valeur %zu illisible ", x.size() + 1) +
                               astro::entre_guillemets(champ));
    }
    if (virgule == std::string_view::npos) return x;
    texte.remove_prefix(virgule + 1);
  }
}

}  // namespace periple

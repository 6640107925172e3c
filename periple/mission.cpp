#include "periple/mission.h"

#include "astro/constantes.h"
#include "astro/dates.h"
#include "astro/erreurs.h"
#include "astro/planetes.h"
#include "astro/texte.h"
#include "periple/calendrier.h"
#include "periple/gtop.h"

#if __has_include(<toml++/toml.hpp>)
#include <toml++/toml.hpp>
#else
#include <toml++/toml.h>  // the name of the header in Debian's package
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <utility>

namespace periple {

namespace {

// Penalty of the real model's MGA flybys below their minimum altitude,
// km/s per km, unless the file sets another.
constexpr double kPenaliteParDefaut = 0.01;

// A bound pair [bas, haut].
struct Intervalle {
  double bas, haut;
};

// What a group of bounds may hold: the range of its ends and its unit for
// the messages.
struct Domaine {
  double min, max;      // the ends must lie in [min, max]
  bool min_exclu;       // min itself excluded
  const char* quoi;     // what the bounds are, for the message
};

// Reads a parsed mission, refusing what it cannot use with the file, the
// line and the key.
class Lecteur {
 public:
  explicit Lecteur(std::string_view fichier) : fichier_(fichier) {}

  // The one line "FICHIER:LIGNE : clé « CLE » : MESSAGE".
  [[noreturn]] void refuser(const toml::node& ou, std::string_view cle, const std::string& message) const {
    refuser_ligne(ou.source().begin.line, cle, message);
  }
  [[noreturn]] void refuser_ligne(unsigned ligne, std::string_view cle, const std::string& message) const {
    throw astro::ErreurUsage(fichier_ + ":" + std::to_string(ligne == 0 ? 1 : ligne) + " : clé « " + std::string(cle) +
                             " » : " + message);
  }

  // Refuses any key of `table` (named `chemin`) that is not in `permises`.
  void verifier_cles(const toml::table& table, std::string_view chemin,
                     std::initializer_list<std::string_view> permises) const {
    for (auto&& [cle, valeur] : table) {
      if (std::find(permises.begin(), permises.end(), cle.str()) != permises.end()) continue;
      std::string liste;
      for (std::string_view p : permises) liste += (liste.empty() ? "" : ", ") + std::string(p);
      refuser_ligne(cle.source().begin.line, joindre(chemin, cle.str()), "clé inconnue (clés possibles : " + liste + ")");
    }
  }

  // The value under `cle`, which must be there.
  const toml::node& exiger(const toml::table& table, std::string_view chemin, std::string_view cle) const {
    const toml::node* n = table.get(cle);
    if (n == nullptr) refuser_ligne(table.source().begin.line, joindre(chemin, cle), "clé manquante");
    return *n;
  }

  // The value as a TOML table, or its refusal.
  const toml::table& table(const toml::node& n, std::string_view cle) const {
    if (!n.is_table()) refuser(n, cle, "table attendue");
    return *n.as_table();
  }

  // The value as a TOML array; `attendu` says what it should hold.
  const toml::array& tableau(const toml::node& n, std::string_view cle, const char* attendu) const {
    if (!n.is_array()) refuser(n, cle, std::string(attendu) + " attendu");
    return *n.as_array();
  }

  // A finite number, integer or floating in the file.
  double nombre(const toml::node& n, std::string_view cle) const {
    const std::optional<double> v = (n.is_integer() || n.is_floating_point()) ? n.value<double>() : std::nullopt;
    if (!v || !std::isfinite(*v)) refuser(n, cle, "nombre fini attendu");
    return *v;
  }

  // A number that must be positive (or, with `nul_permis`, at least zero).
  double positif(const toml::node& n, std::string_view cle, bool nul_permis = false) const {
    const double v = nombre(n, cle);
    if (nul_permis ? v < 0.0 : !(v > 0.0))
      refuser(n, cle, nul_permis ? "valeur positive ou nulle attendue" : "valeur positive attendue");
    return v;
  }

  // A string.
  std::string texte(const toml::node& n, std::string_view cle) const {
    if (!n.is_string()) refuser(n, cle, "texte entre guillemets attendu");
    return n.as_string()->get();
  }

  // true or false.
  bool booleen(const toml::node& n, std::string_view cle) const {
    if (!n.is_boolean()) refuser(n, cle, "true ou false attendu");
    return n.as_boolean()->get();
  }

  // A UTC date: ISO text "AAAA-MM-JJ[THH:MM[:SS]]" or a TOML date, as
  // MJD2000 on the UTC calendar.
  double date(const toml::node& n, std::string_view cle) const {
    std::string iso;
    if (n.is_string()) {
      iso = n.as_string()->get();
    } else if (n.is_date()) {
      const toml::date d = n.as_date()->get();
      iso = astro::formater("%04d-%02d-%02d", d.year, d.month, d.day);
    } else if (n.is_date_time()) {
      const toml::date_time dt = n.as_date_time()->get();
      if (dt.offset && dt.offset->minutes != 0) refuser(n, cle, "date en UTC attendue (sans décalage horaire)");
      iso = astro::formater("%04d-%02d-%02dT%02d:%02d:%02d", dt.date.year, dt.date.month, dt.date.day, dt.time.hour,
                            dt.time.minute, dt.time.second);
    } else {
      refuser(n, cle, "date ISO 8601 en UTC attendue (\"AAAA-MM-JJ\")");
    }
    try {
      return mjd2000_utc(astro::lire_date_iso(iso));
    } catch (const astro::ErreurUsage& e) {
      refuser(n, cle, e.what());
    }
  }

  // [bas, haut], each end a number (or a date, for a launch window of the
  // real model), bas <= haut, both in the domain.
  Intervalle intervalle(const toml::node& n, std::string_view cle, const Domaine& domaine, bool dates = false) const {
    const toml::array& a = tableau(n, cle, "intervalle [bas, haut]");
    if (a.size() != 2) refuser(n, cle, "intervalle [bas, haut] attendu (deux valeurs)");
    const Intervalle i = dates ? Intervalle{date(a[0], cle), date(a[1], cle)}
                               : Intervalle{nombre(a[0], cle), nombre(a[1], cle)};
    if (i.bas > i.haut)
      refuser(n, cle, astro::formater("borne basse %g au-dessus de la borne haute %g", i.bas, i.haut));
    const bool dedans = (domaine.min_exclu ? i.bas > domaine.min : i.bas >= domaine.min) && i.haut <= domaine.max;
    if (!dates && !dedans) refuser(n, cle, std::string(domaine.quoi));
    return i;
  }

  // `nombre` intervals: one [bas, haut] for all, or a list of `nombre` of them.
  std::vector<Intervalle> intervalles(const toml::node& n, std::string_view cle, std::size_t nombre,
                                      const Domaine& domaine) const {
    const toml::array& a = tableau(n, cle, "intervalle [bas, haut] ou liste d'intervalles");
    if (!a.empty() && !a[0].is_array()) return std::vector<Intervalle>(nombre, intervalle(n, cle, domaine));
    if (a.size() != nombre)
      refuser(n, cle, astro::formater("%zu intervalles attendus, %zu donnés", nombre, a.size()));
    std::vector<Intervalle> resultat;
    for (std::size_t k = 0; k < nombre; ++k)
      resultat.push_back(intervalle(a[k], astro::formater("%s[%zu]", std::string(cle).c_str(), k + 1), domaine));
    return resultat;
  }

  // The dotted name of `cle` in the table `chemin` ("" at the root).
  static std::string joindre(std::string_view chemin, std::string_view cle) {
    return chemin.empty() ? std::string(cle) : std::string(chemin) + "." + std::string(cle);
  }

 private:
  std::string fichier_;
};

// ---- The small bodies -----------------------------------------------------

struct PetitCorpsLu {
  std::string nom;
  CorpsTour corps;
};

// One [[petits_corps]] table: its elements (au, degrees) and epoch (plain
// MJD for the benchmark, a UTC date for the real model), checked.
CorpsTour lire_petit_corps(const Lecteur& l, const toml::table& t, std::string_view chemin, ModeleCorps modele,
                           std::string nom) {
  const char* epoque = modele == ModeleCorps::gtop ? "epoque_mjd" : "epoque";
  l.verifier_cles(t, chemin, {"nom", "a_ua", "e", "i_deg", "noeud_deg", "perihelie_deg", "anomalie_deg", epoque});
  auto valeur = [&](std::string_view cle) { return l.nombre(l.exiger(t, chemin, cle), Lecteur::joindre(chemin, cle)); };
  const double a = l.positif(l.exiger(t, chemin, "a_ua"), Lecteur::joindre(chemin, "a_ua"));
  const double e = valeur("e"), i = valeur("i_deg");
  if (!(e >= 0.0 && e < 1.0))
    l.refuser(l.exiger(t, chemin, "e"), Lecteur::joindre(chemin, "e"), "orbite elliptique attendue (0 ≤ e < 1)");
  if (!(i >= 0.0 && i <= 180.0))
    l.refuser(l.exiger(t, chemin, "i_deg"), Lecteur::joindre(chemin, "i_deg"), "inclinaison entre 0 et 180° attendue");
  const double noeud = valeur("noeud_deg"), perihelie = valeur("perihelie_deg"), anomalie = valeur("anomalie_deg");
  const toml::node& n_epoque = l.exiger(t, chemin, epoque);
  if (modele == ModeleCorps::gtop) {
    gtop::PetitCorpsGtop c;
    c.elements = {a * gtop::ua_km, e, i * astro::rad_par_deg, noeud * astro::rad_par_deg,
                  perihelie * astro::rad_par_deg, anomalie * astro::rad_par_deg};
    c.epoque_mjd = l.nombre(n_epoque, Lecteur::joindre(chemin, epoque));
    return corps_gtop(std::move(nom), c);
  }
  const double epoque_mjd2000 = l.date(n_epoque, Lecteur::joindre(chemin, epoque));
  astro::ElementsOrbitaux el{a, e, i, noeud, perihelie, anomalie, 0.0};
  el.epoque_jj_tdb = mjd2000_tdb(epoque_mjd2000) + jj_mjd2000_zero;
  return corps_reel(std::move(nom), el);
}

// Every [[petits_corps]] table, by name (none when the key is absent).
std::vector<PetitCorpsLu> lire_petits_corps(const Lecteur& l, const toml::table& racine, ModeleCorps modele) {
  std::vector<PetitCorpsLu> lus;
  const toml::node* n = racine.get("petits_corps");
  if (n == nullptr) return lus;
  const toml::array& a = l.tableau(*n, "petits_corps", "liste de tables [[petits_corps]]");
  for (std::size_t k = 0; k < a.size(); ++k) {
    const std::string chemin = astro::formater("petits_corps[%zu]", k + 1);
    const toml::table& t = l.table(a[k], chemin);
    std::string nom = l.texte(l.exiger(t, chemin, "nom"), chemin + ".nom");
    if (nom.empty()) l.refuser(t, chemin + ".nom", "nom vide");
    lus.push_back({nom, lire_petit_corps(l, t, chemin, modele, nom)});
  }
  return lus;
}

// ---- The sequence ---------------------------------------------------------

// The planet named `nom` in the body model, or nullptr: the benchmark knows
// Mercury to Saturn.
const astro::Planete* planete_du_modele(std::string_view nom, ModeleCorps modele) {
  const astro::Planete* p = astro::chercher_planete(nom);
  if (p != nullptr && modele == ModeleCorps::gtop && gtop::planete_numero(p->numero_erfa) == nullptr) return nullptr;
  return p;
}

// The body named at `cle`: a small body declared in the file, else a planet
// of the body model, with its constants (the real model's flyby limits are
// set later from [survols]).
CorpsTour lire_corps(const Lecteur& l, const toml::node& n, const std::string& cle, const DefinitionTour& d,
                     const std::vector<PetitCorpsLu>& petits) {
  const std::string nom = l.texte(n, cle);
  for (const PetitCorpsLu& p : petits)
    if (p.nom == nom) return p.corps;
  const astro::Planete* p = planete_du_modele(nom, d.modele_corps);
  if (p == nullptr) {
    const std::string connus = d.modele_corps == ModeleCorps::gtop ? "Mercure, Vénus, Terre, Mars, Jupiter, Saturne"
                                                                   : std::string(astro::liste_noms_planetes());
    l.refuser(n, cle, "corps inconnu " + astro::entre_guillemets(nom) + " (planètes du modèle " +
                          (d.modele_corps == ModeleCorps::gtop ? "gtop" : "reel") + " : " + connus +
                          ", ou un petit corps de [[petits_corps]])");
  }
  if (d.modele_corps == ModeleCorps::gtop) return corps_gtop(*gtop::planete_numero(p->numero_erfa), d.modele == Modele::mga);
  return corps_reel(*p, 0.0, kPenaliteParDefaut);
}

// The sequence `n`: the key `sequence`, or one candidate of `sequences`.
void lire_sequence(const Lecteur& l, const toml::table& racine, const toml::node& n,
                   const std::vector<PetitCorpsLu>& petits, DefinitionTour& d) {
  const toml::array& a = l.tableau(n, "sequence", "liste de noms de corps");
  if (a.size() < 2 || a.size() > kCorpsMax)
    l.refuser(n, "sequence", astro::formater("de 2 à %zu corps attendus, %zu donnés", kCorpsMax, a.size()));
  for (std::size_t k = 0; k < a.size(); ++k) {
    const std::string cle = astro::formater("sequence[%zu]", k + 1);
    d.sequence.push_back(lire_corps(l, a[k], cle, d, petits));
    if (k > 0 && k + 1 < a.size() && !est_planete(d.sequence.back()))
      l.refuser(a[k], cle, "un survol se fait autour d'une planète, pas d'un petit corps");
  }
  d.retrograde.assign(a.size() - 1, 0);
  if (const toml::node* r = racine.get("retrograde")) {
    const toml::array& sens = l.tableau(*r, "retrograde", "liste de true/false (une par branche)");
    if (sens.size() != d.retrograde.size())
      l.refuser(*r, "retrograde",
                astro::formater("%zu valeurs attendues (une par branche), %zu données", d.retrograde.size(), sens.size()));
    for (std::size_t k = 0; k < sens.size(); ++k)
      d.retrograde[k] = l.booleen(sens[k], astro::formater("retrograde[%zu]", k + 1)) ? 1 : 0;
  }
}

// ---- Launch, arrival, flybys ----------------------------------------------

// [depart]: whether the launch v∞ counts, and the launcher's C3 (km²/s²).
void lire_depart(const Lecteur& l, const toml::table& racine, DefinitionTour& d) {
  const toml::table& t = l.table(l.exiger(racine, "", "depart"), "depart");
  l.verifier_cles(t, "depart", {"vinf_compte", "c3_offert_km2_s2"});
  d.depart.vinf_compte = l.booleen(l.exiger(t, "depart", "vinf_compte"), "depart.vinf_compte");
  if (const toml::node* c3 = t.get("c3_offert_km2_s2"))
    d.depart.vinf_offert_km_s = std::sqrt(l.positif(*c3, "depart.c3_offert_km2_s2", true));
}

// [arrivee]: its type and the keys that type needs, and no others.
void lire_arrivee(const Lecteur& l, const toml::table& racine, DefinitionTour& d) {
  const toml::table& t = l.table(l.exiger(racine, "", "arrivee"), "arrivee");
  const toml::node& n_type = l.exiger(t, "arrivee", "type");
  const std::string type = l.texte(n_type, "arrivee.type");
  Arrivee& a = d.arrivee;
  if (type == "rendez-vous" || type == "survol") {
    l.verifier_cles(t, "arrivee", {"type"});
    a.type = type == "survol" ? TypeArrivee::survol : TypeArrivee::rendez_vous;
  } else if (type == "insertion") {
    l.verifier_cles(t, "arrivee", {"type", "rayon_pericentre_km", "excentricite"});
    a.type = TypeArrivee::insertion;
    if (!est_planete(d.sequence.back())) l.refuser(n_type, "arrivee.type", "une insertion se fait autour d'une planète");
    a.rayon_pericentre_km = l.positif(l.exiger(t, "arrivee", "rayon_pericentre_km"), "arrivee.rayon_pericentre_km");
    const toml::node& n_e = l.exiger(t, "arrivee", "excentricite");
    a.excentricite = l.nombre(n_e, "arrivee.excentricite");
    if (!(a.excentricite >= 0.0 && a.excentricite < 1.0))
      l.refuser(n_e, "arrivee.excentricite", "orbite elliptique attendue (0 ≤ e < 1)");
  } else if (type == "impact") {
    l.verifier_cles(t, "arrivee", {"type", "masse_initiale_kg", "isp_s"});
    a.type = TypeArrivee::impact;
    a.masse_initiale_kg = l.positif(l.exiger(t, "arrivee", "masse_initiale_kg"), "arrivee.masse_initiale_kg");
    a.isp_s = l.positif(l.exiger(t, "arrivee", "isp_s"), "arrivee.isp_s");
  } else {
    l.refuser(n_type, "arrivee.type",
              "type inconnu " + astro::entre_guillemets(type) + " (rendez-vous, survol, insertion ou impact)");
  }
}

// The minimum altitudes of the real model's flybys (km) by planet, and the
// MGA penalty below them; each flown planet of an MGA tour must have one.
void lire_survols(const Lecteur& l, const toml::table& racine, DefinitionTour& d) {
  const toml::node* n = racine.get("survols");
  if (d.modele_corps == ModeleCorps::gtop) {
    if (n != nullptr)
      l.refuser(*n, "survols", "le modèle gtop fixe lui-même les péricentres minimaux de ses survols");
    return;
  }
  const bool mga = d.modele == Modele::mga;
  if (n == nullptr) {
    if (mga && d.sequence.size() > 2) l.refuser(racine, "survols", "clé manquante (altitudes minimales des survols)");
    return;
  }
  const toml::table& t = l.table(*n, "survols");
  l.verifier_cles(t, "survols", {"altitude_min_km", "penalite_km_s_par_km"});
  double penalite = kPenaliteParDefaut;
  if (const toml::node* p = t.get("penalite_km_s_par_km")) penalite = l.positif(*p, "survols.penalite_km_s_par_km", true);
  const toml::table& altitudes = l.table(l.exiger(t, "survols", "altitude_min_km"), "survols.altitude_min_km");
  for (auto&& [cle, valeur] : altitudes)
    if (planete_du_modele(cle.str(), d.modele_corps) == nullptr)
      l.refuser_ligne(cle.source().begin.line, "survols.altitude_min_km." + std::string(cle.str()),
                      "planète inconnue (" + std::string(astro::liste_noms_planetes()) + ")");
  for (std::size_t k = 1; k + 1 < d.sequence.size(); ++k) {
    CorpsTour& c = d.sequence[k];
    std::optional<double> h;
    for (auto&& [cle, valeur] : altitudes)
      if (planete_du_modele(cle.str(), d.modele_corps) == c.planete)
        h = l.positif(valeur, "survols.altitude_min_km." + std::string(cle.str()), true);
    if (!h && mga) l.refuser(altitudes, "survols.altitude_min_km." + c.nom, "clé manquante");
    c.rp_min_km = c.rayon_km + h.value_or(0.0);
    c.penalite_km_s_par_km = penalite;
  }
}

// ---- The bounds -----------------------------------------------------------

constexpr Domaine kTout{-1e300, 1e300, false, ""};
constexpr Domaine kDurees{0.0, 1e300, true, "les durées doivent être positives (jours)"};
constexpr Domaine kVitesse{0.0, 1e300, false, "la vitesse d'excès ne peut être négative (km/s)"};
constexpr Domaine kUnite{0.0, 1.0, false, "les bornes doivent être dans [0, 1]"};
constexpr Domaine kRayons{0.0, 1e300, true, "les péricentres doivent être positifs (rayons de la planète)"};

// [bornes]: the interval of every variable of the model, in the order of x.
void lire_bornes(const Lecteur& l, const toml::table& racine, Mission& m) {
  const DefinitionTour& d = m.tour;
  const std::size_t n = d.sequence.size();
  const Disposition p = disposition(d.modele, n);
  m.noms = noms_variables(d.modele, n);
  m.bas.assign(p.dimension, 0.0);
  m.haut.assign(p.dimension, 0.0);
  const toml::table& t = l.table(l.exiger(racine, "", "bornes"), "bornes");
  const bool mga = d.modele == Modele::mga;
  if (mga)
    l.verifier_cles(t, "bornes", {"t0", "T"});
  else
    l.verifier_cles(t, "bornes", {"t0", "T", "vinf", "u", "v", "eta", "rp", "gamma"});
  auto poser = [&](std::size_t debut, const std::vector<Intervalle>& groupe) {
    for (std::size_t k = 0; k < groupe.size(); ++k) {
      m.bas[debut + k] = groupe[k].bas;
      m.haut[debut + k] = groupe[k].haut;
    }
  };
  auto groupe = [&](std::size_t debut, const char* cle, std::size_t nombre, const Domaine& domaine) {
    poser(debut, l.intervalles(l.exiger(t, "bornes", cle), std::string("bornes.") + cle, nombre, domaine));
  };
  poser(0, {l.intervalle(l.exiger(t, "bornes", "t0"), "bornes.t0", kTout, d.modele_corps == ModeleCorps::reel)});
  groupe(p.T, "T", p.branches, kDurees);
  if (mga) return;
  groupe(p.vinf, "vinf", 1, kVitesse);
  groupe(p.u, "u", 1, kUnite);
  groupe(p.v, "v", 1, kUnite);
  groupe(p.eta, "eta", p.branches, kUnite);
  if (n == 2) return;  // no flyby: no rp, no γ
  groupe(p.rp, "rp", n - 2, kRayons);
  groupe(p.gamma, "gamma", n - 2, kTout);
}

// In the real MGA-1DSM model, a minimum altitude bounds the pericentre
// variables from below: their low ends must respect it.
void verifier_altitudes_1dsm(const Lecteur& l, const toml::table& racine, const Mission& m) {
  const DefinitionTour& d = m.tour;
  if (d.modele != Modele::mga_1dsm || d.modele_corps != ModeleCorps::reel) return;
  const Disposition p = disposition(d.modele, d.sequence.size());
  for (std::size_t k = 0; k + 2 < d.sequence.size(); ++k) {
    const CorpsTour& c = d.sequence[k + 1];
    if (m.bas[p.rp + k] * c.rayon_km < c.rp_min_km)
      l.refuser(*racine["bornes"]["rp"].node(), astro::formater("bornes.rp[%zu]", k + 1),
                astro::formater("péricentre minimal %.4f rayons de %s, sous l'altitude minimale de survols.altitude_min_km "
                                "(%.4f rayons)", m.bas[p.rp + k], c.nom.c_str(), c.rp_min_km / c.rayon_km));
  }
}

// ---- The whole file -------------------------------------------------------

// The string at `cle`, one of the names of `choix`, as its value.
template <class Type>
Type lire_choix(const Lecteur& l, const toml::table& racine, const char* cle,
                std::initializer_list<std::pair<std::string_view, Type>> choix) {
  const toml::node& n = l.exiger(racine, "", cle);
  const std::string valeur = l.texte(n, cle);
  std::string liste;
  for (const auto& [nom, type] : choix) {
    if (valeur == nom) return type;
    liste += (liste.empty() ? "" : " ou ") + std::string(nom);
  }
  l.refuser(n, cle, "valeur inconnue " + astro::entre_guillemets(valeur) + " (" + liste + ")");
}

// The mission of the file `racine` flying the sequence `sequence`.
Mission lire_table(const Lecteur& l, const toml::table& racine, const toml::node& sequence) {
  l.verifier_cles(racine, "",
                  {"nom", "record", "modele", "modele_corps", "sequence", "sequences", "retrograde", "depart", "arrivee", "bornes",
                   "survols", "petits_corps"});
  Mission m;
  DefinitionTour& d = m.tour;
  d.nom = l.texte(l.exiger(racine, "", "nom"), "nom");
  if (const toml::node* record = racine.get("record")) d.record = l.positif(*record, "record");
  d.modele = lire_choix<Modele>(l, racine, "modele", {{"mga", Modele::mga}, {"mga-1dsm", Modele::mga_1dsm}});
  d.modele_corps =
      lire_choix<ModeleCorps>(l, racine, "modele_corps", {{"gtop", ModeleCorps::gtop}, {"reel", ModeleCorps::reel}});
  d.mu_soleil_km3_s2 = d.modele_corps == ModeleCorps::gtop ? gtop::mu_soleil_km3_s2 : astro::mu_soleil_km3_s2;
  const std::vector<PetitCorpsLu> petits = lire_petits_corps(l, racine, d.modele_corps);
  lire_sequence(l, racine, sequence, petits, d);
  lire_survols(l, racine, d);
  lire_depart(l, racine, d);
  lire_arrivee(l, racine, d);
  lire_bornes(l, racine, m);
  verifier_altitudes_1dsm(l, racine, m);
  return m;
}

// The parsed table of a mission file.
toml::table analyser(std::string_view texte, std::string_view nom) {
  try {
    return toml::parse(texte, nom);
  } catch (const toml::parse_error& e) {
    throw astro::ErreurUsage(std::string(nom) + ":" + std::to_string(e.source().begin.line) + " : syntaxe TOML : " +
                             std::string(e.description()));
  }
}

// The text of the file at `chemin`.
std::string lire_texte(const std::string& chemin) {
  std::ifstream entree(chemin, std::ios::binary);
  if (!entree) throw astro::ErreurUsage(chemin + " : fichier de mission illisible");
  std::ostringstream texte;
  texte << entree.rdbuf();
  if (entree.bad()) throw astro::ErreurUsage(chemin + " : fichier de mission illisible");
  return texte.str();
}

}  // namespace

std::vector<Mission> lire_missions_texte(std::string_view texte, std::string_view nom) {
  const Lecteur l(nom);
  const toml::table racine = analyser(texte, nom);
  const toml::node* candidates = racine.get("sequences");
  if (candidates == nullptr) return {lire_table(l, racine, l.exiger(racine, "", "sequence"))};
  if (racine.contains("sequence")) l.refuser(*candidates, "sequences", "à donner à la place de « sequence », pas avec");
  const toml::array& a = l.tableau(*candidates, "sequences", "liste de séquences (listes de noms de corps)");
  if (a.empty()) l.refuser(*candidates, "sequences", "au moins une séquence attendue");
  std::vector<Mission> missions;
  for (std::size_t k = 0; k < a.size(); ++k) {
    l.tableau(a[k], astro::formater("sequences[%zu]", k + 1), "liste de noms de corps");
    missions.push_back(lire_table(l, racine, a[k]));
  }
  return missions;
}

Mission lire_mission_texte(std::string_view texte, std::string_view nom) {
  const Lecteur l(nom);
  const toml::table racine = analyser(texte, nom);
  if (const toml::node* candidates = racine.get("sequences"))
    l.refuser(*candidates, "sequences", "plusieurs séquences : une seule est attendue ici");
  return lire_table(l, racine, l.exiger(racine, "", "sequence"));
}

Mission lire_mission(const std::string& chemin) { return lire_mission_texte(lire_texte(chemin), chemin); }

std::vector<Mission> lire_missions(const std::string& chemin) { return lire_missions_texte(lire_texte(chemin), chemin); }

}  // namespace periple

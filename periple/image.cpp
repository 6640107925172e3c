// What the drawing library is handed for the picture of a tour: the bodies'
// orbits sampled from their own ephemerides over one period (so that each
// encounter lies on its body's curve), each leg's arcs sampled by Kepler
// propagation of the states the evaluation recorded (astro/kepler.h,
// universal variables), the events as marked points with short labels (what
// and where, then the date to the day), the totals in the caption.
#include "periple/image.h"

#include "astro/constantes.h"
#include "astro/kepler.h"
#include "astro/texte.h"
#include "periple/calendrier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace periple {

namespace {

// Points of each drawn curve: a body's orbit, one leg's arc or coast.
constexpr int kPointsOrbite = 360;
constexpr int kPointsArc = 240;

// Days in a Julian year, for the duration in years.
constexpr double kJoursParAn = 365.25;

// The bodies' orbits, thin and grey, under the legs; the marks of the
// encounters.
const trace::Couleur kGrisOrbite{0.55, 0.55, 0.58, 1.0};
const trace::Couleur kMarqueRencontre{0.12, 0.12, 0.12, 1.0};

// The colours of the legs, in turn: far enough apart to be told from one
// another and from the grey orbits.
constexpr std::array<trace::Couleur, 8> kCouleursBranches{{
    {0.10, 0.35, 0.80, 1.0},  // blue
    {0.85, 0.33, 0.05, 1.0},  // orange
    {0.05, 0.55, 0.25, 1.0},  // green
    {0.60, 0.15, 0.65, 1.0},  // purple
    {0.80, 0.10, 0.20, 1.0},  // red
    {0.00, 0.55, 0.60, 1.0},  // teal
    {0.55, 0.40, 0.05, 1.0},  // brown
    {0.85, 0.20, 0.60, 1.0},  // pink
}};

trace::Couleur couleur_branche(std::size_t k) { return kCouleursBranches[k % kCouleursBranches.size()]; }

trace::Point projete(const astro::Vecteur3& r) { return {r.x, r.y}; }

// Epoch on the ephemerides' scale of an epoch of the tour's calendar.
double epoque_ephemerides(const DefinitionTour& d, double mjd2000) {
  return d.modele_corps == ModeleCorps::reel ? mjd2000_tdb(mjd2000) : mjd2000;
}

// The date to the day, AAAA-MM-JJ, as the labels give it.
std::string jour(double mjd2000) {
  const std::string iso = date_iso(mjd2000);
  return iso.size() >= 10 && iso[4] == '-' ? iso.substr(0, 10) : iso;
}

// ---- Curves ---------------------------------------------------------------

// Each body of the sequence once, its orbit from the epoch of its first
// encounter, named after it.
void ajouter_orbites(const DefinitionTour& d, const Tour& tour, trace::VueOrbites& vue) {
  std::vector<std::string_view> vus;
  for (const Branche& b : tour.branches)
    for (const auto& [indice, t] : {std::pair{b.depart, b.debut_mjd2000}, std::pair{b.arrivee, b.fin_mjd2000}}) {
      const CorpsTour& c = d.sequence[indice];
      if (std::find(vus.begin(), vus.end(), c.nom) != vus.end()) continue;
      vus.push_back(c.nom);
      vue.courbes.push_back({orbite_projetee(c, epoque_ephemerides(d, t), d.mu_soleil_km3_s2, kPointsOrbite),
                             trace::Role::orbite, kGrisOrbite, c.nom, true});
    }
}

// Leg k: in MGA-1DSM its coast dashed, then its Lambert arc solid, both in
// the leg's colour.
void ajouter_branche(const DefinitionTour& d, const Branche& b, std::size_t k, trace::VueOrbites& vue) {
  const trace::Couleur c = couleur_branche(k);
  if (b.croisiere_debut && b.duree_croisiere_s > 0.0)
    vue.courbes.push_back({arc_projete(*b.croisiere_debut, b.duree_croisiere_s, d.mu_soleil_km3_s2, kPointsArc),
                           trace::Role::auxiliaire, c, "", false});
  vue.courbes.push_back({arc_projete(b.arc_debut, b.duree_arc_s, d.mu_soleil_km3_s2, kPointsArc),
                         trace::Role::transfert, c, "", false});
}

// A point of a conic flown: its time from the start (s) and position (km).
struct Echantillon {
  double t;
  astro::Vecteur3 r;
};

// Largest turn about the Sun between two points of a drawn arc (rad), and
// the most halvings of a step to reach it: near a close perihelion the
// equal steps of time are far too long.
constexpr double kPasAngulaireMax = 1.0 * astro::rad_par_deg;
constexpr int kDemiPasMax = 8;

// Adds to `points` the points between samples a and b of the conic from
// `depart` that keep each step within kPasAngulaireMax, by halving the step
// of time (at most kDemiPasMax times from a step of the caller).
void raffiner(const astro::Etat& depart, double mu, const Echantillon& a, const Echantillon& b, int profondeur,
              std::vector<trace::Point>& points) {
  const double angle = std::atan2(astro::norme(astro::vectoriel(a.r, b.r)), astro::scalaire(a.r, b.r));
  if (angle <= kPasAngulaireMax || profondeur >= kDemiPasMax) return;
  const double t = 0.5 * (a.t + b.t);
  const std::optional<astro::Etat> e = astro::propager_kepler(depart, t, mu);
  if (!e) return;
  const Echantillon milieu{t, e->r};
  raffiner(depart, mu, a, milieu, profondeur + 1, points);
  points.push_back(projete(milieu.r));
  raffiner(depart, mu, milieu, b, profondeur + 1, points);
}

// ---- Marks ----------------------------------------------------------------

// "Départ de Terre", "Survol de Vénus", "Manœuvre de 0.398 km/s",
// "Arrivée à Saturne", then the date.
std::string etiquette(const Evenement& e) {
  std::string quoi;
  switch (e.type) {
    case TypeEvenement::depart: quoi = "Départ de " + e.corps; break;
    case TypeEvenement::survol: quoi = "Survol de " + e.corps; break;
    case TypeEvenement::manoeuvre: quoi = astro::formater("Manœuvre de %.3f km/s", e.dv_km_s.value_or(0.0)); break;
    case TypeEvenement::arrivee: quoi = "Arrivée à " + e.corps; break;
  }
  return quoi + "\n" + jour(e.mjd2000);
}

// Every event at the spacecraft's position: the encounters dark, each
// manoeuvre in the colour of its leg.
void ajouter_marques(const Tour& tour, trace::VueOrbites& vue) {
  std::size_t manoeuvres = 0;
  for (const Evenement& e : tour.evenements) {
    const bool manoeuvre = e.type == TypeEvenement::manoeuvre;
    // The k-th manoeuvre lies on leg k (MGA-1DSM: one per leg, in order).
    const trace::Couleur c = manoeuvre ? couleur_branche(manoeuvres++) : kMarqueRencontre;
    vue.marques.push_back({projete(e.etat.r), etiquette(e), c});
  }
}

// ---- Caption --------------------------------------------------------------

// The Δv and its parts, km/s, as the summary gives them.
std::string totaux(const DefinitionTour& d, const Bilan& b) {
  std::string t = astro::formater("Δv total %.4f km/s : départ %.4f", b.dv_total_km_s, b.dv_depart_km_s);
  if (d.modele == Modele::mga)
    t += astro::formater(", survols %.4f, pénalités %.4f", b.dv_survols_km_s, b.penalites_km_s);
  else
    t += astro::formater(", manœuvres %.4f", b.dv_manoeuvres_km_s);
  return t + astro::formater(", arrivée %.4f km/s", b.dv_arrivee_km_s);
}

// The duration, the dates of departure and arrival, and the objective.
std::string duree_et_objectif(const Probleme& p, const Tour& tour) {
  const Bilan& b = tour.bilan;
  std::string t = astro::formater("Durée %.1f jours (%.2f ans)", b.duree_j, b.duree_j / kJoursParAn);
  if (!tour.evenements.empty())
    t += ", du " + jour(tour.evenements.front().mjd2000) + " au " + jour(tour.evenements.back().mjd2000);
  const double valeur = p.valeur_affichee(b.objectif);
  if (p.a_maximiser())
    return t + " ; objectif " + astro::milliers(std::llround(valeur)) + " " + std::string(p.unite_objectif()) +
           " (à maximiser)";
  return t + astro::formater(" ; objectif %.4f ", valeur) + std::string(p.unite_objectif());
}

std::string legende(const Probleme& p, const Tour& tour) {
  const DefinitionTour& d = p.definition();
  std::string lecture = "Une couleur par branche : l'arc de Lambert en trait plein, flèches dans le sens du vol";
  if (d.modele == Modele::mga_1dsm) lecture += " ; en tirets, la croisière képlérienne jusqu'à la manœuvre";
  return texte_sequence(d) + "\n" + totaux(d, tour.bilan) + "\n" + duree_et_objectif(p, tour) + "\n" + lecture;
}

}  // namespace

std::vector<trace::Point> arc_projete(const astro::Etat& depart, double duree_s, double mu_km3_s2, int n) {
  std::vector<trace::Point> points;
  std::optional<Echantillon> precedent;
  for (int k = 0; k <= n; ++k) {
    const double t = duree_s * k / n;
    const std::optional<astro::Etat> e = astro::propager_kepler(depart, t, mu_km3_s2);
    if (!e) continue;
    const Echantillon courant{t, e->r};
    if (precedent) raffiner(depart, mu_km3_s2, *precedent, courant, 0, points);
    points.push_back(projete(courant.r));
    precedent = courant;
  }
  return points;
}

std::vector<trace::Point> orbite_projetee(const CorpsTour& corps, double t_eph, double mu_soleil_km3_s2, int n) {
  const astro::Etat e = etat_corps(corps, t_eph);
  const double inverse_a = 2.0 / astro::norme(e.r) - astro::scalaire(e.v, e.v) / mu_soleil_km3_s2;  // 1/a, 1/km
  if (!(inverse_a > 0.0)) return {};
  const double periode_j = 2.0 * astro::pi * std::sqrt(1.0 / (inverse_a * inverse_a * inverse_a * mu_soleil_km3_s2)) /
                           astro::secondes_par_jour;
  std::vector<trace::Point> points;
  points.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) points.push_back(projete(etat_corps(corps, t_eph + periode_j * k / n).r));
  return points;
}

std::string texte_sequence(const DefinitionTour& d) {
  std::string t;
  for (const CorpsTour& c : d.sequence) t += (t.empty() ? "" : " → ") + c.nom;
  return t + (d.modele == Modele::mga ? " (modèle MGA" : " (modèle MGA-1DSM") +
         (d.modele_corps == ModeleCorps::gtop ? ", corps du banc d'essai GTOP)" : ", corps réels ERFA et DE440, dates UTC)");
}

trace::VueOrbites vue_tour(const Probleme& probleme, const Tour& tour) {
  const DefinitionTour& d = probleme.definition();
  trace::VueOrbites vue;
  vue.titre = "Tour " + d.nom + " vu du pôle de l'écliptique";
  vue.legende = legende(probleme, tour);
  vue.rayon_corps_km = astro::rayon_soleil_km;
  ajouter_orbites(d, tour, vue);
  for (std::size_t k = 0; k < tour.branches.size(); ++k) ajouter_branche(d, tour.branches[k], k, vue);
  ajouter_marques(tour, vue);
  return vue;
}

}  // namespace periple

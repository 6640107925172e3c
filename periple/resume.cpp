#include "periple/resume.h"

#include "astro/texte.h"
#include "periple/calendrier.h"

#include <cmath>

namespace periple {

namespace {

// Days in a Julian year, for the duration in years.
constexpr double kJoursParAn = 365.25;

std::string entete(const DefinitionTour& d) {
  std::string t = "Mission " + d.nom + (d.modele == Modele::mga ? " : modèle MGA" : " : modèle MGA-1DSM") +
                  (d.modele_corps == ModeleCorps::gtop ? ", corps du banc d'essai GTOP (dates MJD2000)\n"
                                                       : ", corps réels ERFA et DE440 (dates UTC)\n");
  t += "Séquence :";
  for (std::size_t k = 0; k < d.sequence.size(); ++k) t += (k == 0 ? " " : " → ") + d.sequence[k].nom;
  return t + "\n";
}

// "MJD2000 -789.8117 (1997-11-01T04:31)" in the benchmark model,
// "1997-10-15T00:00" (UTC) in the real one.
std::string date(const DefinitionTour& d, double mjd2000) {
  if (d.modele_corps == ModeleCorps::reel) return date_iso(mjd2000);
  return astro::formater("MJD2000 %.4f (", mjd2000) + date_iso(mjd2000) + ")";
}

std::string kms(double v) { return astro::formater("%.4f km/s", v); }

std::string ligne_depart(const DefinitionTour& d, const Evenement& e) {
  return "Départ de " + e.corps + " le " + date(d, e.mjd2000) +
         astro::formater(" : C3 %.4f km²/s², v∞ %.4f km/s, DLA %.2f°, RLA %.2f°, Δv compté ", *e.c3_km2_s2,
                         *e.vinf_sortie_km_s, *e.dla_deg, *e.rla_deg) +
         kms(*e.dv_km_s) + "\n";
}

std::string ligne_survol(const DefinitionTour& d, const Evenement& e) {
  std::string t = "Survol de " + e.corps + " le " + date(d, e.mjd2000) +
                  astro::formater(" : altitude %.1f km, péricentre %.1f km, v∞ %.4f → %.4f km/s, déviation %.2f°",
                                  *e.altitude_km, *e.rayon_pericentre_km, *e.vinf_entree_km_s, *e.vinf_sortie_km_s,
                                  *e.angle_deviation_deg);
  if (!e.propulse) return t + ", sans impulsion\n";
  t += ", Δv " + kms(*e.dv_km_s);
  if (e.penalite_km_s && *e.penalite_km_s > 0.0) t += ", pénalité " + kms(*e.penalite_km_s);
  return t + "\n";
}

std::string ligne_arrivee(const Probleme& p, const Tour& tour, const Evenement& e) {
  const DefinitionTour& d = p.definition();
  std::string t = "Arrivée à " + e.corps + " le " + date(d, e.mjd2000) + " : v∞ " + kms(*e.vinf_entree_km_s);
  switch (d.arrivee.type) {
    case TypeArrivee::rendez_vous: return t + ", comptée au rendez-vous\n";
    case TypeArrivee::survol: return t + ", non comptée (survol)\n";
    case TypeArrivee::insertion:
      return t + ", Δv d'insertion " + kms(*e.dv_km_s) +
             astro::formater(" (péricentre %.1f km, excentricité %g)\n", d.arrivee.rayon_pericentre_km,
                             d.arrivee.excentricite);
    case TypeArrivee::impact:
      return t + astro::formater(", masse finale %.2f kg\n", tour.bilan.masse_finale_kg.value_or(0.0));
  }
  return t + "\n";
}

std::string totaux(const Probleme& p, const Tour& tour) {
  const DefinitionTour& d = p.definition();
  const Bilan& b = tour.bilan;
  std::string t = "Δv total : " + kms(b.dv_total_km_s) + astro::formater(" (départ %.4f", b.dv_depart_km_s);
  if (d.modele == Modele::mga)
    t += astro::formater(", survols %.4f, pénalités %.4f", b.dv_survols_km_s, b.penalites_km_s);
  else
    t += astro::formater(", manœuvres %.4f", b.dv_manoeuvres_km_s);
  t += astro::formater(", arrivée %.4f km/s)\n", b.dv_arrivee_km_s);
  t += astro::formater("Durée : %.1f jours (%.2f ans)\n", b.duree_j, b.duree_j / kJoursParAn);
  const double valeur = p.valeur_affichee(b.objectif);
  if (p.a_maximiser())
    return t + "Objectif : " + astro::milliers(std::llround(valeur)) + " " + std::string(p.unite_objectif()) +
           " (à maximiser)\n";
  return t + astro::formater("Objectif : %.4f ", valeur) + std::string(p.unite_objectif()) + "\n";
}

}  // namespace

std::string resume(const Probleme& p, const Tour& tour) {
  const DefinitionTour& d = p.definition();
  std::string t = entete(d);
  for (const Evenement& e : tour.evenements) {
    switch (e.type) {
      case TypeEvenement::depart: t += ligne_depart(d, e); break;
      case TypeEvenement::manoeuvre: t += "Manœuvre le " + date(d, e.mjd2000) + " : Δv " + kms(*e.dv_km_s) + "\n"; break;
      case TypeEvenement::survol: t += ligne_survol(d, e); break;
      case TypeEvenement::arrivee: t += ligne_arrivee(p, tour, e); break;
    }
  }
  return t + totaux(p, tour);
}

}  // namespace periple

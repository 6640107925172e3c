#include "periple/journal.h"

#include "astro/constantes.h"
#include "astro/texte.h"
#include "periple/rencontres.h"

#include <utility>

namespace periple {

namespace {

// An event of type `type` at epoch t, at body `corps`, the spacecraft's state
// after it, and the Δv it counts.
Evenement evenement(TypeEvenement type, double t, std::string corps, const astro::Etat& etat,
                    std::optional<double> dv_km_s) {
  Evenement e;
  e.type = type;
  e.mjd2000 = t;
  e.corps = std::move(corps);
  e.etat = etat;
  e.dv_km_s = dv_km_s;
  return e;
}

}  // namespace

void JournalTour::depart(double t, const astro::Etat& planete, const astro::Vecteur3& v_sonde, double dv_km_s) {
  const astro::Vecteur3 vinf = v_sonde - planete.v;
  const Asymptote a = asymptote_depart(vinf);
  Evenement e = evenement(TypeEvenement::depart, t, d_.sequence.front().nom, {planete.r, v_sonde}, dv_km_s);
  e.vinf_sortie_km_s = astro::norme(vinf);
  e.c3_km2_s2 = a.c3_km2_s2;
  e.dla_deg = a.dla_deg;
  e.rla_deg = a.rla_deg;
  tour_.evenements.push_back(e);
}

void JournalTour::manoeuvre(double t, const astro::Etat& sonde, double dv_km_s) {
  tour_.evenements.push_back(evenement(TypeEvenement::manoeuvre, t, "", sonde, dv_km_s));
}

void JournalTour::survol(std::size_t i, double t, const astro::Etat& planete, const Survol& s) {
  const CorpsTour& c = d_.sequence[i];
  Evenement e = evenement(TypeEvenement::survol, t, c.nom, {planete.r, planete.v + s.vinf_sortie}, s.dv_km_s);
  e.propulse = s.dv_km_s.has_value();
  e.penalite_km_s = s.penalite_km_s;
  e.vinf_entree_km_s = astro::norme(s.vinf_entree);
  e.vinf_sortie_km_s = astro::norme(s.vinf_sortie);
  e.rayon_pericentre_km = s.rp_km;
  e.altitude_km = s.rp_km - c.rayon_km;
  e.angle_deviation_deg = s.deviation_rad * astro::deg_par_rad;
  tour_.evenements.push_back(e);
}

void JournalTour::arrivee(double t, const astro::Etat& corps, const astro::Vecteur3& v_sonde, double dv_km_s) {
  Evenement e = evenement(TypeEvenement::arrivee, t, d_.sequence.back().nom, {corps.r, v_sonde}, dv_km_s);
  e.vinf_entree_km_s = astro::norme(v_sonde - corps.v);
  if (d_.arrivee.type == TypeArrivee::insertion) e.rayon_pericentre_km = d_.arrivee.rayon_pericentre_km;
  tour_.evenements.push_back(e);
}

void JournalTour::branche(std::size_t k, double debut, double fin, const astro::Etat& arc_debut,
                          const astro::Etat& arc_fin, double duree_arc_s, const std::optional<Croisiere>& croisiere) {
  Branche b;
  b.depart = k;
  b.arrivee = k + 1;
  b.debut_mjd2000 = debut;
  b.fin_mjd2000 = fin;
  b.arc_debut = arc_debut;
  b.arc_fin = arc_fin;
  b.duree_arc_s = duree_arc_s;
  b.retrograde = d_.retrograde[k] != 0;
  if (croisiere) {
    b.manoeuvre_mjd2000 = croisiere->t_manoeuvre;
    b.croisiere_debut = croisiere->debut;
    b.croisiere_fin = croisiere->fin;
    b.duree_croisiere_s = croisiere->duree_s;
  }
  tour_.branches.push_back(b);
}

void JournalTour::echec(Echec e, std::size_t k) {
  tour_.evaluable = false;
  tour_.bilan.objectif = kObjectifNonEvaluable;
  const auto branche = [&] {
    return astro::formater("la branche %zu (", k + 1) + d_.sequence[k].nom + " → " + d_.sequence[k + 1].nom + ")";
  };
  switch (e) {
    case Echec::valeur_non_finie: tour_.motif = "une variable n'est pas un nombre fini"; break;
    case Echec::pas_d_arc: tour_.motif = "aucun arc de Lambert sur " + branche(); break;
    case Echec::croisiere: tour_.motif = "la croisière képlérienne de " + branche() + " ne converge pas"; break;
    case Echec::resultat_non_fini: tour_.motif = "l'objectif n'est pas un nombre fini"; break;
  }
}

}  // namespace periple

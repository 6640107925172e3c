#include "periple/evaluation.h"

#include "astro/lambert.h"
#include "periple/calendrier.h"
#include "periple/rencontres.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace periple {

void calculer_rencontres(const DefinitionTour& d, double t0, std::span<const double> durees_j, Rencontres& r) {
  r.t[0] = t0;
  for (std::size_t k = 0; k < durees_j.size(); ++k) r.t[k + 1] = r.t[k] + durees_j[k];
  for (std::size_t k = 0; k <= durees_j.size(); ++k) {
    r.te[k] = d.modele_corps == ModeleCorps::reel ? mjd2000_tdb(r.t[k]) : r.t[k];
    r.corps[k] = etat_corps(d.sequence[k], r.te[k]);
  }
}

bool arc_lambert(const astro::Vecteur3& r1, const astro::Vecteur3& r2, double duree_s, double mu,
                 bool retrograde, astro::Vecteur3& v1, astro::Vecteur3& v2) {
  // One buffer per thread, reused from call to call: after the first arc of
  // a thread, the solver allocates nothing.
  thread_local std::vector<astro::SolutionLambert> solutions;
  astro::resoudre_lambert(r1, r2, duree_s, mu, retrograde, 0, {}, solutions);
  if (solutions.empty()) return false;
  v1 = solutions.front().v1;
  v2 = solutions.front().v2;
  return true;
}

double terme_depart(const Depart& depart, double vinf_km_s) {
  return depart.vinf_compte ? std::max(0.0, vinf_km_s - depart.vinf_offert_km_s) : 0.0;
}

double terme_arrivee(const DefinitionTour& d, double vinf_km_s) {
  const Arrivee& a = d.arrivee;
  switch (a.type) {
    case TypeArrivee::rendez_vous: return vinf_km_s;
    case TypeArrivee::insertion:
      return dv_insertion(vinf_km_s, d.sequence.back().mu_km3_s2, a.rayon_pericentre_km, a.excentricite);
    case TypeArrivee::survol:
    case TypeArrivee::impact: return 0.0;
  }
  return 0.0;
}

void conclure_bilan(const DefinitionTour& d, const astro::Vecteur3& v_sonde, const astro::Vecteur3& v_corps,
                    Bilan& b) {
  b.dv_total_km_s = b.dv_depart_km_s + b.dv_survols_km_s + b.penalites_km_s + b.dv_manoeuvres_km_s +
                    b.dv_arrivee_km_s;
  b.objectif = b.dv_total_km_s;
  if (d.arrivee.type != TypeArrivee::impact) return;
  const double masse = d.arrivee.masse_initiale_kg * std::exp(-b.dv_total_km_s / (d.arrivee.isp_s * kG0_km_s2));
  b.masse_finale_kg = masse;
  b.objectif = -masse * std::fabs(astro::scalaire(v_corps - v_sonde, v_corps));
}

bool tout_fini(std::span<const double> x) {
  return std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace periple

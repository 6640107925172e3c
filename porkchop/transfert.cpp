#include "porkchop/transfert.h"

#include "astro/constantes.h"
#include "astro/reperes.h"

#include <algorithm>
#include <cmath>

namespace porkchop {

astro::Etat etat_ecliptique(const astro::Corps& corps, double jj_tdb) {
  const astro::Etat e = corps.etat(jj_tdb);
  return {astro::equateur_vers_ecliptique(e.r), astro::equateur_vers_ecliptique(e.v)};
}

int type_transfert(const astro::Vecteur3& r1, const astro::Vecteur3& r2) {
  return r1.x * r2.y - r1.y * r2.x >= 0.0 ? 1 : 2;
}

std::vector<Arc> arcs_entre(const astro::Corps& depart, const astro::Corps& arrivee, double jj_tdb1,
                            double jj_tdb2, int tours_max) {
  std::vector<Arc> arcs;
  if (!(jj_tdb2 > jj_tdb1)) return arcs;
  const astro::Etat e1 = etat_ecliptique(depart, jj_tdb1);
  const astro::Etat e2 = etat_ecliptique(arrivee, jj_tdb2);
  const double duree_s = (jj_tdb2 - jj_tdb1) * astro::secondes_par_jour;
  const int type = type_transfert(e1.r, e2.r);
  for (const astro::SolutionLambert& s :
       astro::resoudre_lambert(e1.r, e2.r, duree_s, astro::mu_soleil_km3_s2, false, tours_max)) {
    Arc arc{type, s.tours, s.solution, e1, e2, s.v1, s.v2,
            astro::ecliptique_vers_equateur(s.v1 - e1.v), norme(s.v2 - e2.v)};
    arcs.push_back(arc);
  }
  return arcs;
}

double dv_orbite_circulaire(const astro::Planete* planete, double altitude_km, double vinf_km_s) {
  if (planete == nullptr) return vinf_km_s;
  const double r = planete->rayon_km + altitude_km;
  return std::sqrt(vinf_km_s * vinf_km_s + 2.0 * planete->mu_km3_s2 / r) -
         std::sqrt(planete->mu_km3_s2 / r);
}

Grandeurs grandeurs(const astro::Vecteur3& vinf_depart_eq, double vinf_arrivee_km_s,
                    const astro::Planete* depart, const astro::Planete* arrivee, const OrbitesLocales& orbites) {
  Grandeurs g{};
  g.c3_km2_s2 = scalaire(vinf_depart_eq, vinf_depart_eq);
  g.vinf_depart_km_s = std::sqrt(g.c3_km2_s2);
  if (g.vinf_depart_km_s > 0.0) {
    const double sinus = std::clamp(vinf_depart_eq.z / g.vinf_depart_km_s, -1.0, 1.0);
    g.dla_deg = std::asin(sinus) * astro::deg_par_rad;
    g.rla_deg = std::atan2(vinf_depart_eq.y, vinf_depart_eq.x) * astro::deg_par_rad;
    if (g.rla_deg < 0.0) g.rla_deg += 360.0;
    if (g.rla_deg >= 360.0) g.rla_deg = 0.0;  // −0 rounded up by the addition
  }
  g.vinf_arrivee_km_s = vinf_arrivee_km_s;
  g.dv_total_km_s = dv_orbite_circulaire(depart, orbites.altitude_depart_km, g.vinf_depart_km_s) +
                    dv_orbite_circulaire(arrivee, orbites.altitude_arrivee_km, vinf_arrivee_km_s);
  return g;
}

}  // namespace porkchop

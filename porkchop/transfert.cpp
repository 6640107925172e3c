// The Lambert arcs between two bodies on two dates: the bodies' states from
// their ephemerides turned to the J2000 ecliptic, the transfer's type from
// the sense of r1 × r2 about the ecliptic pole, and every prograde solution
// of Lambert's problem (Izzo's method, astro/lambert) with its excess
// velocities.
#include "porkchop/transfert.h"

#include "astro/constantes.h"
#include "astro/fermeture.h"
#include "astro/reperes.h"
#include "porkchop/etude.h"

#include <cmath>

namespace porkchop {

astro::Etat etat_ecliptique(const astro::Corps& corps, double jj_tdb) {
  const astro::Etat e = corps.etat(jj_tdb);
  return {astro::equateur_vers_ecliptique(e.r), astro::equateur_vers_ecliptique(e.v)};
}

int type_transfert(const astro::Vecteur3& r1, const astro::Vecteur3& r2) {
  return r1.x * r2.y - r1.y * r2.x >= 0.0 ? 1 : 2;
}

double angle_transfert_deg(const astro::Vecteur3& r1, const astro::Vecteur3& r2, int type) {
  const double angle = std::atan2(norme(vectoriel(r1, r2)), scalaire(r1, r2)) * astro::deg_par_rad;
  return type == 1 ? angle : 360.0 - angle;
}

std::vector<Arc> arcs_entre(const astro::Corps& depart, const astro::Corps& arrivee, double jj_tdb1,
                            double jj_tdb2, int tours_max) {
  if (!(jj_tdb2 > jj_tdb1)) return {};
  return arcs_entre(etat_ecliptique(depart, jj_tdb1), etat_ecliptique(arrivee, jj_tdb2), jj_tdb1, jj_tdb2, tours_max);
}

std::vector<Arc> arcs_entre(const astro::Etat& e1, const astro::Etat& e2, double jj_tdb1, double jj_tdb2,
                            int tours_max) {
  std::vector<Arc> arcs;
  if (!(jj_tdb2 > jj_tdb1)) return arcs;
  const double duree_s = (jj_tdb2 - jj_tdb1) * astro::secondes_par_jour;
  const int type = type_transfert(e1.r, e2.r);
  for (const astro::SolutionLambert& s :
       astro::resoudre_lambert(e1.r, e2.r, duree_s, astro::mu_soleil_km3_s2, false, tours_max)) {
    // Left out like the grid's: an arc that does not close is no transfer.
    if (!astro::arc_ferme(e1.r, s.v1, e2.r, s.v2, astro::mu_soleil_km3_s2)) continue;
    const VitessesExces vinf = vitesses_exces(e1, e2, s);
    arcs.push_back(Arc{type, s.tours, s.solution, e1, e2, s.v1, s.v2, vinf.depart_eq, vinf.arrivee_km_s,
                       vinf.arrivee_eq});
  }
  return arcs;
}

}  // namespace porkchop

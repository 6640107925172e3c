// Heliocentric states of the planets from ERFA, in km and km/s on the J2000
// mean equator and equinox: the Earth from eraEpv00 (the Earth itself, on the
// ICRS axes), turned by the frame bias matrix of eraBp00 at J2000; the other
// planets from eraPlan94, the mean elements and periodic terms of Simon et
// al. (Astronomy & Astrophysics 282, 663, 1994), already on the J2000 mean
// equator and equinox. ERFA's au and au/day become km and km/s with the
// astronomical unit and the day of astro/constantes.h.
#include "astro/ephemerides.h"

#include "astro/constantes.h"

#include <erfa.h>
#include <erfam.h>

namespace astro {

namespace {

// Kilometres per second in one au per day.
constexpr double km_s_par_au_jour = unite_astronomique_km / secondes_par_jour;

// Frame bias matrix, ICRS → J2000 mean equator and equinox (constant).
struct Biais {
  double rb[3][3];
  Biais() {
    double rp[3][3], rbp[3][3];
    eraBp00(ERFA_DJ00, 0.0, rb, rp, rbp);
  }
};

Vecteur3 appliquer(const double m[3][3], const double v[3]) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

}  // namespace

Etat etat_planete(const Planete& planete, double jj_tdb) {
  double pv[2][3];
  const double jj1 = ERFA_DJ00, jj2 = jj_tdb - ERFA_DJ00;
  Vecteur3 r, v;
  if (planete.numero_erfa == 3) {
    static const Biais biais;
    double pvb[2][3];
    eraEpv00(jj1, jj2, pv, pvb);
    r = appliquer(biais.rb, pv[0]);
    v = appliquer(biais.rb, pv[1]);
  } else {
    eraPlan94(jj1, jj2, planete.numero_erfa, pv);
    r = {pv[0][0], pv[0][1], pv[0][2]};
    v = {pv[1][0], pv[1][1], pv[1][2]};
  }
  return {unite_astronomique_km * r, km_s_par_au_jour * v};
}

}  // namespace astro

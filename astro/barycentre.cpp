// The Earth–Moon barycentre from two ERFA series: the Earth's heliocentric
// state (eraEpv00, through etat_planete) and the Moon's geocentric state
// (eraMoon98, GCRS axes, au and au/day), the latter turned by the frame bias
// matrix of eraBp00 at J2000 onto the J2000 mean equator and equinox like the
// Earth, and scaled by the Moon's share of the mass of the pair.
#include "astro/barycentre.h"

#include "astro/constantes.h"
#include "astro/ephemerides.h"
#include "astro/planetes.h"

#include <erfa.h>
#include <erfam.h>

namespace astro {

namespace {

// The Moon's geocentric state, J2000 mean equator and equinox, km and km/s.
Etat etat_geocentrique_lune(double jj_tdb) {
  double pv[2][3], rb[3][3], rp[3][3], rbp[3][3], r[3], v[3];
  eraMoon98(ERFA_DJ00, jj_tdb - ERFA_DJ00, pv);
  eraBp00(ERFA_DJ00, 0.0, rb, rp, rbp);
  eraRxp(rb, pv[0], r);
  eraRxp(rb, pv[1], v);
  const double km_s_par_au_jour = unite_astronomique_km / secondes_par_jour;
  return {unite_astronomique_km * Vecteur3{r[0], r[1], r[2]}, km_s_par_au_jour * Vecteur3{v[0], v[1], v[2]}};
}

}  // namespace

double part_de_la_lune() { return mu_lune_km3_s2 / (mu_terre_km3_s2 + mu_lune_km3_s2); }

Etat etat_barycentre_terre_lune(double jj_tdb) {
  const Etat terre = etat_planete(*chercher_planete("Terre"), jj_tdb);
  const Etat lune = etat_geocentrique_lune(jj_tdb);
  const double k = part_de_la_lune();
  return {terre.r + k * lune.r, terre.v + k * lune.v};
}

}  // namespace astro

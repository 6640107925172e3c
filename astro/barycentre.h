// The Earth–Moon barycentre, the point the launch-window tables of the
// mission-design handbooks depart from: the Earth's heliocentric state plus
// the Moon's geocentric one weighted by the Moon's share of the pair's mass,
//   r_B = r_⊕ + μ☾ / (μ⊕ + μ☾) · r☾,   v_B likewise,
// with the Earth from ERFA's eraEpv00 and the Moon from ERFA's eraMoon98
// (Meeus's simplified ELP2000 series, about 10″ and 100 km), both brought
// from the ICRS axes to the J2000 mean equator and equinox by the frame bias
// of eraBp00, and the GM of DE440 (astro/constantes.h).
#pragma once

#include "astro/etat.h"

namespace astro {

// Heliocentric state of the Earth–Moon barycentre at the Julian date jj_tdb
// (TDB, days): J2000 mean equator and equinox, km and km/s.
Etat etat_barycentre_terre_lune(double jj_tdb);

// The Moon's share of the Earth–Moon mass, μ☾ / (μ⊕ + μ☾), about 0.01215.
double part_de_la_lune();

}  // namespace astro

// Heliocentric states of the planets from ERFA: the Earth from eraEpv00
// (the Earth itself, not the Earth–Moon barycentre), the other planets from
// eraPlan94 (Simon et al. 1994). Both are in au and au/day; eraEpv00 gives
// them on the ICRS axes, which the frame bias (eraBp00) turns to the J2000
// mean equator and equinox of eraPlan94.
#pragma once

#include "astro/etat.h"
#include "astro/planetes.h"

namespace astro {

// State of the planet at the Julian date jj_tdb (TDB, days), J2000 mean
// equator and equinox, km and km/s.
Etat etat_planete(const Planete& planete, double jj_tdb);

}  // namespace astro

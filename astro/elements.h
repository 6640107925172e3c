// A small body (asteroid, comet) given by its heliocentric orbital elements
// at an epoch, referred to the ecliptic and equinox of J2000 (the frame of
// the published elements), and carried along its two-body ellipse around the
// Sun.
#pragma once

#include "astro/etat.h"

#include <string_view>

namespace astro {

struct ElementsOrbitaux {
  double a_au;            // semi-major axis, au
  double e;               // eccentricity, 0 <= e < 1
  double i_deg;           // inclination on the ecliptic, degrees
  double noeud_deg;       // longitude of the ascending node Ω, degrees
  double perihelie_deg;   // argument of perihelion ω, degrees
  double anomalie_deg;    // mean anomaly at the epoch M0, degrees
  double epoque_jj_tdb;   // epoch, Julian date TDB (days)
};

// Reads "a,e,i,Ω,ω,M0,ÉPOQUE" (au, degrees, ISO date UTC). Throws
// ErreurUsage for a missing or non-finite field, a ≤ 0, e outside [0, 1), a
// perihelion inside the Sun, an inclination outside [0, 180] or an unreadable
// epoch.
ElementsOrbitaux lire_elements(std::string_view texte);

// Heliocentric state (J2000 mean equator and equinox, km, km/s) at the
// Julian date jj_tdb: the mean anomaly advanced by the mean motion
// n = sqrt(μ/a³), Kepler's equation E − e sin E = M solved by Newton's
// method, the perifocal state turned by ω, i, Ω, then by the obliquity.
Etat etat_elements(const ElementsOrbitaux& elements, double jj_tdb);

}  // namespace astro

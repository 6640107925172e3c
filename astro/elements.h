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

// Largest semi-major axis accepted, au. A Lambert arc from a planet at r1 to
// the body at r2 (up to the aphelion 2a) holds r1 only through r2 − r1 and
// r1 + r2, which rounding knows to ε·r2 km (ε = 2.2·10⁻¹⁶): the arc's
// energy at its two ends then agrees to about ε·r2/r1. For the 10⁻⁸ to which
// an arc must close (astro/fermeture.h) from Mercury's perihelion
// (r1 = 0.307 au), 2a ≤ 0.307 × 10⁻⁸/ε = 1.4·10⁷ au; 10⁶ au leaves a factor
// of 7 for the factors of order one of the transfer's geometry (energy
// mismatches measured at 10⁶ au: 4·10⁻¹⁰ from the Earth, 1.2·10⁻⁹ from
// Mercury). From a small body nearer the Sun than Mercury, the closure check
// leaves out the arcs that still lose it. The mean motion stays far from
// underflow (n = 2·10⁻¹⁶ rad/s, a period of 10⁹ years).
inline constexpr double demi_grand_axe_max_au = 1e6;

// Reads "a,e,i,Ω,ω,M0,ÉPOQUE" (au, degrees, ISO date UTC). Throws
// ErreurUsage for a missing or non-finite field, a ≤ 0 or above
// demi_grand_axe_max_au, e outside [0, 1), a perihelion inside the Sun, an
// inclination outside [0, 180] or an unreadable epoch.
ElementsOrbitaux lire_elements(std::string_view texte);

// Heliocentric state (J2000 mean equator and equinox, km, km/s) at the
// Julian date jj_tdb: Ω, ω and M0 first reduced modulo 360° in degrees
// (std::fmod, exact), so that an angle and the same angle plus any number of
// turns give the same state to the bit; the mean anomaly advanced by the
// mean motion n = sqrt(μ/a³), Kepler's equation E − e sin E = M solved by
// Newton's method (written from 1 − e, which keeps the digits of a
// near-parabola near its perihelion), the perifocal state turned by ω, i, Ω,
// then by the obliquity.
Etat etat_elements(const ElementsOrbitaux& elements, double jj_tdb);

}  // namespace astro

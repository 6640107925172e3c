// The two frames of the program, both of J2000: the mean equator and equinox
// (the frame of the ephemerides, of DLA and RLA) and the ecliptic (the frame
// of the orbital elements, of the sense of the planets' motion and of the
// view from the ecliptic pole). One is the other turned about the common x
// axis (the equinox) by the obliquity of J2000, 84381.406″ (IAU 2006).
#pragma once

#include "astro/constantes.h"
#include "astro/vecteur.h"

#include <cmath>

namespace astro {

// Equatorial components of a vector given in ecliptic components (any unit:
// km, km/s; the result has the unit of v): the rotation R1(−ε) about x by
// the obliquity ε.
inline Vecteur3 ecliptique_vers_equateur(const Vecteur3& v) {
  const double c = std::cos(obliquite_j2000_rad), s = std::sin(obliquite_j2000_rad);
  return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

// Ecliptic components of a vector given in equatorial components (any unit;
// the result has the unit of v): the rotation R1(ε), inverse of the one above.
inline Vecteur3 equateur_vers_ecliptique(const Vecteur3& v) {
  const double c = std::cos(obliquite_j2000_rad), s = std::sin(obliquite_j2000_rad);
  return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

}  // namespace astro

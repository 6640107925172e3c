// The mean equator and equinox of a date, the frame in which the handbooks'
// launch-window tables give the departure asymptote: the J2000 mean equator
// and equinox carried forward by the IAU 2006 precession (Capitaine, Wallace
// and Chapront, Astronomy & Astrophysics 412, 567, 2003), the matrix rp of
// ERFA's eraBp06 (the frame bias left out: the vectors turned are already on
// the J2000 axes).
#pragma once

#include "astro/vecteur.h"

namespace astro {

// A rotation of the frame: the components of a vector in the new frame are
// m · (its components in the old one).
struct Rotation {
  double m[3][3];
  Vecteur3 appliquer(const Vecteur3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
};

// The precession matrix from the J2000 mean equator and equinox to the mean
// equator and equinox of the Julian date jj_tt (TT, days; TDB serves within
// its 2 ms). The identity at J2000.
Rotation precession_depuis_j2000(double jj_tt);

}  // namespace astro

// Precession from J2000 to a date by ERFA's eraBp06: the IAU 2006 angles of
// Fukushima–Williams (γ̄, φ̄, ψ̄, ε_A) turned into the bias, precession and
// bias-precession matrices; the precession matrix alone is kept.
#include "astro/precession.h"

#include <erfa.h>
#include <erfam.h>

#include <cstring>

namespace astro {

Rotation precession_depuis_j2000(double jj_tt) {
  double rb[3][3], rp[3][3], rbp[3][3];
  eraBp06(ERFA_DJ00, jj_tt - ERFA_DJ00, rb, rp, rbp);
  Rotation r;
  std::memcpy(r.m, rp, sizeof r.m);
  return r;
}

}  // namespace astro

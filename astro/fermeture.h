// Closure of a two-body arc: an arc that leaves r1 with the velocity v1 and
// reaches r2 with the velocity v2 around a central body of gravitational
// parameter mu lies on one conic only if it keeps the two integrals of the
// motion, the angular momentum h = r × v and the energy v²/2 − μ/r (vis-viva).
// An arc whose ends disagree on either (a Lambert arc that rounding has
// emptied of one of its radii, an arc stored with a wrong velocity) is no
// transfer.
//
// Why these two integrals: they cost two cross products, two dot products and
// two square roots per arc (a few nanoseconds against the microsecond of a
// Lambert solution), where carrying r1, v1 for the flight time would cost as
// much as the solution itself. They check the conic through the two ends,
// not the flight time, which the solver's own convergence test bounds.
#pragma once

#include "astro/vecteur.h"

#include <algorithm>
#include <cmath>

namespace astro {

// Largest relative disagreement of the two ends: 10⁻⁸, some 10⁷ times the
// rounding of a double (2.2·10⁻¹⁶). It leaves room for the rounding of the
// solver's velocities (at most 4·10⁻¹⁴ measured on 780 000 arcs between the
// planets, up to three revolutions) and stays below the seven digits kept of
// each excess velocity.
inline constexpr double tolerance_fermeture = 1e-8;

// True when the arc closes: |h1 − h2| ≤ tolerance_fermeture × max(|r1||v1|,
// |r2||v2|) and |E1 − E2| ≤ tolerance_fermeture × max(v1²/2, μ/|r1|, v2²/2,
// μ/|r2|), each difference measured against the size of the terms it comes
// from (so that a near-parabolic energy, near 0, or a near-radial arc is not
// judged on its rounding). Positions in km, velocities in km/s, mu in km³/s².
// False for any non-finite input. Inline: the grid runs it on every arc.
inline bool arc_ferme(const Vecteur3& r1, const Vecteur3& v1, const Vecteur3& r2, const Vecteur3& v2, double mu) {
  const double n1 = norme(r1), n2 = norme(r2);                       // km
  if (!(n1 > 0.0 && n2 > 0.0)) return false;  // no arc through the centre (nor a NaN radius)
  const double w1 = 0.5 * scalaire(v1, v1), w2 = 0.5 * scalaire(v2, v2);  // km²/s²
  const double p1 = mu / n1, p2 = mu / n2;                           // km²/s²
  const double echelle_energie = std::max({w1, p1, w2, p2});
  const bool energie = std::fabs((w1 - p1) - (w2 - p2)) <= tolerance_fermeture * echelle_energie;
  // |h1 − h2|² against (tol · max(|r1||v1|, |r2||v2|))², squares of km²/s.
  const double echelle_moment = std::max(n1 * n1 * w1, n2 * n2 * w2) * 2.0;
  const Vecteur3 dh = vectoriel(r1, v1) - vectoriel(r2, v2);
  const bool moment = scalaire(dh, dh) <= tolerance_fermeture * tolerance_fermeture * echelle_moment;
  return energie && moment;
}

}  // namespace astro

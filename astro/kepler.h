// Kepler's problem: the state of a body on its two-body conic around a
// central body of gravitational parameter mu, a given time after a known
// state.
//
// Method: the universal-variable formulation (R. H. Battin, "An Introduction
// to the Mathematics and Methods of Astrodynamics", AIAA 1987, section 4.5;
// D. A. Vallado, "Fundamentals of Astrodynamics and Applications", 4th ed.
// 2013, section 2.3, algorithm 8 KEPLER). With α = 2/r0 − v0²/mu (1/a, 1/km),
// the universal anomaly χ (km^½) solves the universal Kepler equation
//   √mu·Δt = σ0·χ²·c2(ψ) + (1 − r0·α)·χ³·c3(ψ) + r0·χ,   ψ = α·χ²,
// σ0 = r0·v0/√mu (Vallado eq. 2-110), with the Stumpff functions
//   c2(ψ) = (1 − cos √ψ)/ψ,   c3(ψ) = (√ψ − sin √ψ)/ψ^(3/2)
// (their hyperbolic forms for ψ < 0, Vallado eq. 2-101 and 2-102); the
// Lagrange coefficients f, g, ḟ, ġ (Vallado eq. 2-106 to 2-108) then give
//   r = f·r0 + g·v0,   v = ḟ·r0 + ġ·v0.
// One equation for ellipses (α > 0), parabolas (α = 0) and hyperbolas
// (α < 0), and for durations of either sign.
//
// Where it departs from Vallado: Newton's iterations from Vallado's first
// guesses are kept inside a bracket of the root (the left-hand side grows
// with χ, its derivative being r > 0), a step that leaves it replaced by a
// bisection, so that they converge for any conic and any duration within a
// bounded number of steps; g is taken in the form σ0·χ²·c2 + r0·χ·(1 − ψ·c3)
// over √mu, which does not subtract two large numbers on a fast hyperbola.
#pragma once

#include "astro/etat.h"

#include <optional>

namespace astro {

// State after duree_s seconds (negative: before) from `depart` (km, km/s)
// around a body of parameter mu_km3_s2 (km³/s²), in the frame of `depart`.
// Nothing when the iterations do not converge within their bound or the
// result is not finite: a zero or non-finite state, mu not positive, or a
// hyperbola so fast that its state overflows the doubles.
std::optional<Etat> propager_kepler(const Etat& depart, double duree_s, double mu_km3_s2);

// Kepler's equation E − e sin E = M on an ellipse (0 <= e < 1): the eccentric
// anomaly E (rad) of the mean anomaly M (rad, any value: E follows M across
// revolutions), with its sine and cosine. Halley's method from the
// second-order series E = M + e sin M (1 + e cos M), or from Danby's
// E = M + 0.85 e sgn(sin M) for e > 0.8 where the series overshoots; at
// most 20 steps (two or three below e = 0.9); exact to about 10⁻¹⁵ rad.
struct AnomalieExcentrique {
  double E, sin_E, cos_E;
};
AnomalieExcentrique anomalie_excentrique(double M_rad, double e);

}  // namespace astro

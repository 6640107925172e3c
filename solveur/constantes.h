// Fixed numbers of the console program's conic computation: its own values of π and 2π (rad) with
// the digits its results depend on, the starting ends of the Lagrange-angle searches, the
// hyperbola's full turn 6.28 and the length of a day, one named constant per role.
#pragma once

// The digits are part of the results: the printed anomalies, angles and velocities, and every
// results file, are computed with exactly these values. None of them may be replaced by
// std::numbers::pi, M_PI or a "better" 2π: the last digits of the reports would change.

namespace solveur {

// π as a half turn of an angle, rad. Flight cases: which half of the
// ellipse each eccentric anomaly lies in (phi < π) and whether the transfer
// angle is the short way (Delta < π); the hyperbola's test of an orbit in the
// reference plane (π − i); Lagrange's time equation with revolutions, whose
// 2·N half turns are the N revolutions added to the mean-anomaly difference.
constexpr double demi_tour = 3.141592654;

// π of the conversions between radians and degrees (180/π), in the elliptic
// elements: true anomalies, inclination and its sine for the node; the
// reports (degres, in lignes_rapport) convert with the same digits.
constexpr double pi_degres = 3.141592654;

// 2π, a full turn, rad: the mirror anomaly 2π − E of a radius on the ellipse,
// the turn added for a transfer through the periapsis, the node longitude and
// argument of periapsis brought into [π, 2π), the long-way transfer angle
// 2π − angle of the dialogue, and the end of alpha's range (0, 2π) towards
// which the elliptic searches widen their upper end.
constexpr double tour_complet = 6.283185308;

// Upper starting end of the elliptic alpha searches, rad: 2π − 0.1 written
// with these digits (the zero-revolution search, the first N-revolution
// search and the search of the smallest N-revolution duration).
constexpr double alpha_haut_depart = 6.183185308;
// Lower starting end of the zero-revolution search, the second N-revolution
// search and the search of the smallest N-revolution duration, rad.
constexpr double alpha_bas_depart = 0.1;

// Full turn of the hyperbola's elements, rad: its node longitude and argument
// of periapsis on the second half turn are 6.28 − angle, with these three
// digits (not tour_complet).
constexpr double tour_hyperbole = 6.28;

// Seconds in a day: durations are typed and shown in days, reduced times are
// built from seconds.
constexpr double secondes_par_jour = 86400.0;

}  // namespace solveur

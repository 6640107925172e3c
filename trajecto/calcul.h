// Lagrange's time-of-flight equation in reduced form (Battin 1999, ch. 6):
// the reduced times of the ellipse with and without revolutions and of the
// hyperbola, the mission's reduced and parabolic times.
#pragma once

namespace trajecto {

// Reduced time of the ellipse with N complete revolutions, for Lagrange's
// alpha (rad, 0 < alpha < 2π) and lambda (no unit, |lambda| ≤ 1).
double TempsEllipseN(double alpha, double lambda, int N);
// Reduced time of the ellipse without complete revolution (same arguments).
double TempsEllipse0(double alpha, double lambda);
// Reduced time of the hyperbola, for Lagrange's gamma (alpha > 0, rad as a
// hyperbolic angle) and lambda (no unit).
double TempsHyperbole(double alpha, double lambda);

// Seconds per unit of reduced time of the mission, √(S³/Mu/8) (s), S (km)
// the semi-perimeter, S³ computed as exp(3·ln S), Mu (km³/s²).
double echelle_de_temps();
// Reduced time (no unit) of the requested duration: Delta_T (days) in
// seconds, divided by echelle_de_temps().
double temps_reduit_demande();
// Parabolic time between the two points, days: the minimum duration of an
// elliptic flight without revolution, (1 − Lambda³)·√(2·S³/Mu)/3 seconds.
double duree_parabolique();

}  // namespace trajecto

// Flight cases of a transfer by truth table: 1 to 12 for an ellipse, 13 to 18
// for a hyperbola, 666 for none, from the order of the radii, the sweep and
// where the eccentric or hyperbolic anomalies lie.
#pragma once

namespace trajecto {

// Elliptic flight case into cas_de_vol, and its line, for the eccentric
// anomalies E1, E2 (rad), lambda (no unit, positive below 180°), the
// distances r1, r2 (km), the eccentricity e (no unit; above 1 from rounding,
// the hyperbolic rows) and the complete revolutions `tours`.
void classification_cas_elliptique(double E1, double E2, double lambda, double r1, double r2,
                                   double e, int tours);
// Hyperbolic flight case into cas_de_vol, and its line when `tours` is 0, for
// the hyperbolic anomalies F1, F2 (rad), lambda, r1, r2 (km).
void classification_cas_hyperbolique(double F1, double F2, double lambda, double r1, double r2,
                                     int tours);

}  // namespace trajecto

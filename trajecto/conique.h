// Conic geometry from Lagrange's parameter (Battin 1999, ch. 6): phi, psi,
// eccentricity and semi-major axis, and the end points' anomalies from the
// conic equation r = a·(1 − e·cos E), or r = a·(e·cosh F − 1).
#pragma once

namespace trajecto {

// True when the conic of the current alpha (hyperbola: Alpha; ellipse: Alpha
// or AlphaN) has an eccentricity on the right side of 1 and a finite,
// positive semi-major axis, so that its anomalies can be computed.
bool conique_calculable(bool hyperbole);

// Conic of the current alpha (read from the record with Lambda, R1, R2, D,
// S); each writes its lines and returns the eccentricity e (no unit), the
// semi-major axis (km, positive) and the anomalies at departure and arrival
// (rad): eccentric E1 in [0, 2π), E2 in [0, 2π] for the ellipse, signed
// hyperbolic F1, F2 for the hyperbola.
void parametres_principaux_ellipse(double& e, double& demi_grand_axe, double& E1, double& E2);
void parametres_principaux_hyperbole(double& e, double& demi_grand_axe, double& F1, double& F2);

// Anomalies of the two end points, rad, from their distances r1, r2 (km),
// the conic (demi_grand_axe km, e no unit) and Lagrange's psi (rad): the
// candidate pairs of each end are tested against the difference 2·psi; the
// last pair passing its test wins, and when none passes, the pair nearest to
// it.
void anomalies_ellipse(double r1, double r2, double demi_grand_axe, double e, double psi,
                       double& E1, double& E2);
void anomalies_hyperbole(double r1, double r2, double demi_grand_axe, double e, double psi,
                         double& F1, double& F2);

}  // namespace trajecto

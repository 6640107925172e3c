// Hyperbolic transfer of the console program: Lagrange's time equation of the hyperbola solved
// for its parameter gamma, the conic from a = S/(cosh γ − 1) and r = a·(e·cosh F − 1), the true
// anomalies by the half-angle formula, the elements and the flight cases (Battin 1999).
#pragma once

namespace solveur {

// Lagrange parameter gamma of the hyperbola for the requested duration
// Delta_T (days) into Sol_O_Tourh. Returns false, leaving Sol_O_Tourh
// untouched, when no hyperbola takes so short a duration within the range of
// the arithmetic.
bool solution_equation_hyperbolique();
// True when the solution Sol_O_Tourh found gives the requested duration
// within the search's own precision.
bool hyperbole_a_la_duree();
// Eccentricity, semi-major axis ah (km) and hyperbolic anomalies phi1h,
// phi2h (rad) of the hyperbola; the anomalies are left as they were when
// hyperbole_calculable() is false.
void parametres_principaux_hyperbole();
// True when the hyperbola found has an eccentricity above 1 and a finite,
// positive semi-major axis, as its elements and velocities need.
bool hyperbole_calculable();
// True anomalies teta1h, teta2h, inclination, node longitude and argument of
// periapsis (rad), velocities vitesse1h, vitesse2h and their norms (km/s).
void parametres_hyperbole();
// Hyperbolic flight case 11..16 into cas_de_volh (0 when none matches), from
// R1, R2 (km), Lambda and the signs of phi1h, phi2h; also returned.
int classification_cas_hyperbolique();
// True when every result the hyperbolic report shows is a finite number.
bool resultats_hyperboliques_finis();

}  // namespace solveur

// Hyperbolic transfer: solution and flight cases.
#pragma once

namespace solveur {

// Lagrange parameter gamma of the hyperbola for the requested duration into
// Sol_O_Tourh. Returns false, leaving Sol_O_Tourh untouched, when no
// hyperbola takes so short a duration within the range of the arithmetic.
bool solution_equation_hyperbolique();
// True when the solution Sol_O_Tourh found gives the requested duration
// within the search's own precision.
bool hyperbole_a_la_duree();
// Eccentricity, semi-major axis and anomalies of the hyperbola; the
// anomalies are left as they were when hyperbole_calculable() is false.
void parametres_principaux_hyperbole();
// True when the hyperbola found has an eccentricity above 1 and a finite,
// positive semi-major axis, as its elements and velocities need.
bool hyperbole_calculable();
void parametres_hyperbole();
// Hyperbolic flight case into cas_de_volh, also returned.
int classification_cas_hyperbolique();
// True when every result the hyperbolic report shows is a finite number.
bool resultats_hyperboliques_finis();

}  // namespace solveur

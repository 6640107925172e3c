// Hyperbolic transfer: solution and flight cases.
#pragma once

namespace solveur {

// Lagrange parameter gamma of the hyperbola for the requested duration into
// Sol_O_Tourh. Returns false, leaving Sol_O_Tourh untouched, when no
// hyperbola takes so short a duration within the range of the arithmetic.
bool solution_equation_hyperbolique();
void parametres_principaux_hyperbole();
void parametres_hyperbole();
// Hyperbolic flight case into cas_de_volh, also returned.
int classification_cas_hyperbolique();

}  // namespace solveur

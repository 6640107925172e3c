// Hyperbolic transfer: solution and flight cases.
#pragma once

namespace solveur {

void solution_equation_hyperbolique();
void parametres_principaux_hyperbole();
void parametres_hyperbole();
// Hyperbolic flight case into cas_de_volh, also returned.
int classification_cas_hyperbolique();

}  // namespace solveur

#include "elliptique.h"

#include "mission.h"

namespace solveur {

bool solution_elliptique() { return true; }
double solution_equation_elliptique_0_t() { return 0.0; }
double premiere_solution_NTour() { return 0.0; }
double deuxieme_solution_NTour() { return 0.0; }
int Solution_du_probleme(double) { return 0; }
int classification_des_cas() { return 0; }
void dernier_parametre() {}

}  // namespace solveur

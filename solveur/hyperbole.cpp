#include "hyperbole.h"

#include "mission.h"

namespace solveur {

void solution_equation_hyperbolique() {}
void parametres_principaux_hyperbole() {}
void parametres_hyperbole() {}
int classification_cas_hyperbolique() { return 0; }

}  // namespace solveur

#include "SAISIE.h"

#include "elliptique.h"
#include "mission.h"

namespace solveur {

bool saisir() { return solution_elliptique(); }

}  // namespace solveur

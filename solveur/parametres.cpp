#include "parametres.h"

#include "mission.h"

namespace solveur {

// ---------------------------------------------------------------------------
// Input of the two points.
// ---------------------------------------------------------------------------

void saisie_coord() {}

// ---------------------------------------------------------------------------
// Time-of-flight equations.
// ---------------------------------------------------------------------------

double TempsEllipse0(double, double) { return 0.0; }

double TempsEllipseN(double, double, int) { return 0.0; }

double TempsHyperbole(double, double) { return 0.0; }

}  // namespace solveur

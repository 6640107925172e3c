// Mission input dialogue of the console program.
#pragma once

namespace solveur {

// Asks for one mission, computes its geometry and ends with the feasibility
// check. Returns true when the elliptic flight is feasible and the driver must
// compute its solutions; false when the check finished the mission itself
// (hyperbolic report shown, or flight refused).
bool saisir();

}  // namespace solveur

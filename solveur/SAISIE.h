// Mission input dialogue of the console program: the answers of one mission, then the triangle
// centre-P1-P2 (law of cosines, semi-perimeter) and Lagrange's parameter Lambda of the transfer.
#pragma once

namespace solveur {

// Asks for one mission and computes its geometry: central body and Mu
// (km³/s²), the points P1, P2 (km), the duration Delta_T (days), NTour, the
// flight choice, R1, R2, D, S (km), Delta (rad), W (km²) and Lambda. The
// feasibility check comes next (solution_elliptique, called by the driver).
void saisir();

}  // namespace solveur

// Duration of the voyage and minimum elliptic durations: the parabolic time
// without revolution, the smallest time of Lagrange's equation with NTour
// revolutions (by repeated grid refinement), and the feasibility lines.
#pragma once

#include <functional>

namespace trajecto {

// Duration dialogue of a voyage: Delta_T (days), DureeMini (days), with
// revolutions AlphaNmin (rad) and DureeMiniN (days), and the lines saying
// whether the voyage is possible.
void duree_voyage();

// Alpha (rad) of the smallest value of T (reduced time) over
// [0.1, 2π − 0.1]: 20 passes of 11-point grids, each narrowing to the two
// steps around an interior extremum. Without any interior extremum, the
// sample of smallest T.
double alpha_du_minimum(const std::function<double(double)>& T);

}  // namespace trajecto

// Mission driver of the console program (repeter, in AFFICHAG.cpp): how it
// acts on the verdict of the feasibility check, between the mission dialogue
// and the computation of the elliptic solutions.
#pragma once

#include "elliptique.h"

namespace solveur {

// Prints what the feasibility check found (the feasibility lines and their
// key waits), and for the hyperbolic proposal shows the hyperbola's report or
// the reason it has none. Returns true when the driver goes on with the
// elliptic solution(s), false when the mission ends at the restart question.
// Reads NTour and Helios for the wording.
bool conclure_faisabilite(Verdict verdict);

}  // namespace solveur

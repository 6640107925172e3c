// Mission driver and result reports of the console program: the mission loop,
// and the report of an elliptic or hyperbolic solution of Lambert's problem
// (save dialogue, then screens of its classical orbital elements).
#pragma once

#include "elliptique.h"

namespace solveur {

// Runs missions until the user declines another one.
void repeter();

// Prints what the feasibility check found (the feasibility lines and their
// key waits), and for the hyperbolic proposal shows the hyperbola's report or
// the reason it has none. Returns true when the driver goes on with the
// elliptic solution(s), false when the mission ends at the restart question.
// Reads NTour and Helios for the wording.
bool conclure_faisabilite(Verdict verdict);

// Elliptic report: save question, results file, result screens.
void afficher_elliptique();

// Hyperbolic report: save question, results file, result screens. The driver
// asks the restart question when it returns.
void afficher_hyperbolique();

}  // namespace solveur

// Mission driver and result reports of the console program: the mission loop,
// and the report of an elliptic or hyperbolic solution of Lambert's problem
// (save dialogue, then screens of its classical orbital elements).
#pragma once

namespace solveur {

// Runs missions until the user declines another one.
void repeter();

// Elliptic report: save question, results file, result screens.
void afficher_elliptique();

// Hyperbolic report: save question, results file, result screens. The driver
// asks the restart question when it returns.
void afficher_hyperbolique();

}  // namespace solveur

// Mission driver and result reports of the console program.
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

// Elliptic transfer: feasibility, alpha root searches, conic geometry, flight
// cases, orbital elements and velocities.
#pragma once

namespace solveur {

// Feasibility check that ends the mission dialogue. Returns true when the
// requested elliptic flight is feasible; otherwise it finishes the mission
// itself (hyperbolic solution and report, or refusal) and returns false.
bool solution_elliptique();

// Alpha roots of Lagrange's equation, rad.
double solution_equation_elliptique_0_t();
double premiere_solution_NTour();
double deuxieme_solution_NTour();

// Shape of the ellipse for the Lagrange angle alpha (rad); returns 0.
int Solution_du_probleme(double alpha);
// Elliptic flight case into cas_de_vol; returns 0.
int classification_des_cas();
// Orbital elements and velocities of the ellipse.
void dernier_parametre();

}  // namespace solveur

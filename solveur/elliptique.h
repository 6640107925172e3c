// Elliptic transfer: feasibility, alpha root searches, conic geometry, flight
// cases, orbital elements and velocities.
#pragma once

namespace solveur {

// Feasibility check that ends the mission dialogue. Returns true when the
// requested elliptic flight is feasible; otherwise it finishes the mission
// itself (hyperbolic solution and report, or refusal) and returns false.
bool solution_elliptique();

// Alpha (rad) of the smallest NTour-revolution duration into AlphaNmin.
void recherche_AlphaNmin();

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

// Narrows the bracket [Xmin, Xmax] (rad) around the root of
// T(alpha) = Temps_Reduit by repeated 11-point sampling, keeping the last
// sub-interval where the target is crossed, until the width is below 1e-7
// (or at 1e-7 too when fin_incluse); returns the middle of the bracket, or
// the end nearest the target when a pass finds no crossing.
double affiner_alpha(double (*T)(double), double Temps_Reduit, double Xmin, double Xmax,
                     bool fin_incluse);

// Number of reduced-time evaluations made by the searches since program
// start (elliptic and hyperbolic); read by the benchmarks only.
extern long evaluations_temps_reduit;

}  // namespace solveur

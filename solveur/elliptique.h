// Elliptic transfer: feasibility, alpha root searches, conic geometry, flight
// cases, orbital elements and velocities.
#pragma once

namespace solveur {

// Feasibility check that ends the mission dialogue. Returns true when the
// requested elliptic flight is feasible; otherwise it finishes the mission
// itself (hyperbolic solution and report, or refusal) and returns false.
bool solution_elliptique();
// True when R1, R2, D and S are positive and finite, and the norm of W12,
// S³/Mu and Lambda are finite, so that the conic can be computed.
bool geometrie_calculable();

// Alpha (rad) of the smallest NTour-revolution duration into AlphaNmin.
void recherche_AlphaNmin();

// Alpha roots of Lagrange's equation, rad; NaN when the requested duration
// is too long for the widening to bracket it (Solution_du_probleme then
// returns 1).
double solution_equation_elliptique_0_t();
double premiere_solution_NTour();
double deuxieme_solution_NTour();

// Shape of the ellipse for the Lagrange angle alpha (rad); returns 0, or 1
// when the arithmetic gives no ellipse (alpha within rounding of 0 or 2π,
// eccentricity not below 1, semi-major axis not finite).
int Solution_du_probleme(double alpha);
// Elliptic flight case into cas_de_vol; returns 0.
int classification_des_cas();
// Orbital elements and velocities of the ellipse.
void dernier_parametre();
// True when every result the elliptic report shows is a finite number.
bool resultats_elliptiques_finis();

// Narrows the bracket [Xmin, Xmax] (rad) around the root of
// T(alpha) = Temps_Reduit by repeated 11-point sampling, keeping the last
// sub-interval where the target is crossed, until the width is below 1e-7
// (or at 1e-7 too when fin_incluse); returns the middle of the bracket, or
// the end nearest the target when a pass finds no crossing.
double affiner_alpha(double (*T)(double), double Temps_Reduit, double Xmin, double Xmax,
                     bool fin_incluse);

// True when the Lagrange angle alpha (rad) that a search found gives the
// reduced time Temps_Reduit within the search's own precision: a relative
// gap |T(alpha) − Temps_Reduit| / Temps_Reduit of 1e-5 at most, what its
// final bracket of 1e-7 rad allows. False when T(alpha) is not a number.
bool duree_atteinte(double (*T)(double), double alpha, double Temps_Reduit);
// The same for the elliptic solution alpha of the mission (NTour
// revolutions, duration Delta_T): false when the search ended at its bound
// near 2π without reaching a duration that long.
bool ellipse_a_la_duree(double alpha);

// Number of reduced-time evaluations made by the searches since program
// start (elliptic and hyperbolic); read by the benchmarks only.
extern long evaluations_temps_reduit;

}  // namespace solveur

// Elliptic transfer: feasibility, alpha root searches, conic geometry, flight
// cases, orbital elements and velocities.
#pragma once

namespace solveur {

// What the feasibility check found for the mission; the mission driver
// prints it and acts on it.
enum class Verdict {
  ellipse,                   // an ellipse takes the duration: its solutions are computed
  hyperbole,                 // no revolution, duration at or below the parabolic one:
                             // the hyperbola is solved and its report can be shown
  aucune_trajectoire,        // ... but no hyperbola is that fast either
  hyperbole_hors_precision,  // ... the hyperbola found misses the duration
  hyperbole_degeneree,       // ... its eccentricity rounds to 1 (points too close)
  hyperbole_non_finie,       // ... its elements are not finite numbers
  tours_refuses,             // NTour revolutions take longer than the duration
  non_calculable,            // points too close or too far for the conic formulas
};

// Feasibility check that follows the mission dialogue, from Delta_T (days),
// S (km), Mu (km³/s²), Lambda and NTour. Sets DureeMini (days), and with
// revolutions AlphaNmin (rad) and DureeMiniN (days); with no revolution and
// too short a duration it computes the hyperbola (elements, flight case).
// Sets saisie to 0 for every verdict but ellipse. Prints and reads nothing.
Verdict solution_elliptique();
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

// True when the elliptic solution alpha (rad) of the mission (NTour
// revolutions, duration Delta_T) gives the requested duration within the
// search's precision (duree_atteinte): false when the search ended at its
// bound near 2π without reaching a duration that long.
bool ellipse_a_la_duree(double alpha);

}  // namespace solveur

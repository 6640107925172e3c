// Elliptic transfer of the console program: feasibility, Lagrange's time equation solved for the
// Lagrange angle alpha, the ellipse from a = S/(1 − cos α) and r = a·(1 − e·cos E), flight cases,
// and the elements from the eccentricity vector (Battin 1999; Bate-Mueller-White 1971).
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
// True when R1, R2, D and S (km) are positive and finite, and the norm of
// W12 (km²), S³/Mu (s²) and Lambda are finite, so that the conic can be
// computed.
bool geometrie_calculable();

// Alpha (rad) of the smallest NTour-revolution reduced time into AlphaNmin,
// by 20 passes of 11-point sampling on [0.1, 2π − 0.1].
void recherche_AlphaNmin();

// Alpha roots (rad) of Lagrange's equation T(alpha) = Delta_T·86400/√(S³/Mu/8)
// for the requested duration Delta_T (days): with no revolution; with NTour
// revolutions on the branch above AlphaNmin (premiere) and below it
// (deuxieme), AlphaNmin itself for a duration at the N-revolution minimum.
// NaN when the requested duration is too long for the widening to bracket it
// (Solution_du_probleme then returns 1).
double solution_equation_elliptique_0_t();
double premiere_solution_NTour();
double deuxieme_solution_NTour();

// Shape of the ellipse for the Lagrange angle alpha (rad): a, ra, rp (km),
// excentricite, and the eccentric anomalies phi1, phi2 (rad). Returns 0, or
// 1 when the arithmetic gives no ellipse (alpha within rounding of 0 or 2π,
// eccentricity not below 1, semi-major axis not finite).
int Solution_du_probleme(double alpha);
// Elliptic flight case 1..10 into cas_de_vol (0 when none matches), from R1,
// R2 (km), phi1, phi2 and Delta (rad); returns 0.
int classification_des_cas();
// Orbital elements and velocities of the ellipse: true anomalies teta1,
// teta2 and inclination (degrees), node longitude, argument of periapsis,
// flight-path angles and mean anomaly at P1 (rad), vitesse1, vitesse2 and
// their norms (km/s).
void dernier_parametre();
// True when every result the elliptic report shows is a finite number.
bool resultats_elliptiques_finis();

// True when the elliptic solution alpha (rad) of the mission (NTour
// revolutions, duration Delta_T) gives the requested duration within the
// search's precision (duree_atteinte): false when the search ended at its
// bound near 2π without reaching a duration that long.
bool ellipse_a_la_duree(double alpha);

}  // namespace solveur

// Conic computation of the window program: time-of-flight functions, duration
// dialogue, alpha searches, conic geometry, flight cases, elements, velocities.
#pragma once

#include <functional>

namespace trajecto {

// Reduced times of Lagrange's equation.
double TempsEllipseN(double alpha, double lambda, int N);
double TempsEllipse0(double alpha, double lambda);
double TempsHyperbole(double alpha, double lambda);

// Duration dialogue: Delta_T, DureeMini, DureeMiniN, feasibility lines.
void duree_voyage();

// Alpha searches: into Alpha (no revolution) or AlphaN (revolutions). Each
// returns false when the alpha it ends on does not take the requested
// duration (a duration beyond what the search can reach): no trajectory.
bool solution_equation_elliptique_0_t();
bool premiere_solution_NTour();
bool deuxieme_solution_NTour();
// Hyperbolic parameter into Alpha. Returns false when no hyperbola joins the
// points in Delta_T (the voyage then says so and skips its results).
bool solution_equation_hyperbolique();

// True when the conic of the current alpha (hyperbola: Alpha; ellipse: Alpha
// or AlphaN) has an eccentricity on the right side of 1 and a finite,
// positive semi-major axis, so that its anomalies can be computed.
bool conique_calculable(bool hyperbole);

// Conic geometry; each writes its lines and fills the four parameters.
void parametres_principaux_ellipse(double& excentricite, double& a, double& phi1, double& phi2);
void parametres_principaux_hyperbole(double& excentricite, double& a, double& phi1, double& phi2);

// Flight case into cas_de_vol.
void classification_cas_elliptique(const double& phi1, const double& phi2, const double& Lambda,
                                   const double& R1, const double& R2);
void classification_cas_hyperbolique(const double& phi1, const double& phi2, const double& Lambda,
                                     const double& R1, const double& R2);

// Orbital elements and velocities.
void dernier_parametre();
void parametres_hyperbole();

// ---- Steps of the computation, reachable by the tests ----------------------

// Reduced time of the requested duration: Delta_T (days)·86400 / √(S³/Mu/8).
double temps_reduit_demande();
// Parabolic time between the two points, days: the minimum duration of an
// elliptic flight without revolution, (1 − Lambda³)·√(2·S³/Mu)/3/86400.
double duree_parabolique();
// Alpha (rad) of the smallest value of T over [0.1, 2π − 0.1]: 20 passes of
// 11-point grids, each narrowing to the two steps around an interior
// extremum. Without any interior extremum, the sample of smallest T.
double alpha_du_minimum(const std::function<double(double)>& T);
// Refinement of a bracket [Xmin, Xmax] of T(x) = cible by 11-point sampling,
// keeping the last sub-interval whose ends enclose the target, until it is
// narrower than 10⁻⁷; returns its middle. When no sub-interval encloses the
// target, the bracket closes on the sample nearest to it. `encadree`, when
// given, tells whether the final bracket holds the target: false when the
// target lies beyond the values of T over [Xmin, Xmax].
double affiner(const std::function<double(double)>& T, double cible, double Xmin, double Xmax,
               bool* encadree = nullptr);

// Anomalies of the two end points, rad, from their distances R1, R2 (km),
// the conic (a km, e) and Lagrange's psi: the candidate pairs of each end
// are tested against the difference 2·psi; the last pair passing its test
// wins, and when none passes, the pair nearest to it.
void anomalies_ellipse(double R1, double R2, double a, double e, double psi, double& phi1,
                       double& phi2);
void anomalies_hyperbole(double R1, double R2, double a, double e, double psi, double& phi1,
                         double& phi2);

}  // namespace trajecto

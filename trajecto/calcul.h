// Conic computation of the window program: time-of-flight functions, duration
// dialogue, alpha searches, conic geometry, flight cases, elements, velocities.
#pragma once

namespace trajecto {

// Reduced times of Lagrange's equation.
double TempsEllipseN(double alpha, double lambda, int N);
double TempsEllipse0(double alpha, double lambda);
double TempsHyperbole(double alpha, double lambda);

// Duration dialogue: Delta_T, DureeMini, DureeMiniN, feasibility lines.
void duree_voyage();

// Alpha searches: into Alpha (no revolution) or AlphaN (revolutions).
void solution_equation_elliptique_0_t();
void premiere_solution_NTour();
void deuxieme_solution_NTour();
// Hyperbolic parameter into Alpha. Returns false when no hyperbola joins the
// points in Delta_T (the voyage then says so and skips its results).
bool solution_equation_hyperbolique();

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

}  // namespace trajecto

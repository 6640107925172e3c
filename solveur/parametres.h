// Input of the two points, and Lagrange's time equation of the ellipse and the hyperbola in reduced
// form (durations over the time scale √(S³/(8·Mu))), with what both conic searches share: the
// 11-point refinement, the duration check and the choice of the anomalies (Battin 1999).
#pragma once

namespace solveur {

// Reads P1 into RayonVecteurDepart and P2 into RayonVecteurArrivee (km).
void saisie_coord();

// Reduced times (dimensionless: seconds over the time scale below) of the
// transfer for the Lagrange angle alpha (rad, in (0, 2π) for the ellipse,
// above 0 for the hyperbola) and lambda = Lambda (dimensionless, −1..1):
// ellipse with no complete revolution, with Ntour revolutions, hyperbola.
double TempsEllipse0(double alpha, double lambda);
double TempsEllipseN(double alpha, double lambda, int Ntour);
double TempsHyperbole(double alpha, double lambda);

// Narrows the bracket [Xmin, Xmax] (rad) around the root of
// T(alpha) = Temps_Reduit (reduced times, dimensionless) by repeated 11-point sampling, keeping the last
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

// Number of reduced-time evaluations made by the searches since program
// start (elliptic and hyperbolic); read by the benchmarks only.
extern long evaluations_temps_reduit;

// Anomalies of P1 and P2 on the conic (rad), from candidate pairs
// (depart[k], arrivee[k]), k = 0..n−1, tested in that order: the transfer
// sweeps an anomaly difference of 2·psi (psi in rad), plus tour[k] (rad) for
// a pair that passes the periapsis. The last pair whose residual
// |arrivee − depart − 2·psi + tour| is below tolerance (rad) is chosen; when
// none is, the pair of smallest residual (the last of equal ones).
void choisir_anomalies(int n, const double depart[], const double arrivee[], const double tour[],
                       double psi, double tolerance, double& phi_depart, double& phi_arrivee);

// x³ computed as exp(3·ln x), x > 0, the cube of every reduced time: S³
// (km³ for S in km) and sin³ or sinh³ of alpha/2.
double cube_par_logarithme(double x);

// Time scale of the reduced times, seconds: √(S³/Mu/8) for the
// semi-perimeter S (km) and Mu (km³/s²). A duration in seconds divided by it
// is a reduced time; the elliptic searches and minimum durations use it.
double echelle_de_temps(double S, double Mu);
// The same time scale, seconds, as the hyperbolic search computes it:
// √(S³/8/Mu), dividing by 8 before Mu. In doubles the two can differ in the
// last bit when S³/Mu nears the smallest normal number, so each search keeps
// its own order.
double echelle_de_temps_hyperbolique(double S, double Mu);

// Parabolic time of flight between the two points, days:
// √(2·S³/Mu)·(1 − lambda³)/3 over 86400 s per day (Euler's equation for the
// parabola), the shortest duration of every elliptic flight without
// revolution. S in km, Mu in km³/s², lambda = Lambda.
double duree_parabolique(double S, double Mu, double lambda);

}  // namespace solveur

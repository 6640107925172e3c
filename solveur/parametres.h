// Input of the two points, and Lagrange's time-of-flight equations in reduced
// form (durations divided by √(S³/(8·Mu))).
#pragma once

namespace solveur {

// Reads P1 into RayonVecteurDepart and P2 into RayonVecteurArrivee (km).
void saisie_coord();

// Reduced time of the elliptic transfer with no complete revolution.
double TempsEllipse0(double alpha, double lambda);
// Reduced time of the elliptic transfer with Ntour complete revolutions.
double TempsEllipseN(double alpha, double lambda, int Ntour);
// Reduced time of the hyperbolic transfer.
double TempsHyperbole(double alpha, double lambda);

}  // namespace solveur

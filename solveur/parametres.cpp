#include "parametres.h"

#include <cstdio>

#include "console.h"
#include "constantes.h"
#include "mission.h"

#include <cmath>

namespace solveur {

// ---------------------------------------------------------------------------
// Input of the two points.
// ---------------------------------------------------------------------------

// Reads the three components X1, X2, X3 (km) of one point into cells 1..3;
// a component that is not a finite number is asked again.
static void lire_point(Vector point) {
  static const char* const composante[4] = {"", "X1:", "X2:", "X3:"};
  for (int k = 1; k <= 3; ++k) {
    do {
      std::printf("%s", composante[k]);
    } while (!lire_reel(point[k]));
  }
}

// Departure point P1 into RayonVecteurDepart and arrival point P2 into
// RayonVecteurArrivee, positions in km from the centre of the central body.
void saisie_coord() {
  std::printf("Vous allez maintenant saisir vos points de départ et d'arrivée.\n");
  std::printf("Point de départ (en km):\n");
  lire_point(RayonVecteurDepart);
  std::printf("\nPoint d'arrivée (en km):\n");
  lire_point(RayonVecteurArrivee);
}

// ---------------------------------------------------------------------------
// Time-of-flight equations.
// ---------------------------------------------------------------------------

// Lagrange's time equation for an ellipse swept with no complete revolution.
// alpha, rad in (0, 2π): Lagrange angle; lambda = √(R1·R2)·cos(Delta/2)/S.
// Returns the reduced time [(α − sin α) − (β − sin β)] / sin³(α/2), where
// sin β/2 = λ·sin α/2 and the cube is taken through the logarithm.
double TempsEllipse0(double alpha, double lambda) {
  const double beta = 2.0 * std::asin(lambda * std::sin(alpha / 2.0));
  const double numerateur = ((alpha - beta) - std::sin(alpha)) + std::sin(beta);
  const double denominateur = cube_par_logarithme(std::sin(alpha / 2.0));
  return numerateur / denominateur;
}

// Lagrange's time equation for an ellipse swept with Ntour complete
// revolutions: each revolution adds 2π to the mean-anomaly difference.
// alpha, rad in (0, 2π); lambda as above. Returns the reduced time.
double TempsEllipseN(double alpha, double lambda, int Ntour) {
  const double beta = 2.0 * std::asin(lambda * std::sin(alpha / 2.0));
  const double numerateur = ((alpha - beta) - std::sin(alpha)) + std::sin(beta) +
                            static_cast<double>(2 * Ntour) * demi_tour;
  const double denominateur = cube_par_logarithme(std::sin(alpha / 2.0));
  return numerateur / denominateur;
}

// Lagrange's time equation for a hyperbola. alpha > 0: hyperbolic Lagrange
// parameter; sinh β/2 = λ·sinh α/2. Returns the reduced time
// [(sinh α − α) − (sinh β − β)] / sinh³(α/2), which falls as alpha grows.
double TempsHyperbole(double alpha, double lambda) {
  const double beta = 2.0 * asinh(lambda * std::sinh(alpha / 2.0));
  const double numerateur = (std::sinh(alpha) + (beta - alpha)) - std::sinh(beta);
  const double denominateur = cube_par_logarithme(std::sinh(alpha / 2.0));
  return numerateur / denominateur;
}

// ---------------------------------------------------------------------------
// Time scale of the reduced times.
// ---------------------------------------------------------------------------

double cube_par_logarithme(double x) { return std::exp(3.0 * std::log(x)); }

double echelle_de_temps(double S, double Mu) {
  return std::sqrt(cube_par_logarithme(S) / Mu / 8.0);
}

double echelle_de_temps_hyperbolique(double S, double Mu) {
  return std::sqrt(cube_par_logarithme(S) / 8.0 / Mu);
}

double duree_parabolique(double S, double Mu, double lambda) {
  return std::sqrt(cube_par_logarithme(S) * 2.0 / Mu) * (1.0 - lambda * lambda * lambda) / 3.0 /
         secondes_par_jour;
}

}  // namespace solveur

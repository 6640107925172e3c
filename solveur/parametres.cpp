#include "parametres.h"

#include "mission.h"

#include <cmath>

namespace solveur {

// ---------------------------------------------------------------------------
// Input of the two points.
// ---------------------------------------------------------------------------

void saisie_coord() {}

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
  const double denominateur = std::exp(3.0 * std::log(std::sin(alpha / 2.0)));
  return numerateur / denominateur;
}

// Lagrange's time equation for an ellipse swept with Ntour complete
// revolutions: each revolution adds 2π to the mean-anomaly difference.
// alpha, rad in (0, 2π); lambda as above. Returns the reduced time.
double TempsEllipseN(double alpha, double lambda, int Ntour) {
  const double beta = 2.0 * std::asin(lambda * std::sin(alpha / 2.0));
  const double numerateur = ((alpha - beta) - std::sin(alpha)) + std::sin(beta) +
                            static_cast<double>(2 * Ntour) * 3.141592654;
  const double denominateur = std::exp(3.0 * std::log(std::sin(alpha / 2.0)));
  return numerateur / denominateur;
}

// Lagrange's time equation for a hyperbola. alpha > 0: hyperbolic Lagrange
// parameter; sinh β/2 = λ·sinh α/2. Returns the reduced time
// [(sinh α − α) − (sinh β − β)] / sinh³(α/2), which falls as alpha grows.
double TempsHyperbole(double alpha, double lambda) {
  const double beta = 2.0 * asinh(lambda * std::sinh(alpha / 2.0));
  const double numerateur = (std::sinh(alpha) + (beta - alpha)) - std::sinh(beta);
  const double denominateur = std::exp(3.0 * std::log(std::sinh(alpha / 2.0)));
  return numerateur / denominateur;
}

}  // namespace solveur

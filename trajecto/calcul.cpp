// Lagrange's time-of-flight equation in reduced form (Battin 1999, ch. 6),
// for the ellipse with and without complete revolutions and for the
// hyperbola, the sines cubed through exp(3·ln).
#include "calcul.h"

#include <cmath>

#include "constantes.h"
#include "maths.h"
#include "mission.h"

// The reduced time of a duration t (s) is t·√Mu/(S/2)^(3/2), S the
// semi-perimeter of the triangle (centre, P1, P2) in km, Mu in km³/s².

namespace trajecto {

// Reduced time of the ellipse with N complete revolutions, for Lagrange's
// alpha (rad, 0 < alpha < 2π) and lambda:
// ((alpha − beta) − sin alpha + sin beta + 2N·π) / sin³(alpha/2),
// with beta = 2·arcsin(lambda·sin(alpha/2)).
double TempsEllipseN(double alpha, double lambda, int N) {
  const double beta = arcsin(std::sin(alpha / 2.0) * lambda) * 2.0;
  // 2·N as a real: no integer overflow for any number of revolutions typed.
  const double tours = 2.0 * static_cast<double>(N) * kPiDouble;
  const double numerateur = (((alpha - beta) - std::sin(alpha)) + std::sin(beta)) + tours;
  const double denominateur = std::exp(std::log(std::sin(alpha / 2.0)) * 3.0);
  return numerateur / denominateur;
}

// Reduced time of the ellipse without complete revolution (rad, lambda).
double TempsEllipse0(double alpha, double lambda) {
  const double beta = arcsin(std::sin(alpha / 2.0) * lambda) * 2.0;
  const double numerateur = ((alpha - beta) - std::sin(alpha)) + std::sin(beta);
  const double denominateur = std::exp(std::log(std::sin(alpha / 2.0)) * 3.0);
  return numerateur / denominateur;
}

// Reduced time of the hyperbola for Lagrange's gamma (alpha > 0) and lambda:
// ((sinh gamma − gamma) − (sinh delta − delta)) / sinh³(gamma/2), with
// delta = 2·asinh(lambda·sinh(gamma/2)).
double TempsHyperbole(double alpha, double lambda) {
  const double beta = asinh(sinus_hyperbolique(alpha / 2.0) * lambda) * 2.0;
  const double numerateur =
      ((beta - alpha) + sinus_hyperbolique(alpha)) - sinus_hyperbolique(beta);
  const double denominateur = std::exp(std::log(sinus_hyperbolique(alpha / 2.0)) * 3.0);
  return numerateur / denominateur;
}

// √(S³/Mu/8) (s) for the mission's S (km) and Mu (km³/s²).
double echelle_de_temps() { return std::sqrt(std::exp(std::log(S) * 3.0) / Mu / 8.0); }

// Reduced time of Delta_T (days), the duration taken in seconds.
double temps_reduit_demande() { return en_secondes(Delta_T) / echelle_de_temps(); }

// Parabolic time (days) between P1 and P2: the reduced time (4/3)(1 − λ³)
// brought back to seconds, then to days.
double duree_parabolique() {
  return en_jours((1.0 - Lambda * Lambda * Lambda) *
                  std::sqrt(2.0 * std::exp(std::log(S) * 3.0) / Mu) / 3.0);
}

}  // namespace trajecto

// Conic geometry from Lagrange's parameter: the second parameter (beta or
// delta), the half-sum phi and half-difference psi, the eccentricity, the
// semi-major axis and the anomalies of the two end points.
#include <cmath>

#include "calcul.h"
#include "fenetre.h"
#include "format.h"
#include "maths.h"
#include "mission.h"

namespace trajecto {

namespace {

constexpr double kDeuxPi = 6.28318530718;  // full turn of the anomaly tests, rad
constexpr double kTolerance = 0.0001;      // anomaly-pair test, rad

// "    PSI = …    PHI = …", then the eccentricity and the semi-major axis (km).
void ecrire_geometrie(double psi, double phi, double e, double a) {
  ecrire_ligne("    PSI = " + scientifique(psi) + "    PHI = " + scientifique(phi));
  ecrire_ligne("    Excentricité =" + scientifique(e));
  ecrire_ligne("    Demi-Grand axe =" + scientifique(a));
}

// One candidate pair (E1, E2) of anomalies, rad, and the full turns k (0 or 1)
// added to the difference in its test |(E2 − E1) − 2·psi + k·2π| < 10⁻⁴.
struct Paire {
  double depart;
  double arrivee;
  int tours;
};

// Stores the last pair that passes its test, in the order given; when none
// passes, the pair of smallest residual (the first of equal ones), so that
// the anomalies always belong to this solution.
void choisir_paire(const Paire* paires, int nombre, double psi, double& phi1, double& phi2) {
  bool retenue = false;
  int meilleure = 0;
  double residu_min = INFINITY;
  for (int k = 0; k < nombre; ++k) {
    const Paire& p = paires[k];
    const double residu = std::fabs((p.arrivee - p.depart) - 2.0 * psi + p.tours * kDeuxPi);
    if (residu < kTolerance) {
      phi1 = p.depart;
      phi2 = p.arrivee;
      retenue = true;
    }
    if (residu < residu_min) {
      residu_min = residu;
      meilleure = k;
    }
  }
  if (!retenue) {
    phi1 = paires[meilleure].depart;
    phi2 = paires[meilleure].arrivee;
  }
}

}  // namespace

// Eccentric anomalies E1, E2 (rad) of the points at R1, R2 (km) on the
// ellipse (a km, e) whose anomalies differ by 2·psi (modulo 2π). Each radius
// gives arccos((1 − R/a)/e), from R = a·(1 − e·cos E), and its mirror image
// 2π minus it. A circle (e = 0) has no perigee: the departure point is taken
// as the perigee and the arrival lies 2·psi further on.
void anomalies_ellipse(double R1, double R2, double a, double e, double psi, double& phi1,
                       double& phi2) {
  if (e == 0.0) {
    phi1 = 0.0;
    phi2 = 2.0 * psi < 0.0 ? 2.0 * psi + kDeuxPi : 2.0 * psi;
    return;
  }
  const double phi11 = arccos((1.0 - R1 / a) / e);
  const double phi12 = kDeuxPi - phi11;
  const double phi21 = arccos((1.0 - R2 / a) / e);
  const double phi22 = kDeuxPi - phi21;
  const Paire paires[8] = {{phi11, phi21, 0}, {phi12, phi21, 0}, {phi11, phi22, 0},
                           {phi12, phi22, 0}, {phi11, phi21, 1}, {phi12, phi21, 1},
                           {phi11, phi22, 1}, {phi12, phi22, 1}};
  choisir_paire(paires, 8, psi, phi1, phi2);
  if (std::fabs(phi1 - kDeuxPi) < 1e-6) phi1 = 0.0;
}

// Hyperbolic anomalies F1, F2 (rad, signed) of the points at R1, R2 (km) on
// the hyperbola (a km, e) whose anomalies differ by 2·psi. Each radius gives
// acosh((R/a + 1)/e), from R = a·(e·cosh F − 1), and its negative.
void anomalies_hyperbole(double R1, double R2, double a, double e, double psi, double& phi1,
                         double& phi2) {
  const double phi11 = acosh((R1 / a + 1.0) / e);
  const double phi12 = -phi11;
  const double phi21 = acosh((R2 / a + 1.0) / e);
  const double phi22 = -phi21;
  const Paire paires[4] = {{phi11, phi21, 0}, {phi12, phi21, 0}, {phi11, phi22, 0}, {phi12, phi22, 0}};
  choisir_paire(paires, 4, psi, phi1, phi2);
}

namespace {

// Shape of the ellipse of alpha (Alpha without revolution, AlphaN with
// NTour): half-sum phi and half-difference psi (rad), e, a (km).
void forme_ellipse(double& psi, double& phi, double& e, double& a) {
  const double alpha = NTour == 0 ? Alpha : AlphaN;
  const double beta = 2.0 * arcsin(Lambda * std::sin(alpha / 2.0));
  phi = (alpha + beta) / 2.0;
  psi = (alpha - beta) / 2.0;
  const double corde = (R1 - R2) * std::sin(phi) / D;
  e = std::sqrt(std::cos(phi) * std::cos(phi) + corde * corde);
  a = S / (1.0 - std::cos(alpha));
}

// Shape of the hyperbola of gamma = Alpha: phi, psi (rad), e, a (km).
void forme_hyperbole(double& psi, double& phi, double& e, double& a) {
  const double gamma = Alpha;
  const double delta = 2.0 * asinh(Lambda * sinus_hyperbolique(gamma / 2.0));
  phi = (gamma + delta) / 2.0;
  psi = (gamma - delta) / 2.0;
  const double ch = cosinus_hyperbolique(phi);
  const double corde = (R1 - R2) * sinus_hyperbolique(phi) / D;
  e = std::sqrt(ch * ch - corde * corde);
  a = S / (cosinus_hyperbolique(gamma) - 1.0);
}

}  // namespace

// A point 10⁶⁰ km away beside one at 10⁸ km makes cos² + q² or cosh² − q²
// lose every digit: the eccentricity comes out on the wrong side of 1, or
// NaN, and a may overflow. Such a conic has no anomalies to compute.
bool conique_calculable(bool hyperbole) {
  double psi = 0.0, phi = 0.0, e = 0.0, a = 0.0;
  if (hyperbole) forme_hyperbole(psi, phi, e, a);
  else forme_ellipse(psi, phi, e, a);
  const bool forme = hyperbole ? e > 1.0 : e >= 0.0 && e < 1.0;
  return forme && std::isfinite(e) && std::isfinite(psi) && std::isfinite(phi) && a > 0.0 &&
         std::isfinite(a);
}

// Ellipse of alpha: e, a (km), eccentric anomalies E1 in [0, 2π), E2 in
// [0, 2π] (rad).
void parametres_principaux_ellipse(double& excentricite, double& a, double& phi1, double& phi2) {
  double psi = 0.0, phi = 0.0, e = 0.0;
  forme_ellipse(psi, phi, e, a);
  excentricite = e;
  ecrire_geometrie(psi, phi, e, a);

  anomalies_ellipse(R1, R2, a, e, psi, phi1, phi2);
}

// Hyperbola of gamma = Alpha: e, a (km, positive), signed hyperbolic
// anomalies F1, F2 (rad), negative before the perigee.
void parametres_principaux_hyperbole(double& excentricite, double& a, double& phi1, double& phi2) {
  double psi = 0.0, phi = 0.0, e = 0.0;
  forme_hyperbole(psi, phi, e, a);
  excentricite = e;
  ecrire_geometrie(psi, phi, e, a);

  anomalies_hyperbole(R1, R2, a, e, psi, phi1, phi2);
}

}  // namespace trajecto

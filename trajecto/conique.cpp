// Conic geometry from Lagrange's parameter (Battin 1999, ch. 6): phi, psi,
// eccentricity and semi-major axis, and the end points' anomalies from the
// conic equation r = a·(1 − e·cos E), or r = a·(e·cosh F − 1).
#include "conique.h"

#include <cmath>

#include "constantes.h"
#include "fenetre.h"
#include "format.h"
#include "maths.h"
#include "mission.h"

namespace trajecto {

namespace {

constexpr double kTolerance = 0.0001;  // anomaly-pair test, rad

// "    PSI = …    PHI = …", then the eccentricity and the semi-major axis (km).
void ecrire_geometrie(double psi, double phi, double e, double demi_grand_axe) {
  ecrire_ligne("    PSI = " + scientifique(psi) + "    PHI = " + scientifique(phi));
  ecrire_ligne("    Excentricité =" + scientifique(e));
  ecrire_ligne("    Demi-Grand axe =" + scientifique(demi_grand_axe));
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
void choisir_paire(const Paire* paires, int nombre, double psi, double& depart, double& arrivee) {
  bool retenue = false;
  int meilleure = 0;
  double residu_min = INFINITY;
  for (int k = 0; k < nombre; ++k) {
    const Paire& p = paires[k];
    const double residu = std::fabs((p.arrivee - p.depart) - 2.0 * psi + p.tours * kDeuxPiReel);
    if (residu < kTolerance) {
      depart = p.depart;
      arrivee = p.arrivee;
      retenue = true;
    }
    if (residu < residu_min) {
      residu_min = residu;
      meilleure = k;
    }
  }
  if (!retenue) {
    depart = paires[meilleure].depart;
    arrivee = paires[meilleure].arrivee;
  }
}

}  // namespace

// Eccentric anomalies E1, E2 (rad) of the points at r1, r2 (km) on the
// ellipse (a km, e) whose anomalies differ by 2·psi (modulo 2π). Each radius
// gives arccos((1 − r/a)/e), from r = a·(1 − e·cos E), and its mirror image
// 2π minus it. A circle (e = 0) has no perigee: the departure point is taken
// as the perigee and the arrival lies 2·psi further on.
void anomalies_ellipse(double r1, double r2, double demi_grand_axe, double e, double psi,
                       double& E1, double& E2) {
  if (e == 0.0) {
    E1 = 0.0;
    E2 = 2.0 * psi < 0.0 ? 2.0 * psi + kDeuxPiReel : 2.0 * psi;
    return;
  }
  const double phi11 = arccos((1.0 - r1 / demi_grand_axe) / e);
  const double phi12 = kDeuxPiReel - phi11;
  const double phi21 = arccos((1.0 - r2 / demi_grand_axe) / e);
  const double phi22 = kDeuxPiReel - phi21;
  const Paire paires[8] = {{phi11, phi21, 0}, {phi12, phi21, 0}, {phi11, phi22, 0},
                           {phi12, phi22, 0}, {phi11, phi21, 1}, {phi12, phi21, 1},
                           {phi11, phi22, 1}, {phi12, phi22, 1}};
  choisir_paire(paires, 8, psi, E1, E2);
  if (std::fabs(E1 - kDeuxPiReel) < 1e-6) E1 = 0.0;
}

// Hyperbolic anomalies F1, F2 (rad, signed) of the points at r1, r2 (km) on
// the hyperbola (a km, e) whose anomalies differ by 2·psi. Each radius gives
// acosh((r/a + 1)/e), from r = a·(e·cosh F − 1), and its negative.
void anomalies_hyperbole(double r1, double r2, double demi_grand_axe, double e, double psi,
                         double& F1, double& F2) {
  const double phi11 = acosh((r1 / demi_grand_axe + 1.0) / e);
  const double phi12 = -phi11;
  const double phi21 = acosh((r2 / demi_grand_axe + 1.0) / e);
  const double phi22 = -phi21;
  const Paire paires[4] = {{phi11, phi21, 0}, {phi12, phi21, 0}, {phi11, phi22, 0}, {phi12, phi22, 0}};
  choisir_paire(paires, 4, psi, F1, F2);
}

namespace {

// Shape of the ellipse of alpha (Alpha without revolution, AlphaN with
// NTour): half-sum phi and half-difference psi (rad), e, the semi-major axis
// (km).
void forme_ellipse(double& psi, double& phi, double& e, double& demi_grand_axe) {
  const double alpha = NTour == 0 ? Alpha : AlphaN;
  const double beta = 2.0 * arcsin(Lambda * std::sin(alpha / 2.0));
  phi = (alpha + beta) / 2.0;
  psi = (alpha - beta) / 2.0;
  const double corde = (R1 - R2) * std::sin(phi) / D;
  e = std::sqrt(std::cos(phi) * std::cos(phi) + corde * corde);
  demi_grand_axe = S / (1.0 - std::cos(alpha));
}

// Shape of the hyperbola of gamma = Alpha: phi, psi (rad), e, the semi-major
// axis (km).
void forme_hyperbole(double& psi, double& phi, double& e, double& demi_grand_axe) {
  const double gamma = Alpha;
  const double delta = 2.0 * asinh(Lambda * sinus_hyperbolique(gamma / 2.0));
  phi = (gamma + delta) / 2.0;
  psi = (gamma - delta) / 2.0;
  const double ch = cosinus_hyperbolique(phi);
  const double corde = (R1 - R2) * sinus_hyperbolique(phi) / D;
  e = std::sqrt(ch * ch - corde * corde);
  demi_grand_axe = S / (cosinus_hyperbolique(gamma) - 1.0);
}

}  // namespace

// A point 10⁶⁰ km away beside one at 10⁸ km makes cos² + q² or cosh² − q²
// lose every digit: the eccentricity comes out on the wrong side of 1, or
// NaN, and a may overflow. Such a conic has no anomalies to compute.
bool conique_calculable(bool hyperbole) {
  double psi = 0.0, phi = 0.0, e = 0.0, demi_grand_axe = 0.0;
  if (hyperbole) forme_hyperbole(psi, phi, e, demi_grand_axe);
  else forme_ellipse(psi, phi, e, demi_grand_axe);
  const bool forme = hyperbole ? e > 1.0 : e >= 0.0 && e < 1.0;
  return forme && std::isfinite(e) && std::isfinite(psi) && std::isfinite(phi) &&
         demi_grand_axe > 0.0 && std::isfinite(demi_grand_axe);
}

// Ellipse of alpha: e, a (km), eccentric anomalies E1 in [0, 2π), E2 in
// [0, 2π] (rad).
void parametres_principaux_ellipse(double& e, double& demi_grand_axe, double& E1, double& E2) {
  double psi = 0.0, phi = 0.0;
  forme_ellipse(psi, phi, e, demi_grand_axe);
  ecrire_geometrie(psi, phi, e, demi_grand_axe);

  anomalies_ellipse(R1, R2, demi_grand_axe, e, psi, E1, E2);
}

// Hyperbola of gamma = Alpha: e, a (km, positive), signed hyperbolic
// anomalies F1, F2 (rad), negative before the perigee.
void parametres_principaux_hyperbole(double& e, double& demi_grand_axe, double& F1, double& F2) {
  double psi = 0.0, phi = 0.0;
  forme_hyperbole(psi, phi, e, demi_grand_axe);
  ecrire_geometrie(psi, phi, e, demi_grand_axe);

  anomalies_hyperbole(R1, R2, demi_grand_axe, e, psi, F1, F2);
}

}  // namespace trajecto

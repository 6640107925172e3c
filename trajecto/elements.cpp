// Orbital elements and velocities of the conic found (Bate-Mueller-White 1971,
// ch. 2): true anomalies, velocities from their radial and transverse parts,
// and the orientation from the eccentricity vector and the node line.
#include "elements.h"

#include <cmath>
#include <string>
#include <string_view>

#include "constantes.h"
#include "fenetre.h"
#include "maths.h"
#include "mission.h"
#include "vecteurs.h"

namespace trajecto {

namespace {

constexpr double kInclinaisonNulle = 1e-5;  // orbit in the reference plane, rad

// Velocity (km/s) at the point `position` (km, at distance R km) where the
// true anomaly has cosine costeta and sine sinteta: the classical split into
// a radial part √(Mu/p)·e·sin θ and a transverse part √(Mu/p)·(1 + e·cos θ),
// the transverse direction AxeW × radial following the flight's sense.
// `constante` is √(Mu/p) (km/s).
void vitesse(const vecteur& position, double R, double constante, double e, double costeta,
             double sinteta, vecteur& radial, vecteur& orthoradial, vecteur& v) {
  multiplication_scalaire(1.0 / R, position, radial);
  prodvect(AxeW, radial, orthoradial);
  vecteur radiale, transverse;
  multiplication_scalaire(constante * e * sinteta, radial, radiale);
  multiplication_scalaire((e * costeta + 1.0) * constante, orthoradial, transverse);
  somme(radiale, transverse, v);
}

// Orientation from vitesse1: the eccentricity vector, the inclination, the
// node line and its longitude, the argument of the perigee. An orbit in the
// reference plane, flown either way (inclination 0 or π within 10⁻⁵ rad),
// has no node line: the longitude is 0 and the node is I; the line saying so
// is written for the inclination 0, with `marge` leading blanks.
void orientation(std::string_view marge) {
  vecteur h, vxh, terme1, terme2;
  prodvect(RayonVecteurDepart, vitesse1, h);
  prodvect(vitesse1, h, vxh);
  multiplication_scalaire(1.0 / Mu, vxh, terme1);
  multiplication_scalaire(-1.0 / R1, RayonVecteurDepart, terme2);
  somme(terme1, terme2, VectExc);

  inclinaison = arccos(AxeW[3]);
  prodvect(AxeK, AxeW, VectNod);
  if (std::fabs(inclinaison) < kInclinaisonNulle) {
    ecrire_ligne(std::string(marge) + "L'INCLINAISON EST NULLE  La LONGITUDE VERNALE EST PRISE NULLE");
    longitude = 0.0;
    VectNod = AxeI;
  } else if (kPiDouble - inclinaison < kInclinaisonNulle) {
    longitude = 0.0;
    VectNod = AxeI;
  } else {
    multiplication_scalaire(1.0 / norme(VectNod), VectNod, VectNod);
    longitude = arccos(VectNod[1]);
    if (VectNod[2] < 0.0) longitude = kDeuxPiReel - longitude;
  }

  argument = arccos(prodscal(VectExc, VectNod) / excentricite);
  if (VectExc[3] < 0.0) argument = kDeuxPiReel - argument;
}

}  // namespace

// Ellipse: true anomalies from the eccentric ones, velocities, orientation.
void dernier_parametre() {
  const double e = excentricite;
  costeta1 = (std::cos(phi1) - e) / (1.0 - e * std::cos(phi1));
  sinteta1 = (a / R1) * std::sqrt(1.0 - e * e) * std::sin(phi1);
  const double constante = std::sqrt(Mu / a / (1.0 - e * e));
  multiplication_scalaire(1.0 / norme(W), W, AxeW);
  vecteur radial1, orthoradial1;
  vitesse(RayonVecteurDepart, R1, constante, e, costeta1, sinteta1, radial1, orthoradial1, vitesse1);
  orientation("    ");
  costeta2 = (std::cos(phi2) - e) / (1.0 - e * std::cos(phi2));
  sinteta2 = (a / R2) * std::sqrt(1.0 - e * e) * std::sin(phi2);
  vitesse(RayonVecteurArrivee, R2, constante, e, costeta2, sinteta2, radial2, orthoradial2, vitesse2);
}

// Hyperbola: true anomalies from the hyperbolic ones (the departure through
// tan(θ/2) = √((e + 1)/(e − 1))·tanh(F/2)), velocities, orientation.
void parametres_hyperbole() {
  const double e = excentricite;
  const double q = puissance((e + 1.0) / (e - 1.0), 0.5) * sinus_hyperbolique(phi1 / 2.0) /
                   cosinus_hyperbolique(phi1 / 2.0);
  costeta1 = (1.0 - q * q) / (q * q + 1.0);
  sinteta1 = 2.0 * q / (q * q + 1.0);
  const double constante = std::sqrt(Mu / a / (e * e - 1.0));
  multiplication_scalaire(1.0 / norme(W), W, AxeW);
  vecteur radial1, orthoradial1;
  vitesse(RayonVecteurDepart, R1, constante, e, costeta1, sinteta1, radial1, orthoradial1, vitesse1);
  orientation("     ");
  costeta2 = (cosinus_hyperbolique(phi2) - e) / (1.0 - e * cosinus_hyperbolique(phi2));
  sinteta2 = (a / R2) * std::sqrt(e * e - 1.0) * sinus_hyperbolique(phi2);
  vitesse(RayonVecteurArrivee, R2, constante, e, costeta2, sinteta2, radial2, orthoradial2, vitesse2);
}

}  // namespace trajecto

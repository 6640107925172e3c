// Vector toolkit of the console program (cross and dot products, norm, unit vector, angle by the
// arc cosine of the normalised dot product), the velocity on a conic and the eccentricity vector
// (v × h)/Mu − r/|r| (Bate-Mueller-White 1971), and the inverse hyperbolic functions as logarithms.
#include "operations.h"

#include <cmath>
#include <cstdio>

namespace solveur {

// result = vect1 × vect2, cells 1..3 (components in the product of the
// operands' units, e.g. km² for two positions in km). result[1] is written
// before the inputs of result[2] and result[3] are read, so result must be a
// third Vector.
void prodvect(const Vector vect1, const Vector vect2, Vector result) {
  result[1] = vect1[2] * vect2[3] - vect1[3] * vect2[2];
  result[2] = vect1[3] * vect2[1] - vect1[1] * vect2[3];
  result[3] = vect1[1] * vect2[2] - vect1[2] * vect2[1];
}

// Dot product vect1 · vect2, summed over cells 1, 2, 3 in that order.
double prodscal(const Vector vect1, const Vector vect2) {
  double prod = 0.0;
  for (int i = 1; i <= 3; ++i) prod = vect1[i] * vect2[i] + prod;
  return prod;
}

// result = lambda · vect1 (lambda dimensionless or carrying its own unit);
// element by element, so result may be vect1.
void multiplication_scalaire(double lambda, const Vector vect1, Vector result) {
  for (int i = 1; i <= 3; ++i) result[i] = vect1[i] * lambda;
}

// result = vect1 + vect2, element by element (result may be either operand).
void somme(const Vector vect1, const Vector vect2, Vector result) {
  for (int i = 1; i <= 3; ++i) result[i] = vect1[i] + vect2[i];
}

// Euclidean norm |vect1|, in the unit of the components.
double norme(const Vector vect1) {
  double norma = 0.0;
  for (int i = 1; i <= 3; ++i) norma = vect1[i] * vect1[i] + norma;
  return std::sqrt(norma);
}

// Angle between vect1 and vect2, rad in [0, π]: arccos of the normalised dot
// product. The cosine is clamped to [-1, 1] so that parallel vectors give 0
// or π although rounding may push their normalised product just past ±1.
// A zero vector has no direction: message on the console and 0.
double angle_vecteur(const Vector vect1, const Vector vect2) {
  double n1 = norme(vect1);
  double n2 = norme(vect2);
  if (n1 == 0.0 || n2 == 0.0) {
    std::printf("erreur: la norme d'un des vecteurs est nulle!\n");
    return 0.0;
  }
  double cosinus = prodscal(vect1, vect2) / (n1 * n2);
  return std::acos(borne(cosinus));
}

// result = vect1 / |vect1|, the unit vector along vect1 (result may be vect1).
// vect1 must not be the zero vector.
void unitaire(const Vector vect1, Vector result) {
  multiplication_scalaire(1.0 / norme(vect1), vect1, result);
}

double borne(double x) { return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x); }

void vitesse_sur_conique(double constante, double e, double cosinus, double sinus,
                         const Vector radial, const Vector orthoradial, Vector vitesse) {
  Vector partie_radiale = {}, partie_transverse = {};
  multiplication_scalaire(constante * e * sinus, radial, partie_radiale);
  multiplication_scalaire((e * cosinus + 1.0) * constante, orthoradial, partie_transverse);
  somme(partie_radiale, partie_transverse, vitesse);
}

void vecteur_excentricite(const Vector position, const Vector vitesse, double Mu,
                          Vector excentricite) {
  Vector moment = {}, v_vect_h = {}, terme_vitesse = {}, terme_position = {};
  prodvect(position, vitesse, moment);
  prodvect(vitesse, moment, v_vect_h);
  multiplication_scalaire(1.0 / Mu, v_vect_h, terme_vitesse);
  unitaire(position, terme_position);
  multiplication_scalaire(-1.0, terme_position, terme_position);
  somme(terme_vitesse, terme_position, excentricite);
}

// Inverse hyperbolic sine: ln(x + √(x² + 1)).
double asinh(double x) { return std::log(x + std::sqrt(x * x + 1.0)); }

// Inverse hyperbolic cosine: ln(x + √(x² − 1)), defined for x ≥ 1.
// A negative argument is refused with a message and gives 0; an argument in
// [0, 1), where the function has no real value, gives 0 as well.
double acosh(double x) {
  if (x < 0.0) {
    // "nul" although the argument is negative: the program's own message,
    // kept as it is on purpose.
    std::printf("Argument du acosh nul!!!\n");
    return 0.0;
  }
  if (x < 1.0) return 0.0;
  return std::log(x + std::sqrt(x * x - 1.0));
}

// Inverse hyperbolic tangent: ½·ln((1 + x)/(1 − x)), for |x| < 1.
double atanh(double x) { return std::log((x + 1.0) / (1.0 - x)) * 0.5; }

}  // namespace solveur

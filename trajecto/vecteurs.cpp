// Vector unit: cross and dot products, scalar multiple, sum, Euclidean norm
// and the angle arccos(p·q/|p|/|q|). The inputs are copies, so an output may
// be one of the inputs.
#include "vecteurs.h"

#include <cmath>

#include "fenetre.h"
#include "maths.h"

namespace trajecto {

// r = p × q (components in the units of p times those of q).
void prodvect(vecteur p, vecteur q, vecteur& r) {
  r[1] = p[2] * q[3] - p[3] * q[2];
  r[2] = p[3] * q[1] - p[1] * q[3];
  r[3] = p[1] * q[2] - p[2] * q[1];
}

// r = s · p.
void multiplication_scalaire(double s, vecteur p, vecteur& r) {
  for (int i = 1; i <= 3; ++i) r[i] = s * p[i];
}

// r = p + q.
void somme(vecteur p, vecteur q, vecteur& r) {
  for (int i = 1; i <= 3; ++i) r[i] = p[i] + q[i];
}

// p · q, summed from 0 over X, Y, Z in that order.
double prodscal(vecteur p, vecteur q) {
  double somme_produits = 0.0;
  for (int i = 1; i <= 3; ++i) somme_produits = p[i] * q[i] + somme_produits;
  return somme_produits;
}

// |p| = √(X² + Y² + Z²), summed from 0 in that order.
double norme(vecteur p) {
  double carres = 0.0;
  for (int i = 1; i <= 3; ++i) carres = carres + p[i] * p[i];
  return std::sqrt(carres);
}

// Angle between p and q, rad in [0, π]: arccos(p·q / |p| / |q|). A zero
// vector has no direction: the two lines of warning, and 0 is returned.
double angle_vecteur(vecteur p, vecteur q) {
  double norme_p = norme(p);
  double norme_q = norme(q);
  if (norme_p == 0.0 || norme_q == 0.0) {
    // The warning's own words, without blanks after the colon and the comma,
    // kept on purpose.
    ecrire_ligne("erreur:un des vecteurs est nul,angle ne");
    ecrire_ligne("signifie rien");
    return 0.0;
  }
  return arccos(prodscal(p, q) / norme_p / norme_q);
}

}  // namespace trajecto

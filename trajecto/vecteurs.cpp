#include "vecteurs.h"

namespace trajecto {

void prodvect(vecteur, vecteur, vecteur&) {}
void multiplication_scalaire(double, vecteur, vecteur&) {}
void somme(vecteur, vecteur, vecteur&) {}
double prodscal(vecteur, vecteur) { return 0.0; }
double norme(vecteur) { return 0.0; }
double angle_vecteur(vecteur, vecteur) { return 0.0; }

}  // namespace trajecto

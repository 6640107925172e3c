#include "operations.h"

namespace solveur {

void prodvect(const Vector, const Vector, Vector) {}
double prodscal(const Vector, const Vector) { return 0.0; }
void multiplication_scalaire(double, const Vector, Vector) {}
void somme(const Vector, const Vector, Vector) {}
double norme(const Vector) { return 0.0; }
double angle_vecteur(const Vector, const Vector) { return 0.0; }
void unitaire(const Vector, Vector) {}
double asinh(double) { return 0.0; }
double acosh(double) { return 0.0; }
double atanh(double) { return 0.0; }

}  // namespace solveur

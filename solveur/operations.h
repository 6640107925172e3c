// Vector toolkit and hyperbolic functions of the console program.
//
// A Vector holds four doubles: cells 1, 2, 3 are X, Y, Z (km, km² or km/s);
// cell 0 holds no component. Every routine reads and writes cells 1 to 3 only,
// and a routine that produces a vector fills the one passed last.
#pragma once

namespace solveur {

using Vector = double[4];

// result = vect1 × vect2 (result must differ from both operands).
void prodvect(const Vector vect1, const Vector vect2, Vector result);
// vect1 · vect2.
double prodscal(const Vector vect1, const Vector vect2);
// result = lambda · vect1 (result may be vect1).
void multiplication_scalaire(double lambda, const Vector vect1, Vector result);
// result = vect1 + vect2 (result may be either operand).
void somme(const Vector vect1, const Vector vect2, Vector result);
// |vect1|.
double norme(const Vector vect1);
// Angle between two vectors, rad in [0, π].
double angle_vecteur(const Vector vect1, const Vector vect2);
// result = vect1 / |vect1| (result may be vect1).
void unitaire(const Vector vect1, Vector result);

double asinh(double x);
double acosh(double x);
double atanh(double x);

}  // namespace solveur

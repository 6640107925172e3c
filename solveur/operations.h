// Vector toolkit of the console program: products, norm, unit vector, angle, the velocity on a
// conic from its radial and transverse parts and the eccentricity vector (Bate-Mueller-White
// 1971), and the inverse hyperbolic functions in their logarithmic forms.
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

// x brought back into [-1, 1], the domain of arc sine and arc cosine, when
// rounding pushes a sine or cosine just outside; NaN stays NaN.
double borne(double x);

// Velocity on a conic from its radial and transverse parts (km/s):
// vitesse = (constante·e·sinus)·radial + ((e·cosinus + 1)·constante)·orthoradial,
// with constante = √(Mu/p) (km/s), e the eccentricity, cosinus and sinus
// those of the true anomaly, radial and orthoradial unit vectors.
void vitesse_sur_conique(double constante, double e, double cosinus, double sinus,
                         const Vector radial, const Vector orthoradial, Vector vitesse);

// Eccentricity vector (v × h)/Mu − r/|r|, h = r × v, pointing to the
// periapsis with the eccentricity as its length, from the position r (km),
// the velocity v (km/s) there and Mu (km³/s²).
void vecteur_excentricite(const Vector position, const Vector vitesse, double Mu,
                          Vector excentricite);

// Inverse hyperbolic functions of a dimensionless x, as logarithms:
// ln(x + √(x² + 1)); ln(x + √(x² − 1)) for x ≥ 1 (a message and 0 for x < 0,
// 0 for 0 ≤ x < 1); ½·ln((1 + x)/(1 − x)) for |x| < 1.
double asinh(double x);
double acosh(double x);
double atanh(double x);

}  // namespace solveur

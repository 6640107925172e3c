// Vector unit of the window program: three reals indexed 1 to 3 (X, Y, Z);
// cross and dot products, scalar multiple, sum, Euclidean norm, and the
// angle between two vectors as the arc cosine of their normed dot product.
#pragma once

namespace trajecto {

// Components X, Y, Z in the unit of the quantity held (km for a position,
// km² for a plane normal, km/s for a velocity, none for a unit vector).
struct vecteur {
  double c[3] = {0.0, 0.0, 0.0};
  double& operator[](int i) { return c[i - 1]; }
  double operator[](int i) const { return c[i - 1]; }
};

// r = p × q, in the unit of p times that of q.
void prodvect(vecteur p, vecteur q, vecteur& r);
// r = s · p, in the unit of s times that of p.
void multiplication_scalaire(double s, vecteur p, vecteur& r);
// r = p + q, p and q in one unit.
void somme(vecteur p, vecteur q, vecteur& r);
// p · q, in the unit of p times that of q.
double prodscal(vecteur p, vecteur q);
// |p|, in the unit of p.
double norme(vecteur p);
// Angle between p and q, rad in [0, π]; for a zero vector two lines of
// warning on the window and 0.
double angle_vecteur(vecteur p, vecteur q);

}  // namespace trajecto

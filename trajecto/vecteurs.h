// Vector unit of the window program: three reals indexed 1 to 3 (X, Y, Z).
#pragma once

namespace trajecto {

struct vecteur {
  double c[3] = {0.0, 0.0, 0.0};
  double& operator[](int i) { return c[i - 1]; }
  double operator[](int i) const { return c[i - 1]; }
};

// r = p × q.
void prodvect(vecteur p, vecteur q, vecteur& r);
// r = s · p.
void multiplication_scalaire(double s, vecteur p, vecteur& r);
// r = p + q.
void somme(vecteur p, vecteur q, vecteur& r);
// p · q.
double prodscal(vecteur p, vecteur q);
// |p|.
double norme(vecteur p);
// Angle between p and q, rad in [0, π].
double angle_vecteur(vecteur p, vecteur q);

}  // namespace trajecto

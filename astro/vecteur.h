// A 3-vector of doubles in a Cartesian frame (positions in km, velocities in
// km/s), with the few operations of orbital mechanics the launch-window
// program needs.
#pragma once

#include <cmath>

namespace astro {

struct Vecteur3 {
  double x = 0, y = 0, z = 0;
};

constexpr Vecteur3 operator+(const Vecteur3& a, const Vecteur3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vecteur3 operator-(const Vecteur3& a, const Vecteur3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vecteur3 operator*(double k, const Vecteur3& a) { return {k * a.x, k * a.y, k * a.z}; }

// Scalar product a·b.
constexpr double scalaire(const Vecteur3& a, const Vecteur3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Vector product a×b.
constexpr Vecteur3 vectoriel(const Vecteur3& a, const Vecteur3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Euclidean norm |a|.
inline double norme(const Vecteur3& a) { return std::sqrt(scalaire(a, a)); }

// Euclidean norm |a| computed without overflow or underflow of the squares
// (std::hypot): finite for coordinates beyond 1e154, as a file may print
// them. It may differ from norme() in the last bit.
inline double norme_sans_debordement(const Vecteur3& a) { return std::hypot(a.x, a.y, a.z); }

}  // namespace astro

// Maths unit: arcsin x = arctan √(x²/(1 − x²)), arccos x = arctan √(1/x² − 1)
// with their limits near |x| = 1 and x = 0, the hyperbolic functions and
// their inverses from exp and ln, and the real power exp(y·ln x).
#include "maths.h"

#include <cmath>

#include "constantes.h"
#include "fenetre.h"

namespace trajecto {

namespace {

constexpr double kDemiPi = kPiDouble / 2.0;  // π/2, rad
constexpr double kSeuil = 1e-6;              // tolerance around |x| = 1 and x = 0
constexpr double kBorne = 0.999999;          // largest |x| of the arc-tangent formulas

}  // namespace

// Arc sine, rad in [−π/2, π/2]: arctan(√(x²/(1 − x²))) with the sign of x.
// |x| within 10⁻⁶ of 1 gives ±π/2; beyond 1 + 10⁻⁶ the argument is refused
// with a message and ±π/2 is returned.
double arcsin(double x) {
  double a = std::fabs(x);
  double y;
  if (a < kBorne) {
    y = std::atan(std::sqrt(x * x / (1.0 - x * x)));
  } else if (std::fabs(a - 1.0) < kSeuil) {
    y = kDemiPi;
  } else if (a < 1.0) {
    // 0.999999 itself, which rounding leaves just outside both tests above
    y = std::atan(std::sqrt(x * x / (1.0 - x * x)));
  } else {
    // "arccos" in the arc sine's message: the dialogue's own words, on purpose.
    ecrire_ligne("Argument de arccos invalide");
    y = kDemiPi;
  }
  return x < 0.0 ? -y : y;
}

// Arc cosine, rad in [0, π]: arctan(√(1/x/x − 1)) for x > 0, π minus it for
// x ≤ 0. |x| below 10⁻⁶ gives π/2, |x| within 10⁻⁶ of 1 gives 0 or π;
// beyond 1 + 10⁻⁶ nothing is written and 0 or π is returned.
double arccos(double x) {
  double a = std::fabs(x);
  double y;
  if (kSeuil <= a && a <= kBorne) {
    y = std::atan(std::sqrt(1.0 / x / x - 1.0));
  } else if (std::fabs(a - 1.0) < kSeuil) {
    y = 0.0;
  } else if (a < kSeuil) {
    y = kDemiPi;
  } else if (a < 1.0) {
    y = std::atan(std::sqrt(1.0 / x / x - 1.0));
  } else {
    y = 0.0;
  }
  return x > 0.0 ? y : kPiDouble - y;
}

// cosh x = (eˣ + e⁻ˣ)·0.5.
double cosinus_hyperbolique(double x) { return (std::exp(x) + std::exp(-x)) * 0.5; }

// sinh x = (eˣ − e⁻ˣ)·0.5.
double sinus_hyperbolique(double x) { return (std::exp(x) - std::exp(-x)) * 0.5; }

// asinh x = ln(√(x² + 1) + x).
double asinh(double x) { return std::log(std::sqrt(x * x + 1.0) + x); }

// acosh x = ln(√(x² − 1) + x), for x ≥ 1. Below 1, where rounding may push
// an argument that is 1 in exact arithmetic, the value at 1 (0) is returned
// rather than the NaN of the square root of a negative number.
double acosh(double x) {
  if (x < 1.0) return 0.0;
  return std::log(std::sqrt(x * x - 1.0) + x);
}

// x to the power y = exp(ln(x)·y) for x > 0; otherwise a message and 0.
double puissance(double x, double y) {
  if (x > 0.0) return std::exp(std::log(x) * y);
  ecrire("   Argument négatif");
  return 0.0;
}

}  // namespace trajecto

// Lagrange's time-of-flight functions in reduced form (closed forms at known
// points, parabolic limit), the reduced and parabolic times of a mission, and
// the grid search of the smallest N-revolution time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calcul.h"
#include "duree.h"
#include "mission.h"

namespace {

using namespace trajecto;

constexpr double kPi = 3.14159265358979323846;

struct Point {
  double alpha;
  double lambda;
};

// With no revolution the N-revolution time is the zero-revolution one.
TEST(TempsDeVol, ZeroTourEgaleEllipse0) {
  const Point points[] = {{0.01, 0.0}, {0.5, 0.7}, {kPi, 0.0}, {3.0, -0.99}, {6.2, 0.3}, {1.7, -0.4}};
  for (const Point& p : points) {
    EXPECT_DOUBLE_EQ(TempsEllipseN(p.alpha, p.lambda, 0), TempsEllipse0(p.alpha, p.lambda))
        << "alpha=" << p.alpha << " lambda=" << p.lambda;
  }
}

// Closed forms: at lambda = 0 (transfer angle of 180°), beta = 0 and the
// ellipse's reduced time is (alpha − sin alpha + 2Nπ)/sin³(alpha/2).
TEST(TempsDeVol, ValeursExactesALambdaNul) {
  const struct {
    double alpha;
    int N;
  } cas[] = {{kPi, 0}, {kPi, 1}, {kPi / 2.0, 0}, {kPi / 2.0, 3}, {5.0, 2}};
  for (const auto& c : cas) {
    const double s = std::sin(c.alpha / 2.0);
    const double attendu = (c.alpha - std::sin(c.alpha) + 2.0 * c.N * kPi) / (s * s * s);
    EXPECT_NEAR(TempsEllipseN(c.alpha, 0.0, c.N), attendu, 1e-12 * attendu)
        << "alpha=" << c.alpha << " N=" << c.N;
  }
  EXPECT_NEAR(TempsEllipse0(kPi, 0.0), kPi, 1e-12);
}

// Near alpha = 0 both conics tend to the parabolic time (4/3)(1 − λ³), the
// ellipse from above and the hyperbola from below. At 0.0001 the difference,
// of order alpha², is below what the double arithmetic resolves (the
// hyperbolic sine, a difference of exponentials, is good to 10⁻¹⁶ absolute,
// a few 10⁻³ on the reduced time there):
// both are then the parabolic time within their precision.
TEST(TempsDeVol, LimiteParabolique) {
  for (double lambda : {-0.95, -0.5, 0.0, 0.5, 0.95}) {
    const double parabole = 4.0 / 3.0 * (1.0 - lambda * lambda * lambda);
    EXPECT_NEAR(TempsEllipse0(0.0001, lambda), parabole, 1e-6 * parabole) << "lambda=" << lambda;
    EXPECT_NEAR(TempsHyperbole(0.0001, lambda), parabole, 5e-3) << "lambda=" << lambda;
    for (double alpha : {0.01, 0.1, 0.3}) {
      EXPECT_GT(TempsEllipse0(alpha, lambda), parabole) << "alpha=" << alpha << " lambda=" << lambda;
      EXPECT_LT(TempsHyperbole(alpha, lambda), parabole) << "alpha=" << alpha << " lambda=" << lambda;
      EXPECT_NEAR(TempsEllipse0(alpha, lambda), parabole, alpha * parabole) << "alpha=" << alpha;
      EXPECT_NEAR(TempsHyperbole(alpha, lambda), parabole, alpha * parabole) << "alpha=" << alpha;
    }
  }
}

// The hyperbola's time falls with gamma and matches the closed form
// (sinh γ − γ)/sinh³(γ/2) at lambda = 0.
TEST(TempsDeVol, HyperboleDecroissante) {
  for (double lambda : {-0.9, 0.0, 0.9}) {
    double precedent = TempsHyperbole(0.01, lambda);
    for (double gamma = 0.5; gamma < 30.0; gamma += 0.5) {
      const double t = TempsHyperbole(gamma, lambda);
      EXPECT_LT(t, precedent) << "gamma=" << gamma << " lambda=" << lambda;
      EXPECT_GT(t, 0.0) << "gamma=" << gamma << " lambda=" << lambda;
      precedent = t;
    }
  }
  const double sh = std::sinh(1.0);
  EXPECT_NEAR(TempsHyperbole(2.0, 0.0), (std::sinh(2.0) - 2.0) / (sh * sh * sh), 1e-12);
}

// Any number of revolutions the dialogue accepts gives a finite time: 2·N is
// formed as a real, never as an overflowing integer.
TEST(TempsDeVol, TresGrandNombreDeTours) {
  const double t = TempsEllipseN(kPi, 0.0, 2000000000);
  EXPECT_TRUE(std::isfinite(t));
  EXPECT_NEAR(t, (kPi + 4e9 * kPi), 1e-9 * t);
}

// Smallest N-revolution time at lambda = 0: the 20 passes close in on the
// minimum to far better than the 10⁻⁵ that fixes it.
TEST(MinimumNTours, AlphaNminALambdaNul) {
  const struct {
    int N;
    double alpha;
    double temps;
  } cas[] = {{1, 2.848574514377418, 9.1333265885936}, {4, 3.046926591688087, 28.1797208422477}};
  for (const auto& c : cas) {
    const double alpha = alpha_du_minimum([&](double x) { return TempsEllipseN(x, 0.0, c.N); });
    EXPECT_NEAR(alpha, c.alpha, 1e-6) << "N=" << c.N;
    EXPECT_NEAR(TempsEllipseN(alpha, 0.0, c.N), c.temps, 1e-10) << "N=" << c.N;
  }
}

// The search evaluates 20 passes of 11 samples whatever the data.
TEST(MinimumNTours, DeuxCentVingtEvaluations) {
  int evaluations = 0;
  alpha_du_minimum([&](double x) {
    ++evaluations;
    return TempsEllipseN(x, 0.3, 2);
  });
  EXPECT_EQ(evaluations, 220);
}

// Without an interior extremum the minimum is the grid sample of smallest
// time, an end of [0.1, 2π − 0.1], and never a value left from elsewhere.
TEST(MinimumNTours, SansExtremumInterieur) {
  const struct {
    const char* nom;
    double (*T)(double);
    double attendu;
  } cas[] = {
      {"croissante", [](double x) { return x; }, 0.1},
      {"decroissante", [](double x) { return -x; }, 6.18318530718},
  };
  for (const auto& c : cas) {
    AlphaNmin = 123.0;
    EXPECT_DOUBLE_EQ(alpha_du_minimum(c.T), c.attendu) << c.nom;
  }
}

// Parabolic time between two points at right angles 7000 km from the Earth's
// centre, against the closed form √2·(S³/Mu)^½·(1 − λ³)/3.
TEST(DureeMinimale, TempsParabolique) {
  Mu = 398600.64;
  R1 = R2 = 7000.0;
  D = 7000.0 * std::sqrt(2.0);
  S = (R1 + R2 + D) / 2.0;
  Lambda = std::sqrt(R1 * R2) * std::cos(kPi / 4.0) / S;
  const double attendu =
      std::sqrt(2.0 * S * S * S / Mu) * (1.0 - Lambda * Lambda * Lambda) / 3.0 / 86400.0;
  EXPECT_NEAR(duree_parabolique(), attendu, 1e-12 * attendu);
  // The same duration, in reduced time, is the parabolic value (4/3)(1 − λ³).
  Delta_T = attendu;
  EXPECT_NEAR(temps_reduit_demande(), 4.0 / 3.0 * (1.0 - Lambda * Lambda * Lambda), 1e-12);
}

}  // namespace

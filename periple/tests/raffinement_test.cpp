// The local refinement (SLSQP in the unit cube of a box): it reaches the
// bottom of a smooth bowl whose sides differ by orders of magnitude (as
// days, km/s and radians do), stops on a bound when the bowl's bottom lies
// beyond it, never returns worse than its start, and keeps to its budget.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "periple/raffinement.h"

namespace {

using periple::Raffinement;

struct CasBol {
  const char* nom;
  std::vector<double> bas, haut, depart, minimum;  // minimum: where the refinement must end
  std::vector<double> centre;                      // the bowl's bottom (may lie outside the box)
};

// A bowl Σ ((x_k − c_k)/s_k)² with s_k the side of the box, so that each
// variable weighs alike in the unit cube.
double bol(const CasBol& c, std::span<const double> x) {
  double f = 0.0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    const double d = (x[k] - c.centre[k]) / (c.haut[k] - c.bas[k]);
    f += d * d;
  }
  return f;
}

class Bol : public testing::TestWithParam<CasBol> {};

TEST_P(Bol, AtteintLeFondOuLaBorne) {
  const CasBol& c = GetParam();
  const periple::Fonction f = [&](std::span<const double> x) { return bol(c, x); };
  std::vector<double> x = c.depart;
  double fx = f(x);
  const double f0 = fx;
  const std::uint64_t n = periple::raffiner(f, c.bas, c.haut, Raffinement{400, 0.1}, x, fx);
  EXPECT_GT(n, 0u);
  EXPECT_LE(n, 400u);
  EXPECT_LE(fx, f0);
  EXPECT_DOUBLE_EQ(fx, bol(c, x)) << "the value returned is that of the point returned";
  for (std::size_t k = 0; k < x.size(); ++k) {
    EXPECT_NEAR(x[k], c.minimum[k], 1e-5 * (c.haut[k] - c.bas[k])) << c.nom << ", variable " << k;
    EXPECT_GE(x[k], c.bas[k]);
    EXPECT_LE(x[k], c.haut[k]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Raffinement, Bol,
    testing::Values(
        // Days, km/s and a unit fraction: sides of 1000, 2 and 1.
        CasBol{"echelles", {-1000, 3, 0}, {0, 5, 1}, {-900, 3.2, 0.9}, {-400, 4.5, 0.25}, {-400, 4.5, 0.25}},
        // The bottom beyond the high end of the second variable: stops on it.
        CasBol{"borne", {0, 0}, {10, 10}, {5, 5}, {2, 10}, {2, 14}},
        // Starting on a corner of the box.
        CasBol{"coin", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.7, 0.3, 0.5}, {0.7, 0.3, 0.5}}),
    [](const testing::TestParamInfo<CasBol>& i) { return std::string(i.param.nom); });

TEST(Raffinement, NeRendJamaisPireQueSonDepart) {
  // A function worse everywhere but at the start: the start comes back.
  const std::vector<double> bas{0, 0}, haut{1, 1};
  const periple::Fonction f = [](std::span<const double> x) { return x[0] == 0.5 && x[1] == 0.5 ? 0.0 : 1.0; };
  std::vector<double> x{0.5, 0.5};
  double fx = 0.0;
  periple::raffiner(f, bas, haut, Raffinement{100, 0.1}, x, fx);
  EXPECT_EQ(x, (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(fx, 0.0);
}

TEST(Raffinement, TropPeuDEvaluationsPourUnGradient) {
  // A gradient of three variables costs four evaluations: with fewer,
  // nothing is done; with ten, two gradients at most.
  const std::vector<double> bas{0, 0, 0}, haut{1, 1, 1};
  int appels = 0;
  const periple::Fonction f = [&](std::span<const double> x) {
    ++appels;
    return x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
  };
  std::vector<double> x{0.2, 0.2, 0.2};
  double fx = f(x);
  appels = 0;
  EXPECT_EQ(periple::raffiner(f, bas, haut, Raffinement{3, 0.1}, x, fx), 0u);
  EXPECT_EQ(appels, 0);
  const std::uint64_t n = periple::raffiner(f, bas, haut, Raffinement{10, 0.1}, x, fx);
  EXPECT_EQ(n, static_cast<std::uint64_t>(appels));
  EXPECT_LE(n, 10u);
}

}  // namespace

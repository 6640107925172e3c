// The bounded Nelder–Mead minimisation on its own: a quadratic bowl inside
// the box, minima beyond a bound or a corner (the search ends on the box's
// edge), a function undefined past a line, and flat ground (a valley, a
// plateau) where it must still end.
#include "porkchop/nelder_mead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using porkchop::Boite;
using porkchop::Point;

struct CasMinimisation {
  const char* nom;
  std::function<double(const Point&)> objectif;
  Point debut;
  double pas;
  Boite boite;
  Point attendu;       // the minimum within the box, worked out by hand
  double tolerance;    // on each coordinate
};
void PrintTo(const CasMinimisation& c, std::ostream* os) { *os << c.nom; }

class NelderMead : public testing::TestWithParam<CasMinimisation> {};

TEST_P(NelderMead, AtteintLeMinimumDansLaBoite) {
  const CasMinimisation& c = GetParam();
  int appels = 0;
  auto compte = [&](const Point& p) {
    ++appels;
    EXPECT_TRUE(p[0] >= c.boite.x_min && p[0] <= c.boite.x_max && p[1] >= c.boite.y_min && p[1] <= c.boite.y_max)
        << c.nom << ": (" << p[0] << ", " << p[1] << ") outside the box";
    return c.objectif(p);
  };
  const porkchop::ArretNelderMead arret{1e-9, 400};
  const Point p = porkchop::nelder_mead(compte, c.debut, c.pas, c.boite, arret);
  EXPECT_NEAR(p[0], c.attendu[0], c.tolerance) << c.nom;
  EXPECT_NEAR(p[1], c.attendu[1], c.tolerance) << c.nom;
  EXPECT_LE(appels, arret.evaluations_max + 3) << c.nom;
}

// (x − 0.3)² + 4 (y + 0.2)² + (x − 0.3)(y + 0.2): positive definite, least
// at (0.3, −0.2).
double cuvette(const Point& p) {
  const double u = p[0] - 0.3, v = p[1] + 0.2;
  return u * u + 4.0 * v * v + u * v;
}

INSTANTIATE_TEST_SUITE_P(
    Minimisation, NelderMead,
    testing::Values(
        CasMinimisation{"cuvette_quadratique", cuvette, {2.0, 1.5}, 0.5, {-5, 5, -5, 5}, {0.3, -0.2}, 1e-6},
        // The bowl's centre beyond x ≥ 1: the least value on that bound is
        // where ∂/∂y vanishes, 8 (y + 0.2) + 0.7 = 0, y = −0.2875.
        CasMinimisation{"contre_une_borne", cuvette, {3.0, 2.0}, 0.5, {1, 5, -5, 5}, {1.0, -0.2875}, 1e-6},
        // Centre beyond both bounds of a corner, the search starting on it.
        CasMinimisation{"dans_un_coin_depuis_le_coin",
                        [](const Point& p) { return (p[0] - 3) * (p[0] - 3) + (p[1] - 4) * (p[1] - 4); },
                        {2.0, 2.0}, 0.5, {0, 2, 0, 2}, {2.0, 2.0}, 1e-9},
        // Undefined (+∞) below the line y = 0.5, where the centre lies: the
        // least defined value, on the line above the centre.
        CasMinimisation{"indefinie_sous_une_droite",
                        [](const Point& p) {
                          return p[1] < 0.5 ? std::numeric_limits<double>::infinity() : cuvette(p);
                        },
                        {1.0, 2.0}, 0.5, {-5, 5, -5, 5}, {0.3 - 0.7 / 2.0, 0.5}, 1e-3}),
    [](const testing::TestParamInfo<CasMinimisation>& info) { return std::string(info.param.nom); });

// Flat ground: a valley, (y − 1)² whatever x, where values tie along the
// valley, and a plateau where they all tie. Each search still ends within
// its bound on evaluations, the valley's on its floor, the plateau's by
// shrinking onto its start (no vertex ever beats another).
TEST(NelderMeadSeul, ValleeEtPlateauSansPenteTerminent) {
  const porkchop::ArretNelderMead arret{1e-6, 200};
  const Boite boite{-10, 10, -10, 10};
  int appels = 0;
  auto vallee = [&](const Point& p) {
    ++appels;
    return (p[1] - 1.0) * (p[1] - 1.0);
  };
  const Point fond = porkchop::nelder_mead(vallee, {0.0, 3.0}, 0.5, boite, arret);
  EXPECT_NEAR(fond[1], 1.0, 1e-3);
  EXPECT_TRUE(fond[0] >= -10.0 && fond[0] <= 10.0) << fond[0];
  EXPECT_LE(appels, arret.evaluations_max + 3);

  appels = 0;
  auto plateau = [&](const Point&) {
    ++appels;
    return 7.0;
  };
  const Point p = porkchop::nelder_mead(plateau, {1.0, 2.0}, 0.5, boite, arret);
  EXPECT_NEAR(p[0], 1.0, 1e-5);
  EXPECT_NEAR(p[1], 2.0, 1e-5);
  EXPECT_LT(appels, arret.evaluations_max) << "ended by its size, not by the bound";
}

}  // namespace

// Negative regions of a node field and contour lines cut at them, on fields
// whose regions the test knows exactly: a strip |x| < w of the field
// |x| − w, a disc of x² + y² − r², a field with a hole of missing values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "astro/constantes.h"
#include "porkchop/contour.h"
#include "porkchop/regions.h"
#include "grille_carree.h"

namespace porkchop {
namespace {

using namespace graphique;
using trace::Point;

// Area of a polygon by the shoelace formula (positive counter-clockwise).
double aire(const std::vector<Point>& p) {
  double a = 0.0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const Point u = p[k], v = p[(k + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2.0;
}

double aire_totale(const std::vector<std::vector<Point>>& regions) {
  double a = 0.0;
  for (const auto& p : regions) {
    EXPECT_GT(aire(p), 0.0) << "each polygon counter-clockwise";
    a += aire(p);
  }
  return a;
}

// The strip |x| < 0.3 of [-1, 1]²: the field is linear in each cell across
// its edges, the region exact: 0.6 × 2.
TEST(Regions, BandeExacte) {
  const Grille g = grille_carree(21, 1.0, [](double x, double) { return std::fabs(x) - 0.3; });
  const auto regions = regions_negatives(g);
  EXPECT_NEAR(aire_totale(regions), 1.2, 1e-12);
  for (const auto& p : regions)
    for (const Point& q : p) EXPECT_LE(std::fabs(q.x), 0.3 + 1e-12);
}

// The disc of radius 0.7: the polygons approach its area as the grid is
// refined, from inside (chords of a convex region).
TEST(Regions, DisqueApproche) {
  const double r = 0.7, exacte = astro::pi * r * r;
  double precedente = 0.0;
  for (int n : {11, 41, 161}) {
    const double a = aire_totale(regions_negatives(grille_carree(n, 1.0, [&](double x, double y) { return x * x + y * y - r * r; })));
    EXPECT_LT(std::fabs(a - exacte), std::fabs(precedente - exacte)) << n;
    precedente = a;
  }
  EXPECT_NEAR(precedente, exacte, 1e-3);
}

// Cells with a corner without value (not finite, or marked invalid) draw
// nothing; sizes that do not match give no region.
TEST(Regions, ValeursManquantes) {
  Grille g = grille_carree(11, 1.0, [](double, double) { return -1.0; });
  EXPECT_NEAR(aire_totale(regions_negatives(g)), 4.0, 1e-12);
  g.valeurs[5 * 11 + 5] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_NEAR(aire_totale(regions_negatives(g)), 4.0 - 4 * 0.04, 1e-12) << "the four cells around the node";
  g.valide.assign(g.valeurs.size(), 1);
  g.valide[0] = 0;
  EXPECT_NEAR(aire_totale(regions_negatives(g)), 4.0 - 5 * 0.04, 1e-12) << "and the corner cell";
  g.valeurs.pop_back();
  EXPECT_TRUE(regions_negatives(g).empty());
}

// Bilinear interpolation is exact on f = 2 + x − 3y + xy; none outside the
// grid or in a cell lacking a value.
TEST(Regions, ValeurAuPointBilineaire) {
  Grille g = grille_carree(5, 1.0, [](double x, double y) { return 2 + x - 3 * y + x * y; });
  for (const Point p : {Point{0.13, -0.71}, Point{-1.0, -1.0}, Point{1.0, 1.0}, Point{0.5, 0.25}})
    EXPECT_NEAR(*valeur_au_point(g, p), 2 + p.x - 3 * p.y + p.x * p.y, 1e-12) << p.x << "," << p.y;
  EXPECT_FALSE(valeur_au_point(g, {1.01, 0.0}).has_value());
  g.valeurs[0] = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(valeur_au_point(g, {-0.9, -0.9}).has_value());
  EXPECT_TRUE(valeur_au_point(g, {0.9, 0.9}).has_value());
}

// The line y = 0.2 across the strip |x| < 0.3 leaves two pieces, each
// ending on the strip's edge; a circle that never meets it stays whole and
// closed; a line inside it vanishes.
TEST(Regions, LignesCoupeesALaBande) {
  const Grille bande = grille_carree(21, 1.0, [](double x, double) { return std::fabs(x) - 0.3; });
  Ligne droite{0.0, {}, false};
  for (int k = 0; k <= 40; ++k) droite.points.push_back({-1.0 + k * 0.05, 0.2});
  Ligne cercle{0.0, {}, true};
  for (int k = 0; k <= 60; ++k) cercle.points.push_back({0.65 + 0.2 * std::cos(k * astro::pi / 30), 0.2 * std::sin(k * astro::pi / 30)});
  const Ligne dedans{0.0, {{-0.1, -0.5}, {0.1, 0.5}}, false};
  const std::vector<Ligne> morceaux = hors_des_regions({droite, cercle, dedans}, bande);
  ASSERT_EQ(morceaux.size(), 3u);
  EXPECT_NEAR(morceaux[0].points.front().x, -1.0, 1e-12);
  EXPECT_NEAR(morceaux[0].points.back().x, -0.3, 1e-12);
  EXPECT_NEAR(morceaux[1].points.front().x, 0.3, 1e-12);
  EXPECT_NEAR(morceaux[1].points.back().x, 1.0, 1e-12);
  for (int k = 0; k < 2; ++k) {
    EXPECT_FALSE(morceaux[k].fermee);
    for (const Point& p : morceaux[k].points) EXPECT_GE(std::fabs(p.x), 0.3 - 1e-12);
  }
  EXPECT_TRUE(morceaux[2].fermee);
  EXPECT_EQ(morceaux[2].points.size(), cercle.points.size());
}

}  // namespace
}  // namespace porkchop

// Marching squares and label placement on analytic fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>

#include "astro/constantes.h"
#include "porkchop/contour.h"
#include "grille_carree.h"

namespace porkchop {
namespace {

using namespace graphique;
using trace::Point;

double rayon(Point p) { return std::hypot(p.x, p.y); }

// ---- Circles x² + y² = r²: one closed line on the circle within the grid's precision.

struct Cercle {
  const char* nom;
  int noeuds;     // per side, over [-2, 2]
  double r;
  double tolerance;  // on the radius: linear interpolation of r² between nodes
};
void PrintTo(const Cercle& c, std::ostream* os) { *os << c.nom; }

class CercleTest : public ::testing::TestWithParam<Cercle> {};

TEST_P(CercleTest, UneLigneFermeeSurLeCercle) {
  const Cercle& c = GetParam();
  Grille g = grille_carree(c.noeuds, 2.0, [](double x, double y) { return x * x + y * y; });
  auto lignes = isolignes(g, c.r * c.r);
  ASSERT_EQ(lignes.size(), 1u);
  const Ligne& l = lignes[0];
  EXPECT_TRUE(l.fermee);
  EXPECT_EQ(l.niveau, c.r * c.r);
  ASSERT_GE(l.points.size(), 4u);
  EXPECT_EQ(l.points.front().x, l.points.back().x);
  EXPECT_EQ(l.points.front().y, l.points.back().y);
  double h = 4.0 / (c.noeuds - 1);
  double tour = 0.0;
  for (std::size_t k = 0; k < l.points.size(); ++k) {
    EXPECT_NEAR(rayon(l.points[k]), c.r, c.tolerance) << "point " << k;
    if (k > 0) {
      // Consecutive points are in neighbouring cells, never across the circle.
      double pas = std::hypot(l.points[k].x - l.points[k - 1].x, l.points[k].y - l.points[k - 1].y);
      EXPECT_LE(pas, h * std::sqrt(2.0) + 1e-12) << "point " << k;
      double a0 = std::atan2(l.points[k - 1].y, l.points[k - 1].x), a1 = std::atan2(l.points[k].y, l.points[k].x);
      double d = a1 - a0;
      if (d > astro::pi) d -= 2 * astro::pi;
      if (d < -astro::pi) d += 2 * astro::pi;
      tour += d;
    }
  }
  // The line goes once round the origin.
  EXPECT_NEAR(std::fabs(tour), 2 * astro::pi, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cercles, CercleTest,
                         ::testing::Values(Cercle{"r1_fin", 81, 1.0, 0.003}, Cercle{"r1_grossier", 11, 1.0, 0.05},
                                           Cercle{"r05", 81, 0.5, 0.006}, Cercle{"r19", 81, 1.9, 0.002},
                                           Cercle{"r_entre_noeuds", 40, 1.2345, 0.004}),
                         [](const auto& info) { return std::string(info.param.nom); });

// A circle larger than the grid leaves four open arcs, each ending on the border.
TEST(Isolignes, ArcsOuvertsFinissentAuBord) {
  Grille g = grille_carree(41, 2.0, [](double x, double y) { return x * x + y * y; });
  auto lignes = isolignes(g, 2.5 * 2.5);
  ASSERT_EQ(lignes.size(), 4u);
  for (const Ligne& l : lignes) {
    EXPECT_FALSE(l.fermee);
    for (Point p : {l.points.front(), l.points.back()})
      EXPECT_NEAR(std::max(std::fabs(p.x), std::fabs(p.y)), 2.0, 1e-12);
  }
}

// ---- Saddle: one cell, opposite corners above; the cell's mean decides.

struct Selle {
  const char* nom;
  double niveau;
  double centre;  // value added to all four corners, moving the mean
  // The corners (x, y) cut off by the two segments.
  Point isole1, isole2;
};
void PrintTo(const Selle& s, std::ostream* os) { *os << s.nom; }

class SelleTest : public ::testing::TestWithParam<Selle> {};

TEST_P(SelleTest, LesDeuxCoinsIsolesSontCeuxDuCoteOppose) {
  const Selle& s = GetParam();
  // f = x·y + centre over the single cell [-1, 1]²: corners (-1,-1) and
  // (1,1) hold 1 + centre, the two others -1 + centre; the mean is `centre`.
  Grille g{{-1.0, 1.0}, {-1.0, 1.0}, {}, {}};
  for (double y : g.y)
    for (double x : g.x) g.valeurs.push_back(x * y + s.centre);
  auto lignes = isolignes(g, s.niveau);
  ASSERT_EQ(lignes.size(), 2u);
  std::vector<Point> coins;
  for (const Ligne& l : lignes) {
    ASSERT_EQ(l.points.size(), 2u);
    EXPECT_FALSE(l.fermee);
    // Both ends lie on the two edges that meet at the corner cut off.
    Point a = l.points[0], b = l.points[1];
    Point coin{std::fabs(a.x) == 1.0 ? a.x : b.x, std::fabs(a.y) == 1.0 ? a.y : b.y};
    coins.push_back(coin);
  }
  auto contient = [&](Point p) {
    return std::any_of(coins.begin(), coins.end(), [&](Point q) { return q.x == p.x && q.y == p.y; });
  };
  EXPECT_TRUE(contient(s.isole1));
  EXPECT_TRUE(contient(s.isole2));
}

INSTANTIATE_TEST_SUITE_P(
    Selles, SelleTest,
    ::testing::Values(
        // Mean below the level: the two high corners are cut off.
        Selle{"moyenne_dessous", 0.5, 0.0, {-1, -1}, {1, 1}},
        // Mean above the level: the two low corners are cut off.
        Selle{"moyenne_dessus", -0.5, 0.0, {1, -1}, {-1, 1}},
        Selle{"moyenne_egale_au_niveau", 0.25, 0.25, {1, -1}, {-1, 1}}),
    [](const auto& info) { return std::string(info.param.nom); });

// On random fields every line closes on itself or ends on the grid's border:
// segments are joined completely, saddles included, and no line crosses another.
TEST(Isolignes, ChampsAleatoiresLignesCompletes) {
  std::mt19937 alea(20261);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int essai = 0; essai < 40; ++essai) {
    Grille g = grille_carree(17, 1.0, [&](double, double) { return u(alea); });
    for (double niveau : {-0.5, 0.0, 0.3}) {
      for (const Ligne& l : isolignes(g, niveau)) {
        ASSERT_GE(l.points.size(), 2u);
        auto au_bord = [](Point p) { return std::fabs(std::fabs(p.x) - 1.0) < 1e-12 || std::fabs(std::fabs(p.y) - 1.0) < 1e-12; };
        if (!l.fermee)
          EXPECT_TRUE(au_bord(l.points.front()) && au_bord(l.points.back()))
              << "essai " << essai << ", niveau " << niveau << ": ligne ouverte à l'intérieur";
        else
          EXPECT_GE(l.points.size(), 4u) << "essai " << essai;
      }
    }
  }
}

// ---- Masks: cells without a value leave gaps and no NaN.

TEST(Isolignes, CellulesSansValeurLaissentUneBreche) {
  // Circle r = 1; a column of nodes at x ≈ 0.5 without value (NaN, masked),
  // and one node at x ≈ -0.5 whose value is NaN though marked valid.
  Grille g = grille_carree(41, 2.0, [](double x, double y) { return x * x + y * y; });
  g.valide.assign(g.valeurs.size(), 1);
  const std::size_t nx = g.x.size();
  const std::size_t colonne = 25, nan_i = 15;  // x = 0.5 and x = -0.5
  for (std::size_t j = 0; j < g.y.size(); ++j) {
    g.valide[j * nx + colonne] = 0;
    g.valeurs[j * nx + colonne] = std::numeric_limits<double>::quiet_NaN();
  }
  std::size_t j_nan = 0;
  for (std::size_t j = 0; j < g.y.size(); ++j)
    if (g.y[j] > 0.8) {
      j_nan = j;
      break;
    }
  g.valeurs[j_nan * nx + nan_i] = std::numeric_limits<double>::quiet_NaN();

  auto lignes = isolignes(g, 1.0);
  // The column cuts the circle twice, the NaN node once more: three open arcs.
  ASSERT_EQ(lignes.size(), 3u);
  for (const Ligne& l : lignes) {
    EXPECT_FALSE(l.fermee);
    for (Point p : l.points) {
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      EXPECT_FALSE(p.x > g.x[colonne - 1] && p.x < g.x[colonne + 1]) << "point dans une cellule masquée";
      EXPECT_FALSE(p.x > g.x[nan_i - 1] && p.x < g.x[nan_i + 1] && p.y > g.y[j_nan - 1] && p.y < g.y[j_nan + 1])
          << "point dans une cellule sans valeur";
    }
  }
}

TEST(Isolignes, GrilleIncoherenteOuNiveauNonFiniSansLigne) {
  Grille bonne = grille_carree(5, 1.0, [](double x, double) { return x; });
  struct Cas {
    const char* nom;
    Grille g;
    double niveau;
  };
  Grille courte = bonne;
  courte.valeurs.pop_back();
  Grille masque = bonne;
  masque.valide.assign(3, 1);
  Grille decroissante = bonne;
  std::swap(decroissante.x[0], decroissante.x[1]);
  Grille une_colonne{{0.0}, {0.0, 1.0}, {1.0, 2.0}, {}};
  for (const Cas& c : {Cas{"valeurs_manquantes", courte, 0.1}, Cas{"masque_de_mauvaise_taille", masque, 0.1},
                       Cas{"x_non_croissant", decroissante, 0.1}, Cas{"une_colonne", une_colonne, 1.5},
                       Cas{"niveau_nan", bonne, std::nan("")}})
    EXPECT_TRUE(isolignes(c.g, c.niveau).empty()) << c.nom;
  EXPECT_EQ(isolignes(bonne, 0.1).size(), 1u);
}

TEST(Isolignes, PlusieursNiveauxDansLOrdre) {
  Grille g = grille_carree(41, 2.0, [](double x, double y) { return x * x + y * y; });
  auto lignes = isolignes(g, std::vector<double>{1.0, 0.25, 2.25});
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0].niveau, 1.0);
  EXPECT_EQ(lignes[1].niveau, 0.25);
  EXPECT_EQ(lignes[2].niveau, 2.25);
}

// ---- Label placement.

Ligne droite(Point a, Point b, int n = 50) {
  Ligne l;
  for (int k = 0; k <= n; ++k) l.points.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
  return l;
}

TEST(PlacerEtiquettes, EspaceesLeLongDUneDroiteEtLisibles) {
  PlacementEtiquettes regles;
  regles.largeur = 30;
  regles.espacement = 250;
  struct Cas {
    const char* nom;
    Ligne ligne;
    std::size_t nombre;
    double angle;
  };
  for (const Cas& c : {Cas{"horizontale", droite({0, 500}, {1000, 500}), 4, 0.0},
                       // Drawn right to left, the text still reads left to right.
                       Cas{"a_l_envers", droite({1000, 500}, {0, 500}), 4, 0.0},
                       Cas{"montante", droite({100, 900}, {400, 600}), 1, -astro::pi / 4},
                       Cas{"descendant_a_gauche", droite({400, 600}, {100, 900}), 1, -astro::pi / 4},
                       Cas{"trop_courte", droite({0, 500}, {40, 500}), 0, 0.0}}) {
    auto e = placer_etiquettes({c.ligne}, regles, 0, 0, 1000, 1000);
    ASSERT_EQ(e.size(), c.nombre) << c.nom;
    for (const auto& x : e) {
      EXPECT_NEAR(x.angle, c.angle, 1e-9) << c.nom;
      EXPECT_GT(x.angle, -astro::pi / 2 - 1e-12) << c.nom;
      EXPECT_LE(x.angle, astro::pi / 2 + 1e-12) << c.nom;
    }
    for (std::size_t k = 1; k < e.size(); ++k)
      EXPECT_NEAR(std::hypot(e[k].centre.x - e[k - 1].centre.x, e[k].centre.y - e[k - 1].centre.y), 250.0, 1e-6)
          << c.nom;
  }
}

TEST(PlacerEtiquettes, EcartMinimalCadreEtVirages) {
  PlacementEtiquettes regles;
  regles.largeur = 30;
  regles.ecart_minimal = 40;
  // Two parallel lines 10 apart: the second one's label must move along it.
  Ligne a = droite({100, 500}, {400, 500}), b = droite({100, 510}, {400, 510});
  auto e = placer_etiquettes({a, b}, regles, 0, 0, 1000, 1000);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].ligne, 0u);
  EXPECT_EQ(e[1].ligne, 1u);
  EXPECT_GE(std::hypot(e[1].centre.x - e[0].centre.x, e[1].centre.y - e[0].centre.y), 40.0);

  // A place already taken is avoided.
  auto f = placer_etiquettes({a}, regles, 0, 0, 1000, 1000, {Point{250, 500}});
  ASSERT_EQ(f.size(), 1u);
  EXPECT_GE(std::fabs(f[0].centre.x - 250), 40.0);

  // Outside the frame: nothing.
  EXPECT_TRUE(placer_etiquettes({droite({100, -50}, {400, -50})}, regles, 0, 0, 1000, 1000).empty());

  // A zigzag with sharp turns every 10 points has no straight stretch.
  Ligne zigzag;
  for (int k = 0; k <= 60; ++k) zigzag.points.push_back({100.0 + 10 * k, 500.0 + (k % 2) * 10});
  EXPECT_TRUE(placer_etiquettes({zigzag}, regles, 0, 0, 1000, 1000).empty());
}

}  // namespace
}  // namespace porkchop

// The orbit view drawn whole: files written, no non-finite number in the
// drawing whatever holes the data have, equal scales on both axes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "astro/constantes.h"
#include "astro/erreurs.h"
#include "dessins.h"
#include "trace/orbites.h"

namespace trace {
namespace {

namespace fs = std::filesystem;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

using dessins::contient_non_fini;
using dessins::DessinTest;
using dessins::lire;

TEST_F(DessinTest, FormatInconnuDonneLeMessage) {
  EXPECT_THAT([&] { dessiner_orbites(VueOrbites{}, chemin("a.gif")); },
              ::testing::ThrowsMessage<astro::ErreurExecution>(::testing::HasSubstr("format inconnu")));
  EXPECT_TRUE(fs::is_empty(dossier_));
}

// An ellipse of semi-axes a, b (km) centred at the origin.
Courbe ellipse(double a, double b, Couleur couleur) {
  Courbe c{{}, Role::orbite, couleur, "", true};
  for (int k = 0; k < 720; ++k) {
    double t = 2 * astro::pi * k / 720;
    c.points_km.push_back({a * std::cos(t), b * std::sin(t)});
  }
  return c;
}

// Pixel box of the pure blue pixels of a PNG.
struct Boite {
  int xmin = 1 << 30, xmax = -1, ymin = 1 << 30, ymax = -1;
};
Boite boite_bleue(const std::string& png) {
  Boite b;
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  cairo_surface_flush(image);
  auto* pixels = cairo_image_surface_get_data(image);
  int ligne = cairo_image_surface_get_stride(image);
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
      uint32_t p = *reinterpret_cast<uint32_t*>(pixels + y * ligne + 4 * x);
      int r = p >> 16 & 255, g = p >> 8 & 255, bl = p & 255;
      if (bl > 150 && r < 100 && g < 100) {
        b.xmin = std::min(b.xmin, x), b.xmax = std::max(b.xmax, x);
        b.ymin = std::min(b.ymin, y), b.ymax = std::max(b.ymax, y);
      }
    }
  cairo_surface_destroy(image);
  return b;
}

TEST_F(DessinTest, OrbitesAEchelleEgaleSurLesDeuxAxes) {
  struct Cas {
    const char* nom;
    double a, b;     // km
    Dimensions page;
  };
  for (const Cas& c : {Cas{"cercle_page_large", astro::unite_astronomique_km, astro::unite_astronomique_km, {842, 595, 1.0}},
                       Cas{"cercle_page_haute", astro::unite_astronomique_km, astro::unite_astronomique_km, {400, 700, 1.0}},
                       Cas{"ellipse_2_sur_1", 2 * astro::unite_astronomique_km, astro::unite_astronomique_km, {842, 595, 1.0}},
                       Cas{"ellipse_terrestre_km", 42164, 21082, {600, 600, 1.0}}}) {
    VueOrbites vue;
    vue.corps_central = "";
    vue.courbes = {ellipse(c.a, c.b, Couleur{0, 0, 1, 1})};
    std::string nom = chemin(std::string(c.nom) + ".png");
    ASSERT_NO_THROW(dessiner_orbites(vue, nom, c.page)) << c.nom;
    Boite b = boite_bleue(nom);
    ASSERT_GE(b.xmax, 0) << c.nom;
    double largeur = b.xmax - b.xmin, hauteur = b.ymax - b.ymin;
    EXPECT_NEAR(largeur / hauteur, c.a / c.b, 0.02) << c.nom;
    // Centred on the origin, which is the page's centre here.
    EXPECT_NEAR((b.xmin + b.xmax) / 2.0, c.page.largeur / 2, 2.0) << c.nom;
  }
}

TEST_F(DessinTest, OrbitesDonneesDegenerees) {
  struct Cas {
    const char* nom;
    VueOrbites vue;
  };
  VueOrbites vide;
  VueOrbites un_point;
  un_point.courbes = {Courbe{{{1e8, 0}}, Role::transfert, {}, "seul", false}};
  un_point.marques = {{{0, 0}, "au centre\nsur deux lignes", {}}};
  VueOrbites non_finis;
  non_finis.courbes = {Courbe{{{kNaN, 0}, {1e8, 1e8}, {std::numeric_limits<double>::infinity(), 3}, {2e8, 0}},
                              Role::transfert, {}, "arc", false}};
  non_finis.marques = {{{kNaN, kNaN}, "nulle part", {}}, {{1e300, -1e300}, "très loin", {}}};
  non_finis.courbes.push_back(Courbe{{{-1e300, 0}, {1e300, 1e300}}, Role::orbite, {}, "immense", false});
  non_finis.rayon_corps_km = kNaN;
  VueOrbites tout_a_l_origine;
  tout_a_l_origine.courbes = {Courbe{{{0, 0}, {0, 0}}, Role::auxiliaire, {}, "rien", false}};
  VueOrbites corps_visible;  // a low orbit around a body drawn to scale
  corps_visible.corps_central = "Terre";
  corps_visible.rayon_corps_km = 6378.137;
  corps_visible.courbes = {ellipse(7000, 7000, Couleur{0, 0, 1, 1})};
  corps_visible.legende = "Orbite basse\nà l'échelle";
  for (const Cas& c : {Cas{"vide", vide}, Cas{"un_point", un_point}, Cas{"non_finis", non_finis},
                       Cas{"tout_a_l_origine", tout_a_l_origine}, Cas{"corps_visible", corps_visible}}) {
    std::string nom = chemin(std::string(c.nom) + ".svg");
    ASSERT_NO_THROW(dessiner_orbites(c.vue, nom)) << c.nom;
    std::string svg = lire(nom);
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << c.nom;
    EXPECT_FALSE(contient_non_fini(svg)) << c.nom;
  }
}

}  // namespace
}  // namespace trace

// The launch-window chart drawn whole: files written, no non-finite number
// in the drawing whatever holes the data have, levels actually drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "astro/erreurs.h"
#include "dessins.h"
#include "porkchop/graphique_porkchop.h"

namespace porkchop {
namespace {

using namespace graphique;

using namespace trace;

namespace fs = std::filesystem;

constexpr double k1erSept2026 = 2461284.5;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using dessins::contient_non_fini;
using dessins::DessinTest;
using dessins::lire;

// A C3-like bowl with its least value 9 near the middle of the window; the
// cells above the diagonal "arrival − departure = 250 d" are type II, the
// others type I; arrivals fewer than 60 days after departure hold nothing.
Porkchop bol(bool durees) {
  Porkchop g;
  g.titre = "Essai → Cible";
  for (int i = 0; i < 61; ++i) g.departs_jd.push_back(k1erSept2026 + 2.0 * i);
  g.axe = durees ? AxeVertical::duree : AxeVertical::arrivee;
  for (int j = 0; j < 51; ++j) g.verticales.push_back(durees ? 100.0 + 8 * j : k1erSept2026 + 100 + 8.0 * j);
  std::size_t nx = g.departs_jd.size(), ny = g.verticales.size();
  g.familles = {Famille{"Type I", {}, {}, {}}, Famille{"Type II", {}, {}, {}}};
  for (auto& f : g.familles) {
    f.c3.valeurs.assign(nx * ny, kNaN);
    f.c3.valide.assign(nx * ny, 0);
    f.vinf_arrivee = f.c3;
  }
  for (std::size_t j = 0; j < ny; ++j)
    for (std::size_t i = 0; i < nx; ++i) {
      double x = g.departs_jd[i] - k1erSept2026, duree = durees ? g.verticales[j] : g.verticales[j] - g.departs_jd[i];
      if (duree < 60) continue;
      Famille& f = g.familles[duree > 250 ? 1 : 0];
      std::size_t k = j * nx + i;
      f.c3.valeurs[k] = 9 + std::pow((x - 60) / 20, 2) + std::pow((duree - 250) / 60, 2);
      f.vinf_arrivee.valeurs[k] = 2.5 + std::fabs(x - 70) / 30 + std::fabs(duree - 230) / 80;
      f.c3.valide[k] = f.vinf_arrivee.valide[k] = 1;
    }
  g.familles[0].minima = {{Grandeur::c3, k1erSept2026 + 60, durees ? 249.0 : k1erSept2026 + 60 + 249, 9.0},
                          {Grandeur::vinf_arrivee, k1erSept2026 + 70, durees ? 230.0 : k1erSept2026 + 300, 2.5}};
  g.familles[1].minima = {{Grandeur::dv_total, k1erSept2026 + 62, durees ? 260.0 : k1erSept2026 + 322, 5.6}};
  return g;
}

TEST_F(DessinTest, PorkchopDansChaqueFormat) {
  for (bool durees : {false, true})
    for (const char* extension : {".png", ".svg", ".pdf"}) {
      std::string nom = chemin(std::string(durees ? "durees" : "arrivees") + extension);
      ASSERT_NO_THROW(dessiner_porkchop(bol(durees), nom, Dimensions{842, 595, 1.5}));
      EXPECT_GT(fs::file_size(nom), 1000u) << nom;
    }
  cairo_surface_t* image = cairo_image_surface_create_from_png(chemin("arrivees.png").c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 1263);
  EXPECT_EQ(cairo_image_surface_get_height(image), 893);
  cairo_surface_destroy(image);
  EXPECT_FALSE(contient_non_fini(lire(chemin("arrivees.svg"))));
  EXPECT_FALSE(contient_non_fini(lire(chemin("durees.svg"))));
}

// Charts with holes, missing fields, wrong sizes, non-finite minima and
// levels: each drawn without a non-finite number and written whole.
TEST_F(DessinTest, PorkchopDonneesIncompletes) {
  struct Cas {
    const char* nom;
    Porkchop g;
  };
  std::vector<Cas> cas;
  cas.push_back({"aucune_famille", [] { Porkchop g = bol(false); g.familles.clear(); return g; }()});
  cas.push_back({"tout_masque", [] {
                   Porkchop g = bol(false);
                   for (auto& f : g.familles) std::fill(f.c3.valide.begin(), f.c3.valide.end(), 0);
                   return g;
                 }()});
  cas.push_back({"valeurs_infinies_declarees_valides", [] {
                   Porkchop g = bol(false);
                   for (auto& f : g.familles) {
                     std::fill(f.c3.valide.begin(), f.c3.valide.end(), 1);
                     std::fill(f.vinf_arrivee.valide.begin(), f.vinf_arrivee.valide.end(), 1);
                     for (std::size_t k = 0; k < f.c3.valeurs.size(); k += 7) f.c3.valeurs[k] = std::numeric_limits<double>::infinity();
                   }
                   return g;
                 }()});
  cas.push_back({"champs_de_mauvaise_taille", [] {
                   Porkchop g = bol(false);
                   g.familles[0].c3.valeurs.resize(10);
                   g.familles[1].vinf_arrivee.valeurs.clear();
                   g.familles[1].c3.valide.resize(3);
                   return g;
                 }()});
  cas.push_back({"minima_et_niveaux_non_finis", [] {
                   Porkchop g = bol(false);
                   g.familles[0].minima = {{Grandeur::c3, kNaN, kNaN, kNaN}, {Grandeur::c3, 0, 0, 1}};
                   g.niveaux_c3 = {kNaN, 10, std::numeric_limits<double>::infinity()};
                   g.niveaux_vinf = {kNaN};
                   return g;
                 }()});
  cas.push_back({"une_seule_date", [] { Porkchop g = bol(false); g.departs_jd.resize(1); return g; }()});
  cas.push_back({"dates_egales", [] { Porkchop g = bol(false); g.departs_jd[1] = g.departs_jd[0]; return g; }()});
  cas.push_back({"duree_nan", [] { Porkchop g = bol(true); g.verticales[3] = kNaN; return g; }()});
  cas.push_back({"dates_immenses", [] {
                   Porkchop g = bol(false);
                   g.departs_jd.front() = -1.7e308;
                   g.departs_jd.back() = 1.7e308;
                   return g;
                 }()});
  cas.push_back({"valeurs_immenses", [] {
                   Porkchop g = bol(false);
                   for (auto& f : g.familles)
                     for (std::size_t k = 0; k < f.c3.valeurs.size(); k += 3) f.c3.valeurs[k] *= 1e300;
                   g.familles[0].minima[0].valeur = 1e300;
                   return g;
                 }()});
  cas.push_back({"plafond_sous_tout", [] { Porkchop g = bol(true); g.c3_max = 1; return g; }()});
  for (const Cas& c : cas) {
    std::string nom = chemin(std::string(c.nom) + ".svg");
    ASSERT_NO_THROW(dessiner_porkchop(c.g, nom, Dimensions{})) << c.nom;
    std::string svg = lire(nom);
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << c.nom;
    EXPECT_FALSE(contient_non_fini(svg)) << c.nom;
  }
}

TEST(NiveauxDuGraphique, DonnesOuChoisis) {
  Porkchop g = bol(false);
  g.niveaux_c3 = {30, 10, 20, 10, kNaN, 12};
  g.c3_max = 25;
  EXPECT_EQ(niveaux_c3_du_graphique(g), (std::vector<double>{10, 12, 20}));
  g.niveaux_c3.clear();
  auto choisis = niveaux_c3_du_graphique(g);
  ASSERT_FALSE(choisis.empty());
  EXPECT_GT(choisis.front(), 9.0);  // above the least C3 of the data
  EXPECT_LE(choisis.back(), 25.0);
  g.niveaux_vinf = {4, 3};
  EXPECT_EQ(niveaux_vinf_du_graphique(g), (std::vector<double>{3, 4}));
}

TEST_F(DessinTest, CheminImpossibleDonneLeMessage) {
  EXPECT_THAT([&] { dessiner_porkchop(bol(false), chemin("manque/a.png")); },
              ::testing::ThrowsMessage<astro::ErreurExecution>(
                  ::testing::StartsWith("impossible d'écrire « " + chemin("manque/a.png") + " » : ")));
  EXPECT_TRUE(fs::is_empty(dossier_));
}

}  // namespace
}  // namespace porkchop

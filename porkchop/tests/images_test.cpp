// What the program hands to the drawing library: the chart's families and
// fields from a grid, the orbit view's curves, and the files drawn from them.
#include "definitions.h"
#include "porkchop/images.h"
#include "astro/erreurs.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace {

using namespace porkchop;

class Images : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    terre_ = new astro::Corps(astro::trouver_corps("Terre"));
    mars_ = new astro::Corps(astro::trouver_corps("Mars"));
    etude_ = new Etude{*terre_, *mars_,
                       calculer_grille(*terre_, *mars_,
                                       essai::par_durees("2026-09-01", "2027-01-31", 100, 1000, 10.0, 1), 2),
                       OrbitesLocales{}};
  }
  static void TearDownTestSuite() {
    delete etude_;
    delete mars_;
    delete terre_;
  }
  // The study of another grid between the same bodies.
  Etude etude_de(Grille g) const { return Etude{*terre_, *mars_, std::move(g), orbites_}; }

  static astro::Corps* terre_;
  static astro::Corps* mars_;
  static Etude* etude_;
  OrbitesLocales orbites_;
};
astro::Corps* Images::terre_ = nullptr;
astro::Corps* Images::mars_ = nullptr;
Etude* Images::etude_ = nullptr;

TEST_F(Images, FamillesEtChampsDuGraphique) {
  const Etude& etude = *etude_;
  const Grille& g = etude.grille;
  const std::vector<Minimum> minima = chercher_minima(etude);
  const graphique::Porkchop p = graphique_porkchop(etude, minima);
  ASSERT_EQ(p.departs_jd.size(), static_cast<std::size_t>(g.n_departs));
  ASSERT_EQ(p.verticales.size(), static_cast<std::size_t>(g.n_arrivees));
  EXPECT_EQ(p.axe, graphique::AxeVertical::duree);
  EXPECT_DOUBLE_EQ(p.verticales.front(), 100.0);
  EXPECT_DOUBLE_EQ(p.verticales.back(), 1000.0);
  ASSERT_GE(p.familles.size(), 4u);
  EXPECT_EQ(p.familles[0].nom, "Type I sans tour complet");
  EXPECT_EQ(p.familles[1].nom, "Type II sans tour complet");
  std::size_t minima_marques = 0;
  for (const graphique::Famille& f : p.familles) {
    minima_marques += f.minima.size();
    EXPECT_EQ(f.minima.size(), 3u) << f.nom;
  }
  EXPECT_EQ(minima_marques, minima.size());
  // Each valid value is the stored arc's C3 for that family and cell.
  for (long long i = 0; i < g.n_departs; ++i)
    for (long long j = 0; j < g.n_arrivees; ++j) {
      const std::size_t m = static_cast<std::size_t>(j * g.n_departs + i);
      const int type = g.types[static_cast<std::size_t>(g.cellule(i, j))];
      const bool arc0 = type != 0 && g.arc(i, j, 0).existe();
      EXPECT_EQ(p.familles[0].c3.valide[m], arc0 && type == 1) << i << "," << j;
      EXPECT_EQ(p.familles[1].c3.valide[m], arc0 && type == 2) << i << "," << j;
      if (arc0) {
        EXPECT_DOUBLE_EQ(p.familles[type - 1].c3.valeurs[m], grandeurs_stockees(etude, i, j, 0).c3_km2_s2);
      }
    }
}

// A grid wider than the chart takes every other node, the last included.
TEST_F(Images, GrandeGrilleEchantillonnee) {
  const DefinitionGrille def = essai::par_durees("2026-09-01", "2026-12-10", 200, 201, 0.1);
  const Etude etude = etude_de(calculer_grille(*terre_, *mars_, def, 4));
  ASSERT_EQ(etude.grille.n_departs, 1001);
  const graphique::Porkchop p = graphique_porkchop(etude, {});
  ASSERT_EQ(p.departs_jd.size(), 501u);
  EXPECT_DOUBLE_EQ(p.departs_jd.back() - p.departs_jd.front(), 100.0);
  EXPECT_NEAR(p.departs_jd[1] - p.departs_jd[0], 0.2, 1e-9);
  EXPECT_EQ(p.verticales.size(), 11u);
  for (const graphique::Famille& f : p.familles) EXPECT_EQ(f.c3.valeurs.size(), 501u * 11u);
}

// The orbit of a body closes on itself; the arc flown ends on the arrival
// body, after its complete revolutions.
TEST_F(Images, ArcDeLaVueFinitSurLeCorpsDArrivee) {
  const Etude& etude = *etude_;
  for (int tours : {0, 1}) {
    const astro::DateUtc d1 = astro::lire_date_iso("2026-10-31"), d2 = astro::lire_date_iso(tours ? "2028-12-01" : "2027-08-19");
    const std::vector<Arc> arcs = arcs_entre(*terre_, *mars_, astro::jour_julien_tdb(d1), astro::jour_julien_tdb(d2), tours);
    ASSERT_FALSE(arcs.empty());
    const Arc& arc = arcs.back();
    ASSERT_EQ(arc.tours, tours);
    const Grandeurs v = grandeurs(arc.vinf_depart_eq, arc.vinf_arrivee_km_s, terre_->planete, mars_->planete, orbites_);
    const trace::VueOrbites vue = vue_trajectoire(etude, arc, d1, d2, v);
    ASSERT_EQ(vue.courbes.size(), 3u);
    for (int k = 0; k < 2; ++k) {
      const auto& pts = vue.courbes[k].points_km;
      EXPECT_NEAR(pts.front().x, pts.back().x, 1.0) << k;
      EXPECT_NEAR(pts.front().y, pts.back().y, 1.0) << k;
    }
    const auto& transfert = vue.courbes[2].points_km;
    EXPECT_EQ(vue.courbes[2].role, trace::Role::transfert);
    EXPECT_NEAR(transfert.front().x, arc.depart.r.x, 1.0);
    EXPECT_NEAR(transfert.back().x, arc.arrivee.r.x, 1e-6 * norme(arc.arrivee.r)) << tours;
    EXPECT_NEAR(transfert.back().y, arc.arrivee.r.y, 1e-6 * norme(arc.arrivee.r)) << tours;
    ASSERT_EQ(vue.marques.size(), 2u);
    EXPECT_NE(vue.marques[1].etiquette.find("Mars à l'arrivée"), std::string::npos);
  }
}

// The chart drawn in each format: the PNG reads back at its size.
TEST_F(Images, FichiersDessines) {
  const std::vector<Minimum> minima = chercher_minima(*etude_);
  const std::string dossier = std::filesystem::temp_directory_path() / ("porkchop_images_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  for (const char* nom : {"a.png", "a.svg", "a.pdf"}) {
    const std::string chemin = dossier + "/" + nom;
    ASSERT_NO_THROW(graphique::dessiner_porkchop(graphique_porkchop(*etude_, minima), chemin));
    std::ifstream f(chemin, std::ios::binary);
    std::string debut(5, '\0');
    f.read(debut.data(), 5);
    const std::string attendu = std::string(nom) == "a.svg" ? "<?xml" : std::string(nom) == "a.pdf" ? "%PDF-" : "\x89PNG\r";
    EXPECT_EQ(debut, attendu) << nom;
  }
  cairo_surface_t* png = cairo_image_surface_create_from_png((dossier + "/a.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const trace::Dimensions d;
  EXPECT_EQ(cairo_image_surface_get_width(png), std::lround(d.largeur * d.pixels_par_point));
  EXPECT_EQ(cairo_image_surface_get_height(png), std::lround(d.hauteur * d.pixels_par_point));
  cairo_surface_destroy(png);
  std::filesystem::remove_all(dossier);
}

// The chart of a study with the band and a declination limit: the band's
// field negative exactly at the nodes within 1° of 180°, the margin to the
// limit that of the node's best arc, the declination only when its lines
// are drawn, each minimum's edges in its legend text.
TEST_F(Images, BandeLimiteEtLignesDeDla) {
  const DefinitionGrille def = essai::par_durees("2026-09-01", "2027-01-31", 100, 500, 4.0);
  const Etude e{*terre_, *mars_, calculer_grille(*terre_, *mars_, def, 2), orbites_,
                std::numeric_limits<double>::infinity(), Exclusions{1.0, 28.5}};
  const std::vector<Minimum> minima = chercher_minima(e, 2);
  const graphique::Porkchop sans_dla = graphique_porkchop(e, minima);
  EXPECT_TRUE(sans_dla.familles[0].dla.valeurs.empty());
  graphique::Lignes lignes;
  lignes.dla = true;
  const graphique::Porkchop p = graphique_porkchop(e, minima, lignes);
  EXPECT_TRUE(p.lignes.dla);
  EXPECT_EQ(p.bande_180_deg, 1.0);
  EXPECT_EQ(p.dla_max_deg, 28.5);
  const std::size_t nx = p.departs_jd.size();
  int dans_la_bande = 0, hors_dla = 0;
  pour_chaque_arc(e, Parcours{}, [&](const ArcDeGrille& a) {
    const std::size_t m = static_cast<std::size_t>(a.j) * nx + static_cast<std::size_t>(a.i);
    const bool bande = std::fabs(a.valeurs.angle_transfert_deg - 180.0) < 1.0;
    EXPECT_EQ(p.bande.valeurs[m] < 0.0, bande) << a.i << "," << a.j;
    dans_la_bande += bande;
    EXPECT_EQ(p.marge_dla.valeurs[m], 28.5 - std::fabs(a.valeurs.dla_deg)) << "one arc per cell";
    hors_dla += p.marge_dla.valeurs[m] < 0.0;
    const graphique::Famille& f = p.familles[static_cast<std::size_t>(a.famille.type - 1)];
    EXPECT_EQ(f.dla.valeurs[m], a.valeurs.dla_deg);
  });
  EXPECT_GT(dans_la_bande, 0);
  EXPECT_GT(hors_dla, 0);
  for (const graphique::Famille& f : p.familles)
    for (const graphique::Minimum& m : f.minima)
      EXPECT_EQ(m.bord.empty() || m.bord.rfind("minimum au bord (", 0) == 0, true) << m.bord;
  EXPECT_FALSE(p.familles[0].minima[0].bord.empty()) << "type I's least C3 lies on the band";
}

// A state without angular momentum (radial, or at rest) has no conic; the
// orbit view of such an arc is refused with a line naming it, never drawn
// from a division by zero.
TEST_F(Images, SansMomentCinetiqueAucuneConique) {
  EXPECT_TRUE(conique_projetee({{1.5e8, 0, 0}, {-3.0, 0, 0}}, 2 * astro::pi, 36).empty());
  EXPECT_TRUE(conique_projetee({{1.5e8, 0, 0}, {0, 0, 0}}, 2 * astro::pi, 36).empty());
  EXPECT_TRUE(conique_projetee({{1e200, 0, 0}, {0, 1e200, 0}}, 2 * astro::pi, 36).empty()) << "r × v overflows";
  EXPECT_EQ(conique_projetee({{1.5e8, 0, 0}, {0, 29.8, 0}}, 2 * astro::pi, 36).size(), 37u);
  const astro::DateUtc d1 = astro::lire_date_iso("2026-10-31"), d2 = astro::lire_date_iso("2027-08-19");
  std::vector<Arc> arcs = arcs_entre(*terre_, *mars_, astro::jour_julien_tdb(d1), astro::jour_julien_tdb(d2), 0);
  ASSERT_FALSE(arcs.empty());
  Arc radial = arcs.front();
  radial.v1 = (1e-8) * radial.depart.r;
  const Grandeurs v{};
  try {
    vue_trajectoire(*etude_, radial, d1, d2, v);
    FAIL() << "drawn";
  } catch (const astro::ErreurExecution& e) {
    EXPECT_EQ(std::string(e.what()),
              "le transfert vers Mars n'a pas de moment cinétique (mouvement radial, ou corps trop lointain) : "
              "pas de vue des orbites");
  }
}

}  // namespace

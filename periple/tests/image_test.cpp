// The picture of a tour: the sampled arcs against closed forms (a circle
// flown for a quarter period; the turn of each step near a close
// perihelion), the bodies' orbits through every encounter, each leg's drawn
// arc from its start to the next body as the tests' own Kepler propagator
// carries it, one mark per event with its date, the totals in the caption;
// then the picture written as PNG, SVG and PDF and read back.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dessins.h"
#include "pages.h"
#include "kepler.h"
#include "astro/texte.h"
#include "periple/calendrier.h"
#include "periple/image.h"
#include "periple/sorties.h"
#include "tours.h"

namespace {

using periple::Tour;
using trace::Point;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMuSoleil = 1.32712428e11;  // km³/s², the benchmark's

// Turn about the origin from a to b, rad in [0, π].
double angle(Point a, Point b) { return std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)); }

// Distance (km) from p to the nearest point of a polyline.
double distance_a(const std::vector<Point>& courbe, Point p, bool fermee) {
  double d = 1e300;
  const std::size_t n = courbe.size();
  for (std::size_t k = 0; k + (fermee ? 0 : 1) < n; ++k) {
    const Point a = courbe[k], b = courbe[(k + 1) % n];
    const double lx = b.x - a.x, ly = b.y - a.y, l2 = lx * lx + ly * ly;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * lx + (p.y - a.y) * ly) / l2, 0.0, 1.0) : 0.0;
    d = std::min(d, std::hypot(a.x + t * lx - p.x, a.y + t * ly - p.y));
  }
  return d;
}

// ---- Sampled conics -------------------------------------------------------

// A circle of 1 au flown for a quarter of its period: every point at 1 au,
// from +x to +y, no step over 1°.
TEST(ArcProjete, QuartDeCercle) {
  const double r = 149597870.66, v = std::sqrt(kMuSoleil / r);
  const double periode = 2 * kPi * std::sqrt(r * r * r / kMuSoleil);
  const std::vector<Point> p = periple::arc_projete({{r, 0, 0}, {0, v, 0}}, periode / 4, kMuSoleil, 20);
  ASSERT_GE(p.size(), 91u);
  for (const Point& q : p) EXPECT_NEAR(std::hypot(q.x, q.y) / r, 1.0, 1e-9);
  EXPECT_NEAR(p.back().x / r, 0.0, 1e-9);
  EXPECT_NEAR(p.back().y / r, 1.0, 1e-9);
  for (std::size_t k = 1; k < p.size(); ++k) EXPECT_LE(angle(p[k - 1], p[k]), kPi / 180 * (1 + 1e-9)) << k;
}

// An ellipse of eccentricity 0.95 through its perihelion in 24 equal steps
// of time: the points lie on the ellipse (the tests' own Kepler elements
// from each), each step turns by 1° at most.
TEST(ArcProjete, PeriheliePresDuSoleil) {
  const double rp = 0.05 * 149597870.66, e = 0.95, a = rp / (1 - e);
  const double vp = std::sqrt(kMuSoleil * (1 + e) / rp);
  const double periode = 2 * kPi * std::sqrt(a * a * a / kMuSoleil);
  // From 0.02 period before the perihelion to 0.02 after.
  const kepler::Etat depart = kepler::propager({rp, 0, 0}, {0, vp, 0}, kMuSoleil, -0.02 * periode);
  const std::vector<Point> p = periple::arc_projete({{depart.r[0], depart.r[1], depart.r[2]},
                                                     {depart.v[0], depart.v[1], depart.v[2]}},
                                                    0.04 * periode, kMuSoleil, 24);
  double plus_proche = 1e300;
  for (std::size_t k = 0; k < p.size(); ++k) {
    plus_proche = std::min(plus_proche, std::hypot(p[k].x, p[k].y));
    // On the ellipse r = a(1 − e²)/(1 + e cos ν), ν from +x.
    const double nu = std::atan2(p[k].y, p[k].x);
    EXPECT_NEAR(std::hypot(p[k].x, p[k].y) / (a * (1 - e * e) / (1 + e * std::cos(nu))), 1.0, 1e-8) << k;
    if (k > 0) {
      EXPECT_LE(angle(p[k - 1], p[k]), kPi / 180 * (1 + 1e-9)) << k;
    }
  }
  EXPECT_LT(plus_proche / rp, 1.0001);
}

// ---- The view of tours ----------------------------------------------------

struct CasVue {
  const char* nom;
  const char* fichier;
  std::size_t orbites;  // distinct bodies of the sequence
  bool croisieres;      // MGA-1DSM: a dashed coast per leg
};

class VueDuTour : public ::testing::TestWithParam<CasVue> {};

TEST_P(VueDuTour, CourbesMarquesEtLegende) {
  const CasVue& c = GetParam();
  const periple::Probleme p = tours::probleme(c.fichier);
  const std::vector<double> x =
      std::string(c.fichier) == "cassini1.toml" ? tours::kRecordCassini1 : tours::dans_les_bornes(p, 0.5);
  const Tour tour = p.tour(x);
  ASSERT_TRUE(tour.evaluable) << tour.motif;
  const trace::VueOrbites vue = periple::vue_tour(p, tour);
  const periple::DefinitionTour& d = p.definition();

  std::vector<const trace::Courbe*> orbites, arcs, croisieres;
  for (const trace::Courbe& k : vue.courbes)
    (k.role == trace::Role::orbite ? orbites : k.role == trace::Role::transfert ? arcs : croisieres).push_back(&k);
  EXPECT_EQ(orbites.size(), c.orbites);
  ASSERT_EQ(arcs.size(), tour.branches.size());
  EXPECT_EQ(croisieres.size(), c.croisieres ? tour.branches.size() : 0u);

  // Every encounter on the orbit of its body, within 10⁻³ of its distance.
  for (const periple::Evenement& e : tour.evenements) {
    if (e.type == periple::TypeEvenement::manoeuvre) continue;
    const auto o = std::find_if(orbites.begin(), orbites.end(), [&](const trace::Courbe* k) { return k->nom == e.corps; });
    ASSERT_NE(o, orbites.end()) << e.corps;
    EXPECT_LT(distance_a((*o)->points_km, {e.etat.r.x, e.etat.r.y}, true), 1e-3 * astro::norme(e.etat.r)) << e.corps;
  }
  // Each leg's arc, its own colour, from the start of its Lambert arc to
  // where the tests' propagator carries it: the next body.
  for (std::size_t k = 0; k < tour.branches.size(); ++k) {
    const periple::Branche& b = tour.branches[k];
    const std::vector<Point>& pts = arcs[k]->points_km;
    ASSERT_GE(pts.size(), 2u);
    const kepler::Etat fin = kepler::propager({b.arc_debut.r.x, b.arc_debut.r.y, b.arc_debut.r.z},
                                              {b.arc_debut.v.x, b.arc_debut.v.y, b.arc_debut.v.z}, d.mu_soleil_km3_s2,
                                              b.duree_arc_s);
    const double echelle = astro::norme(b.arc_fin.r);
    EXPECT_LT(std::hypot(pts.front().x - b.arc_debut.r.x, pts.front().y - b.arc_debut.r.y) / echelle, 1e-9) << k;
    EXPECT_LT(std::hypot(pts.back().x - fin.r[0], pts.back().y - fin.r[1]) / echelle, 1e-6) << k;
    EXPECT_LT(std::hypot(pts.back().x - b.arc_fin.r.x, pts.back().y - b.arc_fin.r.y) / echelle, 1e-5) << k;
    if (k > 0) {
      const trace::Couleur a = arcs[k - 1]->couleur, z = arcs[k]->couleur;
      EXPECT_FALSE(a.r == z.r && a.g == z.g && a.b == z.b) << "branches " << k << " et " << k + 1;
    }
    if (c.croisieres) {
      EXPECT_EQ(croisieres[k]->couleur.r, arcs[k]->couleur.r);
      const Point bout = croisieres[k]->points_km.back();
      EXPECT_LT(std::hypot(bout.x - b.arc_debut.r.x, bout.y - b.arc_debut.r.y) / echelle, 1e-6) << k;
    }
  }
  // A mark per event, dated to the day.
  ASSERT_EQ(vue.marques.size(), tour.evenements.size());
  for (std::size_t k = 0; k < vue.marques.size(); ++k) {
    const std::string jour = periple::date_iso(tour.evenements[k].mjd2000).substr(0, 10);
    EXPECT_NE(vue.marques[k].etiquette.find("\n" + jour), std::string::npos) << vue.marques[k].etiquette;
  }
  EXPECT_NE(vue.titre.find(d.nom), std::string::npos);
  EXPECT_NE(vue.legende.find(astro::formater("Δv total %.4f km/s", tour.bilan.dv_total_km_s)), std::string::npos)
      << vue.legende;
  EXPECT_EQ(vue.corps_central, "Soleil");
}

INSTANTIATE_TEST_SUITE_P(Missions, VueDuTour,
                         ::testing::Values(CasVue{"cassini1", "cassini1.toml", 4, false},
                                           CasVue{"gtoc1", "gtoc1.toml", 5, false},
                                           CasVue{"rosetta", "rosetta.toml", 3, true},
                                           CasVue{"messenger", "messenger.toml", 3, true},
                                           CasVue{"cassini_huygens", "cassini-huygens.toml", 4, false},
                                           CasVue{"juno", "juno.toml", 2, true}),
                         [](const ::testing::TestParamInfo<CasVue>& i) { return std::string(i.param.nom); });

// The record's labels: what and where, then the day; the caption's totals.
TEST(VueDuTour, EtiquettesDuRecord) {
  const periple::Probleme p = tours::probleme("cassini1.toml");
  const trace::VueOrbites vue = periple::vue_tour(p, p.tour(tours::kRecordCassini1));
  std::vector<std::string> etiquettes;
  for (const trace::Marque& m : vue.marques) etiquettes.push_back(m.etiquette);
  EXPECT_EQ(etiquettes, (std::vector<std::string>{"Départ de Terre\n1997-11-02", "Survol de Vénus\n1998-04-09",
                                                  "Survol de Vénus\n1999-07-02", "Survol de Terre\n1999-08-26",
                                                  "Survol de Jupiter\n2002-06-15", "Arrivée à Saturne\n2014-12-02"}));
  EXPECT_NE(vue.legende.find("Δv total 4.9307 km/s"), std::string::npos) << vue.legende;
  EXPECT_NE(vue.legende.find("objectif 4.9307 km/s"), std::string::npos) << vue.legende;
}

// ---- Pictures written -----------------------------------------------------

class ImageEcrite : public dessins::DessinTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImageEcrite, LisibleDansSonFormat) {
  const periple::Probleme p = tours::probleme("cassini1.toml");
  const Tour tour = p.tour(tours::kRecordCassini1);
  const std::string chemin = this->chemin(std::string("tour.") + GetParam());
  periple::Sorties s;
  s.image = chemin;
  ASSERT_EQ(periple::ecrire_sorties(s, p, tours::kRecordCassini1, tour, stderr), 0);
  pages::verifier_page_a4(chemin, GetParam());
  // Nothing beside it: the temporary file is gone.
  std::size_t fichiers = 0;
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dossier_)) ++fichiers;
  EXPECT_EQ(fichiers, 1u);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageEcrite, ::testing::Values("png", "svg", "pdf"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace

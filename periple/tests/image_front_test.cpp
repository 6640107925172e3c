// The chart of a Pareto front: its texts from the front and the mission
// (the record only where the Δv is the objective), its axes holding every
// point and the record, the labels placed inside the frame off the
// markers, the staircase, the record's line and each other, each marker
// drawn where its point maps and the region the front dominates shaded on
// its side; then the chart written as PNG, SVG and PDF through the outputs
// of a front, read back.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dessins.h"
#include "pages.h"
#include "periple/image_front.h"
#include "periple/sorties.h"
#include "tours.h"

namespace {

using periple::GraphiqueFront;
using periple::PointPareto;
using trace::Point;
using trace::Rectangle;

// A front from (duration in days, Δv in km/s) pairs, by increasing duration.
std::vector<PointPareto> front(const std::vector<std::pair<double, double>>& points) {
  std::vector<PointPareto> f;
  for (const auto& [duree, dv] : points) f.push_back({{duree}, dv, duree});
  return f;
}

// A context on a page of the default size at the PNG's 2 pixels a point,
// for the measures of texts as the picture makes them.
struct Page {
  trace::Dimensions dimensions;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1684, 1190);
  cairo_t* cr = cairo_create(surface);
  Rectangle zone{0, 0, dimensions.largeur, dimensions.hauteur};
  Page() { cairo_scale(cr, 2.0, 2.0); }
  // The font caches released once its context is gone, as a leak checker
  // wants (trace::liberer_polices).
  ~Page() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    trace::liberer_polices();
  }
};

// ---- Texts ------------------------------------------------------------------

struct CasTextes {
  const char* nom;
  const char* fichier;
  std::vector<std::pair<double, double>> points;
  const char* titre;
  const char* sous_titre;
  bool record;
  const char* etiquette_record;
  const char* courte;
  const char* econome;
  const char* legende;  // its first line
};

class TextesDuFront : public testing::TestWithParam<CasTextes> {};

TEST_P(TextesDuFront, TitreEtiquettesLegende) {
  const CasTextes& c = GetParam();
  const GraphiqueFront g = periple::graphique_front(tours::probleme(c.fichier), front(c.points));
  EXPECT_EQ(g.titre, c.titre);
  EXPECT_EQ(g.sous_titre, c.sous_titre);
  EXPECT_EQ(g.record_km_s.has_value(), c.record);
  EXPECT_EQ(g.etiquette_record, c.etiquette_record);
  EXPECT_EQ(g.etiquette_courte, c.courte);
  EXPECT_EQ(g.etiquette_econome, c.econome);
  EXPECT_EQ(g.legende.substr(0, g.legende.find('\n')), c.legende);
  EXPECT_EQ(g.legende.find("record") != std::string::npos, c.record) << g.legende;
  ASSERT_EQ(g.points.size(), c.points.size());
  for (std::size_t k = 0; k < c.points.size(); ++k) {
    EXPECT_EQ(g.points[k].x, c.points[k].first) << k;
    EXPECT_EQ(g.points[k].y, c.points[k].second) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Missions, TextesDuFront,
    testing::Values(
        CasTextes{"avec_record", "cassini1.toml", {{1600, 40.5}, {2500, 9.25}, {3650.25, 5.125}},
                  "Front de Pareto Δv total / durée — Cassini 1",
                  "Terre → Vénus → Vénus → Terre → Jupiter → Saturne (modèle MGA, corps du banc d'essai GTOP)", true,
                  "Record du problème : 4,9307 km/s", "Le plus court : 1600,0 jours (4,38 ans)\nΔv 40,5000 km/s",
                  "Δv le plus bas : 5,1250 km/s\nen 3650,2 jours (9,99 ans)",
                  "3 tours non dominés, de 1600,0 jours (4,38 ans) à 3650,2 jours (9,99 ans) : aucun autre tour trouvé "
                  "n'est à la fois plus court et de moindre Δv"},
        // The merit of an impact is not a Δv: its record has no place on the axis.
        CasTextes{"impact_sans_record", "gtoc1.toml", {{4000, 12.0}, {5000, 8.0}},
                  "Front de Pareto Δv total / durée — GTOC1",
                  "Terre → Vénus → Terre → Vénus → Terre → Jupiter → Saturne → 2001 TW229 (modèle MGA, corps du banc "
                  "d'essai GTOP)",
                  false, "", "Le plus court : 4000,0 jours (10,95 ans)\nΔv 12,0000 km/s",
                  "Δv le plus bas : 8,0000 km/s\nen 5000,0 jours (13,69 ans)",
                  "2 tours non dominés, de 4000,0 jours (10,95 ans) à 5000,0 jours (13,69 ans) : aucun autre tour "
                  "trouvé n'est à la fois plus court et de moindre Δv"},
        CasTextes{"un_seul_tour_sans_record", "juno.toml", {{1826.25, 7.5}}, "Front de Pareto Δv total / durée — Juno",
                  "Terre → Terre → Jupiter (modèle MGA-1DSM, corps réels ERFA et DE440, dates UTC)", false, "",
                  "Seul tour du front : Δv 7,5000 km/s\nen 1826,2 jours (5,00 ans)", "",
                  "Un seul tour non dominé, en 1826,2 jours (5,00 ans) : aucun autre tour trouvé n'est à la fois plus court "
                  "et de moindre Δv"}),
    [](const testing::TestParamInfo<CasTextes>& i) { return std::string(i.param.nom); });

// ---- Axes and labels --------------------------------------------------------

struct CasPlacement {
  const char* nom;
  const char* fichier;
  std::vector<std::pair<double, double>> points;
};

// A front like a search's: over 60 tours 40 days apart from `debut` days,
// the Δv falling from dv_min + a/(debut − 1500) towards dv_min (km/s).
std::vector<std::pair<double, double>> hyperbole(double debut = 1600.0, double dv_min = 5.0, double a = 4000.0) {
  std::vector<std::pair<double, double>> p;
  for (int k = 0; k < 60; ++k) {
    const double d = debut + 40.0 * k;
    p.emplace_back(d, dv_min + a / (d - 1500.0));
  }
  return p;
}

const std::vector<CasPlacement> kPlacements{
    {"trois_tours_et_record", "cassini1.toml", {{1600, 40.5}, {2500, 9.25}, {3650, 5.125}}},
    {"un_seul_tour", "cassini1.toml", {{2000, 6.0}}},
    {"ecarts_minimes", "cassini1.toml", {{2000, 6.01}, {2001, 6.0}}},
    // The least Δv just above the record: a label under it would cross the line.
    {"record_sous_le_meilleur", "cassini1.toml", {{1600, 30.0}, {2400, 12.0}, {3000, 4.95}}},
    {"record_au_dessus_du_front", "cassini1.toml", {{1600, 4.5}, {3000, 3.0}}},
    {"front_de_recherche", "cassini1.toml", hyperbole()},
    // From near 200 km/s down to a few: the Δv on a logarithmic scale.
    {"front_etendu", "cassini1.toml", hyperbole(1560.0, 6.0, 11000.0)},
    {"sans_record", "juno.toml", hyperbole()},
};

void PrintTo(const CasPlacement& c, std::ostream* os) { *os << c.nom; }

class Placement : public testing::TestWithParam<CasPlacement> {};

// The staircase of the front on the page, as the tests draw it: from each
// point across to the next one's duration, then down to it.
std::vector<std::pair<Point, Point>> marches(const periple::RepereFront& r, const std::vector<Point>& points) {
  std::vector<std::pair<Point, Point>> s;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const Point a = r.page(points[k - 1]), b = r.page(points[k]);
    s.push_back({a, {b.x, a.y}});
    s.push_back({{b.x, a.y}, b});
  }
  return s;
}

bool dedans(Point p, const Rectangle& r) {
  return p.x > r.x && p.x < r.x + r.largeur && p.y > r.y && p.y < r.y + r.hauteur;
}

bool croise(const std::pair<Point, Point>& s, const Rectangle& r) {
  for (int k = 0; k <= 200; ++k) {
    const double t = k / 200.0;
    if (dedans({s.first.x + t * (s.second.x - s.first.x), s.first.y + t * (s.second.y - s.first.y)}, r)) return true;
  }
  return false;
}

TEST_P(Placement, DansLeCadreSansRienCacher) {
  const CasPlacement& c = GetParam();
  const GraphiqueFront g = periple::graphique_front(tours::probleme(c.fichier), front(c.points));
  Page page;
  const periple::RepereFront r = periple::repere_front(page.cr, page.zone, g);
  const Rectangle& cadre = r.repere.cadre;
  ASSERT_TRUE(cadre.x > 0 && cadre.y > 0 && cadre.x + cadre.largeur < 842 && cadre.y + cadre.hauteur < 595);
  ASSERT_TRUE(r.repere.xmax > r.repere.xmin && r.repere.ymax > r.repere.ymin);
  // Every point inside the frame, not on its edge; the record too.
  for (const Point& q : g.points) EXPECT_TRUE(dedans(r.page(q), cadre)) << q.x << " j, " << q.y << " km/s";
  if (g.record_km_s) {
    EXPECT_TRUE(dedans(r.page({0.5 * (r.repere.xmin + r.repere.xmax), *g.record_km_s}), cadre));
  }

  const periple::PlacesFront places = periple::placer_etiquettes_front(page.cr, r, g);
  EXPECT_EQ(places.record.has_value(), g.record_km_s.has_value());
  ASSERT_EQ(places.points.size(), g.points.size() == 1 ? 1u : 2u);
  std::vector<Rectangle> boites = places.points;
  if (places.record) boites.push_back(*places.record);
  for (std::size_t k = 0; k < boites.size(); ++k) {
    const Rectangle& b = boites[k];
    EXPECT_TRUE(b.x >= cadre.x && b.y >= cadre.y && b.x + b.largeur <= cadre.x + cadre.largeur &&
                b.y + b.hauteur <= cadre.y + cadre.hauteur)
        << "label " << k << " leaves the frame";
    for (const Point& q : g.points) EXPECT_FALSE(dedans(r.page(q), b)) << "label " << k << " covers a marker";
    for (const auto& s : marches(r, g.points)) EXPECT_FALSE(croise(s, b)) << "label " << k << " crosses the staircase";
    if (g.record_km_s) {
      const double y = r.page({0, *g.record_km_s}).y;
      EXPECT_FALSE(y > b.y && y < b.y + b.hauteur) << "label " << k << " crosses the record's line";
    }
    for (std::size_t j = 0; j < k; ++j) {
      const Rectangle& a = boites[j];
      EXPECT_FALSE(a.x < b.x + b.largeur && b.x < a.x + a.largeur && a.y < b.y + b.hauteur && b.y < a.y + a.hauteur)
          << "labels " << j << " and " << k << " overlap";
    }
  }
}

std::string nom_du_front(const testing::TestParamInfo<CasPlacement>& i) { return i.param.nom; }

INSTANTIATE_TEST_SUITE_P(Fronts, Placement, testing::ValuesIn(kPlacements), nom_du_front);
// Three tours a few points apart on the page, beside one far away.
INSTANTIATE_TEST_SUITE_P(Serres, Placement,
                         testing::Values(CasPlacement{"tours_serres", "cassini1.toml",
                                                      {{1600, 40}, {1605, 39.8}, {1610, 39.6}, {3000, 5}}}),
                         nom_du_front);

// ---- The Δv's scale -----------------------------------------------------------

struct CasEchelle {
  const char* nom;
  std::vector<std::pair<double, double>> points;  // Δv equally spaced on the scale expected
  bool logarithmique;
};

class EchelleDuDv : public testing::TestWithParam<CasEchelle> {};

// Three Δv equally spaced, by their differences on a linear scale or by
// their ratios on a logarithmic one, are as far apart on the page.
TEST_P(EchelleDuDv, EcartsEgauxSurLaPage) {
  const GraphiqueFront g = periple::graphique_front(tours::probleme("juno.toml"), front(GetParam().points));
  Page page;
  const periple::RepereFront r = periple::repere_front(page.cr, page.zone, g);
  EXPECT_EQ(r.logarithmique, GetParam().logarithmique);
  const double y0 = r.page(g.points[0]).y, y1 = r.page(g.points[1]).y, y2 = r.page(g.points[2]).y;
  EXPECT_LT(y0, y1);  // more Δv higher on the page
  EXPECT_NEAR(y1 - y0, y2 - y1, 1e-9 * r.repere.cadre.hauteur);
}

INSTANTIATE_TEST_SUITE_P(Fronts, EchelleDuDv,
                         testing::Values(CasEchelle{"lineaire", {{1000, 9}, {2000, 7}, {3000, 5}}, false},
                                         CasEchelle{"sous_la_decade", {{1000, 49}, {2000, 27}, {3000, 5}}, false},
                                         CasEchelle{"une_decade", {{1000, 50}, {2000, 15.811388300841896}, {3000, 5}}, true},
                                         CasEchelle{"deux_decades", {{1000, 500}, {2000, 50}, {3000, 5}}, true}),
                         [](const testing::TestParamInfo<CasEchelle>& i) { return std::string(i.param.nom); });

// ---- The picture's pixels ---------------------------------------------------

class Pixels : public dessins::DessinTest, public testing::WithParamInterface<CasPlacement> {};

// The colour of the pixel under the page point p (2 pixels a point).
struct Pixel {
  double r, g, b;
};
Pixel pixel(cairo_surface_t* image, Point p) {
  const int x = static_cast<int>(std::floor(2 * p.x)), y = static_cast<int>(std::floor(2 * p.y));
  const unsigned char* o = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image) + 4 * x;
  const auto v = *reinterpret_cast<const std::uint32_t*>(o);
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

TEST_P(Pixels, MarquesOuVontLesPointsEtZoneDominee) {
  const CasPlacement& c = GetParam();
  const GraphiqueFront g = periple::graphique_front(tours::probleme(c.fichier), front(c.points));
  const std::string chemin = this->chemin("front.png");
  periple::dessiner_front(g, chemin);
  cairo_surface_t* image = cairo_image_surface_create_from_png(chemin.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(image);
  Page page;
  const periple::RepereFront r = periple::repere_front(page.cr, page.zone, g);
  const periple::PlacesFront places = periple::placer_etiquettes_front(page.cr, r, g);
  // Each marker's centre in the markers' colour.
  for (const Point& q : g.points) {
    const Pixel p = pixel(image, r.page(q));
    EXPECT_NEAR(p.r, periple::kCouleurPointFront.r, 0.02) << q.x << " j, " << q.y << " km/s";
    EXPECT_NEAR(p.g, periple::kCouleurPointFront.g, 0.02) << q.x << " j, " << q.y << " km/s";
    EXPECT_NEAR(p.b, periple::kCouleurPointFront.b, 0.02) << q.x << " j, " << q.y << " km/s";
  }
  // Near the frame's top right corner, longer and costlier than every tour:
  // tinted blue; near its bottom left, shorter and cheaper: white or a grey
  // grid line. Probes under a label are left out.
  const Rectangle& k = r.repere.cadre;
  auto libre = [&](Point p) {
    for (const Rectangle& b : places.points)
      if (dedans(p, b)) return false;
    return !(places.record && dedans(p, *places.record));
  };
  for (const Point domine : {Point{k.x + k.largeur - 5, k.y + 5}, Point{k.x + k.largeur - 30, k.y + 20}})
    if (libre(domine)) {
      EXPECT_GT(pixel(image, domine).b - pixel(image, domine).r, 0.03);
    }
  for (const Point hors : {Point{k.x + 5, k.y + k.hauteur - 5}, Point{k.x + 30, k.y + k.hauteur - 20}})
    if (libre(hors) && !(g.record_km_s && std::fabs(r.page({0, *g.record_km_s}).y - hors.y) < 3)) {
      EXPECT_LT(std::fabs(pixel(image, hors).b - pixel(image, hors).r), 0.01);
    }
  // The record's line: red dashes along its height.
  if (g.record_km_s) {
    const double y = r.page({0, *g.record_km_s}).y;
    bool rouge = false;
    for (double x = k.x + 2; x < k.x + 60 && !rouge; x += 0.5) {
      const Pixel p = pixel(image, {x, y});
      rouge = p.r > 0.6 && p.g < 0.3 && p.b < 0.3;
    }
    EXPECT_TRUE(rouge) << "no red dash at the record's height";
  }
  cairo_surface_destroy(image);
}

INSTANTIATE_TEST_SUITE_P(Fronts, Pixels, testing::ValuesIn(kPlacements), nom_du_front);

// ---- Pictures written -------------------------------------------------------

class FrontEcrit : public dessins::DessinTest, public testing::WithParamInterface<const char*> {};

TEST_P(FrontEcrit, LisibleDansSonFormat) {
  const periple::Probleme p = tours::probleme("cassini1.toml");
  periple::ResultatPareto res;
  res.front = front(hyperbole());
  const std::string format = GetParam();
  periple::Sorties s;
  s.image = this->chemin("front." + format);
  s.csv = this->chemin("front.csv");
  ASSERT_EQ(periple::ecrire_sorties_front(s, p, res, stderr), 0);
  pages::verifier_page_a4(s.image, format);
  // The table beside it, one line per tour after its header.
  const std::string csv = dessins::lire(s.csv);
  EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), res.front.size() + 1);
  // Nothing else: the temporary files are gone.
  std::size_t fichiers = 0;
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dossier_)) ++fichiers;
  EXPECT_EQ(fichiers, 2u);
}

INSTANTIATE_TEST_SUITE_P(Formats, FrontEcrit, testing::Values("png", "svg", "pdf"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// A picture that cannot be written is reported, and the table still written.
TEST(FrontEcrit, ImageEnEchecTableEcrite) {
  const periple::Probleme p = tours::probleme("cassini1.toml");
  periple::ResultatPareto res;
  res.front = front({{2000, 6.0}, {2500, 5.0}});
  char modele[] = "/tmp/periple_front_XXXXXX";
  ASSERT_NE(::mkdtemp(modele), nullptr);
  const std::string dossier = modele;
  periple::Sorties s;
  s.image = dossier + "/absent/front.png";
  s.csv = dossier + "/front.csv";
  std::FILE* messages = std::tmpfile();
  ASSERT_NE(messages, nullptr);
  EXPECT_EQ(periple::ecrire_sorties_front(s, p, res, messages), 1);
  std::rewind(messages);
  char ligne[512] = {};
  ASSERT_NE(std::fgets(ligne, sizeof ligne, messages), nullptr);
  EXPECT_EQ(std::string(ligne).rfind("periple : impossible d'écrire « " + s.image + " »", 0), 0u) << ligne;
  std::fclose(messages);
  EXPECT_EQ(dessins::lire(s.csv).substr(0, 22), "duree_j,dv_total_km_s,");
  std::filesystem::remove_all(dossier);
}

}  // namespace

// The pictures of the kept transfers: PNG read back by Cairo with the page's
// size, SVG and PDF written (one page per transfer), the marks where the
// geometry puts them, a caption in French, nothing left after a failure.
#include "image.h"

#include "astro/erreurs.h"

#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "octets.h"
#include "releves.h"

namespace dessin {
namespace {

namespace fs = std::filesystem;

// The pictures stay in the test's working folder (the build folder), where
// they can be looked at.
fs::path dossier_images() {
  fs::path d = fs::current_path() / "images_dessin";
  fs::create_directories(d);
  return d;
}

Transfert transfert(const Releve& r) { return {r, construire_conique(r)}; }

using essais::contenu;

struct CasImage {
  const char* nom;
  std::function<Releve()> releve;
  const char* dans_la_legende;
};

void PrintTo(const CasImage& c, std::ostream* os) { *os << c.nom; }

class ImageDuTransfert : public ::testing::TestWithParam<CasImage> {};

TEST_P(ImageDuTransfert, PngSvgEtPdfEcrits) {
  const CasImage& cas = GetParam();
  Transfert t = transfert(cas.releve());
  fs::path base = dossier_images() / cas.nom;
  for (const char* ext : {".png", ".svg", ".pdf"}) {
    fs::path chemin = base;
    chemin += ext;
    fs::remove(chemin);
    ASSERT_NO_THROW(ecrire_pages(chemin.string(), {t}));
    ASSERT_TRUE(fs::is_regular_file(chemin)) << chemin;
    EXPECT_GT(fs::file_size(chemin), 1000u) << chemin;
  }
  // The PNG opens and has the page's size at 2 pixels per point.
  fs::path png = base;
  png += ".png";
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 1684);
  EXPECT_EQ(cairo_image_surface_get_height(image), 1190);
  cairo_surface_destroy(image);
  // The SVG holds the caption's text (Cairo writes glyphs, so look for the
  // view's own words instead).
  trace::VueOrbites vue = vue_du_transfert(t);
  EXPECT_NE(vue.legende.find(cas.dans_la_legende), std::string::npos) << vue.legende;
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, ImageDuTransfert,
    ::testing::Values(CasImage{"geo", essais::geo, "Ellipse : demi-grand axe a = 24\u00a0799,4\u00a0km"},
                      // In the reference plane, where the printed ω is the mirror
                      // image of the perigee that P1 and P2 place.
                      CasImage{"geo_perigee_dessine", essais::geo,
                               "ω = 99,9° (périgée à 260,1° de l'axe X d'après P1 et P2)"},
                      CasImage{"hyperbole", essais::hyperbole, "Hyperbole : demi-grand axe a = 166,2\u00a0km"},
                      CasImage{"deux_tours_solveur", essais::deux_tours_solveur, "2 tours complets puis 90,0° jusqu'à P2"},
                      CasImage{"deux_tours_trajecto", essais::deux_tours_trajecto, "Inclinaison i = 3,366°"},
                      // Inclined: the perigee is drawn at the printed ω, which
                      // the caption gives alone.
                      CasImage{"deux_tours_trajecto_omega", essais::deux_tours_trajecto, "°\nDurée du voyage"},
                      CasImage{"hyperbole_trajecto", essais::hyperbole_trajecto, "Durée du voyage : 1200,0 s"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Image, MarquesAuxPointsDeLaConique) {
  Transfert t = transfert(essais::geo());
  trace::VueOrbites vue = vue_du_transfert(t);
  ASSERT_EQ(vue.marques.size(), 4u);  // P1, P2, perigee, apogee
  EXPECT_NEAR(vue.marques[0].position_km.x, 7000, 1e-6);
  EXPECT_NEAR(vue.marques[1].position_km.y, 42164, 1e-6);
  EXPECT_EQ(vue.marques[0].etiquette, "P1 départ\nr1 = 7\u00a0000,0\u00a0km");
  EXPECT_EQ(vue.marques[2].etiquette, "périgée (sous la surface)\nrp = 3\u00a0180,2\u00a0km");
  EXPECT_EQ(vue.rayon_corps_km, 6378.14);
  // The arc flown is the only curve drawn thick, from P1 to P2.
  int arcs = 0;
  for (const auto& c : vue.courbes)
    if (c.role == trace::Role::transfert) {
      ++arcs;
      EXPECT_NEAR(c.points_km.front().x, 7000, 7);
      EXPECT_NEAR(c.points_km.back().y, 42164, 42);
    }
  EXPECT_EQ(arcs, 1);
  // A hyperbola has its two asymptotes and no apogee.
  trace::VueOrbites h = vue_du_transfert(transfert(essais::hyperbole()));
  EXPECT_EQ(h.marques.size(), 3u);
  int auxiliaires = 0;
  for (const auto& c : h.courbes) auxiliaires += c.role == trace::Role::auxiliaire;
  EXPECT_EQ(auxiliaires, 3);  // two asymptotes and the node direction
}

TEST(Image, LongueursEnFrancais) {
  EXPECT_EQ(longueur_km(24799.4, 1), "24\u00a0799,4\u00a0km");
  EXPECT_EQ(longueur_km(149597870, 2), "149\u00a0597\u00a0870,00\u00a0km");
  EXPECT_EQ(longueur_km(166.2, 1), "166,2\u00a0km");
  EXPECT_EQ(longueur_km(-5388.48, 2), "−5\u00a0388,48\u00a0km");
  EXPECT_EQ(longueur_km(6524, 0), "6\u00a0524\u00a0km");
}

TEST(Image, PdfUnePageParTransfert) {
  fs::path pdf = dossier_images() / "trois.pdf";
  std::vector<Transfert> t{transfert(essais::geo()), transfert(essais::hyperbole()), transfert(essais::deux_tours_trajecto())};
  ASSERT_NO_THROW(ecrire_pages(pdf.string(), t));
  std::string s = contenu(pdf);
  std::size_t pages = 0;
  for (std::size_t k = s.find("/Type /Page"); k != std::string::npos; k = s.find("/Type /Page", k + 1))
    pages += s.compare(k, 12, "/Type /Pages") != 0;
  EXPECT_EQ(pages, 3u);
  // PNG and SVG hold one picture: several are refused, and nothing is left.
  fs::path png = dossier_images() / "deux_refuse.png";
  fs::remove(png);
  EXPECT_THROW(ecrire_pages(png.string(), {t[0], t[1]}), astro::ErreurExecution);
  EXPECT_FALSE(fs::exists(png));
}

TEST(Image, SortieImpossibleRienNeReste) {
  fs::path absent = dossier_images() / "dossier_absent" / "geo.svg";
  EXPECT_THAT([&] { ecrire_pages(absent.string(), {transfert(essais::geo())}); },
              ::testing::ThrowsMessage<astro::ErreurExecution>(::testing::HasSubstr("dossier_absent")));
  EXPECT_FALSE(fs::exists(absent.parent_path()));
}

}  // namespace
}  // namespace dessin

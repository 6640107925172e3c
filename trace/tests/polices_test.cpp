// The pictures' typeface: DejaVu Sans from its own files, with a glyph for
// every character the programs write on a picture, and loaded again after
// the font caches were released.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "trace/graphique.h"
#include "trace/polices.h"
#include "trace/surface.h"

namespace trace {
namespace {

// Skips the test where the font file of that weight cannot be loaded.
#define EXIGER_POLICE(gras)                                                         \
  if (!police_chargee(gras)) GTEST_SKIP() << "police absente : " << fichier_police(gras)

struct CasGlyphe {
  const char* nom;
  char32_t point;
  bool present;
};
void PrintTo(const CasGlyphe& c, std::ostream* os) { *os << c.nom; }

class GlypheTest : public ::testing::TestWithParam<CasGlyphe> {};

// The characters of the programs' titles, axes, legends and marks (units,
// French letters, quotes, arrows, Greek letters of Δv, V∞, Ω, ω and μ, the
// ascending node), in both weights; and characters DejaVu Sans lacks,
// which are drawn as its empty box and must be found missing.
TEST_P(GlypheTest, DansLesDeuxGraisses) {
  for (bool gras : {false, true}) {
    EXIGER_POLICE(gras);
    EXPECT_EQ(police_a_le_glyphe(gras, GetParam().point), GetParam().present) << (gras ? "gras" : "normal");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Caracteres, GlypheTest,
    ::testing::Values(CasGlyphe{"A", U'A', true}, CasGlyphe{"e_aigu", U'é', true}, CasGlyphe{"a_grave", U'à', true},
                      CasGlyphe{"e_grave", U'è', true}, CasGlyphe{"e_circonflexe", U'ê', true},
                      CasGlyphe{"E_aigu", U'É', true}, CasGlyphe{"o_circonflexe", U'ô', true},
                      CasGlyphe{"i_circonflexe", U'î', true}, CasGlyphe{"u_circonflexe", U'û', true},
                      CasGlyphe{"c_cedille", U'ç', true}, CasGlyphe{"oe", U'œ', true},
                      CasGlyphe{"degre", U'°', true}, CasGlyphe{"carre", U'²', true}, CasGlyphe{"cube", U'³', true},
                      CasGlyphe{"guillemet_ouvrant", U'«', true}, CasGlyphe{"guillemet_fermant", U'»', true},
                      CasGlyphe{"fleche", U'→', true},
                      CasGlyphe{"infini", U'∞', true}, CasGlyphe{"delta", U'Δ', true}, CasGlyphe{"omega", U'ω', true},
                      CasGlyphe{"Omega", U'Ω', true}, CasGlyphe{"mu", U'μ', true},
                      CasGlyphe{"noeud_ascendant", U'☊', true}, CasGlyphe{"points_de_suspension", U'…', true},
                      CasGlyphe{"fois", U'×', true}, CasGlyphe{"demi_cadratin", U'–', true},
                      CasGlyphe{"cadratin", U'—', true}, CasGlyphe{"inferieur_ou_egal", U'≤', true},
                      CasGlyphe{"point_median", U'·', true}, CasGlyphe{"moins", U'−', true},
                      CasGlyphe{"plus_ou_moins", U'±', true}, 
                      CasGlyphe{"remplacement", U'\uFFFD', true}, CasGlyphe{"ideogramme", U'\u4E00', false},
                      CasGlyphe{"emoji", U'\U0001F680', false}),
    [](const auto& info) { return std::string(info.param.nom); });

// The pixels of a line of text in both weights drawn on a small raster.
std::vector<unsigned char> pixels_d_un_texte() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 40);
  cairo_t* cr = cairo_create(s);
  ecrire(cr, "Δv 3,5 km/s", 4, 4, Ancre::haut_gauche, Police{12.0, false, {}});
  ecrire(cr, "V∞ à l'arrivée", 4, 20, Ancre::haut_gauche, Police{12.0, true, {}});
  cairo_surface_flush(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  std::vector<unsigned char> p(d, d + cairo_image_surface_get_stride(s) * 40);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return p;
}

// Releasing the font caches (as at exit) and drawing again loads the faces
// anew and gives the same pixels: no face is used after Cairo freed it.
TEST(Polices, LesMemesPixelsApresLaLiberationDesCaches) {
  EXIGER_POLICE(false);
  EXIGER_POLICE(true);
  const auto avant = pixels_d_un_texte();
  liberer_polices();
  const auto apres = pixels_d_un_texte();
  EXPECT_TRUE(avant == apres);
  EXPECT_TRUE(police_chargee(false));
}

// The text is drawn: a line of text changes pixels of the raster.
TEST(Polices, LeTexteEstDessine) {
  EXIGER_POLICE(false);
  const auto p = pixels_d_un_texte();
  std::size_t encres = 0;
  for (std::size_t k = 3; k < p.size(); k += 4) encres += p[k] != 0;
  EXPECT_GT(encres, 100u);
}

}  // namespace
}  // namespace trace

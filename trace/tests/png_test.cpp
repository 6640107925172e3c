// The PNG encoder: on opaque, translucent and RGB24 pictures, of one band
// of rows or several (the last one full or of one row), the pixels a reader
// decodes from its file are those it decodes from Cairo's own encoder
// (compared as 8-bit RGBA by libpng's reader, which also checks the zlib
// stream's checksum, so that colour type, filters and compression may
// differ), an opaque picture written as RGB, a translucent one as RGBA.
#include "trace/png.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace trace {
namespace {

namespace fs = std::filesystem;

// The pixels of a PNG held in memory, decoded to 8-bit RGBA (empty when it
// cannot be read), and its colour type (byte 25 of the file).
struct Decodee {
  std::vector<unsigned char> rgba;
  int type_couleur = -1;
};
Decodee decoder(const std::string& octets) {
  Decodee d;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (octets.size() < 26 || !png_image_begin_read_from_memory(&image, octets.data(), octets.size())) return d;
  image.format = PNG_FORMAT_RGBA;
  d.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) d.rgba.clear();
  d.type_couleur = static_cast<unsigned char>(octets[25]);
  return d;
}

cairo_status_t vers_chaine(void* cible, const unsigned char* octets, unsigned int longueur) {
  static_cast<std::string*>(cible)->append(reinterpret_cast<const char*>(octets), longueur);
  return CAIRO_STATUS_SUCCESS;
}

// A picture of `format`: a background (opaque or clear), a gradient whose
// alpha runs from 0 to 1, translucent discs of several colours and thin
// antialiased lines, so that every alpha from 0 to 255 occurs.
cairo_surface_t* dessin(cairo_format_t format, bool fond_opaque, int hauteur) {
  cairo_surface_t* s = cairo_image_surface_create(format, 301, hauteur);
  cairo_t* cr = cairo_create(s);
  if (fond_opaque) {
    cairo_set_source_rgb(cr, 0.97, 0.95, 0.9);
    cairo_paint(cr);
  }
  cairo_pattern_t* degrade = cairo_pattern_create_linear(0, 0, 301, 0);
  cairo_pattern_add_color_stop_rgba(degrade, 0.0, 0.1, 0.5, 0.9, 0.0);
  cairo_pattern_add_color_stop_rgba(degrade, 1.0, 0.9, 0.2, 0.1, 1.0);
  cairo_set_source(cr, degrade);
  cairo_rectangle(cr, 0, 0, 301, 60);
  cairo_fill(cr);
  cairo_pattern_destroy(degrade);
  for (int k = 0; k < 12; ++k) {
    cairo_set_source_rgba(cr, (k % 3) / 2.0, (k % 4) / 3.0, (k % 5) / 4.0, 0.1 + 0.075 * k);
    cairo_arc(cr, 25.0 + 23.0 * k, 120.0 + 7.0 * (k % 5), 30.0, 0, 6.2832);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 0.7);
  cairo_set_source_rgba(cr, 0.0, 0.3, 0.0, 0.8);
  for (int k = 0; k < 20; ++k) {
    cairo_move_to(cr, 3.3 * k, 203);
    cairo_line_to(cr, 301 - 7.1 * k, 150);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

struct CasPng {
  const char* nom;
  cairo_format_t format;
  bool fond_opaque;
  int type_couleur;  // expected: PNG_COLOR_TYPE_RGB or PNG_COLOR_TYPE_RGB_ALPHA
  int hauteur = 203;  // rows: 4 bands of 64 rows, the last of 11
};

class EncodeurPng : public testing::TestWithParam<CasPng> {};

TEST_P(EncodeurPng, MemesPixelsQueLEncodeurDeCairo) {
  const CasPng& c = GetParam();
  cairo_surface_t* s = dessin(c.format, c.fond_opaque, c.hauteur);
  std::string de_cairo;
  ASSERT_EQ(cairo_surface_write_to_png_stream(s, vers_chaine, &de_cairo), CAIRO_STATUS_SUCCESS);

  const fs::path chemin = fs::temp_directory_path() / ("trace_png_" + std::to_string(::getpid()) + ".png");
  {
    FichierSortie fichier(chemin.string());
    ASSERT_EQ(ecrire_png(s, fichier), CAIRO_STATUS_SUCCESS);
    fichier.terminer();
  }
  cairo_surface_destroy(s);
  std::ifstream f(chemin, std::ios::binary);
  const std::string du_nous((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  fs::remove(chemin);

  const Decodee attendu = decoder(de_cairo), obtenu = decoder(du_nous);
  ASSERT_FALSE(attendu.rgba.empty());
  ASSERT_FALSE(obtenu.rgba.empty()) << "the file is not a PNG libpng reads";
  EXPECT_EQ(obtenu.type_couleur, c.type_couleur);
  ASSERT_EQ(obtenu.rgba.size(), attendu.rgba.size());
  for (std::size_t k = 0; k < attendu.rgba.size(); k += 4)
    ASSERT_EQ(std::memcmp(&obtenu.rgba[k], &attendu.rgba[k], 4), 0)
        << "pixel " << k / 4 << ": RGBA " << +obtenu.rgba[k] << " " << +obtenu.rgba[k + 1] << " "
        << +obtenu.rgba[k + 2] << " " << +obtenu.rgba[k + 3] << ", Cairo's " << +attendu.rgba[k] << " "
        << +attendu.rgba[k + 1] << " " << +attendu.rgba[k + 2] << " " << +attendu.rgba[k + 3];
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncodeurPng,
    testing::Values(CasPng{"opaque", CAIRO_FORMAT_ARGB32, true, PNG_COLOR_TYPE_RGB},
                    CasPng{"translucide", CAIRO_FORMAT_ARGB32, false, PNG_COLOR_TYPE_RGB_ALPHA},
                    CasPng{"rgb24", CAIRO_FORMAT_RGB24, false, PNG_COLOR_TYPE_RGB},
                    CasPng{"une_ligne", CAIRO_FORMAT_ARGB32, false, PNG_COLOR_TYPE_RGB_ALPHA, 1},
                    CasPng{"une_bande_pleine", CAIRO_FORMAT_ARGB32, true, PNG_COLOR_TYPE_RGB, 64},
                    CasPng{"derniere_bande_d_une_ligne", CAIRO_FORMAT_ARGB32, false, PNG_COLOR_TYPE_RGB_ALPHA, 129}),
    [](const testing::TestParamInfo<CasPng>& i) { return std::string(i.param.nom); });

// A pixel format the encoder does not take is refused, nothing written.
TEST(EncodeurPng, FormatRefuse) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 10, 10);
  const fs::path chemin = fs::temp_directory_path() / ("trace_png_a8_" + std::to_string(::getpid()) + ".png");
  {
    FichierSortie fichier(chemin.string());
    EXPECT_EQ(ecrire_png(s, fichier), CAIRO_STATUS_INVALID_FORMAT);
  }
  cairo_surface_destroy(s);
  EXPECT_FALSE(fs::exists(chemin));
}

}  // namespace
}  // namespace trace

// The PNG of an image surface: each row of Cairo's native-endian 32-bit
// pixels (alpha in the high byte, colours premultiplied) turned into bytes
// R, G, B (and A, un-premultiplied), and given to libpng, which compresses
// with zlib's level 1 and no row filter: on the charts of the programs this
// is four times faster than Cairo's encoder, for files of about the same
// size (a tenth smaller or larger).
//
// libpng reports its errors by longjmp to the setjmp of the function that
// encodes (encoder): that function holds no C++ object whose destructor the
// jump would skip, the row buffer being owned by its caller.
#include "trace/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace trace {

namespace {

// zlib's fastest level: the charts' long runs of one colour compress well
// even so.
constexpr int kNiveauCompression = 1;

// The image to encode: its size (pixels), its rows and whether it has alpha.
struct Image {
  int largeur, hauteur, pas;  // pixels, pixels, bytes per row
  const unsigned char* pixels;
  bool alpha;                 // some pixel is not opaque: RGBA, else RGB
};

// Pixel x of a row: Cairo's 32-bit word, alpha in bits 24–31.
std::uint32_t pixel(const unsigned char* ligne, int x) {
  std::uint32_t p;
  std::memcpy(&p, ligne + 4 * static_cast<std::size_t>(x), sizeof p);
  return p;
}

// True when every pixel of an ARGB32 image has alpha 255.
bool opaque(const Image& im) {
  for (int y = 0; y < im.hauteur; ++y) {
    const unsigned char* ligne = im.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(im.pas);
    for (int x = 0; x < im.largeur; ++x)
      if ((pixel(ligne, x) >> 24) != 0xffu) return false;
  }
  return true;
}

// A premultiplied channel c of alpha a (a > 0) un-premultiplied, as Cairo's
// encoder does it: (c·255 + a/2)/a.
unsigned char sans_premultiplication(std::uint32_t c, std::uint32_t a) {
  return static_cast<unsigned char>((c * 255u + a / 2u) / a);
}

// Row y of the image as PNG bytes: R G B, or R G B A un-premultiplied.
void convertir_ligne(const Image& im, int y, unsigned char* sortie) {
  const unsigned char* ligne = im.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(im.pas);
  for (int x = 0; x < im.largeur; ++x) {
    const std::uint32_t p = pixel(ligne, x);
    const std::uint32_t r = (p >> 16) & 0xffu, g = (p >> 8) & 0xffu, b = p & 0xffu;
    if (!im.alpha) {
      sortie[0] = static_cast<unsigned char>(r);
      sortie[1] = static_cast<unsigned char>(g);
      sortie[2] = static_cast<unsigned char>(b);
      sortie += 3;
      continue;
    }
    const std::uint32_t a = p >> 24;
    sortie[0] = a == 0 ? 0 : sans_premultiplication(r, a);
    sortie[1] = a == 0 ? 0 : sans_premultiplication(g, a);
    sortie[2] = a == 0 ? 0 : sans_premultiplication(b, a);
    sortie[3] = static_cast<unsigned char>(a);
    sortie += 4;
  }
}

// libpng's output: every byte to the file; a failed write ends the encoding.
void ecrire_octets(png_structp png, png_bytep octets, png_size_t longueur) {
  auto* fichier = static_cast<FichierSortie*>(png_get_io_ptr(png));
  if (!fichier->ecrire(octets, longueur)) png_error(png, "write");
}
void vider(png_structp) {}

// libpng's failures end the encoding (no message of its own on stderr);
// its warnings are of no use to the user.
[[noreturn]] void echec(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void avertissement(png_structp, png_const_charp) {}

// The header, every row, the end; false when libpng failed.
bool encoder(png_structp png, png_infop info, const Image& im, unsigned char* ligne) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(im.largeur), static_cast<png_uint_32>(im.hauteur), 8,
               im.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kNiveauCompression);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < im.hauteur; ++y) {
    convertir_ligne(im, y, ligne);
    png_write_row(png, ligne);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

cairo_status_t ecrire_png(cairo_surface_t* image, FichierSortie& fichier) {
  const cairo_format_t format = cairo_image_surface_get_format(image);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return CAIRO_STATUS_INVALID_FORMAT;
  Image im{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
           cairo_image_surface_get_stride(image), cairo_image_surface_get_data(image), false};
  if (im.pixels == nullptr || im.largeur <= 0 || im.hauteur <= 0) return CAIRO_STATUS_INVALID_SIZE;
  im.alpha = format == CAIRO_FORMAT_ARGB32 && !opaque(im);
  std::vector<unsigned char> ligne(static_cast<std::size_t>(im.largeur) * (im.alpha ? 4u : 3u));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, echec, avertissement);
  if (png == nullptr) return CAIRO_STATUS_NO_MEMORY;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return CAIRO_STATUS_NO_MEMORY;
  }
  png_set_write_fn(png, &fichier, ecrire_octets, vider);
  const bool fait = encoder(png, info, im, ligne.data());
  png_destroy_write_struct(&png, &info);
  return fait ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace trace

// memes_pixels A.png B.png: status 0 when the two pictures have the same
// size and the same pixels once decoded (8-bit RGBA, whatever their colour
// type, filters or compression), 1 when they differ (the first differing
// pixel named on standard error), 2 when one cannot be read. The tests of
// the pictures the README shows compare them so: the encoder's choices do
// not change what is seen.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Pixels {
  png_uint_32 largeur = 0, hauteur = 0;
  std::vector<unsigned char> rgba;
};

// The picture in `chemin` decoded to RGBA; false when it cannot be read.
bool lire(const char* chemin, Pixels& p) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, chemin)) {
    std::fprintf(stderr, "memes_pixels: %s: %s\n", chemin, image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  p.largeur = image.width;
  p.hauteur = image.height;
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "memes_pixels: %s: %s\n", chemin, image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: memes_pixels A.png B.png\n");
    return 2;
  }
  Pixels a, b;
  if (!lire(argv[1], a) || !lire(argv[2], b)) return 2;
  if (a.largeur != b.largeur || a.hauteur != b.hauteur) {
    std::fprintf(stderr, "memes_pixels: %s is %ux%u pixels, %s %ux%u\n", argv[1], a.largeur, a.hauteur, argv[2],
                 b.largeur, b.hauteur);
    return 1;
  }
  for (std::size_t k = 0; k < a.rgba.size(); k += 4)
    if (std::memcmp(&a.rgba[k], &b.rgba[k], 4) != 0) {
      const std::size_t n = k / 4;
      std::fprintf(stderr, "memes_pixels: pixel (%zu, %zu) differs: RGBA %u %u %u %u against %u %u %u %u\n",
                   n % a.largeur, n / a.largeur, a.rgba[k], a.rgba[k + 1], a.rgba[k + 2], a.rgba[k + 3], b.rgba[k],
                   b.rgba[k + 1], b.rgba[k + 2], b.rgba[k + 3]);
      return 1;
    }
  return 0;
}

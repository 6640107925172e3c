// PNG encoding of a Cairo image surface, through libpng at a fast
// compression level instead of Cairo's own encoder (zlib's default level
// with adaptive filters): the same pixels in a few times less time, for
// pictures of a few megapixels that are mostly flat areas of colour.
#pragma once

#include <cairo.h>

#include "trace/fichier.h"

namespace trace {

// Writes the pixels of `image` (an ARGB32 or RGB24 image surface, flushed)
// to `fichier` as a PNG of 8-bit channels: RGB when every pixel is opaque,
// else RGBA with the colours un-premultiplied as Cairo's own encoder does
// (c·255/α rounded to nearest), so that a reader decodes the pixels Cairo's
// encoder would have written. Returns CAIRO_STATUS_SUCCESS, or
// CAIRO_STATUS_WRITE_ERROR when a write fails (the file keeps the reason)
// or libpng refuses, CAIRO_STATUS_NO_MEMORY when libpng has no memory,
// CAIRO_STATUS_INVALID_FORMAT for another pixel format and
// CAIRO_STATUS_INVALID_SIZE for an image without pixels.
cairo_status_t ecrire_png(cairo_surface_t* image, FichierSortie& fichier);

}  // namespace trace

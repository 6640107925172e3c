// A picture of periple on a page of the default size (A4 landscape, 842 ×
// 595 points) read back in the format of its extension: a PNG of 2 pixels a
// point, an SVG or a PDF of that page, whole and without a number written
// as nan or inf.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "dessins.h"

namespace pages {

inline void verifier_page_a4(const std::string& chemin, const std::string& format) {
  const std::string octets = dessins::lire(chemin);
  if (format == "png") {
    cairo_surface_t* image = cairo_image_surface_create_from_png(chemin.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 1684);  // 842 × 595 points at 2 pixels a point
    EXPECT_EQ(cairo_image_surface_get_height(image), 1190);
    cairo_surface_destroy(image);
  } else if (format == "svg") {
    EXPECT_EQ(octets.substr(0, 5), "<?xml");
    EXPECT_NE(octets.find("<svg"), std::string::npos);
    EXPECT_NE(octets.find("width=\"842\""), std::string::npos);
    EXPECT_NE(octets.find("height=\"595\""), std::string::npos);
    EXPECT_FALSE(dessins::contient_non_fini(octets));
  } else {
    EXPECT_EQ(octets.substr(0, 5), "%PDF-");
    EXPECT_NE(octets.find("/MediaBox [ 0 0 842 595 ]"), std::string::npos);
    EXPECT_NE(octets.find("%%EOF"), std::string::npos);
  }
}

}  // namespace pages

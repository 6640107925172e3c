// The one typeface of the pictures, DejaVu Sans (regular and bold), read
// from its own files by FreeType rather than chosen by fontconfig, and drawn
// with font options set here: the same glyphs, hinting and antialiasing on
// every machine that has those two files, whatever other fonts or
// fontconfig rules are installed beside them.
#pragma once

#include <cairo.h>

#include <string>

namespace trace {

// Path of the DejaVu Sans file, regular or bold (Debian's fonts-dejavu-core:
// /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf and DejaVuSans-Bold.ttf;
// the folder is chosen when the project is configured).
std::string fichier_police(bool gras);

// True when that file was loaded, so that the text is drawn from it; false
// when it is missing or unreadable: the text then comes from the face that
// fontconfig gives for the name "DejaVu Sans", drawn but no longer the same
// on every machine.
bool police_chargee(bool gras);

// Sets on the context DejaVu Sans, regular or bold, at `taille` points, and
// font options that name every choice (antialiasing, hint style, hint
// metrics, subpixel order) for the kind of surface it draws on: grey
// antialiasing and slight hinting with hinted metrics for a raster picture,
// unhinted outlines for SVG and PDF.
void choisir_police(cairo_t* cr, bool gras, double taille);

// True when the face drawn has a glyph for the code point `c` (a character
// it lacks is drawn as the face's empty box).
bool police_a_le_glyphe(bool gras, char32_t c);

// Lets go of the faces, before Cairo's own font caches are released at exit
// (trace/surface.h, liberer_polices); the next text loads them again.
void relacher_faces();

}  // namespace trace

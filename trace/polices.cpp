// DejaVu Sans for the pictures: each of its two files (regular, bold) opened
// once by a FreeType library of its own and made into a Cairo face
// (cairo_ft_font_face_create_for_ft_face), which Cairo keeps until its last
// use; the face's destroy callback closes the file and its library. A face
// made so carries no fontconfig pattern, so no fontconfig rule (family
// substitution, hinting, antialiasing, subpixel order) takes part: the font
// options below say every choice. Where a file cannot be loaded, Cairo's
// toy interface gives the face fontconfig finds for the name; where memory
// lacks to load it, std::bad_alloc, and the next text tries again (the toy
// face would have fontconfig read its configuration without the memory it
// needs, which it does not survive).
#include "trace/polices.h"

#include "trace/surface.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <mutex>
#include <new>

#include <sys/stat.h>

#ifndef TRACE_DOSSIER_POLICES
#define TRACE_DOSSIER_POLICES "/usr/share/fonts/truetype/dejavu"
#endif

namespace trace {

namespace {

constexpr const char* kFamille = "DejaVu Sans";

// One file of the face and the FreeType library that reads it, closed
// together when Cairo lets go of the face.
struct FichierFreeType {
  FT_Library bibliotheque = nullptr;
  FT_Face face = nullptr;
};

const cairo_user_data_key_t kCleFichier{};

void fermer(void* donnee) {
  auto* f = static_cast<FichierFreeType*>(donnee);
  if (f->face) FT_Done_Face(f->face);
  if (f->bibliotheque) FT_Done_FreeType(f->bibliotheque);
  delete f;
}

// Whether a FreeType failure on the font file at `chemin` comes from a lack
// of memory: the file is there, but twice its size cannot be had now.
// FreeType reads into memory a file it cannot map, and a failed read then
// shows only as an unknown file format.
bool manque_de_memoire_pour(const std::string& chemin) {
  struct stat etat {};
  if (::stat(chemin.c_str(), &etat) != 0 || !S_ISREG(etat.st_mode)) return false;
  void* essai = std::malloc(2 * static_cast<std::size_t>(etat.st_size) + 1);
  std::free(essai);
  return essai == nullptr;
}

// A font that lacks memory to load: recorded (trace/surface.h), then
// std::bad_alloc.
[[noreturn]] void manque_de_memoire() {
  noter_memoire_epuisee();
  throw std::bad_alloc();
}

// The Cairo face of the file at `chemin`, or null when FreeType cannot read
// it (missing, unreadable, not a font). Throws std::bad_alloc when FreeType
// or Cairo lacks the memory to load it.
cairo_font_face_t* charger(const std::string& chemin) {
  auto* f = new FichierFreeType;
  FT_Error erreur = FT_Init_FreeType(&f->bibliotheque);
  if (erreur == 0) erreur = FT_New_Face(f->bibliotheque, chemin.c_str(), 0, &f->face);
  if (erreur != 0) {
    fermer(f);
    if (FT_ERROR_BASE(erreur) == FT_Err_Out_Of_Memory || manque_de_memoire_pour(chemin)) manque_de_memoire();
    return nullptr;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(f->face, 0);
  cairo_status_t etat = cairo_font_face_status(face);
  if (etat == CAIRO_STATUS_SUCCESS) etat = cairo_font_face_set_user_data(face, &kCleFichier, f, fermer);
  if (etat != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    fermer(f);
    if (etat == CAIRO_STATUS_NO_MEMORY) manque_de_memoire();
    return nullptr;
  }
  return face;
}

// The faces in use, regular [0] and bold [1], each loaded on first use;
// `chargee` says whether it came from its file.
struct Faces {
  std::mutex garde;
  cairo_font_face_t* face[2] = {nullptr, nullptr};
  bool chargee[2] = {false, false};
};

// Never destroyed, so that liberer_polices may still use it from a handler
// of exit, whatever the order in which those run.
Faces& faces() {
  static Faces* f = new Faces;
  return *f;
}

// The face for that weight, loaded now if need be (the caller holds the
// lock); a borrowed reference.
cairo_font_face_t* face_tenue(Faces& f, bool gras) {
  const int k = gras ? 1 : 0;
  if (!f.face[k]) {
    f.face[k] = charger(fichier_police(gras));
    f.chargee[k] = f.face[k] != nullptr;
    if (!f.face[k])
      f.face[k] = cairo_toy_font_face_create(kFamille, CAIRO_FONT_SLANT_NORMAL,
                                             gras ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  return f.face[k];
}

// A new reference to the face for that weight.
cairo_font_face_t* face(bool gras) {
  Faces& f = faces();
  std::lock_guard<std::mutex> verrou(f.garde);
  return cairo_font_face_reference(face_tenue(f, gras));
}

// The font options of the text on a surface of that kind: on a raster
// picture grey antialiasing, slight hinting (outlines moved to the pixel
// grid vertically only) and advances rounded to whole pixels; on SVG and
// PDF the outlines as drawn by the font's designer, unhinted, advances
// unrounded. The subpixel order is never used by grey antialiasing.
cairo_font_options_t* options_pour(cairo_surface_type_t type) {
  cairo_font_options_t* o = cairo_font_options_create();
  const bool image = type == CAIRO_SURFACE_TYPE_IMAGE;
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_subpixel_order(o, CAIRO_SUBPIXEL_ORDER_RGB);
  cairo_font_options_set_hint_style(o, image ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, image ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
  return o;
}

}  // namespace

std::string fichier_police(bool gras) {
  return std::string(TRACE_DOSSIER_POLICES) + (gras ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

bool police_chargee(bool gras) {
  Faces& f = faces();
  std::lock_guard<std::mutex> verrou(f.garde);
  face_tenue(f, gras);
  return f.chargee[gras ? 1 : 0];
}

void choisir_police(cairo_t* cr, bool gras, double taille) {
  cairo_font_face_t* f = face(gras);
  cairo_set_font_face(cr, f);
  cairo_font_face_destroy(f);
  cairo_set_font_size(cr, taille);
  cairo_font_options_t* o = options_pour(cairo_surface_get_type(cairo_get_target(cr)));
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

bool police_a_le_glyphe(bool gras, char32_t c) {
  // The code point in UTF-8 (at most U+10FFFF), then the glyph Cairo maps
  // it to: index 0 is the face's "missing glyph".
  char utf8[5] = {};
  if (c < 0x80) {
    utf8[0] = static_cast<char>(c);
  } else if (c < 0x800) {
    utf8[0] = static_cast<char>(0xC0 | (c >> 6)), utf8[1] = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    utf8[0] = static_cast<char>(0xE0 | (c >> 12)), utf8[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8[2] = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    utf8[0] = static_cast<char>(0xF0 | (c >> 18)), utf8[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    utf8[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F)), utf8[3] = static_cast<char>(0x80 | (c & 0x3F));
  }
  cairo_font_face_t* f = face(gras);
  cairo_matrix_t taille, ctm;
  cairo_matrix_init_scale(&taille, 10.0, 10.0);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* o = options_pour(CAIRO_SURFACE_TYPE_SVG);
  cairo_scaled_font_t* police = cairo_scaled_font_create(f, &taille, &ctm, o);
  cairo_font_options_destroy(o);
  cairo_font_face_destroy(f);
  cairo_glyph_t* glyphes = nullptr;
  int n = 0;
  const bool lu = cairo_scaled_font_text_to_glyphs(police, 0, 0, utf8, -1, &glyphes, &n, nullptr, nullptr,
                                                   nullptr) == CAIRO_STATUS_SUCCESS;
  const bool present = lu && n == 1 && glyphes[0].index != 0;
  cairo_glyph_free(glyphes);
  cairo_scaled_font_destroy(police);
  return present;
}

void relacher_faces() {
  Faces& f = faces();
  std::lock_guard<std::mutex> verrou(f.garde);
  for (auto*& face : f.face) {
    if (face) cairo_font_face_destroy(face);
    face = nullptr;
  }
}

}  // namespace trace

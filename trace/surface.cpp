// Drawing targets: a Cairo surface of the format the name asks for (an image
// surface encoded to PNG at the end by trace/png, or an SVG or PDF surface that streams
// its bytes), whose bytes go to a FichierSortie, the temporary file renamed
// over the target once complete, so that a failure never leaves half a
// picture.
#include "trace/surface.h"

#include "astro/erreurs.h"
#include "astro/texte.h"
#include "trace/png.h"
#include "trace/polices.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace trace {

namespace {

// Largest side of a PNG that Cairo's image surfaces accept, pixels.
constexpr double kPixelsMax = 32767.0;

// Cairo's write callback: all `longueur` bytes to the output file.
cairo_status_t ecrire_octets(void* cible, const unsigned char* octets, unsigned int longueur) {
  return static_cast<FichierSortie*>(cible)->ecrire(octets, longueur) ? CAIRO_STATUS_SUCCESS
                                                                       : CAIRO_STATUS_WRITE_ERROR;
}

// The format named by `chemin`; refused when its extension names none.
Format format_demande(const std::string& chemin) {
  const std::optional<Format> format = format_du_nom(chemin);
  if (!format)
    throw astro::ErreurExecution(astro::entre_guillemets(chemin) +
                                 " : format inconnu, le nom doit finir par .png, .svg ou .pdf");
  return *format;
}

// True for a page size Cairo can draw: both sides (points) finite and
// positive and, for a PNG, from 1 to kPixelsMax pixels at its resolution.
bool dimensions_dessinables(Format format, const Dimensions& d) {
  const bool page = std::isfinite(d.largeur) && d.largeur > 0 && std::isfinite(d.hauteur) && d.hauteur > 0;
  if (!page || format != Format::png) return page;
  return std::isfinite(d.pixels_par_point) && d.pixels_par_point > 0 &&
         std::lround(d.largeur * d.pixels_par_point) >= 1 && std::lround(d.hauteur * d.pixels_par_point) >= 1 &&
         d.largeur * d.pixels_par_point <= kPixelsMax && d.hauteur * d.pixels_par_point <= kPixelsMax;
}

// Surfaces alive now; the font caches are released at exit only when none is.
std::atomic<int> surfaces_ouvertes{0};

void liberer_a_la_sortie() {
  if (surfaces_ouvertes.load() == 0) liberer_polices();
}

// Whether Cairo or FreeType has run out of memory in this process.
std::atomic<bool> memoire_epuisee{false};

}  // namespace

void noter_memoire_epuisee() { memoire_epuisee.store(true); }

std::string raison_cairo(cairo_status_t etat) {
  switch (etat) {
    case CAIRO_STATUS_NO_MEMORY: noter_memoire_epuisee(); return "mémoire insuffisante";
    case CAIRO_STATUS_WRITE_ERROR: return "erreur d'écriture";
    default: return cairo_status_to_string(etat);
  }
}

void liberer_polices() {
  if (memoire_epuisee.load()) return;
  relacher_faces();
  cairo_debug_reset_static_data();
  FcFini();
}

std::optional<Format> format_du_nom(const std::string& chemin) {
  auto point = chemin.find_last_of("./");
  if (point == std::string::npos || chemin[point] != '.') return std::nullopt;
  const char* extension = chemin.c_str() + point + 1;
  if (::strcasecmp(extension, "png") == 0) return Format::png;
  if (::strcasecmp(extension, "svg") == 0) return Format::svg;
  if (::strcasecmp(extension, "pdf") == 0) return Format::pdf;
  return std::nullopt;
}

Surface::Surface(const std::string& chemin, Format format, const Dimensions& dimensions)
    : chemin_(chemin), format_(format), dimensions_(dimensions) {
  static const bool enregistre = std::atexit(liberer_a_la_sortie) == 0;
  (void)enregistre;
  ++surfaces_ouvertes;
}

// The steps of opening: 1. the format from the name; 2. the page size;
// 3. the temporary file beside the target (which checks the target);
// 4. the Cairo surface and its context over that file.
std::unique_ptr<Surface> Surface::ouvrir(const std::string& chemin, const Dimensions& dimensions) {
  const Format format = format_demande(chemin);
  if (!dimensions_dessinables(format, dimensions))
    throw astro::ErreurExecution("impossible de dessiner " + astro::entre_guillemets(chemin) +
                                 " : dimensions de l'image hors limites");
  std::unique_ptr<Surface> surface(new Surface(chemin, format, dimensions));
  surface->fichier_ = std::make_unique<FichierSortie>(chemin);
  surface->creer_surface_cairo();
  return surface;
}

// The surface of the format (a PNG drawn into memory at its resolution, an
// SVG in points or a PDF streamed to the file) and its context, whose units
// are points in every format.
void Surface::creer_surface_cairo() {
  const double w = dimensions_.largeur, h = dimensions_.hauteur, ppp = dimensions_.pixels_par_point;
  switch (format_) {
    case Format::png:
      surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(w * ppp)),
                                            static_cast<int>(std::lround(h * ppp)));
      break;
    case Format::svg:
      surface_ = cairo_svg_surface_create_for_stream(ecrire_octets, fichier_.get(), w, h);
      cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PT);
      break;
    case Format::pdf:
      surface_ = cairo_pdf_surface_create_for_stream(ecrire_octets, fichier_.get(), w, h);
      break;
  }
  cr_ = cairo_create(surface_);
  if (format_ == Format::png) cairo_scale(cr_, ppp, ppp);
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) echouer_dessin(cairo_status(cr_));
}

Surface::~Surface() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) {
    // A vector surface still open would flush its end into the file: the
    // file goes first, so that those writes fail.
    if (!termine_) fichier_->abandonner();
    cairo_surface_destroy(surface_);
  }
  fichier_.reset();
  --surfaces_ouvertes;
}

void Surface::echouer_dessin(cairo_status_t etat) const {
  throw astro::ErreurExecution("impossible de dessiner " + astro::entre_guillemets(chemin_) + " : " +
                               raison_cairo(etat));
}

void Surface::page_suivante() {
  if (format_ != Format::pdf)
    throw astro::ErreurExecution("impossible d'ajouter une page à " + astro::entre_guillemets(chemin_) +
                                 " : seul un PDF peut avoir plusieurs pages");
  if (cr_ == nullptr)
    throw astro::ErreurExecution("impossible d'écrire " + astro::entre_guillemets(chemin_) + " : déjà terminé");
  cairo_show_page(cr_);
  fichier_->verifier_ecriture();
}

// Encodes the image into the output file (trace/png: libpng at a fast
// compression level).
cairo_status_t Surface::ecrire_png() {
  cairo_surface_flush(surface_);
  return trace::ecrire_png(surface_, *fichier_);
}

// Ends the context and the surface, the PNG encoded, the end of a vector
// file written; the first failure of Cairo, or CAIRO_STATUS_SUCCESS.
cairo_status_t Surface::finir_dessin() {
  cairo_status_t etat = cairo_status(cr_);
  cairo_destroy(cr_);
  cr_ = nullptr;
  if (etat == CAIRO_STATUS_SUCCESS && format_ == Format::png) etat = ecrire_png();
  cairo_surface_finish(surface_);
  if (etat == CAIRO_STATUS_SUCCESS) etat = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  return etat;
}

// A failed write is the reason when Cairo failed on it; otherwise the
// drawing's own failure is.
void Surface::terminer() {
  if (termine_ || cr_ == nullptr)
    throw astro::ErreurExecution("impossible d'écrire " + astro::entre_guillemets(chemin_) + " : déjà terminé");
  const cairo_status_t etat = finir_dessin();
  if (etat != CAIRO_STATUS_SUCCESS) {
    fichier_->verifier_ecriture();
    fichier_->abandonner();
    echouer_dessin(etat);
  }
  fichier_->terminer();
  termine_ = true;
}

}  // namespace trace

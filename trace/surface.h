// Drawing targets: a PNG image, an SVG drawing or a PDF document (one or
// several pages), chosen by the file name's extension, written to a temporary
// file beside the target and renamed over it only once complete.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "trace/fichier.h"

namespace trace {

enum class Format { png, svg, pdf };

// Size of a page. Drawing coordinates are always points (1/72 inch), origin
// at the top left, y downwards; a PNG has round(largeur·pixels_par_point) ×
// round(hauteur·pixels_par_point) pixels.
struct Dimensions {
  double largeur = 842.0;          // points (A4 landscape by default)
  double hauteur = 595.0;          // points
  double pixels_par_point = 2.0;   // PNG only: raster resolution, pixels per point
};

// Format named by the extension of `chemin` (.png, .svg, .pdf, any case);
// none when the extension is none of them.
std::optional<Format> format_du_nom(const std::string& chemin);

// The reason of a Cairo failure for a French message: "mémoire
// insuffisante" for CAIRO_STATUS_NO_MEMORY, "erreur d'écriture" for
// CAIRO_STATUS_WRITE_ERROR, Cairo's own text for the others.
std::string raison_cairo(cairo_status_t etat);

// Releases the font caches that Cairo and fontconfig keep for the whole
// process, so that a leak checker finds nothing left at exit. Done at exit
// by itself once a Surface has been opened and none remains; a program that
// draws on contexts of its own may call it when it has destroyed them all.
// Once Cairo or FreeType has run out of memory in this process, nothing is
// released: their error paths can leave entries in Cairo's caches, whose
// release then aborts the program; the system takes the memory back at exit.
void liberer_polices();

// Records that Cairo or FreeType ran out of memory (raison_cairo does it for
// CAIRO_STATUS_NO_MEMORY).
void noter_memoire_epuisee();

// One drawing target being written, through a FichierSortie (trace/fichier.h).
// Drawing goes through contexte(); nothing reaches `chemin` before terminer()
// succeeds. Destroyed without terminer() (or after a failure) it removes its
// temporary file and leaves any existing file at `chemin` untouched. While a
// surface is open, SIGINT, SIGTERM and SIGHUP first remove its temporary
// file, then take their previous course (the program's own handler, or the
// default action). Every failure throws astro::ErreurExecution, one French
// line naming the file: "impossible d'écrire « CHEMIN » : RAISON" for the
// file, "impossible de dessiner « CHEMIN » : ..." for the drawing.
class Surface {
 public:
  // Opens a target at `chemin` of the given page size. Refused: an unknown
  // extension, a page size not finite and positive or a PNG beyond 32767
  // pixels a side, a target that exists and is not a regular file (folder,
  // FIFO, device), a folder where the temporary file cannot be created.
  static std::unique_ptr<Surface> ouvrir(const std::string& chemin, const Dimensions& dimensions);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  cairo_t* contexte() const { return cr_; }
  Format format() const { return format_; }
  double largeur() const { return dimensions_.largeur; }   // points
  double hauteur() const { return dimensions_.hauteur; }   // points

  // Ends the current page and starts an empty one of the same size (PDF
  // only; the other formats hold one picture and refuse).
  void page_suivante();

  // Ends the drawing, writes the file completely, then renames it over
  // `chemin`. After a failure nothing is left beside the target; a second
  // call is refused.
  void terminer();

 private:
  Surface(const std::string& chemin, Format format, const Dimensions& dimensions);
  void creer_surface_cairo();
  cairo_status_t finir_dessin();
  cairo_status_t ecrire_png();
  [[noreturn]] void echouer_dessin(cairo_status_t etat) const;

  std::string chemin_;
  Format format_;
  Dimensions dimensions_;
  std::unique_ptr<FichierSortie> fichier_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool termine_ = false;
};

}  // namespace trace

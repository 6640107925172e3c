// Drawing targets: a PNG image, an SVG drawing or a PDF document (one or
// several pages), chosen by the file name's extension, written to a temporary
// file beside the target and renamed over it only once complete.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <string>

namespace trace {

// Outcome of a file operation: `ok`, or a French sentence in `message` saying
// what failed and why (raison_systeme of the error where a system call failed).
struct Resultat {
  bool ok = true;
  std::string message;
  explicit operator bool() const { return ok; }
};

// The reason of a failed system call (an errno value) in French for the
// failures of writing a file (full disk, size limit, quota, permission,
// read-only file system, missing folder, name too long...); the system's own
// text for the others.
std::string raison_systeme(int erreur);

// The folder that holds `chemin` ("." for a bare name, "/" at the root).
std::string dossier_de(const std::string& chemin);

// "DOSSIER/.NOM", the start of a hidden temporary file beside `chemin`: its
// name cut so that `suite` more bytes still fit in NAME_MAX, as the target's
// own name does.
std::string debut_temporaire(const std::string& chemin, std::size_t suite);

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
// false when the extension is none of them.
bool format_du_nom(const std::string& chemin, Format& format);

// Releases the font caches that Cairo and fontconfig keep for the whole
// process, so that a leak checker finds nothing left at exit. Done at exit
// by itself once a Surface has been opened and none remains; a program that
// draws on contexts of its own may call it when it has destroyed them all.
void liberer_polices();

// One drawing target being written. Drawing goes through contexte(); nothing
// reaches `chemin` before terminer() succeeds. Destroyed without terminer()
// (or after a failure) it removes its temporary file and leaves any existing
// file at `chemin` untouched. While a surface is open, SIGINT, SIGTERM and
// SIGHUP first remove its temporary file, then take their previous course
// (the program's own handler, or the default action).
class Surface {
 public:
  // Opens a target at `chemin` of the given page size. Refused, with the
  // message in `erreur` and a null result: an unknown extension, a target
  // that exists and is not a regular file (folder, FIFO, device), a folder
  // where the temporary file cannot be created, a page size not finite and
  // positive or a PNG beyond 32767 pixels a side.
  static std::unique_ptr<Surface> ouvrir(const std::string& chemin, const Dimensions& dimensions,
                                         std::string& erreur);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  cairo_t* contexte() const { return cr_; }
  Format format() const { return format_; }
  double largeur() const { return dimensions_.largeur; }   // points
  double hauteur() const { return dimensions_.hauteur; }   // points

  // Ends the current page and starts an empty one of the same size (PDF
  // only; the other formats hold one picture and refuse).
  Resultat page_suivante();

  // Ends the drawing, writes the file completely, then renames it over
  // `chemin`. After a failure nothing is left beside the target.
  Resultat terminer();

  struct Ecriture;  // the temporary file being written

 private:
  Surface(const std::string& chemin, Format format, const Dimensions& dimensions);
  Resultat ecrire_png();
  Resultat finir_fichier(Resultat dessin);

  std::string chemin_;
  std::string temporaire_;
  Format format_;
  Dimensions dimensions_;
  std::unique_ptr<Ecriture> ecriture_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool termine_ = false;
  int inscription_ = -1;  // slot of the temporary file for the signal handler
};

}  // namespace trace

// Drawing helpers shared by the pictures: colours and line styles, UTF-8
// text in DejaVu Sans, a plot frame with its axes, a title and a legend.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "trace/graduations.h"
#include "trace/surface.h"

namespace trace {

// A point of a plane, in the units of whoever made it (grid units, points of
// a page, km).
struct Point {
  double x = 0.0;
  double y = 0.0;
};

// A colour, components from 0 to 1.
struct Couleur {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  double a = 1.0;
};

// How a line is stroked: colour, width (points) and dash pattern (lengths in
// points, on and off in turn; empty for a solid line).
struct Trait {
  Couleur couleur;
  double epaisseur = 1.0;
  std::vector<double> tirets;
};

// A rectangle of the page, in points, (x, y) its top left corner.
struct Rectangle {
  double x = 0.0;
  double y = 0.0;
  double largeur = 0.0;
  double hauteur = 0.0;
};

// Which point of a text's box sits at the given position.
enum class Ancre { haut_gauche, haut, haut_droite, gauche, centre, droite, bas_gauche, bas, bas_droite };

// A text style: size (points), weight and colour.
struct Police {
  double taille = 10.0;
  bool gras = false;
  Couleur couleur;
};

// The text with every byte that does not belong to a valid UTF-8 sequence
// (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF,
// cut sequences) replaced by U+FFFD "�", so that Cairo draws it instead of
// refusing the whole picture. The drawing functions below apply it.
std::string utf8_valide(const std::string& texte);

// Width and height (points) of a one-line UTF-8 text in that style.
Point taille_texte(cairo_t* cr, const std::string& texte, const Police& police);

// Writes a one-line UTF-8 text with the chosen point of its box at (x, y),
// turned by `angle` radians about that point.
void ecrire(cairo_t* cr, const std::string& texte, double x, double y, Ancre ancre,
            const Police& police, double angle = 0.0);

// Writes several lines (separated by '\n') one below the other, the block
// anchored at (x, y); returns the block's height (points).
double ecrire_lignes(cairo_t* cr, const std::string& texte, double x, double y, Ancre ancre,
                     const Police& police, double interligne = 1.25);

// Applies a line style to the context.
void appliquer(cairo_t* cr, const Trait& trait);

// Strokes a polyline in page points.
void tracer_polyligne(cairo_t* cr, const std::vector<Point>& points, const Trait& trait,
                      bool fermee = false);

// An axis of a plot: the range of values it shows, its ticks and its title.
struct Axe {
  double min = 0.0;
  double max = 1.0;
  std::vector<Graduation> graduations;
  std::string titre;
};

// Linear map from an x axis and a y axis to a frame of the page (y upwards).
struct Repere {
  Rectangle cadre;
  double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0;
  Point page(double x, double y) const;
  Point page(Point p) const { return page(p.x, p.y); }
};

// Draws the frame, light grid lines at the ticks, tick marks, tick labels
// and both axis titles (the y title turned a quarter turn).
void tracer_axes(cairo_t* cr, const Repere& repere, const Axe& axe_x, const Axe& axe_y);

// One entry of a legend: a short line in its style and/or a marker, and text.
struct EntreeLegende {
  std::string texte;
  Trait trait;
  bool avec_trait = true;
  bool avec_marque = false;   // a marker (filled circle) in the trait's colour
};

// Size (points) of the legend box holding these entries.
Point taille_legende(cairo_t* cr, const std::vector<EntreeLegende>& entrees, const Police& police);

// Draws the legend box with its top left corner at (x, y), on a white,
// slightly transparent background.
void tracer_legende(cairo_t* cr, const std::vector<EntreeLegende>& entrees, double x, double y,
                    const Police& police);

// A filled disc of radius `rayon` (points) centred at `centre`, edged with
// a line `epaisseur` wide (none when 0).
void disque(cairo_t* cr, Point centre, double rayon, const Couleur& fond, const Couleur& bord,
            double epaisseur);

// Fills the whole page with white.
void fond_blanc(cairo_t* cr, double largeur, double hauteur);

// Opens `chemin` (.png, .svg or .pdf) with one page of the given size, fills
// it with white, lets `dessiner` draw over the whole page, then writes it.
// Throws astro::ErreurExecution when the file cannot be made (Surface).
void dessiner_page(const std::string& chemin, const Dimensions& dimensions,
                       const std::function<void(cairo_t*, const Rectangle&)>& dessiner);

}  // namespace trace

// The picture of a transfer: the conic to scale in its plane with the
// central body, the points, the arc flown and a French caption, drawn with
// the project's drawing library into PNG, SVG or PDF files.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "geometrie.h"
#include "releve.h"
#include "trace/orbites.h"

namespace dessin {

// One transfer to draw: the values of the file and the conic checked against them.
struct Transfert {
  Releve releve;
  Conique conique;
};

// Radius of a central body drawn to scale, km: the Earth, the Sun and Mars;
// 0 (a symbol) for any other.
double rayon_du_corps(const std::string& corps);

// A length in French, thousands apart and a decimal comma: "24 799,4 km".
std::string longueur_km(double km, int decimales);

// The view of one transfer for the drawing library: the conic, its
// asymptotes, the node direction, the arc flown, the marks and the caption.
trace::VueOrbites vue_du_transfert(const Transfert& t);

// Checks that the whole view of the transfer can be drawn: a conic that
// reaches beyond the farthest coordinate the drawing holds is refused with
// astro::ErreurUsage, whose French line "FICHIER, ligne N : ..." names the
// transfer's first line.
void verifier_dans_le_dessin(const Transfert& t);

// Draws one transfer on a page: the view, and the sketch of its plane
// against the reference plane when the orbit is inclined.
void dessiner_transfert(cairo_t* cr, const trace::Rectangle& page, const Transfert& t);

// Size of the pictures: A4 landscape, 2 pixels per point in PNG.
trace::Dimensions dimensions_image();

// Writes the transfers into `chemin`, one page each (several only in a PDF),
// through a temporary file renamed when complete; throws
// astro::ErreurExecution with the drawing library's message on a failure.
void ecrire_pages(const std::string& chemin, const std::vector<Transfert>& transferts);

}  // namespace dessin

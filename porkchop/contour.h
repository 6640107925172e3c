// Contour lines by marching squares over a rectangular grid of values with a
// validity mask, and the placement of their labels.
#pragma once

#include <cstddef>
#include <vector>

#include "trace/graphique.h"

namespace porkchop::graphique {



// Values at the nodes of a rectangular grid: node (i, j) lies at (x[i], y[j])
// and holds valeurs[j·x.size() + i]. `x` and `y` are strictly increasing.
// A node holds no value when valide[k] is 0 or valeurs[k] is not finite;
// an empty `valide` marks every finite value valid.
struct Grille {
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> valeurs;
  std::vector<unsigned char> valide;
};

// One contour line at one level, in the grid's coordinates; `fermee` when it
// closes on itself (its last point then repeats the first).
struct Ligne {
  double niveau = 0.0;
  std::vector<trace::Point> points;
  bool fermee = false;
};

// Lines where the interpolated field equals `niveau`. A cell is drawn only
// when its four corners hold values; the crossing on each edge is linearly
// interpolated; a saddle cell (opposite corners on the same side) is resolved
// by the mean of its four corners, so that neighbouring cells agree. Segments
// are joined into the longest lines possible. A grid whose sizes do not match
// gives no line.
std::vector<Ligne> isolignes(const Grille& grille, double niveau);

// The lines of every level, level by level in the order given.
std::vector<Ligne> isolignes(const Grille& grille, const std::vector<double>& niveaux);

// Where a label sits on a line (in the line's units, normally page points):
// its centre, the direction of the text (radians from the x axis, kept within
// ±90° so that the text never reads upside down) and the line it belongs to.
struct Etiquette {
  trace::Point centre;
  double angle = 0.0;
  std::size_t ligne = 0;
};

// Rules of label placement, all in the lines' units (page points).
struct PlacementEtiquettes {
  double largeur = 30.0;        // length of the text along the line
  double espacement = 250.0;    // distance along a line between its labels
  double ecart_minimal = 40.0;  // least distance between two labels' centres
  double courbure_max = 0.35;   // radians: largest turn of the line under a label
};

// Labels along `lignes` (already in page coordinates): on each line long
// enough to hold a label, at one or more places spaced along it, where the
// line is nearly straight over the label's length, no closer to another label
// (placed or given in `occupees`) than the least distance, and inside the
// rectangle [xmin, xmax] × [ymin, ymax] by half a label's length.
std::vector<Etiquette> placer_etiquettes(const std::vector<Ligne>& lignes,
                                         const PlacementEtiquettes& regles, double xmin,
                                         double ymin, double xmax, double ymax,
                                         const std::vector<trace::Point>& occupees = {});

}  // namespace porkchop::graphique

// Regions of a chart where a field over the grid is negative (the band about
// 180° of transfer angle, the dates beyond a declination limit), as
// polygons to fill, and contour lines cut where they enter such a region,
// so that no line is drawn through it. The field is that of contour.h's
// grids: values at the nodes, linear along the cells' edges.
#pragma once

#include "porkchop/contour.h"

#include <vector>

namespace porkchop::graphique {

// The part of each cell of the grid where the field is negative, as one
// polygon per cell (in the grid's coordinates): the cell's corners of
// negative value and the points where the field crosses 0 along its edges
// (linear interpolation), in order around the cell. Only cells whose four
// corners hold values are considered; adjacent polygons share their edges,
// so that the union fills without seams. A grid whose sizes do not match
// gives none.
std::vector<std::vector<trace::Point>> regions_negatives(const Grille& champ);

// The field at point p (grid coordinates) by bilinear interpolation in its
// cell; none outside the grid or in a cell without four values.
std::optional<double> valeur_au_point(const Grille& champ, trace::Point p);

// The pieces of the lines (grid coordinates) that lie where the field is
// not negative (or holds no value): each line cut where the field, read
// along it, crosses 0, the cut at the interpolated crossing. Pieces of one
// point are dropped.
std::vector<Ligne> hors_des_regions(const std::vector<Ligne>& lignes, const Grille& champ);

}  // namespace porkchop::graphique

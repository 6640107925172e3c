// The chart of the interactive page: porkchop's own chart (graphique_porkchop.h)
// drawn by Cairo as SVG part by part (its ground, the lines of each kind of
// each family, its top), the parts laid over one another in one inline
// <svg> element so that the page shows or hides each family and kind of
// lines, and drawn all together they are the picture.
#pragma once

#include "porkchop/graphique_porkchop.h"
#include "trace/graphique.h"
#include "trace/surface.h"

#include <string>

namespace porkchop {

// The chart's SVG element and its frame on the page with the axis ranges.
// Each part is a group <g class="calque" data-partie="fond|lignes|dessus">,
// the lines' with data-famille="F" (rank of the family in the chart) and
// data-genre="c3|vinf_arrivee|duree"; every id of a part is prefixed with
// "pN-" so that the parts' definitions never clash.
struct GraphiquePage {
  std::string svg;
  trace::Repere repere;
};

// Draws the chart on a page of the given size (points), on Cairo contexts
// of its own, then releases the font caches (trace::liberer_polices): no
// other drawing may be open meanwhile. Throws
// astro::ErreurExecution when Cairo fails or nothing can be drawn (axes not
// increasing, page too small).
GraphiquePage graphique_page(const graphique::Porkchop& p, const trace::Dimensions& dimensions = trace::Dimensions{});

}  // namespace porkchop

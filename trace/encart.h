// A small perspective sketch of an orbit's plane against the reference
// plane: the reference plane as a tilted disc with its X axis, the orbit's
// plane as a circle crossing it along the line of nodes, the inclination i
// and the longitude of the ascending node Ω written beside them.
#pragma once

#include <cairo.h>

#include "trace/graphique.h"

namespace trace {

// Draws the sketch in `zone` (points): inclination and node longitude in
// degrees; a framed box on a white background, titled "Plan de l'orbite".
void tracer_plans(cairo_t* cr, const Rectangle& zone, double inclinaison_deg, double noeud_deg);

}  // namespace trace

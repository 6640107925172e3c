// The quantities a transfer is judged by: the launch energy C3 (km²/s²), the
// arrival excess speed (km/s) and the total Δv (km/s). The minima of a grid
// are searched for each of them, and the chart marks the minimum of each
// with its own marker.
#pragma once

namespace porkchop {

enum class Critere { c3, vinf_arrivee, dv_total };

}  // namespace porkchop

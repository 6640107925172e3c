// An 80-column map of C3 over departure date (across) and arrival date or
// duration (down, latest at the top, durations under a day in hours), for a
// terminal. Each character stands for a block of cells and shows the least
// C3 of any arc in it (within the declination limit when there is one) as a
// digit: digit d for C3 in [L_d, L_d+1), ten round levels from the least C3
// of the grid upwards (up to the C3 limit when one is given, the legend then
// stopping at it, else to the median of the blocks); '.' above the last
// level, 'x' where every transfer is beyond the declination limit, a space
// where no transfer exists, '*' the block of the least C3 found. A legend
// under the map gives the levels.
#pragma once

#include "porkchop/etude.h"
#include "porkchop/minima.h"

#include <string>
#include <vector>

namespace porkchop {

// The map, its axes and its legend, lines of at most 80 columns; `minimum`
// is the least-C3 minimum to mark (nullptr: none).
std::string carte_terminal(const Etude& etude, const Minimum* minimum);

}  // namespace porkchop

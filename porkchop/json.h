// The study as one JSON document, for another tool to take a transfer over:
// the grid's definition, the limits, the conventions (time scales, frames,
// origin, the constants used with their sources), the units of every key,
// the bodies' heliocentric states at every date of the grid, the minima
// with their edges, and every arc of the grid within the C3 limit (the
// CSV's rows) with its dates in UTC and as TDB Julian dates, its quantities
// and its heliocentric departure velocity v1. Keys are French, their units
// in their names (c3_km2_s2, dla_deg) and in the document's "unites";
// numbers carry the CSV's decimals. The same bytes for any number of
// threads. The man page lists every key.
#pragma once

#include "porkchop/etude.h"
#include "porkchop/minima.h"

#include <cstdio>
#include <vector>

namespace porkchop {

// Writes the document to `f`.
void ecrire_json(std::FILE* f, const Etude& etude, const std::vector<Minimum>& minima);

}  // namespace porkchop

// The French summary of a tour on standard output: the mission, then one
// line per event (departure with its C3 and asymptote, each deep-space
// manoeuvre, each flyby with its pericentre, excess speeds and turn,
// arrival with its insertion), the totals and the objective with its unit.
// Dates in UTC ISO 8601 for the real model; MJD2000 and ISO for the
// benchmark model, whose days are those of its ephemerides.
#pragma once

#include "periple/probleme.h"
#include "periple/tour.h"

#include <string>

namespace periple {

// The summary of `tour`, evaluated for `probleme` (tour.evaluable).
std::string resume(const Probleme& probleme, const Tour& tour);

}  // namespace periple

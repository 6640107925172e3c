// The JSON record of a tour (nlohmann JSON), for programs that read it: the
// mission and its models, the conventions (frame, time scale, units, the
// constants used with their sources), the decision vector with its
// variables, the objective with its unit, the breakdown of the Δv, every
// event and every leg. Keys keep the order in which they are written and
// each number is written in its shortest form that reads back as the same
// double, so that the same tour gives the same bytes on every run. Every
// quantity carries its unit in its key (dv_km_s, mjd2000, position_km).
#pragma once

#include "periple/probleme.h"
#include "periple/tour.h"

#include <span>
#include <string>

namespace periple {

// The record of the tour of x (evaluable), indented by two spaces, UTF-8,
// ending with a line end.
std::string texte_json(const Probleme& probleme, std::span<const double> x, const Tour& tour);

}  // namespace periple

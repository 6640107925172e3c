// The French summary printed on standard output: the bodies, the windows,
// the local orbits, the size of the grid, then for each family of arcs its
// least C3, least arrival excess speed and least total Δv, each with its
// dates to the minute and all its quantities.
#pragma once

#include "porkchop/etude.h"
#include "porkchop/minima.h"

#include <string>
#include <vector>

namespace porkchop {

std::string resume(const Etude& etude, const std::vector<Minimum>& minima);
// The same with the grid's counts already made (compter_arcs).
std::string resume(const Etude& etude, const std::vector<Minimum>& minima, const Comptes& comptes);

// "Type I sans tour complet", "Type II, 2 tours complets, solution 1".
std::string nom_famille(const Famille& f);

}  // namespace porkchop

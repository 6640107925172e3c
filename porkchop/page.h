// The interactive launch-window page (--page FICHIER.html): one HTML file
// that holds everything it needs (its style, its script, the chart as
// inline SVG, the cells' values as JSON), so that it opens in any browser
// from the disk, with no server and no network. Pointing at a cell shows
// its values, clicking pins it with its transfer drawn in the ecliptic plane
// and the command that recomputes it; the minima are listed; the arrows
// move the pinned cell; the families of lines can be shown or hidden.
#pragma once

#include "porkchop/etude.h"
#include "porkchop/minima.h"
#include "porkchop/options.h"

#include <cstdio>
#include <string>
#include <vector>

namespace porkchop {

// The first words of the command that recomputes one cell of this run, for
// a POSIX shell: the program, both bodies as typed, the revolutions, both
// altitudes (km) and the C3 limit (km²/s²) when there is one; the page adds
// the cell's dates.
std::string commande_cellule(const Options& o);

// The whole page of the study with its minima.
std::string page_html(const Etude& etude, const std::vector<Minimum>& minima, const std::string& commande);

// Writes the page to `f`; throws astro::ErreurExecution when the chart
// cannot be drawn.
void ecrire_page(std::FILE* f, const Etude& etude, const std::vector<Minimum>& minima, const std::string& commande);

}  // namespace porkchop

// The data of the interactive launch-window page, one compact JSON text: the
// grid's cells (every k-th row and column when the grid holds more than
// about 250 000 cells, each kept cell's quantities exact, written with the
// CSV's decimals), the bodies' ecliptic states at the grid's dates (for the
// orbit view the page propagates), the minima with the cell each one pins,
// the chart's frame and axis ranges (to map the pointer to a cell) and the
// beginning of the command that recomputes one cell.
#pragma once

#include "porkchop/etude.h"
#include "porkchop/minima.h"
#include "trace/graphique.h"

#include <string>
#include <vector>

namespace porkchop {

// The most cells the page shows; a larger grid keeps every k-th row and
// column, k the least integer that brings it under the bound.
inline constexpr long long cellules_maximales_page = 250'000;

// The step k of the rows and columns kept for a grid of n_i × n_j cells.
long long pas_eclaircie(long long n_i, long long n_j);

// What the page needs besides the study: the chart's frame on the page with
// its axis ranges (repere_porkchop), the names of the chart's families in
// its order, and the command's first words, quoted for a POSIX shell
// ("porkchop Terre Mars --tours 0 ...").
struct ContextePage {
  trace::Repere repere;
  std::vector<std::string> familles_graphique;
  std::string commande;
};

// The JSON text of the page's data; '<' is written \u003c, so that the
// text can sit inside a <script> element.
std::string donnees_page(const Etude& etude, const std::vector<Minimum>& minima, const ContextePage& contexte);

// A text quoted for a POSIX shell when it holds anything but letters,
// digits and -_.,/:=+ (single quotes, each ' written '\'').
std::string mot_shell(const std::string& mot);

}  // namespace porkchop

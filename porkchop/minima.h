// The best transfers of a grid, for each family of arcs (type I or II, number
// of revolutions, solution): the cell of least C3, of least arrival excess
// speed and of least total Δv, each then refined between the grid's dates by
// a bounded Nelder–Mead minimisation over the departure and arrival dates.
#pragma once

#include "porkchop/critere.h"
#include "porkchop/etude.h"
#include "porkchop/fils.h"

#include <vector>

namespace porkchop {

// One refined minimum: its family, the criterion it is the least of, its
// dates and all its quantities.
struct Minimum {
  Famille famille;
  Critere critere;
  astro::DateUtc depart, arrivee;  // refined dates (UTC)
  double duree_j;           // flight time, days (TDB)
  Grandeurs valeurs;        // the quantities at the refined dates
};

// For each family present in the study's grid (in the order tours,
// solution, type) and each criterion, the refined minimum, searched on the
// threads of `groupe` (the same results for any number); suivi(done, total)
// reports the searches done. Arcs of C3 above the study's limit are left out.
std::vector<Minimum> chercher_minima(const Etude& etude, GroupeDeFils& groupe, const Suivi& suivi = {});

// The same on `fils` threads started for this search alone.
std::vector<Minimum> chercher_minima(const Etude& etude, int fils = 1);

// The minimum of least C3 among all families; nullptr when there is none.
const Minimum* moindre_c3(const std::vector<Minimum>& minima);

}  // namespace porkchop

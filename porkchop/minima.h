// The best transfers of a grid, for each family of arcs (type I or II, number
// of revolutions, solution): the cell of least C3, of least arrival excess
// speed and of least total Δv, each then refined between the grid's dates by
// a bounded Nelder–Mead minimisation over the departure and arrival dates.
#pragma once

#include "porkchop/critere.h"
#include "porkchop/grille.h"
#include "porkchop/transfert.h"

#include <limits>
#include <vector>

namespace porkchop {

// A family of arcs, one line of the summary and one value of the CSV's
// type, tours and solution columns.
struct Famille {
  int type;      // 1 or 2
  int tours;     // complete revolutions
  int solution;  // 1, or 1 and 2 with revolutions
  friend bool operator==(const Famille&, const Famille&) = default;
};

struct Minimum {
  Famille famille;
  Critere critere;
  astro::DateUtc depart, arrivee;  // refined dates (UTC)
  double duree_j;           // flight time, days (TDB)
  Grandeurs valeurs;        // the quantities at the refined dates
};

// What the minimisation may use: the bodies, the orbits at each end, the
// grid (for its windows and the start cells) and the launch-energy limit
// above which an arc does not count.
struct Contexte {
  const astro::Corps& depart;
  const astro::Corps& arrivee;
  const OrbitesLocales& orbites;
  double c3_max = std::numeric_limits<double>::infinity();
};

// The quantities of the stored arc k of cell (i, j).
Grandeurs grandeurs_stockees(const Grille& g, const Contexte& ctx, long long i, long long j, int k);

// The value of a criterion among the quantities.
double valeur(const Grandeurs& g, Critere critere);

// For each family present in the grid (in the order tours, solution, type)
// and each criterion, the refined minimum, searched on `fils` threads (the
// same results for any number). Arcs of C3 above ctx.c3_max are left out.
std::vector<Minimum> chercher_minima(const Grille& g, const Contexte& ctx, int fils = 1);

// The minimum of least C3 among all families; nullptr when there is none.
const Minimum* moindre_c3(const std::vector<Minimum>& minima);

}  // namespace porkchop

// The best transfers of a grid, for each family of arcs (type I or II, number
// of revolutions, solution): the cell of least C3, of least arrival excess
// speed and of least total Δv among the arcs that count for the minima, each
// then refined between the grid's dates by a bounded Nelder–Mead
// minimisation over the departure and arrival dates, its dates rounded to
// the minute and every quantity evaluated again at the rounded dates, so that
// the transfer printed is the one those dates give. A minimum that lies on an
// edge of what was searched (a window, the band about 180°, the merging of
// two solutions with revolutions, a limit of C3 or DLA) says which.
#pragma once

#include "porkchop/critere.h"
#include "porkchop/etude.h"
#include "porkchop/fils.h"

#include <string>
#include <vector>

namespace porkchop {

// The edges a minimum may lie on, in the order they are named:
//   fenetre_depart    within one grid step of the departure window's ends;
//   fenetre_arrivee   within one grid step of the arrival window's (or the
//                     range of durations') ends (neither edge for a window
//                     of a single date, chosen as such);
//   bande_180         beside the band about 180° of transfer angle (or the
//                     180° line itself, without a band), better beyond it;
//   fusion_tours      beside the dates where the two solutions with its
//                     revolutions merge and beyond which neither exists;
//   limite_c3         beside arcs of C3 above the limit, better than it;
//   limite_dla        beside arcs of |DLA| above the limit, better than it.
enum class Bord { fenetre_depart, fenetre_arrivee, bande_180, fusion_tours, limite_c3, limite_dla };

// One refined minimum: its family, the criterion it is the least of, its
// dates and all its quantities.
struct Minimum {
  Famille famille;
  Critere critere;
  astro::DateUtc depart, arrivee;  // refined dates rounded to the minute (UTC), as printed
  double duree_j;                  // flight time, days (TDB)
  Grandeurs valeurs;               // the quantities at those dates
  std::vector<Bord> bords;         // the edges it lies on, in the order above; empty: none
};

// The cell of least value of a criterion in a family among the arcs that
// count for the minima: its row and column, and that value (km²/s² or km/s).
struct MeilleureCellule {
  Famille famille;
  Critere critere;
  long long i, j;
  double valeur;
};

// For each family present in the study's grid (in the order tours,
// solution, type) and each criterion, its best cell, the first in the
// grid's order among equal values; found in one scan of the grid's arcs on
// the threads of `groupe` (the same cells for any number), suivi(done,
// total) reporting the rows scanned. Arcs of C3 above the study's limit and
// those its exclusions leave out are left out.
std::vector<MeilleureCellule> meilleures_cellules(const Etude& etude, GroupeDeFils& groupe, const Suivi& suivi = {});

// For each family present in the study's grid (in the order tours,
// solution, type) and each criterion, the refined minimum, searched on the
// threads of `groupe` from its best cell (the same results for any
// number); suivi(done, total) reports the scan and the searches done. Arcs
// of C3 above the study's limit, and those its exclusions leave out (the
// band about 180°, |DLA| above its limit), are left out.
std::vector<Minimum> chercher_minima(const Etude& etude, GroupeDeFils& groupe, const Suivi& suivi = {});

// The same on `fils` threads started for this search alone.
std::vector<Minimum> chercher_minima(const Etude& etude, int fils = 1);

// The minimum of least C3 among all families; nullptr when there is none.
const Minimum* moindre_c3(const std::vector<Minimum>& minima);

// The name of an edge for the user: "fenêtre de départ", "fenêtre
// d'arrivée" (or "plage des durées" on a grid by durations), "bande des
// 180°" (or "angle de 180°" without a band), "fusion des solutions à
// 2 tours", "limite de C3", "limite de DLA".
std::string nom_bord(Bord bord, const Minimum& m, const Etude& etude);

// "minimum au bord (fenêtre de départ, bande des 180°)"; empty for a
// minimum inside.
std::string texte_bords(const Minimum& m, const Etude& etude);

}  // namespace porkchop

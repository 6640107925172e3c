// Round values for axes and contour levels, with French labels.
#pragma once

#include <string>
#include <vector>

namespace trace {

// A tick of an axis: its position in the axis' units and its text.
struct Graduation {
  double valeur = 0.0;
  std::string texte;
};

// Round step (1, 2 or 5 times a power of ten) that cuts [debut, fin] into
// about `nombre_vise` intervals.
double pas_rond(double debut, double fin, int nombre_vise);

// Ticks of a numeric axis (durations in days, distances) at the multiples of
// pas_rond within [debut, fin], written with a decimal comma ("2,5") and as
// few decimals as the step needs.
std::vector<Graduation> graduations_numeriques(double debut, double fin, int nombre_vise);

// Contour levels from the values of a field: round values (multiples of a
// 1-2-5 step) from just above the least value up to `plafond` or the 40th
// percentile of the values, whichever is lower, about `nombre_vise` of them
// (at least one whenever the values are not all equal). Non-finite values are
// ignored.
std::vector<double> niveaux_ronds(const std::vector<double>& valeurs, int nombre_vise,
                                  double plafond);

// Contour levels closer together near the least value, as launch-energy
// charts draw them: the values of a ladder of round mantissas repeated in
// each decade, from the finest ladder (1, 1.2, 1.4, 1.6, 1.8, 2, 2.5, 3,
// 3.5, 4, 4.5, 5, 6, 7, 8, 9) to the coarsest (1, 2, 5), the finest one
// that puts at most `nombre_vise` levels above the least value, up to
// `plafond` or the 40th percentile of the values, whichever is lower
// (niveaux_ronds when even the finest puts none there). Non-finite values
// are ignored.
std::vector<double> niveaux_resserres(const std::vector<double>& valeurs, int nombre_vise, double plafond);

// A real number with a decimal comma and `decimales` decimals ("9,25").
std::string nombre_francais(double valeur, int decimales);

}  // namespace trace

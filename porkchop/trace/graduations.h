// Round values for axes and contour levels, and calendar ticks between two
// Julian dates with French labels.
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

// French abbreviation of month 1..12: "janv.", "févr.", "mars", "avr.",
// "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc.".
const char* mois_abrege(int mois);

// Ticks of a calendar axis between two Julian dates (UTC, days): at month
// starts when the span holds enough of them (every 1, 2, 3, 6 or 12 months),
// otherwise at days 1, 11 and 21 of each month, or at days 1, 6, 11, 16, 21
// and 26, or every day. A label is the day and month ("11 sept.") or the
// month alone at month starts ("oct."); the first tick and the first of each
// new year add the year ("janv. 2027", "1 sept. 2026").
std::vector<Graduation> graduations_dates(double jd_debut, double jd_fin, int nombre_vise);

// A Julian date (UTC, days) written in French to the day ("12 sept. 2026")
// or to the minute ("12 sept. 2026 14:05"); "date hors limites" for a date
// that is not finite or beyond the calendar's conversion.
std::string date_francaise(double jd);
std::string date_heure_francaise(double jd);

// A real number with a decimal comma and `decimales` decimals ("9,25").
std::string nombre_francais(double valeur, int decimales);

}  // namespace trace

// Calendar ticks between two Julian dates with French labels, for the date
// axes of the launch-window charts.
#pragma once

#include "trace/graduations.h"

#include <string>
#include <vector>

namespace porkchop::graphique {

// French abbreviation of month 1..12: "janv.", "févr.", "mars", "avr.",
// "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc.".
const char* mois_abrege(int mois);

// Ticks of a calendar axis between two Julian dates (UTC, days): at month
// starts when the span holds enough of them (every 1, 2, 3, 6 or 12 months),
// otherwise at days 1, 11 and 21 of each month, or at days 1, 6, 11, 16, 21
// and 26, or every day. A label is the day and month ("11 sept.") or the
// month alone at month starts ("oct."); the first tick and the first of each
// new year add the year ("janv. 2027", "1 sept. 2026").
std::vector<trace::Graduation> graduations_dates(double jd_debut, double jd_fin, int nombre_vise);

// A Julian date (UTC, days) written in French to the day ("12 sept. 2026")
// or to the minute ("12 sept. 2026 14:05"); "date hors limites" for a date
// that is not finite or beyond the calendar's conversion.
std::string date_francaise(double jd);
std::string date_heure_francaise(double jd);

}  // namespace porkchop::graphique

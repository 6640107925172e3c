// Dates of the launch-window program: typed in ISO 8601 as UTC, converted to
// the time scale of the ephemerides (TDB) with ERFA's calendar and time-scale
// functions, and written back in ISO 8601.
//
// A UTC date is kept as ERFA's two-part quasi Julian date (jj1 + jj2, days):
// each calendar day counts 1.0 whatever its number of seconds, so that adding
// whole days lands on the same clock time, leap seconds included.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace astro {

struct DateUtc {
  double jj1 = 0.0;  // quasi Julian date, UTC, first part (days)
  double jj2 = 0.0;  // second part (days)
};

// The span of dates the ephemerides cover (the Earth's series is fitted from
// 1900 to 2100): [1900-01-01T00:00, 2101-01-01T00:00) UTC.
inline constexpr std::string_view debut_periode_valide = "1900-01-01";
inline constexpr std::string_view fin_periode_valide = "2100-12-31";

// Reads YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS (UTC, optional
// final Z). Throws ErreurUsage with a French message for text that is not such
// a date, a date that does not exist (2026-02-30, 25:00) or a date outside the
// span of the ephemerides (the message gives the span).
DateUtc lire_date_iso(std::string_view texte);

// True when the date lies in the span of the ephemerides.
bool dans_periode_valide(DateUtc date);

// The date `jours` days (UTC calendar days) after `date`.
DateUtc decaler(DateUtc date, double jours);

// Days from a to b on the UTC calendar (quasi Julian dates).
double ecart_jours(DateUtc a, DateUtc b);

// Julian date in TDB (days) of a UTC date: UTC → TAI (leap seconds, ERFA's
// table), TAI → TT (+32.184 s), TT → TDB (ERFA's series for TDB − TT at the
// geocentre).
double jour_julien_tdb(DateUtc date);

// The date as YYYY-MM-DDTHH:MM, rounded to the nearest minute.
std::string ecrire_date_minute(DateUtc date);

// True when ERFA's calendar can give the date's year, month and day (Julian
// dates from −68569.5 to 10⁹): the dates the two functions above can write.
bool date_ecrivable(DateUtc date);

// The date as YYYY-MM-DD (its UTC calendar day).
std::string ecrire_jour(DateUtc date);

// A day of the Gregorian calendar (proleptic before 1582) and the fraction of
// a day past its 0 h.
struct JourCalendaire {
  int annee = 0, mois = 0, jour = 0;  // year, month 1–12, day 1–31
  double fraction = 0.0;              // days past 0 h, in [0, 1)
};

// The calendar day of the Julian date jj1 + jj2 (days, in any time scale: the
// day of that scale) and its fraction; none for a part that is not finite
// or outside the span the calendar converts (Julian dates from −68569.5 to
// 10⁹). ERFA's eraJd2cal.
std::optional<JourCalendaire> calendrier_du_jour_julien(double jj1, double jj2);

// The inverse: the Julian date (days) of 0 h of a calendar day, plus its
// fraction; none for a year before −4799, a month outside 1–12 or a day the
// month lacks. ERFA's eraCal2jd.
std::optional<double> jour_julien_du_calendrier(const JourCalendaire& date);

}  // namespace astro

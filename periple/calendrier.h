// The time of a tour. Its epochs are days since 2000-01-01T00:00 (MJD2000):
// in the real model on the UTC calendar, turned into TDB for the
// ephemerides and the durations of the arcs; in the benchmark model on the
// uniform scale of its ephemerides, taken as they are.
#pragma once

#include "astro/dates.h"

#include <string>

namespace periple {

// Julian date of MJD2000 0, 2000-01-01T00:00.
inline constexpr double jj_mjd2000_zero = 2451544.5;

// The UTC date `mjd2000` days after 2000-01-01T00:00 on the UTC calendar.
astro::DateUtc date_utc(double mjd2000);

// Days from 2000-01-01T00:00 to the UTC date, on the UTC calendar.
double mjd2000_utc(astro::DateUtc date);

// MJD2000 on the TDB scale (days) of the UTC epoch mjd2000_utc: UTC → TAI →
// TT → TDB as astro::jour_julien_tdb does.
double mjd2000_tdb(double mjd2000_utc);

// The epoch as YYYY-MM-DDTHH:MM (nearest minute), or "hors calendrier" where
// ERFA's calendar cannot write it.
std::string date_iso(double mjd2000);

}  // namespace periple

#include "periple/calendrier.h"

namespace periple {

astro::DateUtc date_utc(double mjd2000) { return {jj_mjd2000_zero, mjd2000}; }

double mjd2000_utc(astro::DateUtc date) { return (date.jj1 - jj_mjd2000_zero) + date.jj2; }

double mjd2000_tdb(double mjd2000_utc) { return astro::jour_julien_tdb(date_utc(mjd2000_utc)) - jj_mjd2000_zero; }

std::string date_iso(double mjd2000) {
  const astro::DateUtc date = date_utc(mjd2000);
  return astro::date_ecrivable(date) ? astro::ecrire_date_minute(date) : "hors calendrier";
}

}  // namespace periple

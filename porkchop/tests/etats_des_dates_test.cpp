// The table of the dates a refinement tries: each request, first or
// repeated, in any order, gives the TDB date and the body's state that a
// fresh conversion gives, to the last bit, with dates a microsecond or a
// single rounding step apart kept apart, and the departure body's states
// kept apart from the arrival body's.
#include "porkchop/etats_des_dates.h"

#include "astro/corps.h"
#include "astro/dates.h"
#include "porkchop/transfert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace porkchop;

bool memes(const astro::Etat& a, const astro::Etat& b) {
  return a.r.x == b.r.x && a.r.y == b.r.y && a.r.z == b.r.z && a.v.x == b.v.x && a.v.y == b.v.y && a.v.z == b.v.z;
}

TEST(EtatsDesDates, CommeUneConversionFraiche) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const astro::DateUtc d0 = astro::lire_date_iso("2026-11-13T01:06");
  const astro::DateUtc voisine = {d0.jj1, std::nextafter(d0.jj2, 1e9)};  // one rounding step later
  // The same instant written two ways: another split of the Julian date.
  const astro::DateUtc autre_ecriture = {d0.jj1 + 1.0, d0.jj2 - 1.0};
  const std::vector<astro::DateUtc> dates = {d0,
                                             voisine,
                                             astro::decaler(d0, 1e-6),
                                             astro::decaler(d0, 1.0 / 1440.0),
                                             astro::decaler(d0, 0.25),
                                             autre_ecriture,
                                             astro::lire_date_iso("2027-08-11T09:39"),
                                             d0,
                                             voisine};
  EtatsDesDates table(terre, mars);
  for (int passe = 0; passe < 2; ++passe)
    for (std::size_t k = 0; k < dates.size(); ++k) {
      SCOPED_TRACE("date " + std::to_string(k) + ", passe " + std::to_string(passe));
      const double jj = astro::jour_julien_tdb(dates[k]);
      const EtatALaDate& d = table.au_depart(dates[k]);
      EXPECT_EQ(d.jj_tdb, jj);
      EXPECT_TRUE(memes(d.etat, etat_ecliptique(terre, jj)));
      const EtatALaDate& a = table.a_l_arrivee(dates[k]);
      EXPECT_EQ(a.jj_tdb, jj);
      EXPECT_TRUE(memes(a.etat, etat_ecliptique(mars, jj)));
    }
}

}  // namespace

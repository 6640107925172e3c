// Dates: ISO 8601 text read as UTC, refused when it is no date, no real
// date or outside the ephemerides; UTC carried to TDB through leap seconds;
// the calendar day of a Julian date and back.
#include "astro/constantes.h"
#include "astro/dates.h"
#include "astro/erreurs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace {

using astro::DateUtc;

struct CasDate {
  const char* nom;
  const char* texte;
  const char* relu;    // ecrire_date_minute of the date; nullptr: refused
  const char* motif;   // part of the refusal message
};

void PrintTo(const CasDate& c, std::ostream* os) { *os << c.texte; }

class LectureIso : public testing::TestWithParam<CasDate> {};

TEST_P(LectureIso, LueOuRefusee) {
  const CasDate& c = GetParam();
  if (c.relu != nullptr) {
    EXPECT_EQ(astro::ecrire_date_minute(astro::lire_date_iso(c.texte)), c.relu);
    return;
  }
  try {
    astro::lire_date_iso(c.texte);
    FAIL() << c.texte << " accepted";
  } catch (const astro::ErreurUsage& e) {
    EXPECT_NE(std::string(e.what()).find(c.motif), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.texte), std::string::npos) << "names the text: " << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, LectureIso,
    testing::Values(
        CasDate{"jour", "2026-09-01", "2026-09-01T00:00", nullptr},
        CasDate{"heure_minute", "2026-09-01T12:34", "2026-09-01T12:34", nullptr},
        CasDate{"secondes_arrondies", "2026-09-01T12:34:31", "2026-09-01T12:35", nullptr},
        CasDate{"z_final", "2026-09-01T06:00Z", "2026-09-01T06:00", nullptr},
        CasDate{"arrondi_au_lendemain", "2026-12-31T23:59:45", "2027-01-01T00:00", nullptr},
        CasDate{"bissextile", "2028-02-29", "2028-02-29T00:00", nullptr},
        CasDate{"seconde_intercalaire", "2016-12-31T23:59:60", "2017-01-01T00:00", nullptr},
        CasDate{"premier_jour", "1900-01-01", "1900-01-01T00:00", nullptr},
        CasDate{"dernier_jour", "2100-12-31T23:59", "2100-12-31T23:59", nullptr},
        CasDate{"trente_fevrier", "2026-02-30", nullptr, "n'existe pas"},
        CasDate{"non_bissextile", "2027-02-29", nullptr, "n'existe pas"},
        CasDate{"mois_13", "2026-13-01", nullptr, "n'existe pas"},
        CasDate{"heure_24", "2026-01-01T24:00", nullptr, "n'existe pas"},
        CasDate{"minute_60", "2026-01-01T10:60", nullptr, "n'existe pas"},
        CasDate{"seconde_60_sans_intercalaire", "2026-06-30T23:59:60", nullptr, "n'existe pas"},
        CasDate{"avant_1900", "1899-12-31", nullptr, "1900-01-01 à 2100-12-31"},
        CasDate{"apres_2100", "2101-01-01", nullptr, "1900-01-01 à 2100-12-31"},
        CasDate{"mot", "demain", nullptr, "AAAA-MM-JJ"},
        CasDate{"vide", "", nullptr, "AAAA-MM-JJ"},
        CasDate{"barres", "2026/09/01", nullptr, "AAAA-MM-JJ"},
        CasDate{"chiffre_manquant", "2026-9-01", nullptr, "AAAA-MM-JJ"},
        CasDate{"heure_sans_minute", "2026-09-01T12", nullptr, "AAAA-MM-JJ"},
        CasDate{"suite_en_trop", "2026-09-01x", nullptr, "AAAA-MM-JJ"},
        CasDate{"annee_negative", "-026-09-01", nullptr, "AAAA-MM-JJ"}),
    [](const testing::TestParamInfo<CasDate>& info) { return std::string(info.param.nom); });

// TDB − UTC (s): the leap seconds of TAI − UTC, plus 32.184 s (TT − TAI),
// plus TDB − TT, whose main term is 1.657 ms · sin g with g the Earth's mean
// anomaly, g = 357.53° + 0.98560028° · (JD − 2451545) (Explanatory
// Supplement to the Astronomical Almanac, 1992).
struct CasEchelle {
  const char* nom;
  const char* date;
  double tai_moins_utc_s;
};

void PrintTo(const CasEchelle& c, std::ostream* os) { *os << c.date; }

class UtcVersTdb : public testing::TestWithParam<CasEchelle> {};

TEST_P(UtcVersTdb, SecondesIntercalairesEtTermePeriodique) {
  const CasEchelle& c = GetParam();
  const DateUtc d = astro::lire_date_iso(c.date);
  const double jj = d.jj1 + d.jj2;
  const double g = (357.53 + 0.98560028 * (jj - 2451545.0)) * astro::rad_par_deg;
  const double attendu = c.tai_moins_utc_s + 32.184 + 0.001657 * std::sin(g) + 0.000014 * std::sin(2 * g);
  const double obtenu = (astro::jour_julien_tdb(d) - jj) * astro::secondes_par_jour;
  // The Julian date in one double resolves about 40 µs; the two-term TDB
  // formula is good to about 10 µs.
  EXPECT_NEAR(obtenu, attendu, 1e-4) << c.date;
}

INSTANTIATE_TEST_SUITE_P(
    Dates, UtcVersTdb,
    testing::Values(CasEchelle{"an_1972", "1972-07-01T00:00", 11.0},
                    CasEchelle{"an_1990", "1990-03-15T06:00", 25.0},
                    CasEchelle{"j2000", "2000-01-01T12:00", 32.0},
                    CasEchelle{"veille_de_saut", "2016-12-30T23:59", 36.0},
                    CasEchelle{"lendemain_de_saut", "2017-01-01T00:00", 37.0},
                    CasEchelle{"avril_2026", "2026-04-04T00:00", 37.0},
                    CasEchelle{"octobre_2026", "2026-10-04T00:00", 37.0}),
    [](const testing::TestParamInfo<CasEchelle>& info) { return std::string(info.param.nom); });

TEST(Dates, DecalageEnJoursCalendairesAuTraversDUneSecondeIntercalaire) {
  // 2016-12-31 has 86 401 s: one calendar day later is still midnight.
  const DateUtc d = astro::lire_date_iso("2016-12-31");
  EXPECT_EQ(astro::ecrire_date_minute(astro::decaler(d, 1.0)), "2017-01-01T00:00");
  EXPECT_NEAR((astro::jour_julien_tdb(astro::decaler(d, 1.0)) - astro::jour_julien_tdb(d)) *
                  astro::secondes_par_jour,
              86401.0, 1e-3);
  EXPECT_EQ(astro::ecrire_jour(astro::decaler(d, 0.75)), "2016-12-31");
}

// The calendar of a Julian date and back, on days counted by hand from
// J2000.0 (2000-01-01 12:00, JD 2451545.0): 26 years with 7 leap days and
// 243 days from January to September give 2026-09-01 at JD 2461284.5; the
// Gregorian reform's first day, 1582-10-15, is JD 2299160.5 and the
// proleptic calendar goes on before it.
struct CasCalendrier {
  const char* nom;
  double jj;
  int annee, mois, jour;
  double fraction;
};

class Calendrier : public testing::TestWithParam<CasCalendrier> {};

TEST_P(Calendrier, JourJulienVersCalendrierEtRetour) {
  const CasCalendrier& c = GetParam();
  const std::optional<astro::JourCalendaire> j = astro::calendrier_du_jour_julien(c.jj, 0.0);
  ASSERT_TRUE(j.has_value());
  EXPECT_EQ(j->annee, c.annee);
  EXPECT_EQ(j->mois, c.mois);
  EXPECT_EQ(j->jour, c.jour);
  EXPECT_NEAR(j->fraction, c.fraction, 1e-9);
  const std::optional<double> retour = astro::jour_julien_du_calendrier(*j);
  ASSERT_TRUE(retour.has_value());
  EXPECT_NEAR(*retour, c.jj, 1e-8);
  // The two parts of a Julian date count as their sum.
  const std::optional<astro::JourCalendaire> coupe = astro::calendrier_du_jour_julien(2400000.5, c.jj - 2400000.5);
  ASSERT_TRUE(coupe.has_value());
  EXPECT_EQ(coupe->jour, c.jour);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, Calendrier,
    testing::Values(CasCalendrier{"j2000_a_midi", 2451545.0, 2000, 1, 1, 0.5},
                    CasCalendrier{"depart_2026", 2461284.5, 2026, 9, 1, 0.0},
                    CasCalendrier{"veille_a_18_h", 2461284.25, 2026, 8, 31, 0.75},
                    CasCalendrier{"29_fevrier_2000", 2451544.5 + 59, 2000, 2, 29, 0.0},
                    CasCalendrier{"1er_mars_2100_non_bissextile", 2451544.5 + 36525 + 59, 2100, 3, 1, 0.0},
                    CasCalendrier{"reforme_gregorienne", 2299160.5, 1582, 10, 15, 0.0},
                    CasCalendrier{"proleptique", 2299159.5, 1582, 10, 14, 0.0}),
    [](const testing::TestParamInfo<CasCalendrier>& info) { return std::string(info.param.nom); });

TEST(Dates, HorsDuCalendrier) {
  for (double jj : {-68570.0, 1.1e9, std::nan("")})
    EXPECT_FALSE(astro::calendrier_du_jour_julien(jj, 0.0).has_value()) << jj;
  EXPECT_FALSE(astro::jour_julien_du_calendrier({2026, 2, 30, 0.0}).has_value()) << "30 February";
  EXPECT_FALSE(astro::jour_julien_du_calendrier({2026, 13, 1, 0.0}).has_value()) << "month 13";
  EXPECT_FALSE(astro::jour_julien_du_calendrier({-4800, 1, 1, 0.0}).has_value()) << "before -4799";
  EXPECT_TRUE(astro::jour_julien_du_calendrier({2028, 2, 29, 0.0}).has_value()) << "29 February of a leap year";
}

}  // namespace

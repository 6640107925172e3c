// Dates in ISO 8601 read and written as UTC, and the chain of time scales
// UTC → TAI → TT → TDB, with ERFA's calendar functions (eraDtf2d, eraD2dtf,
// eraJd2cal: Gregorian calendar, UTC days of 86 399 to 86 401 s) and time-scale
// functions (eraUtctai with ERFA's table of leap seconds, eraTaitt,
// eraDtdb: TDB − TT at the geocentre from Fairhead and Bretagnon's series,
// Astronomy & Astrophysics 229, 240, 1990; eraTttdb).
#include "astro/dates.h"

#include "astro/erreurs.h"
#include "astro/texte.h"

#include <erfa.h>

#include <cmath>
#include <cstdio>

namespace astro {

namespace {

// Quasi Julian dates (UTC) of the ends of the span of the ephemerides.
constexpr double jj_debut_periode = 2415020.5;  // 1900-01-01T00:00
constexpr double jj_fin_periode = 2488434.5;    // 2101-01-01T00:00

struct ChampsDate {
  int annee = 0, mois = 0, jour = 0, heure = 0, minute = 0;
  double seconde = 0.0;
};

// Reads `n` decimal digits from texte at position pos into valeur.
bool lire_chiffres(std::string_view texte, std::size_t& pos, int n, int& valeur) {
  if (pos + n > texte.size()) return false;
  valeur = 0;
  for (int k = 0; k < n; ++k) {
    const char c = texte[pos + k];
    if (c < '0' || c > '9') return false;
    valeur = valeur * 10 + (c - '0');
  }
  pos += n;
  return true;
}

// True when texte[pos] is the character c, which is then passed.
bool lire_caractere(std::string_view texte, std::size_t& pos, char c) {
  if (pos >= texte.size() || texte[pos] != c) return false;
  ++pos;
  return true;
}

// Splits YYYY-MM-DD[THH:MM[:SS]][Z] into its fields; false when the text has
// another shape (the calendar itself is checked by ERFA).
bool decouper_iso(std::string_view texte, ChampsDate& champs) {
  std::size_t pos = 0;
  if (!lire_chiffres(texte, pos, 4, champs.annee) || !lire_caractere(texte, pos, '-') ||
      !lire_chiffres(texte, pos, 2, champs.mois) || !lire_caractere(texte, pos, '-') ||
      !lire_chiffres(texte, pos, 2, champs.jour))
    return false;
  if (lire_caractere(texte, pos, 'T')) {
    if (!lire_chiffres(texte, pos, 2, champs.heure) || !lire_caractere(texte, pos, ':') ||
        !lire_chiffres(texte, pos, 2, champs.minute))
      return false;
    int secondes = 0;
    if (lire_caractere(texte, pos, ':')) {
      if (!lire_chiffres(texte, pos, 2, secondes)) return false;
    }
    champs.seconde = secondes;
  }
  lire_caractere(texte, pos, 'Z');
  return pos == texte.size();
}

}  // namespace

DateUtc lire_date_iso(std::string_view texte) {
  ChampsDate c;
  if (!decouper_iso(texte, c))
    throw ErreurUsage("date illisible " + entre_guillemets(texte) +
                      " : attendu AAAA-MM-JJ ou AAAA-MM-JJTHH:MM (UTC)");
  DateUtc date;
  // Status of eraDtf2d: negative for a field out of range, 2 (or 3) for a
  // time past the end of its day; 1 only warns of a year before UTC began
  // (1960) or beyond the known leap seconds, which is accepted.
  const int statut =
      eraDtf2d("UTC", c.annee, c.mois, c.jour, c.heure, c.minute, c.seconde, &date.jj1, &date.jj2);
  if (statut < 0 || statut >= 2)
    throw ErreurUsage("la date " + entre_guillemets(texte) + " n'existe pas");
  if (!dans_periode_valide(date))
    throw ErreurUsage("date " + entre_guillemets(texte) + " hors de la période des éphémérides (" +
                      std::string(debut_periode_valide) + " à " +
                      std::string(fin_periode_valide) + ")");
  return date;
}

bool dans_periode_valide(DateUtc date) {
  const double jj = date.jj1 + date.jj2;
  return jj >= jj_debut_periode && jj < jj_fin_periode;
}

DateUtc decaler(DateUtc date, double jours) { return {date.jj1, date.jj2 + jours}; }

double ecart_jours(DateUtc a, DateUtc b) { return (b.jj1 - a.jj1) + (b.jj2 - a.jj2); }

double jour_julien_tdb(DateUtc date) {
  double tai1 = 0, tai2 = 0, tt1 = 0, tt2 = 0, tdb1 = 0, tdb2 = 0;
  eraUtctai(date.jj1, date.jj2, &tai1, &tai2);
  eraTaitt(tai1, tai2, &tt1, &tt2);
  // TDB − TT (s) at the geocentre; its argument ut is the fraction of the
  // UT day, taken from UTC (UT1 − UTC below 0.9 s changes it by nanoseconds).
  const double fraction_ut = std::fmod(std::fmod(date.jj1, 1.0) + std::fmod(date.jj2, 1.0) + 1.5, 1.0);
  const double tdb_moins_tt = eraDtdb(tt1, tt2, fraction_ut, 0.0, 0.0, 0.0);
  eraTttdb(tt1, tt2, tdb_moins_tt, &tdb1, &tdb2);
  return tdb1 + tdb2;
}

std::string ecrire_date_minute(DateUtc date) {
  int a = 0, m = 0, j = 0, hmsf[4] = {0, 0, 0, 0};
  // Resolution -2: hours and minutes, rounded to the nearest minute.
  eraD2dtf("UTC", -2, date.jj1, date.jj2, &a, &m, &j, hmsf);
  char texte[32];
  std::snprintf(texte, sizeof texte, "%04d-%02d-%02dT%02d:%02d", a, m, j, hmsf[0], hmsf[1]);
  return texte;
}

bool date_ecrivable(DateUtc date) { return calendrier_du_jour_julien(date.jj1, date.jj2).has_value(); }

std::string ecrire_jour(DateUtc date) {
  // Beyond the calendar, the fields stay 0 (as the check above tells).
  const JourCalendaire c = calendrier_du_jour_julien(date.jj1, date.jj2).value_or(JourCalendaire{});
  char texte[16];
  std::snprintf(texte, sizeof texte, "%04d-%02d-%02d", c.annee, c.mois, c.jour);
  return texte;
}

std::optional<JourCalendaire> calendrier_du_jour_julien(double jj1, double jj2) {
  // ERFA checks the span by comparisons, which NaN passes.
  if (!std::isfinite(jj1) || !std::isfinite(jj2)) return std::nullopt;
  JourCalendaire c;
  if (eraJd2cal(jj1, jj2, &c.annee, &c.mois, &c.jour, &c.fraction) != 0) return std::nullopt;
  return c;
}

std::optional<double> jour_julien_du_calendrier(const JourCalendaire& date) {
  double djm0 = 0.0, djm = 0.0;
  if (eraCal2jd(date.annee, date.mois, date.jour, &djm0, &djm) != 0) return std::nullopt;
  return djm0 + djm + date.fraction;
}

}  // namespace astro

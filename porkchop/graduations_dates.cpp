// Calendar ticks of the charts' date axes and dates written in French: the
// months (or days) of the span are walked on the Gregorian calendar of
// astro/dates, ticks are kept at the coarsest spacing that gives about the
// number asked for, and each is labelled in French.
#include "porkchop/graduations_dates.h"

#include "astro/dates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace porkchop::graphique {

namespace {

// Civil date (UTC) of a Julian date (days); 1 January 2000 beyond the
// calendar, so that a walk from it still ends.
astro::JourCalendaire jour_de(double jd) {
  return astro::calendrier_du_jour_julien(jd, 0.0).value_or(astro::JourCalendaire{2000, 1, 1, 0.0});
}

// Julian date (days) of 0 h UTC of a civil date; NaN for a date the calendar
// refuses.
double jd_de(int annee, int mois, int jour) {
  return astro::jour_julien_du_calendrier({annee, mois, jour, 0.0}).value_or(std::nan(""));
}

// Days in a month of the Gregorian calendar.
int jours_du_mois(int annee, int mois) {
  static constexpr std::array<int, 12> kJours{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
  return mois == 2 && bissextile ? 29 : kJours[mois - 1];
}

// "12 sept." or "1er sept." (French writes the first of a month "1er").
std::string jour_et_mois(int jour, int mois) {
  return (jour == 1 ? std::string("1er") : std::to_string(jour)) + " " + mois_abrege(mois);
}

// Spacing of calendar ticks: every `jours` days within each month (starting
// on the 1st), or every `mois` months at month starts.
struct Espacement {
  int jours;
  int mois;
  double duree_moyenne;  // mean days between ticks
};

constexpr std::array<Espacement, 13> kEspacements{{
    {1, 0, 1.0}, {2, 0, 2.0}, {5, 0, 5.0}, {10, 0, 10.0},
    {0, 1, 30.44}, {0, 2, 60.9}, {0, 3, 91.3}, {0, 6, 182.6}, {0, 12, 365.25},
    {0, 24, 730.5}, {0, 60, 1826.2}, {0, 120, 3652.5}, {0, 1200, 36525.0},
}};

// Calls visiter(annee, mois, jd of its 1st) for each month from the one
// holding jd_debut to the last one starting before jd_fin (bounded).
template <class Visiteur>
void pour_chaque_mois(double jd_debut, double jd_fin, Visiteur visiter) {
  const astro::JourCalendaire j = jour_de(jd_debut);
  int annee = j.annee, mois = j.mois;
  for (int n = 0; n < 100000; ++n) {
    double debut_mois = jd_de(annee, mois, 1);
    if (!(debut_mois <= jd_fin + 1e-9)) break;
    visiter(annee, mois, debut_mois);
    if (++mois > 12) {
      mois = 1;
      ++annee;
    }
  }
}

// Ticks at month starts every `pas` months (aligned on January).
std::vector<trace::Graduation> ticks_mensuels(double jd_debut, double jd_fin, int pas) {
  std::vector<trace::Graduation> ticks;
  int annee_ecrite = -100000;
  pour_chaque_mois(jd_debut, jd_fin, [&](int annee, int mois, double jd) {
    if (jd < jd_debut - 1e-9 || (annee * 12 + mois - 1) % pas != 0) return;
    std::string texte;
    if (pas >= 12) {
      texte = std::to_string(annee);
    } else {
      texte = mois_abrege(mois);
      if (annee != annee_ecrite) texte += " " + std::to_string(annee);
    }
    annee_ecrite = annee;
    ticks.push_back({jd, texte});
  });
  return ticks;
}

// Ticks on days 1, 1+pas, 1+2·pas... of each month (none closer than pas/2
// to the next 1st, so that "31" never crowds "1er").
std::vector<trace::Graduation> ticks_journaliers(double jd_debut, double jd_fin, int pas) {
  std::vector<trace::Graduation> ticks;
  int annee_ecrite = -100000;
  pour_chaque_mois(jd_debut, jd_fin, [&](int annee, int mois, double debut_mois) {
    int longueur = jours_du_mois(annee, mois);
    for (int jour = 1; jour <= longueur; jour += pas) {
      if (jour > 1 && longueur + 1 - jour < pas / 2.0 + 0.5) break;
      double jd = debut_mois + (jour - 1);
      if (jd < jd_debut - 1e-9 || jd > jd_fin + 1e-9) continue;
      std::string texte = jour_et_mois(jour, mois);
      if (annee != annee_ecrite) texte += " " + std::to_string(annee);
      annee_ecrite = annee;
      ticks.push_back({jd, texte});
    }
  });
  return ticks;
}

}  // namespace

const char* mois_abrege(int mois) {
  static constexpr std::array<const char*, 12> kMois{"janv.", "févr.", "mars", "avr.", "mai",  "juin",
                                                     "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
  return mois >= 1 && mois <= 12 ? kMois[mois - 1] : "?";
}

std::vector<trace::Graduation> graduations_dates(double jd_debut, double jd_fin, int nombre_vise) {
  if (!std::isfinite(jd_debut) || !std::isfinite(jd_fin) || !(jd_fin > jd_debut)) return {};
  double duree = jd_fin - jd_debut;
  for (const Espacement& e : kEspacements) {
    if (duree / e.duree_moyenne > std::max(nombre_vise, 1)) continue;
    if (e.jours > 0) return ticks_journaliers(jd_debut, jd_fin, e.jours);
    auto ticks = ticks_mensuels(jd_debut, jd_fin, e.mois);
    if (ticks.size() >= 2 || e.mois > 1) return ticks;
    return ticks_journaliers(jd_debut, jd_fin, 10);  // a span with a single month start
  }
  return ticks_mensuels(jd_debut, jd_fin, 1200);
}

// Julian dates the calendar converts (-4799 to about 2.7 million years AD).
bool date_convertible(double jd) { return jd >= -68569.5 && jd <= 1e9; }

std::string date_francaise(double jd) {
  if (!date_convertible(jd)) return "date hors limites";
  const astro::JourCalendaire j = jour_de(std::floor(jd - 0.5) + 0.5);
  return jour_et_mois(j.jour, j.mois) + " " + std::to_string(j.annee);
}

std::string date_heure_francaise(double jd) {
  if (!date_convertible(jd)) return "date hors limites";
  // Whole minutes since 0 h of the Julian date's day, rounded.
  double minutes = std::round((jd - 0.5) * 1440.0);
  double jour = std::floor(minutes / 1440.0);
  int minute = static_cast<int>(minutes - jour * 1440.0);
  char heure[16];
  std::snprintf(heure, sizeof heure, " %02d:%02d", minute / 60, minute % 60);
  return date_francaise(jour + 0.5) + heure;
}

}  // namespace porkchop::graphique

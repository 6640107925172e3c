// Grid definitions of the tests, from ISO dates as a user types them.
#pragma once

#include "astro/dates.h"
#include "porkchop/grille.h"

namespace essai {

// Departures from `debut` to `fin` against durations dmin to dmax (days).
inline porkchop::DefinitionGrille par_durees(const char* debut, const char* fin, double dmin, double dmax,
                                             double pas, int tours = 0) {
  porkchop::DefinitionGrille d;
  d.depart_debut = astro::lire_date_iso(debut);
  d.depart_fin = astro::lire_date_iso(fin);
  d.par_duree = true;
  d.duree_min_j = dmin;
  d.duree_max_j = dmax;
  d.pas_j = pas;
  d.tours_max = tours;
  return d;
}

// Departures from `debut` to `fin` against arrivals from `a1` to `a2`.
inline porkchop::DefinitionGrille par_arrivees(const char* debut, const char* fin, const char* a1, const char* a2,
                                               double pas, int tours = 0) {
  porkchop::DefinitionGrille d;
  d.depart_debut = astro::lire_date_iso(debut);
  d.depart_fin = astro::lire_date_iso(fin);
  d.par_duree = false;
  d.arrivee_debut = astro::lire_date_iso(a1);
  d.arrivee_fin = astro::lire_date_iso(a2);
  d.pas_j = pas;
  d.tours_max = tours;
  return d;
}

}  // namespace essai

// A departure or arrival body: a planet of ERFA's ephemerides, or a small
// body given by its orbital elements, seen by the rest of the program only
// through its name, its heliocentric state at a date and, for a planet, the
// radius and GM that set its parking or capture orbit.
#pragma once

#include "astro/etat.h"
#include "astro/planetes.h"

#include <functional>
#include <string>
#include <string_view>

namespace astro {

struct Corps {
  std::string nom;                       // as shown in the summary (UTF-8)
  const Planete* planete = nullptr;      // nullptr: a small body without gravity of note
  // Heliocentric state at the Julian date jj_tdb (TDB, days): J2000 mean
  // equator and equinox, km and km/s.
  std::function<Etat(double jj_tdb)> etat;
};

// The body named on the command line: a planet name (with or without
// accents, any case) or NOM=a,e,i,Ω,ω,M,ÉPOQUE for a small body. Throws
// ErreurUsage listing the planet names for an unknown name.
Corps trouver_corps(std::string_view texte);

}  // namespace astro

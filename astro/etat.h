// Heliocentric state of a body, and the constants of the heliocentric
// two-body problem the program works in.
#pragma once

#include "astro/vecteur.h"

namespace astro {

struct Etat {
  Vecteur3 r;  // position, km
  Vecteur3 v;  // velocity, km/s
};

inline constexpr double unite_astronomique_km = 149597870.7;  // IAU 2012
inline constexpr double mu_soleil_km3_s2 = 1.32712440018e11;  // GM of the Sun
inline constexpr double secondes_par_jour = 86400.0;
inline constexpr double rayon_soleil_km = 695700.0;  // nominal radius (IAU 2015 resolution B3)

}  // namespace astro

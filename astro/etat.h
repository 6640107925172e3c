// Heliocentric state of a body. The constants of the heliocentric two-body
// problem (GM of the Sun, the astronomical unit, the day) come with it from
// astro/constantes.h.
#pragma once

#include "astro/constantes.h"
#include "astro/vecteur.h"

namespace astro {

struct Etat {
  Vecteur3 r;  // position, km
  Vecteur3 v;  // velocity, km/s
};

}  // namespace astro

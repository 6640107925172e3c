// Heliocentric state of a body, and the constants of the heliocentric
// two-body problem the program works in.
#pragma once

#include "astro/constantes.h"
#include "astro/vecteur.h"

namespace astro {

struct Etat {
  Vecteur3 r;  // position, km
  Vecteur3 v;  // velocity, km/s
};


}  // namespace astro

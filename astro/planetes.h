// The eight planets the program knows: their names, where their ephemeris
// comes from, and the constants of the parking and capture orbits: the
// equatorial radius (IAU WGCCRE report 2015) and the gravitational parameter
// (DE440; the planet's system, except for the Earth, alone), named with their
// sources in astro/constantes.h.
#pragma once

#include <span>
#include <string_view>

namespace astro {

struct Planete {
  std::string_view nom;    // French name as shown (UTF-8, with its accent)
  int numero_erfa;         // planet number of eraPlan94 (1 Mercury ... 8 Neptune); 3 = Earth, from eraEpv00
  double rayon_km;         // equatorial radius, km
  double mu_km3_s2;        // gravitational parameter GM, km³/s²
};

// The eight planets from Mercury outwards.
std::span<const Planete> planetes();

// The planet whose French name is `nom`, with or without accents, in any
// case; nullptr when there is none.
const Planete* chercher_planete(std::string_view nom);

// The names of the planets, separated by commas, for a message.
std::string_view liste_noms_planetes();

}  // namespace astro

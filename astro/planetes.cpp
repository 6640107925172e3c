// The table of the eight planets (French name, ERFA number, equatorial radius
// and gravitational parameter of astro/constantes.h) and the search of a
// planet by its name typed with or without accents, in any case: both names
// are folded to lower-case ASCII (the accented letters of UTF-8 U+00C0 to
// U+00FF to their base letter) before they are compared.
#include "astro/planetes.h"

#include "astro/constantes.h"

#include <array>
#include <string>

namespace astro {

namespace {

// The planets from Mercury outwards, with the constants of astro/constantes.h.
constexpr std::array<Planete, 8> table{{
    {"Mercure", 1, rayon_equatorial_mercure_km, mu_mercure_km3_s2},
    {"Vénus", 2, rayon_equatorial_venus_km, mu_venus_km3_s2},
    {"Terre", 3, rayon_equatorial_terre_km, mu_terre_km3_s2},
    {"Mars", 4, rayon_equatorial_mars_km, mu_mars_km3_s2},
    {"Jupiter", 5, rayon_equatorial_jupiter_km, mu_jupiter_km3_s2},
    {"Saturne", 6, rayon_equatorial_saturne_km, mu_saturne_km3_s2},
    {"Uranus", 7, rayon_equatorial_uranus_km, mu_uranus_km3_s2},
    {"Neptune", 8, rayon_equatorial_neptune_km, mu_neptune_km3_s2},
}};

// Lower-case ASCII form of a name: ASCII letters folded, the accented Latin
// letters of UTF-8 (U+00C0 to U+00FF) replaced by their base letter.
std::string forme_simple(std::string_view nom) {
  // Base letters of U+00C0..U+00FF, lower case; '?' where there is none.
  static constexpr std::string_view bases =
      "aaaaaaaceeeeiiii?nooooo?ouuuuy??"
      "aaaaaaaceeeeiiii?nooooo?ouuuuy?y";
  std::string simple;
  for (std::size_t k = 0; k < nom.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(nom[k]);
    if (c == 0xC3 && k + 1 < nom.size()) {
      const unsigned char suite = static_cast<unsigned char>(nom[k + 1]);
      if (suite >= 0x80 && suite <= 0xBF) {
        simple += bases[suite - 0x80];
        ++k;
        continue;
      }
    }
    simple += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  }
  return simple;
}

}  // namespace

std::span<const Planete> planetes() { return table; }

const Planete* chercher_planete(std::string_view nom) {
  const std::string cherche = forme_simple(nom);
  for (const Planete& p : table)
    if (forme_simple(p.nom) == cherche) return &p;
  return nullptr;
}

std::string_view liste_noms_planetes() {
  return "Mercure, Vénus, Terre, Mars, Jupiter, Saturne, Uranus, Neptune";
}

}  // namespace astro

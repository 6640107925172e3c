#include "astro/planetes.h"

#include <array>
#include <string>

namespace astro {

namespace {

constexpr std::array<Planete, 8> table{{
    {"Mercure", 1, 2440.53, 22031.868551},
    {"Vénus", 2, 6051.8, 324858.592},
    {"Terre", 3, 6378.1366, 398600.435507},
    {"Mars", 4, 3396.19, 42828.375816},
    {"Jupiter", 5, 71492.0, 126712764.1},
    {"Saturne", 6, 60268.0, 37940584.8418},
    {"Uranus", 7, 25559.0, 5794556.4},
    {"Neptune", 8, 24764.0, 6836527.10058},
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

// Number formats of the window's texts: F(w, d), I(w) and the 17-character
// scientific notation through the C library's %f, %d and %E conversions
// (rounding to nearest), and the star line that frames announcements.
#include "format.h"

#include <cstdio>

namespace trajecto {

// F(w, d): optional minus sign, integer digits (0 below 1), a point and d
// decimals rounded, no point when d = 0; padded on the left to w characters,
// never cut. A zero (of either sign) is written without a sign.
std::string fixe(double valeur, int largeur, int decimales) {
  if (valeur == 0.0) valeur = 0.0;  // -0 shows as 0
  int taille = std::snprintf(nullptr, 0, "%*.*f", largeur, decimales, valeur);
  if (taille <= 0) return std::string();
  std::string texte(static_cast<std::size_t>(taille) + 1, '\0');
  std::snprintf(texte.data(), texte.size(), "%*.*f", largeur, decimales, valeur);
  texte.resize(static_cast<std::size_t>(taille));
  return texte;
}

// I(w): decimal integer, padded on the left to w characters (I(0): no padding).
std::string entier(long valeur, int largeur) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "%*ld", largeur, valeur);
  return texte;
}

// Scientific notation: sign or space, one digit, a point, ten digits, E, the
// exponent's sign and at least two exponent digits (17 characters below 1e100).
std::string scientifique(double valeur) {
  if (valeur == 0.0) valeur = 0.0;
  char texte[64];
  std::snprintf(texte, sizeof texte, "% .10E", valeur);
  return texte;
}

// The star line that frames the announcements of a solution: five spaces
// and 74 asterisks.
std::string ligne_etoiles() { return "     " + std::string(74, '*'); }

}  // namespace trajecto

// Number formats of the window program's texts.
#pragma once

#include <string>

namespace trajecto {

// F(w, d): fixed notation with d decimals, right-aligned in at least w characters.
std::string fixe(double valeur, int largeur, int decimales);
// I(w): integer right-aligned in at least w characters.
std::string entier(long valeur, int largeur);
// 17-character scientific notation: 1.5 gives " 1.5000000000E+00".
std::string scientifique(double valeur);
// Five spaces and 74 asterisks.
std::string ligne_etoiles();

}  // namespace trajecto

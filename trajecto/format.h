// Number formats of the window program's texts: fixed notation F(w, d),
// integers I(w) and the 17-character scientific notation, as the formatted
// output of Fortran and Pascal writes them; widths and decimals in characters.
#pragma once

#include <string>

namespace trajecto {

// F(w, d): `valeur` (in the unit of the line that shows it) in fixed notation
// with `decimales` decimals, right-aligned in at least `largeur` characters.
std::string fixe(double valeur, int largeur, int decimales);
// I(w): integer right-aligned in at least `largeur` characters.
std::string entier(long valeur, int largeur);
// 17-character scientific notation: 1.5 gives " 1.5000000000E+00".
std::string scientifique(double valeur);
// Five spaces and 74 asterisks.
std::string ligne_etoiles();

}  // namespace trajecto

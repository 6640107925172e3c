#include "format.h"

#include <cstdio>

namespace trajecto {

std::string fixe(double valeur, int largeur, int decimales) {
  char texte[400];
  std::snprintf(texte, sizeof texte, "%*.*f", largeur, decimales, valeur);
  return texte;
}

std::string entier(long valeur, int largeur) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "%*ld", largeur, valeur);
  return texte;
}

std::string scientifique(double valeur) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "% .10E", valeur);
  return texte;
}

std::string ligne_etoiles() { return "     " + std::string(74, '*'); }

}  // namespace trajecto

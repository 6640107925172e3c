#include "texte.h"

namespace porkchop {

std::string milliers(long long n) {
  const std::string chiffres = std::to_string(n < 0 ? -n : n);
  std::string resultat = n < 0 ? "-" : "";
  for (std::size_t k = 0; k < chiffres.size(); ++k) {
    // Counts the digits left: 61353 gets its space at k = 2, where 3 remain.
    if (k > 0 && (chiffres.size() - k) % 3 == 0) resultat += ' ';
    resultat += chiffres[k];
  }
  return resultat;
}

}  // namespace porkchop

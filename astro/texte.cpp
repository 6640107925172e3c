// The small text helpers of the French messages: whole numbers with a space
// between thousands (the French way of grouping digits), and text typed by
// the user between French quotes with its control characters made visible.
#include "astro/texte.h"

#include <charconv>

namespace astro {

std::string texte_exact(double v) {
  char texte[32];
  return std::string(texte, std::to_chars(texte, texte + sizeof texte, v).ptr);
}

std::string milliers(long long n) {
  // |n| in unsigned arithmetic, where the most negative n has its magnitude.
  const unsigned long long grandeur =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  const std::string chiffres = std::to_string(grandeur);
  std::string resultat = n < 0 ? "-" : "";
  for (std::size_t k = 0; k < chiffres.size(); ++k) {
    if (k > 0 && (chiffres.size() - k) % 3 == 0) resultat += ' ';
    resultat += chiffres[k];
  }
  return resultat;
}

std::string entre_guillemets(std::string_view texte) {
  std::string r = "« ";
  for (char c : texte) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\r') r += "\\r";
    else if (c == '\t') r += "\\t";
    else if (u < 0x20 || u == 0x7F) r += formater("\\x%02X", u);
    else r += c;
  }
  return r + " »";
}

}  // namespace astro

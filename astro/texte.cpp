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

// The ranges of RFC 3629 (table 3-7 of the Unicode standard).
std::size_t longueur_utf8(std::string_view texte) {
  if (texte.empty()) return 0;
  const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
  const unsigned char premier = octet(0);
  if (premier < 0x80) return 1;
  std::size_t longueur = 0;
  unsigned char bas = 0x80, haut = 0xBF;  // allowed range of the second byte
  if (premier >= 0xC2 && premier <= 0xDF) {
    longueur = 2;
  } else if (premier >= 0xE0 && premier <= 0xEF) {
    longueur = 3;
    if (premier == 0xE0) bas = 0xA0;   // no overlong form
    if (premier == 0xED) haut = 0x9F;  // no surrogate
  } else if (premier >= 0xF0 && premier <= 0xF4) {
    longueur = 4;
    if (premier == 0xF0) bas = 0x90;   // no overlong form
    if (premier == 0xF4) haut = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  if (texte.size() < longueur || octet(1) < bas || octet(1) > haut) return 0;
  for (std::size_t k = 2; k < longueur; ++k)
    if (octet(k) < 0x80 || octet(k) > 0xBF) return 0;
  return longueur;
}

std::string entre_guillemets(std::string_view texte) {
  std::string r = "« ";
  while (!texte.empty()) {
    const unsigned char u = static_cast<unsigned char>(texte[0]);
    std::size_t n = longueur_utf8(texte);
    // C1 controls (U+0080 to U+009F, C2 80 to C2 9F) act on some terminals
    // as ESC does: shown byte by byte like a byte that is not UTF-8.
    if (n == 2 && u == 0xC2 && static_cast<unsigned char>(texte[1]) < 0xA0) n = 0;
    if (texte[0] == '\r') r += "\\r";
    else if (texte[0] == '\t') r += "\\t";
    else if (n == 0 || u < 0x20 || u == 0x7F) r += formater("\\x%02X", u);
    else r.append(texte.substr(0, n));
    texte.remove_prefix(n == 0 ? 1 : n);
  }
  return r + " »";
}

}  // namespace astro

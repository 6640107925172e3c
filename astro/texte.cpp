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

namespace {

// Length of the well-formed UTF-8 sequence at the start of `t` (1 to 4
// bytes: no overlong form, no surrogate, nothing above U+10FFFF), 0 when
// the bytes there are not one.
std::size_t longueur_utf8(std::string_view t) {
  const auto o = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
  const unsigned char u = o(0);
  std::size_t n = u < 0x80 ? 1 : u >= 0xC2 && u <= 0xDF ? 2 : u >= 0xE0 && u <= 0xEF ? 3
                : u >= 0xF0 && u <= 0xF4 ? 4 : 0;
  if (n == 0 || n > t.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((o(k) & 0xC0) != 0x80) return 0;
  if ((u == 0xE0 && o(1) < 0xA0) || (u == 0xED && o(1) > 0x9F) || (u == 0xF0 && o(1) < 0x90) ||
      (u == 0xF4 && o(1) > 0x8F))
    return 0;
  return n;
}

}  // namespace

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

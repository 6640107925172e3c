// Small helpers of the French texts: formatting numbers with printf's
// formats, whole numbers with a space between thousands, and text typed by
// the user quoted for a message.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace astro {

// The text printf would write for `format` and its arguments, up to its
// first null character, however long: a text longer than the 255 bytes of
// the first try is written again into a string of its length.
template <class... Args>
std::string formater(const char* format, Args... args) {
  char tampon[256];
  const int longueur = std::snprintf(tampon, sizeof tampon, format, args...);
  if (longueur < static_cast<int>(sizeof tampon)) return longueur < 0 ? std::string() : tampon;
  std::string texte(static_cast<std::size_t>(longueur), '\0');
  std::snprintf(texte.data(), texte.size() + 1, format, args...);
  return texte.c_str();
}

// The shortest text that reads back as exactly v (std::to_chars): 0.01,
// not 0.010000000000000000208; a decimal point whatever the locale.
std::string texte_exact(double v);

// 61353 → "61 353", −1234567 → "-1 234 567": the digits of n in groups of
// three from the right, separated by one space.
std::string milliers(long long n);

// Length in bytes of the well-formed UTF-8 character at the start of
// `texte` (no overlong form, no surrogate, nothing beyond U+10FFFF), or 0
// when its bytes are not one or `texte` is empty.
std::size_t longueur_utf8(std::string_view texte);

// Text typed by the user, between French quotes for a message: « Terre »,
// control characters (C0, DEL and the C1 controls U+0080 to U+009F) and
// bytes that are not UTF-8 shown as \r, \t or \xNN, byte by byte, so that
// none is invisible or acts on the terminal.
std::string entre_guillemets(std::string_view texte);

}  // namespace astro

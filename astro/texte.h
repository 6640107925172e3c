// Small helpers of the French texts: formatting a number with printf's
// formats, and whole numbers with a space between thousands.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace astro {

// The text printf would write for `format` and its arguments.
template <class... Args>
std::string formater(const char* format, Args... args) {
  char tampon[256];
  std::snprintf(tampon, sizeof tampon, format, args...);
  return tampon;
}

// 61353 → "61 353".
std::string milliers(long long n);

// Text typed by the user, between French quotes for a message: « Terre »,
// control characters shown as \r, \t or \xNN so that none is invisible
// or acts on the terminal.
std::string entre_guillemets(std::string_view texte);

}  // namespace astro

// The text of a table being formatted: characters, integers and numbers with
// a fixed count of decimals appended to a buffer whose memory is kept from
// one use to the next. The numbers come from std::to_chars, which the C++
// standard makes round as printf's "%.Nf" does in the "C" locale (to the
// nearest, ties to even on the exact binary value, "-0.0000" for a negative
// value that rounds to zero, "nan", "-nan", "inf", "-inf"), at a fraction of
// its cost and without its locale.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace porkchop {

class TexteCsv {
 public:
  // Forgets the text, keeps the memory.
  void vider() { taille_ = 0; }
  std::string_view texte() const { return {octets_.data(), taille_}; }

  void ajouter(std::string_view s);
  void ajouter(char c);
  // A decimal integer, as "%lld".
  void ajouter_entier(long long v);
  // v with `decimales` digits after the point (0 to 17), as "%.Nf".
  void ajouter_fixe(double v, int decimales);

 private:
  // Room for n more characters at the end of the text.
  char* place(std::size_t n);

  std::vector<char> octets_;
  std::size_t taille_ = 0;
};

}  // namespace porkchop

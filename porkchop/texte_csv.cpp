// The table's text: std::to_chars writes straight into the buffer, which
// grows by doubling (its new bytes written once, when it grows).
#include "porkchop/texte_csv.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace porkchop {

namespace {

// The longest text of a double with d decimals: a sign, the 309 digits of
// the largest double, the point and the decimals.
constexpr std::size_t longueur_fixe_max(int decimales) { return 311 + static_cast<std::size_t>(decimales); }

}  // namespace

char* TexteCsv::place(std::size_t n) {
  if (octets_.size() - taille_ < n) octets_.resize(std::max(2 * octets_.size(), taille_ + n));
  return octets_.data() + taille_;
}

void TexteCsv::ajouter(std::string_view s) {
  std::memcpy(place(s.size()), s.data(), s.size());
  taille_ += s.size();
}

void TexteCsv::ajouter(char c) {
  *place(1) = c;
  ++taille_;
}

void TexteCsv::ajouter_entier(long long v) {
  constexpr std::size_t max = 20;  // "-9223372036854775808"
  char* debut = place(max);
  taille_ = static_cast<std::size_t>(std::to_chars(debut, debut + max, v).ptr - octets_.data());
}

void TexteCsv::ajouter_fixe(double v, int decimales) {
  const std::size_t max = longueur_fixe_max(decimales);
  char* debut = place(max);
  taille_ = static_cast<std::size_t>(
      std::to_chars(debut, debut + max, v, std::chars_format::fixed, decimales).ptr - octets_.data());
}

}  // namespace porkchop

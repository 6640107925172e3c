// Counting and cutting UTF-8 texts by characters: a character starts at every
// byte that is not a continuation byte 10xxxxxx (RFC 3629), so a cut never
// falls inside one.
#include "decoupe_utf8.h"

namespace trajecto {

bool continue_un_caractere(unsigned char octet) { return (octet & 0xC0u) == 0x80u; }

std::size_t longueur_caracteres(std::string_view texte) {
  std::size_t n = 0;
  for (char octet : texte) {
    if (!continue_un_caractere(static_cast<unsigned char>(octet))) ++n;
  }
  return n;
}

std::string premiers_caracteres(std::string_view texte, std::size_t n) {
  std::size_t vus = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (!continue_un_caractere(static_cast<unsigned char>(texte[i]))) {
      if (vus == n) return std::string(texte.substr(0, i));
      ++vus;
    }
  }
  return std::string(texte);
}

std::size_t longueur_sequence(unsigned char octet) {
  if (octet >= 0xF0 && octet <= 0xF4) return 4;
  if (octet >= 0xE0) return octet <= 0xEF ? 3 : 1;
  if (octet >= 0xC2) return 2;
  return 1;
}

}  // namespace trajecto

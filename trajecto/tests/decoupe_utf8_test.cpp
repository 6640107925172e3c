// Lengths and cuts of UTF-8 texts in characters: the one helper that keeps
// the first n characters of every length-limited text, never cutting one.
#include "decoupe_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace trajecto {
namespace {

TEST(DecoupeUtf8, PremiersCaracteresSansCouperUnCaractere) {
  const struct {
    const char* texte;
    std::size_t n;
    const char* garde;
  } cas[] = {
      {"", 0, ""},
      {"", 5, ""},
      {"abc", 0, ""},
      {"abc", 2, "ab"},
      {"abc", 3, "abc"},
      {"abc", 9, "abc"},
      {"aéb", 2, "aé"},              // 2 bytes for é
      {"é€𝄞x", 3, "é€𝄞"},           // 2, 3 and 4 bytes
      {"€€€", 1, "€"},
      {"\x80\x80z", 0, "\x80\x80"},  // leading continuation bytes start no character
      {"a\x80z", 1, "a\x80"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(premiers_caracteres(c.texte, c.n), c.garde) << '"' << c.texte << "\" n=" << c.n;
  }
}

TEST(DecoupeUtf8, LongueurEnCaracteresEtEnOctets) {
  EXPECT_EQ(longueur_caracteres(""), 0u);
  EXPECT_EQ(longueur_caracteres("Vénus €𝄞"), 8u);
  const struct {
    unsigned char premier;
    std::size_t octets;
  } cas[] = {{'a', 1}, {0x80, 1}, {0xC1, 1}, {0xC3, 2}, {0xE2, 3}, {0xF0, 4}, {0xF4, 4}, {0xF5, 1}};
  for (const auto& c : cas) EXPECT_EQ(longueur_sequence(c.premier), c.octets) << int(c.premier);
}

}  // namespace
}  // namespace trajecto

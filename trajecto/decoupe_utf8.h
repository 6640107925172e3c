// Lengths and cuts of UTF-8 texts counted in characters, never in bytes: the
// limits of the mission record's texts (85, 255 characters) and of the file
// name (79 characters) are character counts, and a character is never cut;
// and the bytes of one character, from its first byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trajecto {

// A continuation byte of UTF-8 (10xxxxxx): it does not start a character.
bool continue_un_caractere(unsigned char octet);

// Number of characters of a UTF-8 text (a byte that does not continue a
// multi-byte sequence starts a character).
std::size_t longueur_caracteres(std::string_view texte);

// The first n characters of a UTF-8 text (the whole text when it is shorter),
// never cutting a character: how every length-limited text is kept (names
// and title, 255 characters; result lines, 85; a typed line, 126).
std::string premiers_caracteres(std::string_view texte, std::size_t n);

// Length in bytes of the UTF-8 character that starts with `octet` (1 for a
// byte that starts none).
std::size_t longueur_sequence(unsigned char octet);

}  // namespace trajecto

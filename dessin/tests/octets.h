// A whole file read or written as bytes, for the tests of dessin.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace dessin::essais {

// The bytes of the file `chemin` (empty when it cannot be read).
inline std::string contenu(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Makes `chemin` hold exactly `octets`.
inline void ecrire_fichier(const std::filesystem::path& chemin, const std::string& octets) {
  std::ofstream f(chemin, std::ios::binary);
  f << octets;
}

}  // namespace dessin::essais

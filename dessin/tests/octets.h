// A whole file read or written as bytes, for the tests of dessin.
#pragma once

#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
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

// `texte` converted from the character set `de` to `vers` with iconv(3), as
// `iconv -f DE -t VERS` would (a byte it cannot convert is an error).
inline std::string converti(const std::string& texte, const char* de, const char* vers) {
  iconv_t conversion = iconv_open(vers, de);
  if (conversion == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
  std::string entree = texte, sortie(4 * texte.size() + 16, '\0');
  char* lecture = entree.data();
  char* ecriture = sortie.data();
  std::size_t reste = entree.size(), place = sortie.size();
  const std::size_t fait = iconv(conversion, &lecture, &reste, &ecriture, &place);
  iconv_close(conversion);
  if (fait == static_cast<std::size_t>(-1)) throw std::runtime_error("iconv");
  sortie.resize(sortie.size() - place);
  return sortie;
}

// `texte` with every `ancien` replaced by `nouveau` (a line end changed, a
// CR dropped).
inline std::string partout(std::string texte, const std::string& ancien, const std::string& nouveau) {
  for (auto ou = texte.find(ancien); ou != std::string::npos; ou = texte.find(ancien, ou + nouveau.size()))
    texte.replace(ou, ancien.size(), nouveau);
  return texte;
}

}  // namespace dessin::essais

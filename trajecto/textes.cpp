#include "textes.h"

namespace trajecto {

const std::vector<std::string>& texte_preliminaires() {
  static const std::vector<std::string> lignes;
  return lignes;
}
const std::vector<std::string>& description_cas_ecran() {
  static const std::vector<std::string> lignes;
  return lignes;
}
const std::vector<std::string>& description_cas_fichier() {
  static const std::vector<std::string> lignes;
  return lignes;
}
const std::vector<std::string>& rappel_preliminaires() {
  static const std::vector<std::string> lignes;
  return lignes;
}

}  // namespace trajecto

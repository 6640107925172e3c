// The language of the messages from the locale variables, in gettext's order
// of precedence (LC_ALL, then LC_MESSAGES, then LANG); the language is the
// part of the locale's name before its territory, character set or
// modifier (fr in fr_FR.UTF-8, C in C.UTF-8).
#include "astro/langue.h"

#include <cstdlib>
#include <string_view>

namespace astro {

Langue langue_des_messages(const char* lc_all, const char* lc_messages, const char* lang) {
  std::string_view locale = "C";
  for (const char* valeur : {lc_all, lc_messages, lang}) {
    if (valeur != nullptr && *valeur != '\0') {
      locale = valeur;
      break;
    }
  }
  const std::string_view langue = locale.substr(0, locale.find_first_of("_.@"));
  return langue == "fr" || langue == "C" || langue == "POSIX" ? Langue::francais : Langue::anglais;
}

Langue langue_de_l_environnement() {
  return langue_des_messages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace astro

// The language of the help from the locale variables, in gettext's order of
// precedence.
#include "astro/langue.h"

#include <string_view>

namespace astro {

Langue langue_des_messages(const char* lc_all, const char* lc_messages, const char* lang) {
  std::string_view locale = "C";
  for (const char* variable : {lc_all, lc_messages, lang})
    if (variable != nullptr && *variable != '\0') {
      locale = variable;
      break;
    }
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  return code == "fr" || code == "C" || code == "POSIX" ? Langue::francais : Langue::anglais;
}

}  // namespace astro

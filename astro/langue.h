// The language of the help texts of the mission-planning programs, chosen
// from the locale of messages as gettext chooses it: French, the programs'
// own, or English.
#pragma once

namespace astro {

enum class Langue { francais, anglais };

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty (each
// may be null), its language the part before the territory, the character
// set or the modifier (fr in fr_FR.UTF-8, C in C.UTF-8): French for fr, C
// and POSIX, as when none is set; English for any other.
Langue langue_des_messages(const char* lc_all, const char* lc_messages, const char* lang);

}  // namespace astro

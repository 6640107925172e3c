// The language of a program's messages (its usage and help), as gettext
// chooses it: the first non-empty one of LC_ALL, LC_MESSAGES and LANG;
// French under a French locale and under C or POSIX (no locale set, the
// programs' own language), English under any other.
#pragma once

namespace astro {

enum class Langue { francais, anglais };

// The language of the locale named by these three variables' values (each
// may be null or empty: not set).
Langue langue_des_messages(const char* lc_all, const char* lc_messages, const char* lang);

// The same from this process's environment.
Langue langue_de_l_environnement();

}  // namespace astro

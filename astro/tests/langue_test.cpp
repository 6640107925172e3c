// The language of the help from the locale variables: the first set and not
// empty of LC_ALL, LC_MESSAGES and LANG decides; French for fr, C and POSIX
// whatever follows them, English for any other language.
#include "astro/langue.h"

#include <gtest/gtest.h>

namespace {

using astro::Langue;

struct CasLangue {
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  Langue langue;
};

const CasLangue kCas[] = {
    {nullptr, nullptr, nullptr, Langue::francais},
    {"", "", "", Langue::francais},
    {nullptr, nullptr, "fr_FR.UTF-8", Langue::francais},
    {nullptr, nullptr, "en_US.UTF-8", Langue::anglais},
    {"C", nullptr, "en_GB.UTF-8", Langue::francais},
    {"C.UTF-8", nullptr, nullptr, Langue::francais},
    {"POSIX", nullptr, nullptr, Langue::francais},
    {"", "de_DE@euro", "fr_FR", Langue::anglais},
    {"en", "fr_FR.UTF-8", nullptr, Langue::anglais},
    {nullptr, "fr_CA.ISO-8859-1", "en_US", Langue::francais},
    {nullptr, nullptr, "fra", Langue::anglais},
};

TEST(Langue, PremiereVariableDefinieDecide) {
  for (const CasLangue& c : kCas) {
    SCOPED_TRACE(testing::Message() << (c.lc_all ? c.lc_all : "(nul)") << " / " << (c.lc_messages ? c.lc_messages : "(nul)")
                                    << " / " << (c.lang ? c.lang : "(nul)"));
    EXPECT_EQ(astro::langue_des_messages(c.lc_all, c.lc_messages, c.lang), c.langue);
  }
}

}  // namespace

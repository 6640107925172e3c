// The language of the messages from the locale variables, as gettext
// chooses it.
#include "astro/langue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace astro {
namespace {

struct CasLangue {
  const char* nom;
  const char *lc_all, *lc_messages, *lang;
  Langue langue;
};

void PrintTo(const CasLangue& c, std::ostream* os) { *os << c.nom; }

class LangueDeLAide : public ::testing::TestWithParam<CasLangue> {};

TEST_P(LangueDeLAide, CommeGettext) {
  const CasLangue& c = GetParam();
  EXPECT_EQ(langue_des_messages(c.lc_all, c.lc_messages, c.lang), c.langue);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LangueDeLAide,
    ::testing::Values(CasLangue{"aucune", nullptr, nullptr, nullptr, Langue::francais},
                      CasLangue{"c", "C", nullptr, nullptr, Langue::francais},
                      CasLangue{"c_utf8", nullptr, nullptr, "C.UTF-8", Langue::francais},
                      CasLangue{"posix", nullptr, "POSIX", nullptr, Langue::francais},
                      CasLangue{"francaise", nullptr, nullptr, "fr_CA.UTF-8", Langue::francais},
                      CasLangue{"belge", nullptr, nullptr, "fr_BE.UTF-8", Langue::francais},
                      CasLangue{"anglaise", nullptr, nullptr, "en_US.UTF-8", Langue::anglais},
                      CasLangue{"lc_all_devant", "de_DE", "fr_FR", "fr_FR", Langue::anglais},
                      CasLangue{"vide_passe", "", "en_GB", "fr_FR", Langue::anglais}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace astro

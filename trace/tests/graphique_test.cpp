// Texts handed to Cairo: invalid UTF-8 replaced, never a refused picture.
#include <gtest/gtest.h>

#include <ostream>

#include "dessins.h"
#include "trace/graphique.h"
#include "trace/orbites.h"

namespace trace {
namespace {

struct CasUtf8 {
  const char* nom;
  std::string entree, attendu;
};
void PrintTo(const CasUtf8& c, std::ostream* os) { *os << c.nom; }

class Utf8Test : public ::testing::TestWithParam<CasUtf8> {};

TEST_P(Utf8Test, OctetsInvalidesRemplaces) { EXPECT_EQ(utf8_valide(GetParam().entree), GetParam().attendu); }

const std::string kRemplacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Textes, Utf8Test,
    ::testing::Values(
        CasUtf8{"ascii", "Terre -> Mars", "Terre -> Mars"},
        CasUtf8{"francais_et_symboles", "Vénus → Mars, V∞ 2,5 km/s, Δv, km²/s², 🚀",
                "Vénus → Mars, V∞ 2,5 km/s, Δv, km²/s², 🚀"},
        CasUtf8{"latin1", "V\xe9nus", "V" + kRemplacement + "nus"},
        CasUtf8{"windows1252", "\x93guillemets\x94", kRemplacement + "guillemets" + kRemplacement},
        CasUtf8{"suite_coupee_a_la_fin", "Mars \xe2\x86", "Mars " + kRemplacement + kRemplacement},
        CasUtf8{"forme_trop_longue", "\xc0\xaf", kRemplacement + kRemplacement},
        CasUtf8{"forme_longue_sur_trois", "\xe0\x80\xaf", kRemplacement + kRemplacement + kRemplacement},
        CasUtf8{"surrogat", "\xed\xa0\x80", kRemplacement + kRemplacement + kRemplacement},
        CasUtf8{"au_dela_de_10FFFF", "\xf4\x90\x80\x80", kRemplacement + kRemplacement + kRemplacement + kRemplacement},
        CasUtf8{"octet_de_suite_isole", "a\x80" "b", "a" + kRemplacement + "b"},
        CasUtf8{"vide", "", ""}),
    [](const auto& info) { return std::string(info.param.nom); });

using Textes = dessins::DessinTest;

// Names read from files in another encoding still give a picture, with the
// replacement character where the bytes were not UTF-8.
TEST_F(Textes, DessinAvecUnNomInvalide) {
  VueOrbites vue;
  vue.titre = "V\xe9nus \xe2\x86";
  vue.legende = "caption \xff\nsecond line";
  vue.courbes = {Courbe{{{1e8, 0}, {0, 1e8}, {-1e8, 0}}, Role::transfert, {}, "na\xefve", false}};
  vue.marques = {{{1e8, 0}, "P1 \xc0", {}}};
  EXPECT_NO_THROW(dessiner_orbites(vue, chemin("vue.png")));
}

}  // namespace
}  // namespace trace

// Maths unit: values, thresholds around |x| = 1 and x = 0 on both sides, and
// the messages of the refused arguments.
#include "maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fenetre_sur_tubes.h"

namespace {

using namespace trajecto;
constexpr double kPi = 3.14159265358979323846;

// A row holds its function as a pointer, so one test body serves all six; message is the exact
// text expected, and an empty string requires that nothing be printed.
struct CasMaths {
  const char* nom;
  double (*fonction)(double);
  double x;
  double attendu;
  const char* message;  // what the window shows
  friend void PrintTo(const CasMaths& c, std::ostream* os) { *os << c.nom; }
};

double p_arcsin(double x) { return arcsin(x); }
double p_arccos(double x) { return arccos(x); }
double p_cosh(double x) { return cosinus_hyperbolique(x); }
double p_sinh(double x) { return sinus_hyperbolique(x); }
// The qualification matters: the C maths header may also declare asinh(double) in the global
// namespace, and with the using-directive above an unqualified call would then be ambiguous.
double p_asinh(double x) { return trajecto::asinh(x); }
double p_acosh(double x) { return trajecto::acosh(x); }

// The rows straddle the snapping bands. arcsin(0.999999) must still be the true arc sine, while
// 0.9999995 must give π/2, about 1e-3 above its true value. Past 1 the result stays π/2, silently
// at 1 + 5e-7 and with the message at 1 + 2e-6. arccos snaps to π/2 at ±5e-7 but not at ±2e-6, and
// clamps 1.5 to 0 without a message.
const CasMaths kCas[] = {
    {"arcsin_demi", p_arcsin, 0.5, kPi / 6, ""},
    {"arcsin_zero", p_arcsin, 0.0, 0.0, ""},
    {"arcsin_moins_un", p_arcsin, -1.0, -kPi / 2, ""},
    {"arcsin_juste_sous_seuil", p_arcsin, 0.9999989, std::asin(0.9999989), ""},
    {"arcsin_seuil_0999999", p_arcsin, 0.999999, std::asin(0.999999), ""},
    {"arcsin_pres_de_un", p_arcsin, 0.9999995, kPi / 2, ""},
    {"arcsin_un_plus_5e7", p_arcsin, 1.0 + 5e-7, kPi / 2, ""},
    {"arcsin_moins_un_moins_5e7", p_arcsin, -1.0 - 5e-7, -kPi / 2, ""},
    {"arcsin_un_plus_2e6", p_arcsin, 1.0 + 2e-6, kPi / 2, "Argument de arccos invalide\n"},
    {"arcsin_1_5", p_arcsin, 1.5, kPi / 2, "Argument de arccos invalide\n"},
    {"arcsin_moins_1_5", p_arcsin, -1.5, -kPi / 2, "Argument de arccos invalide\n"},
    {"arccos_moins_demi", p_arccos, -0.5, 2 * kPi / 3, ""},
    {"arccos_zero", p_arccos, 0.0, kPi / 2, ""},
    {"arccos_moins_5e7", p_arccos, -5e-7, kPi / 2, ""},
    {"arccos_plus_5e7", p_arccos, 5e-7, kPi / 2, ""},
    {"arccos_2e6", p_arccos, 2e-6, std::acos(2e-6), ""},
    {"arccos_moins_2e6", p_arccos, -2e-6, std::acos(-2e-6), ""},
    {"arccos_seuil_0999999", p_arccos, 0.999999, std::acos(0.999999), ""},
    {"arccos_un", p_arccos, 1.0, 0.0, ""},
    {"arccos_moins_un", p_arccos, -1.0, kPi, ""},
    {"arccos_un_plus_5e7", p_arccos, 1.0 + 5e-7, 0.0, ""},
    {"arccos_moins_un_moins_5e7", p_arccos, -1.0 - 5e-7, kPi, ""},
    {"arccos_1_5_sans_message", p_arccos, 1.5, 0.0, ""},
    {"arccos_moins_1_5_sans_message", p_arccos, -1.5, kPi, ""},
    {"cosh_zero", p_cosh, 0.0, 1.0, ""},
    {"cosh_deux", p_cosh, 2.0, std::cosh(2.0), ""},
    {"sinh_zero", p_sinh, 0.0, 0.0, ""},
    {"sinh_moins_deux", p_sinh, -2.0, std::sinh(-2.0), ""},
    {"asinh_zero", p_asinh, 0.0, 0.0, ""},
    {"asinh_trois", p_asinh, 3.0, std::asinh(3.0), ""},
    {"acosh_un", p_acosh, 1.0, 0.0, ""},
    {"acosh_trois", p_acosh, 3.0, std::acosh(3.0), ""},
    {"acosh_arrondi_sous_un", p_acosh, 1.0 - 1e-15, 0.0, ""},
};

class Maths : public ::testing::TestWithParam<CasMaths> {};

TEST_P(Maths, ValeurEtMessage) {
  const CasMaths& cas = GetParam();
  // Built before the call so that the text the function writes falls within the capture.
  essai_tubes::Capture fenetre;
  double y = cas.fonction(cas.x);
  // The 1e-12 tolerance is far below the 5e-7 that separates the true arccos(5e-7) from π/2, so a
  // missing snap fails its row.
  EXPECT_NEAR(y, cas.attendu, 1e-12) << cas.nom << " x=" << cas.x;
  EXPECT_EQ(fenetre.sortie(), cas.message) << cas.nom;
}

INSTANTIATE_TEST_SUITE_P(Table, Maths, ::testing::ValuesIn(kCas),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasPuissance {
  const char* nom;
  double x, y, attendu;
  const char* message;
  friend void PrintTo(const CasPuissance& c, std::ostream* os) { *os << c.nom; }
};

// A base of zero or less gives 0 with the message, whatever the exponent in these rows: -8 to the
// power 1/3 is expected as 0, not the real cube root -2.
const CasPuissance kPuissances[] = {
    {"deux_cube", 2.0, 3.0, 8.0, ""},
    {"racine", 9.0, 0.5, 3.0, ""},
    {"exposant_negatif", 4.0, -1.5, 0.125, ""},
    {"base_nulle", 0.0, 2.0, 0.0, "   Argument négatif"},
    {"base_negative", -8.0, 1.0 / 3.0, 0.0, "   Argument négatif"},
};

class Puissance : public ::testing::TestWithParam<CasPuissance> {};

TEST_P(Puissance, ValeurEtMessage) {
  const CasPuissance& cas = GetParam();
  essai_tubes::Capture fenetre;
  // The tolerance grows with the expected value, 9e-12 for 8, yet stays at 1e-12 when 0 is
  // expected, where a purely relative one would vanish.
  EXPECT_NEAR(puissance(cas.x, cas.y), cas.attendu, 1e-12 * (1.0 + cas.attendu)) << cas.nom;
  EXPECT_EQ(fenetre.sortie(), cas.message) << cas.nom;
}

INSTANTIATE_TEST_SUITE_P(Table, Puissance, ::testing::ValuesIn(kPuissances),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace

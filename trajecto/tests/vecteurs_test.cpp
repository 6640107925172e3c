// Vector unit: products, sums, norms and angles, outputs aliased to inputs,
// and the warning for a zero vector.
#include "vecteurs.h"

#include <gtest/gtest.h>

#include <string>

#include "fenetre_sur_tubes.h"

namespace {

using namespace trajecto;
constexpr double kPi = 3.14159265358979323846;

vecteur v(double x, double y, double z) { return vecteur{{x, y, z}}; }

void attendre_vecteur(const vecteur& r, const vecteur& attendu, const char* nom) {
  // Indices run from 1 because operator[] subtracts 1 before reaching the array. A failed
  // component does not stop the loop, so the other two are still checked.
  for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(r[i], attendu[i]) << nom << " composante " << i;
}

struct CasProduit {
  const char* nom;
  vecteur p, q, attendu;
  // GoogleTest finds this overload by argument lookup and shows the case name when a test fails,
  // instead of the raw bytes.
  friend void PrintTo(const CasProduit& c, std::ostream* os) { *os << c.nom; }
};

// The "quelconques" row works out to (-41, -19, 5), which is perpendicular to p: 2*-41 + -3*-19 +
// 5*5 = 0.
const CasProduit kProduits[] = {
    {"i_par_j", v(1, 0, 0), v(0, 1, 0), v(0, 0, 1)},
    {"j_par_i", v(0, 1, 0), v(1, 0, 0), v(0, 0, -1)},
    {"j_par_k", v(0, 1, 0), v(0, 0, 1), v(1, 0, 0)},
    {"quelconques", v(2, -3, 5), v(-1, 4, 7), v(-3 * 7 - 5 * 4, 5 * -1 - 2 * 7, 2 * 4 - (-3) * (-1))},
    {"paralleles", v(1, 2, 3), v(2, 4, 6), v(0, 0, 0)},
};

class ProduitVectoriel : public ::testing::TestWithParam<CasProduit> {};

TEST_P(ProduitVectoriel, AvecEtSansAlias) {
  const CasProduit& cas = GetParam();
  vecteur r;
  prodvect(cas.p, cas.q, r);
  attendre_vecteur(r, cas.attendu, cas.nom);
  vecteur p = cas.p;
  // This relies on prodvect taking its inputs by value. If p were a reference, "i_par_j" would
  // overwrite p[1] with 0 before r[3] reads it, giving 0 instead of 1.
  prodvect(p, cas.q, p);  // output is the first input
  attendre_vecteur(p, cas.attendu, cas.nom);
  vecteur q = cas.q;
  prodvect(cas.p, q, q);  // output is the second input
  attendre_vecteur(q, cas.attendu, cas.nom);
}

// GoogleTest accepts only unique names made of letters, digits and underscores here, so each nom
// must keep to that.
INSTANTIATE_TEST_SUITE_P(Table, ProduitVectoriel, ::testing::ValuesIn(kProduits),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Vecteurs, ScalaireEtSommeAcceptentLAlias) {
  vecteur p = v(1, -2, 3);
  multiplication_scalaire(-2.0, p, p);
  attendre_vecteur(p, v(-2, 4, -6), "multiplication_scalaire");
  vecteur q = v(0.5, 0.25, -1);
  // p already holds the scaled (-2, 4, -6), so the first component is -2 + 0.5 = -1.5.
  somme(p, q, q);
  attendre_vecteur(q, v(-1.5, 4.25, -7), "somme");
}

TEST(Vecteurs, ProduitScalaireEtNorme) {
  EXPECT_DOUBLE_EQ(prodscal(v(1, 2, 3), v(4, -5, 6)), 4 - 10 + 18);
  EXPECT_DOUBLE_EQ(norme(v(3, 4, 12)), 13.0);
  EXPECT_DOUBLE_EQ(norme(v(-2e8, 0, 0)), 2e8);
  EXPECT_DOUBLE_EQ(norme(v(0, 0, 0)), 0.0);
}

struct CasAngle {
  const char* nom;
  vecteur p, q;
  double attendu;  // rad
  // Exact window output, line ends included; empty means that no warning may appear.
  const char* message;
  friend void PrintTo(const CasAngle& c, std::ostream* os) { *os << c.nom; }
};

// For "cent_trente_cinq" the dot product -1e16, divided by 1e8 and then by 1.414e8, gives -0.7071,
// hence 3π/4.
const CasAngle kAngles[] = {
    {"opposes", v(1, 0, 0), v(-1, 0, 0), kPi, ""},
    {"droit", v(1, 0, 0), v(0, 2, 0), kPi / 2, ""},
    {"confondus", v(3, 4, 0), v(6, 8, 0), 0.0, ""},
    {"soixante_degres", v(1, 0, 0), v(0.5, 0.8660254037844386, 0), kPi / 3, ""},
    {"cent_trente_cinq", v(1e8, 0, 0), v(-1e8, 0, 1e8), 3 * kPi / 4, ""},
    {"premier_nul", v(0, 0, 0), v(1, 0, 0), 0.0, "erreur:un des vecteurs est nul,angle ne\nsignifie rien\n"},
    {"second_nul", v(1, 2, 3), v(0, 0, 0), 0.0, "erreur:un des vecteurs est nul,angle ne\nsignifie rien\n"},
};

class AngleVecteur : public ::testing::TestWithParam<CasAngle> {};

TEST_P(AngleVecteur, ValeurEtMessage) {
  const CasAngle& cas = GetParam();
  // Declared before the call so that it is in place when the warning is written.
  essai_tubes::Capture fenetre;
  EXPECT_NEAR(angle_vecteur(cas.p, cas.q), cas.attendu, 1e-9) << cas.nom;
  EXPECT_EQ(fenetre.sortie(), cas.message) << cas.nom;
}

INSTANTIATE_TEST_SUITE_P(Table, AngleVecteur, ::testing::ValuesIn(kAngles),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace

// Vector toolkit and inverse hyperbolic functions of the console program, the velocity on a conic
// against the vis-viva law and the eccentricity vector at the apsides of an ellipse.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "operations.h"

namespace {

using solveur::Vector;

constexpr double pi = 3.14159265358979323846;
// Cell 0 holds no component: every routine must leave it as it found it.
constexpr double temoin = -999.0;

// Plain aggregate of three components, so that the case tables can be written with nested braces.
// The routines under test take a Vector, whose components sit in cells 1 to 3; remplir and
// attendre make the shift between the two layouts.
struct Vecteurs3 {
  double x, y, z;
};

// Writes into the caller's array, since a Vector parameter decays to a pointer. Cell 0 receives
// the sentinel that attendre looks for afterwards.
void remplir(Vector v, Vecteurs3 c) {
  v[0] = temoin;
  v[1] = c.x;
  v[2] = c.y;
  v[3] = c.z;
}

// Compares the components to within 4 units in the last place, but cell 0 exactly. The vector must
// have gone through remplir first, output vectors included, or the sentinel check reads an
// indeterminate value.
void attendre(const Vector v, Vecteurs3 c, const std::string& cas) {
  EXPECT_DOUBLE_EQ(v[1], c.x) << cas;
  EXPECT_DOUBLE_EQ(v[2], c.y) << cas;
  EXPECT_DOUBLE_EQ(v[3], c.z) << cas;
  EXPECT_EQ(v[0], temoin) << cas << ": cell 0 was touched";
}

// One pair of operands with both of its products, so that each row checks prodvect and prodscal on
// the same input.
struct CasProduit {
  const char* nom;
  Vecteurs3 a, b;
  Vecteurs3 vectoriel;
  double scalaire;
};

// Case names, not bytes, in the test list.
void PrintTo(const CasProduit& c, std::ostream* os) { *os << c.nom; }

class Produits : public testing::TestWithParam<CasProduit> {};

TEST_P(Produits, VectorielEtScalaire) {
  const CasProduit& c = GetParam();
  Vector a, b, r;
  remplir(a, c.a);
  remplir(b, c.b);
  // The zeros matter little here: this call puts the sentinel in cell 0 of the result before
  // prodvect writes to it.
  remplir(r, {0, 0, 0});
  solveur::prodvect(a, b, r);
  attendre(r, c.vectoriel, c.nom);
  EXPECT_DOUBLE_EQ(solveur::prodscal(a, b), c.scalaire) << c.nom;
}

// The axis rows fix the right-handed orientation and the change of sign when the operands are
// swapped. For "quelconques" the cross product is (2·6 − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6, −3)
// and the dot product 4 + 10 + 18 = 32. The last argument turns each row's name into a test name,
// so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Produits,
    testing::Values(CasProduit{"I_x_J", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0},
                    CasProduit{"J_x_I", {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0},
                    CasProduit{"J_x_K", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 0},
                    CasProduit{"K_x_I", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0},
                    CasProduit{"quelconques", {1, 2, 3}, {4, 5, 6}, {-3, 6, -3}, 32},
                    CasProduit{"paralleles", {2, -4, 6}, {-1, 2, -3}, {0, 0, 0}, -28},
                    CasProduit{"points_km", {7000, 0, 0}, {0, 7000, 0}, {0, 0, 49e6}, 0}),
    [](const testing::TestParamInfo<CasProduit>& i) { return std::string(i.param.nom); });

// The vector (3, 4, 12) has an exact norm: 9 + 16 + 144 = 169 = 13².
TEST(Operations, NormeSommeEtProduitParUnReel) {
  Vector v, w, r;
  remplir(v, {3, 4, 12});
  remplir(w, {-1, 0.5, 2});
  EXPECT_DOUBLE_EQ(solveur::norme(v), 13.0);

  remplir(r, {0, 0, 0});
  solveur::somme(v, w, r);
  attendre(r, {2, 4.5, 14}, "somme");
  solveur::somme(v, w, v);  // into the first operand
  attendre(v, {2, 4.5, 14}, "somme en place");

  // The in-place sum has overwritten v, so it is filled again before the scaling checks.
  remplir(v, {3, 4, 12});
  solveur::multiplication_scalaire(2.5, v, r);
  attendre(r, {7.5, 10, 30}, "2.5 v");
  solveur::multiplication_scalaire(-1.0, v, v);  // negation in place
  attendre(v, {-3, -4, -12}, "-v en place");
}

// In place, the norm has to be known before the first component is overwritten. Taken again after
// 3 had become 3/13, it would be about 12.65 instead of 13 and the other two components would come
// out wrong.
TEST(Operations, UnitaireEnPlaceGardeLaDirection) {
  Vector v;
  remplir(v, {3, 4, 12});
  solveur::unitaire(v, v);
  EXPECT_NEAR(solveur::norme(v), 1.0, 1e-15);
  attendre(v, {3.0 / 13, 4.0 / 13, 12.0 / 13}, "unitaire en place");

  Vector u, r;
  remplir(u, {0, -5e7, 0});
  remplir(r, {0, 0, 0});
  solveur::unitaire(u, r);
  attendre(r, {0, -1, 0}, "unitaire vers r");
  attendre(u, {0, -5e7, 0}, "operand kept");
}

// Rows that leave out the last value get the strict default tolerance; "egaux_quelconques" widens
// it to 3e-8 because its cosine may round to just below 1.
struct CasAngle {
  const char* nom;
  Vecteurs3 a, b;
  double angle;
  // The arc cosine turns a rounding of 1e-16 in the cosine near ±1 into
  // 1.5e-8 rad, the best any formula through the cosine can do there.
  double tolerance = 1e-12;
};

// Case names, not bytes, in the test list.
void PrintTo(const CasAngle& c, std::ostream* os) { *os << c.nom; }

class Angles : public testing::TestWithParam<CasAngle> {};

TEST_P(Angles, EntreZeroEtPi) {
  const CasAngle& c = GetParam();
  Vector a, b;
  remplir(a, c.a);
  remplir(b, c.b);
  // The capture checks that non-zero vectors bring no message. It has to be closed by
  // GetCapturedStdout before another one can start.
  testing::internal::CaptureStdout();
  double angle = solveur::angle_vecteur(a, b);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.nom;
  // A NaN fails this comparison, so the rounded parallel and opposite rows also catch an arc
  // cosine taken outside its domain.
  EXPECT_NEAR(angle, c.angle, c.tolerance) << c.nom;
}

// (1, 2, 1) and 0.3·(1, 2, 1): rounding puts their normalised dot product at
// 1 + 2.2e-16, outside the domain of the arc cosine.
INSTANTIATE_TEST_SUITE_P(
    Table, Angles,
    testing::Values(CasAngle{"egaux", {7000, 0, 0}, {7000, 0, 0}, 0},
                    CasAngle{"egaux_quelconques", {7000, 100, -3}, {7000, 100, -3}, 0, 3e-8},
                    CasAngle{"opposes", {1, 2, 3}, {-2, -4, -6}, pi},
                    CasAngle{"orthogonaux", {7000, 0, 0}, {0, 0, 7000}, pi / 2},
                    CasAngle{"quarante_cinq", {1, 0, 0}, {1, 1, 0}, pi / 4},
                    CasAngle{"cent_trente_cinq", {1, 0, 0}, {-1, 0, 1}, 3 * pi / 4},
                    CasAngle{"paralleles_arrondis", {1, 2, 1}, {0.3, 2 * 0.3, 0.3}, 0},
                    CasAngle{"opposes_arrondis", {1, 2, 1}, {-0.3, -2 * 0.3, -0.3}, pi}),
    [](const testing::TestParamInfo<CasAngle>& i) { return std::string(i.param.nom); });

TEST(Operations, AngleAvecUnVecteurNulDonneUnMessageEtZero) {
  const std::string message = "erreur: la norme d'un des vecteurs est nulle!\n";
  Vector nul, v;
  remplir(nul, {0, 0, 0});
  remplir(v, {1, 2, 3});
  // The null vector comes first, then second, then on both sides. The last order also checks that
  // two null operands give the message once, not twice.
  for (int ordre = 0; ordre < 3; ++ordre) {
    testing::internal::CaptureStdout();
    double angle = ordre == 0   ? solveur::angle_vecteur(nul, v)
                   : ordre == 1 ? solveur::angle_vecteur(v, nul)
                                : solveur::angle_vecteur(nul, nul);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), message) << "order " << ordre;
    EXPECT_EQ(angle, 0.0) << "order " << ordre;
  }
}

TEST(Operations, BorneRameneLesArrondisDansMoinsUnUn) {
  const struct {
    double x, attendu;
  } cas[] = {{1.0000000000000002, 1.0}, {-1.0000000000000002, -1.0}, {1.0, 1.0},
             {-1.0, -1.0},              {0.3, 0.3},                   {-0.7, -0.7}};
  for (const auto& c : cas) EXPECT_EQ(solveur::borne(c.x), c.attendu) << c.x;
  // NaN must come through the clamp unchanged, so that an invalid cosine is not turned into a
  // plausible angle.
  EXPECT_TRUE(std::isnan(solveur::borne(std::nan(""))));
}

// Vis-viva: on a conic of parameter p (km) and eccentricity e, at true
// anomaly θ, r = p/(1 + e·cos θ) and |v|² = Mu·(2/r − (1 − e²)/p).
TEST(Operations, VitesseSurConiqueSuitLaLoiDeVisViva) {
  const double Mu = 398600.64, p = 8000.0;
  Vector radial, orthoradial, v;
  // The two directions must be perpendicular unit vectors: 0.36 + 0.64 = 1 and −0.48 + 0.48 = 0.
  // Otherwise |v|² would gain a cross term and no longer match the law.
  remplir(radial, {0.6, 0.8, 0.0});
  remplir(orthoradial, {-0.8, 0.6, 0.0});
  for (double e : {0.0, 0.3, 1.5})
    for (double teta : {0.0, 1.0, 2.0, -0.5}) {
      remplir(v, {0, 0, 0});
      solveur::vitesse_sur_conique(std::sqrt(Mu / p), e, std::cos(teta), std::sin(teta), radial,
                                   orthoradial, v);
      // The radius stays positive for every pair of the loops. The tightest is the hyperbola e =
      // 1.5 at 2 rad, where 1 + e·cos θ is about 0.38; its asymptote lies near 2.30 rad.
      const double r = p / (1.0 + e * std::cos(teta));
      const double v2 = v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
      EXPECT_NEAR(v2 / (Mu * (2.0 / r - (1.0 - e * e) / p)), 1.0, 1e-12)
          << "e " << e << " teta " << teta;
      EXPECT_EQ(v[0], temoin);
    }
}

// At the periapsis and at the apoapsis of an ellipse of eccentricity 0.2
// the eccentricity vector points to the periapsis with length 0.2.
TEST(Operations, VecteurExcentriciteVersLePeriastre) {
  const double Mu = 398600.64, a = 10000.0, e = 0.2;
  const double rp = a * (1.0 - e), ra = a * (1.0 + e);
  // Position and velocity both change sign between the rows, as they do half a turn apart on one
  // orbit. The speeds are about 7.73 km/s at 8000 km and 5.15 km/s at 12000 km, which gives the
  // same angular momentum.
  const struct {
    const char* nom;
    Vecteurs3 r, v;
  } cas[] = {
      {"periastre", {0, 0, rp}, {std::sqrt(Mu * (1.0 + e) / rp), 0, 0}},
      {"apoastre", {0, 0, -ra}, {-std::sqrt(Mu * (1.0 - e) / ra), 0, 0}},
  };
  for (const auto& c : cas) {
    Vector r, v, exc;
    remplir(r, c.r);
    remplir(v, c.v);
    // The nines make a component that the routine fails to write show up in the checks below.
    remplir(exc, {9, 9, 9});
    solveur::vecteur_excentricite(r, v, Mu, exc);
    EXPECT_NEAR(exc[1], 0.0, 1e-12) << c.nom;
    EXPECT_NEAR(exc[2], 0.0, 1e-12) << c.nom;
    // At an apsis the vector is (r·v²/Mu − 1) times the unit position. The periapsis gives (1.2 −
    // 1)·(+1) = 0.2 and the apoapsis (0.8 − 1)·(−1) = 0.2, hence one expected value for both rows.
    EXPECT_NEAR(exc[3], e, 1e-12) << c.nom;
    EXPECT_EQ(exc[0], temoin) << c.nom;
    EXPECT_EQ(r[1], c.r.x) << c.nom << ": the position is left as it was";
  }
}

// The function is held as a pointer, so one test body serves all three inverses. An empty message
// means that the call must print nothing.
struct CasHyperbolique {
  const char* nom;
  double (*f)(double);
  double x;
  double attendu;
  const char* message;
};

// Case names, not bytes, in the test list.
void PrintTo(const CasHyperbolique& c, std::ostream* os) { *os << c.nom; }

class Hyperboliques : public testing::TestWithParam<CasHyperbolique> {};

TEST_P(Hyperboliques, ValeurEtMessage) {
  const CasHyperbolique& c = GetParam();
  testing::internal::CaptureStdout();
  double y = c.f(c.x);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.nom;
  // The tolerance is absolute near zero and grows with the expected value: 1e-12 for acosh(1),
  // about 8.6e-12 for acosh(1000).
  EXPECT_NEAR(y, c.attendu, 1e-12 * (1 + std::fabs(c.attendu))) << c.nom;
}

// Below 1, acosh returns 0 in all three rows, the same value as for acosh(1). Only the negative
// argument also prints the message; 0 and 0.5 stay silent.
INSTANTIATE_TEST_SUITE_P(
    Table, Hyperboliques,
    testing::Values(
        CasHyperbolique{"asinh_0", solveur::asinh, 0.0, 0.0, ""},
        CasHyperbolique{"asinh_1", solveur::asinh, 1.0, 0.88137358701954302, ""},
        CasHyperbolique{"asinh_10", solveur::asinh, 10.0, 2.9982229502979698, ""},
        CasHyperbolique{"asinh_moins_2", solveur::asinh, -2.0, -1.4436354751788103, ""},
        CasHyperbolique{"acosh_1", solveur::acosh, 1.0, 0.0, ""},
        CasHyperbolique{"acosh_2", solveur::acosh, 2.0, 1.3169578969248166, ""},
        CasHyperbolique{"acosh_1000", solveur::acosh, 1000.0, 7.6009022095419887, ""},
        CasHyperbolique{"acosh_moins_demi", solveur::acosh, -0.5, 0.0, "Argument du acosh nul!!!\n"},
        CasHyperbolique{"acosh_0", solveur::acosh, 0.0, 0.0, ""},
        CasHyperbolique{"acosh_demi", solveur::acosh, 0.5, 0.0, ""},
        CasHyperbolique{"atanh_0", solveur::atanh, 0.0, 0.0, ""},
        CasHyperbolique{"atanh_demi", solveur::atanh, 0.5, 0.54930614433405489, ""},
        CasHyperbolique{"atanh_moins_0_9", solveur::atanh, -0.9, -1.4722194895832204, ""}),
    [](const testing::TestParamInfo<CasHyperbolique>& i) { return std::string(i.param.nom); });

}  // namespace

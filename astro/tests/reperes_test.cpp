// Frames of J2000: the ecliptic turned about the equinox (the common x axis)
// by the obliquity 84381.406″ onto the mean equator. The expected components
// come from the rotation written here from cos ε and sin ε.
#include "astro/reperes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using astro::Vecteur3;

// The obliquity of J2000, rad: 84381.406″, 648 000″ in π rad.
const double kEpsilon = 84381.406 * std::numbers::pi / 648000.0;
const double kCos = std::cos(kEpsilon), kSin = std::sin(kEpsilon);

double ecart_relatif(const Vecteur3& a, const Vecteur3& b) {
  return astro::norme(a - b) / astro::norme(b);
}

struct CasRotation {
  const char* nom;
  Vecteur3 ecliptique;  // components on the ecliptic axes (km or km/s)
  Vecteur3 equateur;    // the same vector on the equatorial axes
};

// The equinox stays; the ecliptic's y axis rises by ε towards the equator's
// pole, and the ecliptic pole leans by ε towards −y.
const CasRotation kRotations[] = {
    {"equinoxe", {1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}},
    {"axe_y_de_l_ecliptique", {0.0, 1.0, 0.0}, {0.0, kCos, kSin}},
    {"pole_de_l_ecliptique", {0.0, 0.0, 1.0}, {0.0, -kSin, kCos}},
    {"position_km",
     {-2.6e7, 1.45e8, 4.0e3},
     {-2.6e7, kCos * 1.45e8 - kSin * 4.0e3, kSin * 1.45e8 + kCos * 4.0e3}},
    {"vitesse_km_s",
     {-29.8, -5.3, 0.001},
     {-29.8, kCos * -5.3 - kSin * 0.001, kSin * -5.3 + kCos * 0.001}},
};

TEST(Reperes, RotationParLObliquite) {
  for (const CasRotation& c : kRotations) {
    SCOPED_TRACE(c.nom);
    EXPECT_LT(ecart_relatif(astro::ecliptique_vers_equateur(c.ecliptique), c.equateur), 1e-15);
    EXPECT_LT(ecart_relatif(astro::equateur_vers_ecliptique(c.equateur), c.ecliptique), 1e-15);
  }
}

// There and back in either order gives the vector again, to rounding, with
// its length unchanged on the way.
TEST(Reperes, AllerRetour) {
  const Vecteur3 vecteurs[] = {{1.2e8, -8.0e7, 3.0e3}, {-3.1, 17.4, -0.9}, {0.0, 1e-3, 1e9}};
  for (const Vecteur3& v : vecteurs) {
    SCOPED_TRACE(testing::Message() << "(" << v.x << ", " << v.y << ", " << v.z << ")");
    const Vecteur3 eq = astro::ecliptique_vers_equateur(v);
    const Vecteur3 ecl = astro::equateur_vers_ecliptique(v);
    EXPECT_NEAR(astro::norme(eq) / astro::norme(v), 1.0, 1e-15);
    EXPECT_LT(ecart_relatif(astro::equateur_vers_ecliptique(eq), v), 1e-15);
    EXPECT_LT(ecart_relatif(astro::ecliptique_vers_equateur(ecl), v), 1e-15);
  }
}

}  // namespace

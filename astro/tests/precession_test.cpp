// Precession from the J2000 mean equator and equinox to those of a date:
// against the matrix the test builds from another ERFA routine (eraPmat06,
// bias and precession from the GCRS, with the bias taken off by its value at
// J2000), a rotation, the identity at J2000, and the pole of date moved from
// the J2000 pole by the angle θ_A of the IAU 2006 precession.
#include "astro/precession.h"

#include <gtest/gtest.h>
#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

const double kDates[] = {2451545.0, 2461300.5, 2433282.5, 2488069.5, 2415020.5, 2488434.5};

// rbp(date) · rbp(J2000)ᵀ = rp(date) · rb · rbᵀ = rp(date).
TEST(Precession, CommeLaMatriceDErfaSansLeBiais) {
  double rbp0[3][3];
  eraPmat06(ERFA_DJ00, 0.0, rbp0);
  for (double jj : kDates) {
    SCOPED_TRACE(testing::Message() << "JJ " << jj);
    double rbp[3][3], rp[3][3], rbp0t[3][3];
    eraPmat06(ERFA_DJ00, jj - ERFA_DJ00, rbp);
    eraTr(rbp0, rbp0t);
    eraRxr(rbp, rbp0t, rp);
    const astro::Rotation r = astro::precession_depuis_j2000(jj);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(r.m[i][j], rp[i][j], 1e-14) << i << j;
  }
}

TEST(Precession, RotationIdentiteEnJ2000) {
  const astro::Rotation i = astro::precession_depuis_j2000(ERFA_DJ00);
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) EXPECT_NEAR(i.m[a][b], a == b ? 1.0 : 0.0, 1e-15);
  for (double jj : kDates) {
    SCOPED_TRACE(testing::Message() << "JJ " << jj);
    const astro::Rotation r = astro::precession_depuis_j2000(jj);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        double produit = 0.0;
        for (int k = 0; k < 3; ++k) produit += r.m[a][k] * r.m[b][k];
        EXPECT_NEAR(produit, a == b ? 1.0 : 0.0, 1e-15);
      }
    const astro::Vecteur3 v{1.2, -3.4, 0.7};
    EXPECT_NEAR(astro::norme(r.appliquer(v)), astro::norme(v), 1e-14);
  }
}

// The pole of date, on the J2000 axes, is the third row of the matrix; its
// angle from the J2000 pole is θ_A = 2004.191903″ T − 0.4294934″ T²
// − 0.04182264″ T³ (Capitaine et al. 2003, T in Julian centuries of TT).
TEST(Precession, PoleDeLaDateSelonThetaA) {
  for (double T : {-1.0, -0.5, 0.27, 1.0}) {
    SCOPED_TRACE(testing::Message() << "T " << T);
    const astro::Rotation r = astro::precession_depuis_j2000(ERFA_DJ00 + T * ERFA_DJC);
    const double angle_as = std::acos(r.m[2][2]) * ERFA_DR2AS;
    const double theta_as = std::fabs(2004.191903 * T - 0.4294934 * T * T - 0.04182264 * T * T * T);
    EXPECT_NEAR(angle_as, theta_as, 0.001);
  }
}

}  // namespace

// The Earth–Moon barycentre: against the barycentre the test computes itself
// from ERFA (the Earth of eraEpv00 and the Moon of eraMoon98 on the ICRS
// axes, weighted by DE440's mass ratio); on the line from the Earth to the
// Moon at its share of the distance; and against the barycentre of another
// ERFA series, eraPlan94 (Simon et al. 1994), nearer to it than the Earth.
#include "astro/barycentre.h"
#include "astro/ephemerides.h"
#include "astro/planetes.h"

#include <gtest/gtest.h>
#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

using astro::Vecteur3;

constexpr double kUa = 149597870.7;      // km
constexpr double kJour = 86400.0;        // s
constexpr double kRapportDE440 = 81.3005682214972154;  // Earth/Moon mass ratio of DE440

Vecteur3 vecteur(const double v[3]) { return {v[0], v[1], v[2]}; }

// A vector of the ICRS axes on the J2000 mean equator, by the IAU 2006 frame
// bias of eraBp06.
Vecteur3 sans_biais(const Vecteur3& v) {
  double rb[3][3], rp[3][3], rbp[3][3], x[3] = {v.x, v.y, v.z}, y[3];
  eraBp06(ERFA_DJ00, 0.0, rb, rp, rbp);
  eraRxp(rb, x, y);
  return vecteur(y);
}

const double kDates[] = {2451545.0, 2461300.25, 2461315.5, 2466000.75, 2433282.5, 2488069.5};

TEST(Barycentre, CalculeParLeTestAvecErfa) {
  for (double jj : kDates) {
    SCOPED_TRACE(testing::Message() << "JJ " << jj);
    double h[2][3], b[2][3], l[2][3];
    eraEpv00(ERFA_DJ00, jj - ERFA_DJ00, h, b);
    eraMoon98(ERFA_DJ00, jj - ERFA_DJ00, l);
    const double k = 1.0 / (1.0 + kRapportDE440);
    const Vecteur3 r = sans_biais(kUa * (vecteur(h[0]) + k * vecteur(l[0])));
    const Vecteur3 v = sans_biais(kUa / kJour * (vecteur(h[1]) + k * vecteur(l[1])));
    const astro::Etat e = astro::etat_barycentre_terre_lune(jj);
    // The two frame-bias models (IAU 2000 and 2006) differ by 10⁻¹⁰ rad.
    EXPECT_LT(astro::norme(e.r - r), 0.1) << "km";
    EXPECT_LT(astro::norme(e.v - v), 1e-8) << "km/s";
  }
}

// The barycentre lies on the segment from the Earth to the Moon, at the
// Moon's share of the distance: 4 300 to 5 000 km from the Earth's centre
// (perigee 356 000 km, apogee 407 000 km), 0.0121506 of the way.
TEST(Barycentre, SurLaDroiteTerreLune) {
  // The Moon's GM is given to 10 digits (10⁻¹⁰ relative), the ratio to 18.
  EXPECT_NEAR(astro::part_de_la_lune(), 1.0 / (1.0 + kRapportDE440), 2e-12);
  const astro::Planete& terre = *astro::chercher_planete("Terre");
  for (double jj = 2461300.0; jj < 2461330.0; jj += 1.5) {
    SCOPED_TRACE(testing::Message() << "JJ " << jj);
    double l[2][3];
    eraMoon98(ERFA_DJ00, jj - ERFA_DJ00, l);
    const Vecteur3 lune = sans_biais(kUa * vecteur(l[0]));
    const Vecteur3 decalage = astro::etat_barycentre_terre_lune(jj).r - astro::etat_planete(terre, jj).r;
    EXPECT_GT(astro::norme(decalage), 4300.0);
    EXPECT_LT(astro::norme(decalage), 5000.0);
    EXPECT_NEAR(astro::norme(decalage) / astro::norme(lune), 0.0121506, 1e-6);
    EXPECT_LT(astro::norme(astro::vectoriel(decalage, lune)) / (astro::norme(decalage) * astro::norme(lune)), 1e-6)
        << "along the Earth–Moon line";
  }
}

// ERFA's other series gives the barycentre itself (planet 3 of eraPlan94,
// already on the J2000 mean equator), to a few thousand km: over 40 dates
// from 2000 to 2047 the barycentre computed lies nearer to it than the
// Earth's centre does, in the root mean square, by a third at least.
TEST(Barycentre, PlusPresDeLaSerieDeSimonQueLaTerre) {
  const astro::Planete& terre = *astro::chercher_planete("Terre");
  double carres_barycentre = 0.0, carres_terre = 0.0;
  for (double jj = 2451545.0; jj < 2469000.0; jj += 436.3) {
    double p[2][3];
    ASSERT_EQ(eraPlan94(ERFA_DJ00, jj - ERFA_DJ00, 3, p), 0);
    const Vecteur3 simon = kUa * vecteur(p[0]);
    carres_barycentre += std::pow(astro::norme(astro::etat_barycentre_terre_lune(jj).r - simon), 2);
    carres_terre += std::pow(astro::norme(astro::etat_planete(terre, jj).r - simon), 2);
  }
  EXPECT_LT(std::sqrt(carres_barycentre), 0.67 * std::sqrt(carres_terre));
}

}  // namespace

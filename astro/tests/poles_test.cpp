// The planets' poles of rotation: each at the obliquity of its planet from
// the planet's own orbital plane (the normal of r × v from ERFA's
// ephemerides), the Earth's along the mean pole of date of ERFA's
// precession, and Mars's close to the linear model of the report 2009
// (Archinal et al. 2011), which its long-period terms replace.
#include "astro/poles.h"

#include "astro/ephemerides.h"
#include "astro/precession.h"

#include <gtest/gtest.h>
#include <erfam.h>

#include <cmath>
#include <string>

namespace {

constexpr double kDegParRad = 57.29577951308232;

double angle_deg(const astro::Vecteur3& a, const astro::Vecteur3& b) {
  return std::atan2(astro::norme(astro::vectoriel(a, b)), astro::scalaire(a, b)) * kDegParRad;
}

// Obliquities, degrees: the angle between the IAU north pole (the pole on
// the north side of the invariable plane) and the normal of the orbit; Venus
// and Uranus turn backwards about it, their obliquities 177.36° and 97.77°
// are 180° less these. The osculating plane of Jupiter's orbit sways by
// 0.01° about its mean.
struct Obliquite {
  const char* nom;
  double degres;
  double tolerance;
};
const Obliquite kObliquites[] = {
    {"Mercure", 0.03, 0.02}, {"Vénus", 2.64, 0.02},   {"Terre", 23.44, 0.01},   {"Mars", 25.19, 0.01},
    {"Jupiter", 3.13, 0.02}, {"Saturne", 26.73, 0.01}, {"Uranus", 82.23, 0.01}, {"Neptune", 28.32, 0.01},
};

TEST(Poles, ObliquiteSurLOrbite) {
  for (const Obliquite& o : kObliquites) {
    SCOPED_TRACE(o.nom);
    const astro::Planete& p = *astro::chercher_planete(o.nom);
    const astro::Etat e = astro::etat_planete(p, ERFA_DJ00);
    const astro::Vecteur3 normale = astro::vectoriel(e.r, e.v);
    EXPECT_NEAR(angle_deg(astro::direction_pole(p, ERFA_DJ00), normale), o.degres, o.tolerance);
    const astro::Vecteur3 u = astro::direction_pole(p, ERFA_DJ00 + 0.4 * ERFA_DJC);
    EXPECT_NEAR(astro::norme(u), 1.0, 1e-15);
  }
}

// The Earth's pole of date is the mean pole of date to 0.01° over 1900–2100
// (its two rates are the precession's to first order in T).
TEST(Poles, TerreCommeLePoleMoyenDeLaDate) {
  const astro::Planete& terre = *astro::chercher_planete("Terre");
  for (double T = -1.0; T <= 1.0; T += 0.25) {
    SCOPED_TRACE(testing::Message() << "T " << T);
    const double jj = ERFA_DJ00 + T * ERFA_DJC;
    const astro::Rotation r = astro::precession_depuis_j2000(jj);
    const astro::Vecteur3 pole_moyen{r.m[2][0], r.m[2][1], r.m[2][2]};
    EXPECT_LT(angle_deg(astro::direction_pole(terre, jj), pole_moyen), 0.01);
  }
}

// The report 2009 gave Mars's pole as α0 = 317.68143° − 0.1061° T and
// δ0 = 52.88650° − 0.0609° T; the 2015 model agrees with it within 0.002°
// over 1950–2050.
TEST(Poles, MarsCommeLeRapport2009) {
  const astro::Planete& mars = *astro::chercher_planete("Mars");
  for (double T = -0.5; T <= 0.5; T += 0.125) {
    SCOPED_TRACE(testing::Message() << "T " << T);
    const astro::PoleNord p = astro::pole_nord(mars, ERFA_DJ00 + T * ERFA_DJC);
    EXPECT_NEAR(p.ascension_droite_deg, 317.68143 - 0.1061 * T, 0.002);
    EXPECT_NEAR(p.declinaison_deg, 52.88650 - 0.0609 * T, 0.002);
  }
}

}  // namespace

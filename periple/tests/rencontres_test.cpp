// Encounters with the bodies: the departure direction of (V∞, u, v), the
// launch asymptote, powered flybys (their pericentre against the turn-angle
// equation in its arc-sine form, their impulse by vis-viva at the
// pericentre), unpowered flybys (excess speed kept, turn 2 asin(1/e), the
// b-plane angle), and the insertion impulse against the vis-viva equation
// of the capture ellipse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "periple/rencontres.h"

namespace {

using astro::Vecteur3;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMuVenus = 324860.0, kMuJupiter = 1.267e8;  // km³/s²

double angle(const Vecteur3& a, const Vecteur3& b) {
  return std::atan2(astro::norme(astro::vectoriel(a, b)), astro::scalaire(a, b));
}

// ---- Departure ------------------------------------------------------------

struct CasDepart {
  const char* nom;
  double u, v;
  Vecteur3 direction;  // in the planet's frame (î along v, k̂ along r × v, ĵ = k̂ × î)
};

class DirectionDeDepart : public ::testing::TestWithParam<CasDepart> {};

TEST_P(DirectionDeDepart, DansLeRepereDeLaPlanete) {
  const CasDepart& c = GetParam();
  // A planet at (0, 1 au, 0) moving along −x: î = −x, k̂ = +z, ĵ = k̂ × î = −y.
  const astro::Etat planete{{0.0, 1.5e8, 0.0}, {-30.0, 0.0, 0.0}};
  const Vecteur3 vinf = periple::vinf_depart(3.5, c.u, c.v, planete);
  const Vecteur3 attendu = 3.5 * Vecteur3{-c.direction.x, -c.direction.y, c.direction.z};
  EXPECT_NEAR(astro::norme(vinf - attendu), 0.0, 1e-12) << vinf.x << " " << vinf.y << " " << vinf.z;
}

INSTANTIATE_TEST_SUITE_P(
    UV, DirectionDeDepart,
    ::testing::Values(CasDepart{"le_long_de_la_vitesse", 0.0, 0.5, {1, 0, 0}},
                      CasDepart{"a_rebours", 0.5, 0.5, {-1, 0, 0}},
                      CasDepart{"vers_le_soleil_ou_non", 0.25, 0.5, {0, 1, 0}},
                      CasDepart{"pole_nord_de_l_orbite", 0.3, 0.0, {0, 0, 1}},
                      CasDepart{"pole_sud_de_l_orbite", 0.8, 1.0, {0, 0, -1}},
                      CasDepart{"a_45_degres", 0.0, 0.5 * (1.0 - std::sin(kPi / 4)), {std::sqrt(0.5), 0, std::sqrt(0.5)}}),
    [](const ::testing::TestParamInfo<CasDepart>& i) { return std::string(i.param.nom); });

TEST(AsymptoteDeDepart, PoleDeLEcliptiqueEtEquinoxe) {
  // The ecliptic pole lies at declination 90° − ε, right ascension 270°.
  const periple::Asymptote pole = periple::asymptote_depart({0.0, 0.0, 2.0});
  EXPECT_NEAR(pole.c3_km2_s2, 4.0, 1e-12);
  EXPECT_NEAR(pole.dla_deg, 90.0 - 84381.406 / 3600.0, 1e-9);
  EXPECT_NEAR(pole.rla_deg, 270.0, 1e-9);
  // Along the equinox: declination 0, right ascension 0 (never 360).
  const periple::Asymptote equinoxe = periple::asymptote_depart({3.0, 0.0, 0.0});
  EXPECT_NEAR(equinoxe.dla_deg, 0.0, 1e-12);
  EXPECT_EQ(equinoxe.rla_deg, 0.0);
}

// ---- Powered flybys -------------------------------------------------------

struct CasPropulse {
  const char* nom;
  double vi, vo;     // excess speeds, km/s
  double turn_deg;   // turn between them
  double mu;
};

class SurvolPropulse : public ::testing::TestWithParam<CasPropulse> {};

TEST_P(SurvolPropulse, PericentreDeLEquationDeDeviation) {
  const CasPropulse& c = GetParam();
  const double alpha = c.turn_deg * kPi / 180.0;
  const Vecteur3 entree{c.vi, 0.0, 0.0}, sortie{c.vo * std::cos(alpha), c.vo * std::sin(alpha), 0.0};
  const periple::SurvolPropulse s = periple::survol_propulse(entree, sortie, c.mu);
  const double ai = c.mu / (c.vi * c.vi), ao = c.mu / (c.vo * c.vo);
  // The turn-angle equation in its arc-sine form.
  EXPECT_NEAR(std::asin(ai / (ai + s.rp_km)) + std::asin(ao / (ao + s.rp_km)), alpha, 1e-11);
  EXPECT_NEAR(periple::deviation(s), alpha, 1e-12);
  // The impulse: the difference of the pericentre speeds of both hyperbolas.
  const double vp_entree = std::sqrt(c.vi * c.vi + 2.0 * c.mu / s.rp_km);
  const double vp_sortie = std::sqrt(c.vo * c.vo + 2.0 * c.mu / s.rp_km);
  EXPECT_NEAR(s.dv_km_s, std::fabs(vp_sortie - vp_entree), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Deviations, SurvolPropulse,
    ::testing::Values(CasPropulse{"symetrique", 5.0, 5.0, 60.0, kMuVenus},
                      CasPropulse{"venus_acceleree", 4.5258, 6.7707, 77.39, kMuVenus},
                      CasPropulse{"jupiter_lent", 6.1, 6.1, 106.9, kMuJupiter},
                      CasPropulse{"deviation_faible", 10.0, 12.0, 0.5, kMuVenus},
                      CasPropulse{"demi_tour_presque", 3.0, 2.0, 179.0, kMuVenus},
                      CasPropulse{"sortie_lente", 9.0, 1.5, 30.0, kMuJupiter},
                      CasPropulse{"angle_droit", 7.0, 4.0, 90.0, kMuVenus}),
    [](const ::testing::TestParamInfo<CasPropulse>& i) { return std::string(i.param.nom); });

TEST(RayonPericentre, DemiTourEtLigneDroite) {
  // A turn of π passes through the centre; one that rounds to nothing is far.
  EXPECT_EQ(periple::rayon_pericentre(1000.0, 2000.0, -1.0), 0.0);
  const double loin = periple::rayon_pericentre(1000.0, 2000.0, 1.0);
  EXPECT_TRUE(std::isfinite(loin));
  EXPECT_GT(loin, 1e12);
  // The symmetric case in closed form: rp = a (1/sin(α/2) − 1).
  const double a = 5000.0, alpha = 1.2;
  EXPECT_NEAR(periple::rayon_pericentre(a, a, std::cos(alpha)), a * (1.0 / std::sin(0.5 * alpha) - 1.0), 1e-8);
}

// ---- Unpowered flybys -----------------------------------------------------

class SurvolLibre : public ::testing::TestWithParam<double> {};

TEST_P(SurvolLibre, GardeLaVitesseEtTourneDeDeuxAsin) {
  const double gamma = GetParam();
  const Vecteur3 entree{3.0, -4.0, 1.0}, v_planete{0.0, 35.0, 0.0};
  const double rp = 1.3 * 6052.0;
  const periple::SurvolLibre s = periple::survol_libre(entree, v_planete, rp, gamma, kMuVenus);
  const double vinf = astro::norme(entree);
  EXPECT_NEAR(astro::norme(s.vinf_sortie), vinf, 1e-12);
  const double e = 1.0 + rp * vinf * vinf / kMuVenus;
  EXPECT_NEAR(s.deviation_rad, 2.0 * std::asin(1.0 / e), 1e-14);
  EXPECT_NEAR(angle(entree, s.vinf_sortie), s.deviation_rad, 1e-12);
  // γ turns v∞out about v∞in, from ŷ = unit(v̂∞in × v̂_planet) towards ẑ = x̂ × ŷ.
  const Vecteur3 x = (1.0 / vinf) * entree;
  Vecteur3 y = astro::vectoriel(x, v_planete);
  y = (1.0 / astro::norme(y)) * y;
  const Vecteur3 z = astro::vectoriel(x, y);
  const Vecteur3 travers = s.vinf_sortie - astro::scalaire(s.vinf_sortie, x) * x;
  EXPECT_NEAR(std::atan2(astro::scalaire(travers, z), astro::scalaire(travers, y)), gamma, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(AnglesDuPlanB, SurvolLibre, ::testing::Values(0.0, 0.7, -1.9, 3.0));

// ---- Insertion --------------------------------------------------------------

struct CasInsertion {
  const char* nom;
  double vinf, mu, rp, e;
};

class Insertion : public ::testing::TestWithParam<CasInsertion> {};

TEST_P(Insertion, SelonLaLoiDesForcesVives) {
  const CasInsertion& c = GetParam();
  // Vis-viva v² = mu (2/r − 1/a) at the pericentre of both conics: the
  // hyperbola of a = −mu/v∞², the ellipse of a = rp/(1 − e).
  const double v_hyperbole = std::sqrt(c.mu * (2.0 / c.rp + c.vinf * c.vinf / c.mu));
  const double v_ellipse = std::sqrt(c.mu * (2.0 / c.rp - (1.0 - c.e) / c.rp));
  EXPECT_NEAR(periple::dv_insertion(c.vinf, c.mu, c.rp, c.e), v_hyperbole - v_ellipse, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Captures, Insertion,
    ::testing::Values(CasInsertion{"saturne_gtop", 4.2327, 3.79e7, 108950.0, 0.98},
                      CasInsertion{"mercure_gtop", 2.0, 22321.0, 2640.0, 0.704},
                      CasInsertion{"orbite_circulaire", 3.0, 398600.4418, 6578.0, 0.0}),
    [](const ::testing::TestParamInfo<CasInsertion>& i) { return std::string(i.param.nom); });

}  // namespace

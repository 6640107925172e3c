// Small bodies by their orbital elements: the fields read from text, and the
// state on the two-body ellipse against the state computed here from the
// eccentric anomaly, by another road than the library's: the true anomaly
// from the half-angle formula, the velocity from √(μ/p), the frame turned
// by three successive rotations.
#include "astro/constantes.h"
#include "astro/elements.h"
#include "astro/erreurs.h"
#include "astro/reperes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <string>

namespace {

using astro::Vecteur3;

using astro::rad_par_deg;

constexpr double kObliquite = 84381.406 * std::numbers::pi / 648000.0;  // rad

// v turned by the angle a (rad) about the z axis, about the x axis.
Vecteur3 tourner_z(const Vecteur3& v, double a) {
  return {std::cos(a) * v.x - std::sin(a) * v.y, std::sin(a) * v.x + std::cos(a) * v.y, v.z};
}
Vecteur3 tourner_x(const Vecteur3& v, double a) {
  return {v.x, std::cos(a) * v.y - std::sin(a) * v.z, std::sin(a) * v.y + std::cos(a) * v.z};
}

// A perifocal vector (x towards perihelion, y along the motion there) on the
// J2000 equatorial axes: turned by ω, i and Ω onto the ecliptic axes, then
// by the obliquity onto the equator.
Vecteur3 vers_equateur(const Vecteur3& perifocal, const astro::ElementsOrbitaux& el) {
  const Vecteur3 ecliptique = tourner_z(
      tourner_x(tourner_z(perifocal, el.perihelie_deg * rad_par_deg), el.i_deg * rad_par_deg),
      el.noeud_deg * rad_par_deg);
  return tourner_x(ecliptique, kObliquite);
}

// The state (km, km/s) at the eccentric anomaly E (rad): r = a(1 − e·cos E),
// the true anomaly ν from tan(ν/2) = √((1 + e)/(1 − e))·tan(E/2), position
// r(cos ν, sin ν), velocity √(μ/p)(−sin ν, e + cos ν) with p = a(1 − e²).
astro::Etat etat_attendu(const astro::ElementsOrbitaux& el, double E) {
  const double a = el.a_au * astro::unite_astronomique_km, e = el.e;
  const double r = a * (1.0 - e * std::cos(E));
  const double nu = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(0.5 * E));
  const double vp = std::sqrt(astro::mu_soleil_km3_s2 / (a * (1.0 - e * e)));
  return {vers_equateur({r * std::cos(nu), r * std::sin(nu), 0.0}, el),
          vers_equateur({-vp * std::sin(nu), vp * (e + std::cos(nu)), 0.0}, el)};
}

// Mean anomaly (rad) of the eccentric anomaly E: Kepler's equation.
double anomalie_moyenne(double E, double e) { return E - e * std::sin(E); }

double ecart_relatif(const Vecteur3& a, const Vecteur3& b) {
  return astro::norme(a - b) / astro::norme(b);
}

struct CasOrbite {
  const char* nom;
  double a_au, e, i_deg, noeud_deg, perihelie_deg;
  double E0;  // eccentric anomaly at the epoch, rad
  double E1;  // eccentric anomaly at another date, rad (may be a turn on)
};

// Circular, moderately and strongly eccentric (Newton's method started from
// π above e = 0.8), prograde and retrograde; the other date before the
// epoch, after it within one turn, and more than one turn after it.
const CasOrbite kOrbites[] = {
    {"circulaire", 1.5, 0.0, 30.0, 40.0, 50.0, 1.0, 2.5},
    {"excentrique", 2.5, 0.6, 12.0, 250.0, 300.0, 2.0, 4.0},
    {"tres_excentrique_pres_du_perihelie", 17.8, 0.967, 162.2, 58.4, 111.3, 0.3, -0.05},
    {"plus_d_un_tour", 0.9, 0.2, 3.4, 0.0, 0.0, -1.2, 2.0 * std::numbers::pi + 0.7},
};

TEST(Elements, EtatSurLEllipse) {
  for (const CasOrbite& c : kOrbites) {
    SCOPED_TRACE(c.nom);
    astro::ElementsOrbitaux el{};
    el.a_au = c.a_au;
    el.e = c.e;
    el.i_deg = c.i_deg;
    el.noeud_deg = c.noeud_deg;
    el.perihelie_deg = c.perihelie_deg;
    el.anomalie_deg = anomalie_moyenne(c.E0, c.e) / rad_par_deg;
    el.epoque_jj_tdb = 2461041.5;
    const astro::Etat a_l_epoque = astro::etat_elements(el, el.epoque_jj_tdb);
    const astro::Etat attendu0 = etat_attendu(el, c.E0);
    EXPECT_LT(ecart_relatif(a_l_epoque.r, attendu0.r), 1e-13);
    EXPECT_LT(ecart_relatif(a_l_epoque.v, attendu0.v), 1e-13);

    // The date when the mean anomaly, moving by n = √(μ/a³), reaches E1's.
    const double a = c.a_au * astro::unite_astronomique_km;
    const double n = std::sqrt(astro::mu_soleil_km3_s2 / (a * a * a));  // rad/s
    const double jours =
        (anomalie_moyenne(c.E1, c.e) - anomalie_moyenne(c.E0, c.e)) / n / astro::secondes_par_jour;
    const astro::Etat autre_date = astro::etat_elements(el, el.epoque_jj_tdb + jours);
    const astro::Etat attendu1 = etat_attendu(el, c.E1);
    // The date, a double near 2.46·10⁶ days, resolves 40 µs.
    EXPECT_LT(ecart_relatif(autre_date.r, attendu1.r), 1e-10) << jours << " days";
    EXPECT_LT(ecart_relatif(autre_date.v, attendu1.v), 1e-10) << jours << " days";
  }
}

// The seven fields in their units, the epoch converted from UTC to TDB:
// 2026-01-01T00:00 UTC is JD 2461041.5, and TDB is 37 leap seconds + 32.184 s
// ahead (TDB − TT below 2 ms).
TEST(Elements, LectureDesChamps) {
  const astro::ElementsOrbitaux el =
      astro::lire_elements("2.7675,0.0785,10.59,80.31,73.60,60.08,2026-01-01");
  EXPECT_EQ(el.a_au, 2.7675);
  EXPECT_EQ(el.e, 0.0785);
  EXPECT_EQ(el.i_deg, 10.59);
  EXPECT_EQ(el.noeud_deg, 80.31);
  EXPECT_EQ(el.perihelie_deg, 73.60);
  EXPECT_EQ(el.anomalie_deg, 60.08);
  EXPECT_NEAR(el.epoque_jj_tdb, 2461041.5 + 69.184 / astro::secondes_par_jour,
              2e-3 / astro::secondes_par_jour);
}

// Semi-major axes about the bound of 10⁶ au: beyond it, refused with the
// bound and its reason; at it and below, read.
struct CasDemiGrandAxe {
  const char* nom;
  const char* a;
  bool accepte;
};
void PrintTo(const CasDemiGrandAxe& c, std::ostream* os) { *os << c.a; }

class DemiGrandAxe : public testing::TestWithParam<CasDemiGrandAxe> {};

TEST_P(DemiGrandAxe, BorneDeLaPrecisionDesArcs) {
  const CasDemiGrandAxe& c = GetParam();
  const std::string texte = std::string(c.a) + ",0.1,10,80,73,95,2026-01-01";
  if (c.accepte) {
    EXPECT_EQ(astro::lire_elements(texte).a_au, std::stod(c.a));
    return;
  }
  try {
    astro::lire_elements(texte);
    FAIL() << texte << " accepted";
  } catch (const astro::ErreurUsage& e) {
    EXPECT_STREQ(e.what(),
                 "élément orbital a : le demi-grand axe doit être d'au plus 1 000 000 ua (au-delà, un arc de "
                 "Lambert depuis une planète perd sa position dans les arrondis)");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Elements, DemiGrandAxe,
    testing::Values(CasDemiGrandAxe{"a_1e16", "1e16", false}, CasDemiGrandAxe{"a_1e20", "1e20", false},
                    CasDemiGrandAxe{"a_1e25", "1e25", false}, CasDemiGrandAxe{"a_1e308", "1e308", false},
                    CasDemiGrandAxe{"juste_au_dela", "1000000.0000001", false},
                    CasDemiGrandAxe{"a_la_borne", "1e6", true}, CasDemiGrandAxe{"ceres", "2.7675", true}),
    [](const testing::TestParamInfo<CasDemiGrandAxe>& info) { return std::string(info.param.nom); });

// The bits of the six components of a state.
bool memes_bits(const astro::Etat& a, const astro::Etat& b) {
  const double x[] = {a.r.x, a.r.y, a.r.z, a.v.x, a.v.y, a.v.z};
  const double y[] = {b.r.x, b.r.y, b.r.z, b.v.x, b.v.y, b.v.z};
  for (int k = 0; k < 6; ++k)
    if (std::bit_cast<std::uint64_t>(x[k]) != std::bit_cast<std::uint64_t>(y[k])) return false;
  return true;
}

// An angle and the same angle plus whole turns: the same state to the bit,
// for Ω, ω and M0. fmod(1e308, 360) = 296 (1e308 is an integer of the
// doubles), fmod(−1e308, 360) = −296; −0 is 0; ten turns on 60.25° (exact
// in binary, as 3660.25°).
struct CasAngle {
  const char* nom;
  double astro::ElementsOrbitaux::*angle;
  double donne_deg, reduit_deg;
};
void PrintTo(const CasAngle& c, std::ostream* os) { *os << c.nom; }

class AnglesReduits : public testing::TestWithParam<CasAngle> {};

TEST_P(AnglesReduits, MemeEtatAuBit) {
  const CasAngle& c = GetParam();
  astro::ElementsOrbitaux donne{2.7675, 0.0785, 10.59, 80.31, 73.60, 60.08, 2461041.5};
  astro::ElementsOrbitaux reduit = donne;
  donne.*c.angle = c.donne_deg;
  reduit.*c.angle = c.reduit_deg;
  for (double jours : {0.0, 123.456, -3000.0}) {
    const astro::Etat a = astro::etat_elements(donne, donne.epoque_jj_tdb + jours);
    const astro::Etat b = astro::etat_elements(reduit, reduit.epoque_jj_tdb + jours);
    EXPECT_TRUE(memes_bits(a, b)) << jours << " days: r " << a.r.x << " " << a.r.y << " " << a.r.z << " against "
                                  << b.r.x << " " << b.r.y << " " << b.r.z;
  }
}

using El = astro::ElementsOrbitaux;
INSTANTIATE_TEST_SUITE_P(
    Elements, AnglesReduits,
    testing::Values(CasAngle{"noeud_1e308", &El::noeud_deg, 1e308, 296.0},
                    CasAngle{"perihelie_1e308", &El::perihelie_deg, 1e308, 296.0},
                    CasAngle{"anomalie_1e308", &El::anomalie_deg, 1e308, 296.0},
                    CasAngle{"noeud_moins_1e308", &El::noeud_deg, -1e308, -296.0},
                    CasAngle{"perihelie_moins_1e308", &El::perihelie_deg, -1e308, -296.0},
                    CasAngle{"anomalie_moins_1e308", &El::anomalie_deg, -1e308, -296.0},
                    CasAngle{"anomalie_tours", &El::anomalie_deg, 3600.0 + 60.25, 60.25},
                    CasAngle{"noeud_moins_zero", &El::noeud_deg, -0.0, 0.0},
                    CasAngle{"inclinaison_moins_zero", &El::i_deg, -0.0, 0.0}),
    [](const testing::TestParamInfo<CasAngle>& info) { return std::string(info.param.nom); });

// A negative angle is the same orbit as its complement to a turn (to
// rounding: 64 and −296 are different doubles of one direction).
TEST(Elements, AngleNegatifEtSonComplement) {
  astro::ElementsOrbitaux negatif{2.7675, 0.0785, 10.59, -296.0, -286.4, -299.92, 2461041.5};
  astro::ElementsOrbitaux positif{2.7675, 0.0785, 10.59, 64.0, 73.6, 60.08, 2461041.5};
  const astro::Etat a = astro::etat_elements(negatif, 2461200.5), b = astro::etat_elements(positif, 2461200.5);
  EXPECT_LT(ecart_relatif(a.r, b.r), 1e-13);
  EXPECT_LT(ecart_relatif(a.v, b.v), 1e-13);
}

// Very eccentric orbits: near-parabolic ones about their perihelion, where
// 1 − e is some 10⁻⁸ and E − e·sin E and 1 − e·cos E, each a difference of
// nearly equal numbers, must not lose the digits of the state; and mean
// anomalies on the way in (negative, down to −180°), where Newton's method
// started from the wrong side of the orbit wanders off. The reference, in
// the perifocal frame (i = Ω = ω = 0, so the ecliptic axes), is computed in
// long double by another road: Kepler's equation by bisection on [−π, π], the
// true anomaly from tan(ν/2) = √((1 + e)/(1 − e))·tan(E/2), the velocity
// from √(μ/p).
struct CasExcentrique {
  const char* nom;
  double a_au, e, M_deg;
};
void PrintTo(const CasExcentrique& c, std::ostream* os) { *os << c.nom; }

// The state (km, km/s) in the orbit's plane at the mean anomaly M (rad, in
// [−π, π]), long double.
astro::Etat etat_perifocal_long(double a_au, double e_, double M_rad) {
  using R = long double;
  const R a = static_cast<R>(a_au) * astro::unite_astronomique_km, e = e_, M = M_rad;
  R bas = -std::numbers::pi_v<R>, haut = std::numbers::pi_v<R>;
  for (int k = 0; k < 200; ++k) {
    const R milieu = (bas + haut) / 2;
    (milieu - e * std::sin(milieu) < M ? bas : haut) = milieu;
  }
  const R E = (bas + haut) / 2;
  const R un_moins_e = 1 - e;
  const R nu = 2 * std::atan(std::sqrt((1 + e) / un_moins_e) * std::tan(E / 2));
  const R p = a * un_moins_e * (1 + e), r = p / (1 + e * std::cos(nu));
  const R vp = std::sqrt(static_cast<R>(astro::mu_soleil_km3_s2) / p);
  return {{static_cast<double>(r * std::cos(nu)), static_cast<double>(r * std::sin(nu)), 0.0},
          {static_cast<double>(-vp * std::sin(nu)), static_cast<double>(vp * (e + std::cos(nu))), 0.0}};
}

class TresExcentrique : public testing::TestWithParam<CasExcentrique> {};

TEST_P(TresExcentrique, EtatAuxChiffresDuCalcul) {
  const CasExcentrique& c = GetParam();
  const astro::ElementsOrbitaux el{c.a_au, c.e, 0.0, 0.0, 0.0, c.M_deg, 2461041.5};
  const astro::Etat e = astro::etat_elements(el, el.epoque_jj_tdb);
  const astro::Etat attendu = etat_perifocal_long(c.a_au, c.e, c.M_deg * rad_par_deg);
  EXPECT_LT(ecart_relatif(astro::equateur_vers_ecliptique(e.r), attendu.r), 1e-10);
  EXPECT_LT(ecart_relatif(astro::equateur_vers_ecliptique(e.v), attendu.v), 1e-10);
}

// At the bound on a, the largest e whose perihelion stays out of the Sun
// (1 − e = 5·10⁻⁹) and 10⁻⁸; a comet of 1 000 au with 1 − e = 5·10⁻⁶; mean
// anomalies from 10⁻¹² degree (E near 10⁻⁴ rad) to a degree; then negative
// mean anomalies about both sides of e = 0.8, where the first guess changes.
INSTANTIATE_TEST_SUITE_P(
    Elements, TresExcentrique,
    testing::Values(CasExcentrique{"borne_M_1e_12", 1e6, 0.999999995, 1e-12},
                    CasExcentrique{"borne_M_1e_11", 1e6, 0.999999995, 1e-11},
                    CasExcentrique{"borne_M_1e_10", 1e6, 0.999999995, 1e-10},
                    CasExcentrique{"borne_M_1e_9", 1e6, 0.999999995, 1e-9},
                    CasExcentrique{"borne_M_1e_6", 1e6, 0.999999995, 1e-6},
                    CasExcentrique{"borne_M_1", 1e6, 0.999999995, 1.0},
                    CasExcentrique{"e_1e_8_M_1e_10", 1e6, 0.99999999, 1e-10},
                    CasExcentrique{"comete_M_1e_8", 1000.0, 0.999995, 1e-8},
                    CasExcentrique{"comete_M_1e_5", 1000.0, 0.999995, 1e-5},
                    CasExcentrique{"borne_M_moins_1e_11", 1e6, 0.999999995, -1e-11},
                    CasExcentrique{"borne_M_moins_179", 1e6, 0.999999995, -179.0},
                    CasExcentrique{"e_0_81_M_moins_179", 3.0, 0.81, -179.0},
                    CasExcentrique{"e_0_99_M_moins_90", 3.0, 0.99, -90.0},
                    CasExcentrique{"e_0_99_M_moins_179", 3.0, 0.99, -179.0},
                    CasExcentrique{"e_0_99_M_179", 3.0, 0.99, 179.0},
                    CasExcentrique{"e_0_5_M_moins_179", 3.0, 0.5, -179.0}),
    [](const testing::TestParamInfo<CasExcentrique>& info) { return std::string(info.param.nom); });

}  // namespace

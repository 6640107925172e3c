// Kepler propagation by universal variables: a whole period brings every
// ellipse back to its start; open orbits land where the closed forms of
// their time equations (the hyperbolic Kepler equation, Barker's equation)
// put them; energy and angular momentum are kept; a negative duration undoes
// a positive one; random states agree with the independent propagator of
// the tests; what cannot be propagated gives nothing, never a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "astro/kepler.h"
#include "kepler.h"

namespace {

using astro::Etat;
using astro::propager_kepler;
using astro::Vecteur3;

// The Sun's and the Earth's parameters (km³/s²), the astronomical unit (km).
constexpr double kMuSoleil = astro::mu_soleil_km3_s2, kMuTerre = 398600.4418;
constexpr double kUa = astro::unite_astronomique_km, kPi = astro::pi;

double ecart(const Vecteur3& a, const Vecteur3& b) { return astro::norme(a - b); }

std::string decrire(const Etat& e, double duree, double mu) {
  std::ostringstream o;
  o.precision(17);
  o << "r (" << e.r.x << ", " << e.r.y << ", " << e.r.z << ") km, v (" << e.v.x << ", " << e.v.y << ", "
    << e.v.z << ") km/s, durée " << duree << " s, mu " << mu;
  return o.str();
}

// State on the conic of pericentre q (km), eccentricity e, inclination i,
// node Ω and argument of pericentre ω (rad) at true anomaly nu (rad): the
// perifocal state r = p/(1 + e cos ν), v = √(mu/p)(−sin ν, e + cos ν),
// turned by R3(−Ω) R1(−i) R3(−ω).
Etat sur_conique(double q, double e, double i, double noeud, double omega, double nu, double mu) {
  const double p = q * (1.0 + e);
  const double r = p / (1.0 + e * std::cos(nu));
  const double k = std::sqrt(mu / p);
  const double x = r * std::cos(nu), y = r * std::sin(nu);
  const double vx = -k * std::sin(nu), vy = k * (e + std::cos(nu));
  const double co = std::cos(noeud), so = std::sin(noeud), cw = std::cos(omega), sw = std::sin(omega);
  const double ci = std::cos(i), si = std::sin(i);
  const Vecteur3 P{co * cw - so * sw * ci, so * cw + co * sw * ci, sw * si};
  const Vecteur3 Q{-co * sw - so * cw * ci, -so * sw + co * cw * ci, cw * si};
  return {x * P + y * Q, vx * P + vy * Q};
}

// ---- A whole period -------------------------------------------------------

struct CasPeriode {
  const char* nom;
  double q_km, e, i_rad, nu_rad, mu;
  int periodes;
};

class PeriodeComplete : public ::testing::TestWithParam<CasPeriode> {};

TEST_P(PeriodeComplete, RevientAuDepart) {
  const CasPeriode& c = GetParam();
  const Etat depart = sur_conique(c.q_km, c.e, c.i_rad, 0.7, 2.1, c.nu_rad, c.mu);
  const double a = c.q_km / (1.0 - c.e);
  const double periode = 2.0 * kPi * std::sqrt(a * a * a / c.mu);  // Kepler's third law
  const std::optional<Etat> fin = propager_kepler(depart, c.periodes * periode, c.mu);
  ASSERT_TRUE(fin) << decrire(depart, periode, c.mu);
  EXPECT_LT(ecart(fin->r, depart.r) / astro::norme(depart.r), 1e-9 * c.periodes);
  EXPECT_LT(ecart(fin->v, depart.v) / astro::norme(depart.v), 1e-9 * c.periodes);
  // Half a period from pericentre reaches the apocentre a(1 + e).
  if (c.nu_rad == 0.0) {
    const std::optional<Etat> moitie = propager_kepler(depart, 0.5 * periode, c.mu);
    ASSERT_TRUE(moitie);
    EXPECT_NEAR(astro::norme(moitie->r), a * (1.0 + c.e), 1e-9 * a);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ellipses, PeriodeComplete,
    ::testing::Values(CasPeriode{"circulaire", kUa, 0.0, 0.0, 0.0, kMuSoleil, 1},
                      CasPeriode{"terre_depuis_perihelie", 0.983 * kUa, 0.0167, 0.0, 0.0, kMuSoleil, 1},
                      CasPeriode{"moyenne_inclinee", 0.7 * kUa, 0.3, 0.4, 1.0, kMuSoleil, 1},
                      CasPeriode{"tres_excentrique", 0.3 * kUa, 0.9, 1.2, 0.0, kMuSoleil, 1},
                      CasPeriode{"presque_parabolique", 0.5 * kUa, 0.99, 0.2, 2.5, kMuSoleil, 1},
                      CasPeriode{"retrograde", 7000.0, 0.1, 2.8, 4.0, kMuTerre, 1},
                      CasPeriode{"trois_periodes", 7000.0, 0.5, 0.9, 0.3, kMuTerre, 3}),
    [](const ::testing::TestParamInfo<CasPeriode>& i) { return std::string(i.param.nom); });

// ---- Open orbits against their closed forms -------------------------------

// Hyperbolic eccentric anomaly H of the mean anomaly M on a hyperbola of
// eccentricity e: Newton's method on e sinh H − H = M from H = asinh(M/e).
double anomalie_hyperbolique(double M, double e) {
  double H = std::asinh(M / e);
  for (int k = 0; k < 100; ++k) {
    const double pas = (e * std::sinh(H) - H - M) / (e * std::cosh(H) - 1.0);
    H -= pas;
    if (std::fabs(pas) < 1e-15 * (1.0 + std::fabs(H))) break;
  }
  return H;
}

// True anomaly (rad) t seconds after pericentre on a hyperbola of pericentre
// q and eccentricity e: M = √(mu/|a|³) t, then tan(ν/2) = √((e+1)/(e−1)) tanh(H/2).
double nu_hyperbole(double q, double e, double t, double mu) {
  const double a = q / (e - 1.0);  // |a|
  const double H = anomalie_hyperbolique(std::sqrt(mu / (a * a * a)) * t, e);
  return 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(0.5 * H));
}

// True anomaly t seconds after pericentre on a parabola of pericentre q:
// Barker's equation D + D³/3 = 2√(mu/p³)·t, D = tan(ν/2), p = 2q, solved
// by Cardano's formula.
double nu_parabole(double q, double t, double mu) {
  const double p = 2.0 * q;
  const double B = 3.0 * std::sqrt(mu / (p * p * p)) * t;
  const double D = std::cbrt(B + std::sqrt(B * B + 1.0)) + std::cbrt(B - std::sqrt(B * B + 1.0));
  return 2.0 * std::atan(D);
}

struct CasOuvert {
  const char* nom;
  double q_km, e;     // pericentre, eccentricity (1: parabola)
  double t1_s, t2_s;  // times after pericentre of the start and of the end
  double mu;
};

class OrbiteOuverte : public ::testing::TestWithParam<CasOuvert> {};

TEST_P(OrbiteOuverte, SuitLaFormeFermee) {
  const CasOuvert& c = GetParam();
  auto nu = [&](double t) { return c.e == 1.0 ? nu_parabole(c.q_km, t, c.mu) : nu_hyperbole(c.q_km, c.e, t, c.mu); };
  const Etat depart = sur_conique(c.q_km, c.e, 0.5, 1.0, 0.3, nu(c.t1_s), c.mu);
  const Etat attendu = sur_conique(c.q_km, c.e, 0.5, 1.0, 0.3, nu(c.t2_s), c.mu);
  const std::optional<Etat> fin = propager_kepler(depart, c.t2_s - c.t1_s, c.mu);
  ASSERT_TRUE(fin) << decrire(depart, c.t2_s - c.t1_s, c.mu);
  EXPECT_LT(ecart(fin->r, attendu.r) / astro::norme(attendu.r), 1e-10) << decrire(depart, c.t2_s - c.t1_s, c.mu);
  EXPECT_LT(ecart(fin->v, attendu.v) / astro::norme(attendu.v), 1e-10) << decrire(depart, c.t2_s - c.t1_s, c.mu);
}

INSTANTIATE_TEST_SUITE_P(
    HyperbolesEtParabole, OrbiteOuverte,
    ::testing::Values(CasOuvert{"hyperbole_lente", 7000.0, 1.05, 0.0, 20000.0, kMuTerre},
                      CasOuvert{"hyperbole_de_survol", 7000.0, 1.8, -5000.0, 30000.0, kMuTerre},
                      CasOuvert{"hyperbole_rapide", 7000.0, 8.0, 1000.0, 500000.0, kMuTerre},
                      CasOuvert{"hyperbole_a_rebours", 0.5 * kUa, 1.3, 5.0e7, -2.0e7, kMuSoleil},
                      CasOuvert{"parabole", 7000.0, 1.0, -3000.0, 40000.0, kMuTerre},
                      CasOuvert{"parabole_a_rebours", kUa, 1.0, 3.0e7, 1.0e6, kMuSoleil}),
    [](const ::testing::TestParamInfo<CasOuvert>& i) { return std::string(i.param.nom); });

// ---- Random states: invariants, reversal, the independent propagator -----

// A heliocentric state of radius 0.3 to 10 au whose speed is 0.3 to 1.5
// times the local escape speed: ellipses, near-parabolas and hyperbolas.
Etat etat_au_hasard(std::mt19937_64& alea) {
  std::uniform_real_distribution<double> unite(-1.0, 1.0), rayon(0.3, 10.0), vitesse(0.3, 1.5);
  Vecteur3 r{unite(alea), unite(alea), unite(alea)}, v{unite(alea), unite(alea), unite(alea)};
  r = (rayon(alea) * kUa / astro::norme(r)) * r;
  const double v_liberation = std::sqrt(2.0 * kMuSoleil / astro::norme(r));
  v = (vitesse(alea) * v_liberation / astro::norme(v)) * v;
  return {r, v};
}

double energie(const Etat& e, double mu) { return 0.5 * astro::scalaire(e.v, e.v) - mu / astro::norme(e.r); }

TEST(ProprietesKepler, EtatsAuHasard) {
  std::mt19937_64 alea(20240611);
  std::uniform_real_distribution<double> duree(-4.0e8, 4.0e8);  // up to about 12.7 years either way
  for (int n = 0; n < 2000; ++n) {
    const Etat depart = etat_au_hasard(alea);
    const double dt = duree(alea);
    SCOPED_TRACE(decrire(depart, dt, kMuSoleil));
    const std::optional<Etat> fin = propager_kepler(depart, dt, kMuSoleil);
    ASSERT_TRUE(fin);
    // Energy and angular momentum of the two-body problem.
    const double e0 = energie(depart, kMuSoleil), e1 = energie(*fin, kMuSoleil);
    EXPECT_NEAR(e1, e0, 1e-9 * std::fabs(kMuSoleil / astro::norme(depart.r)));
    const Vecteur3 h0 = astro::vectoriel(depart.r, depart.v), h1 = astro::vectoriel(fin->r, fin->v);
    EXPECT_LT(ecart(h1, h0) / astro::norme(h0), 1e-9);
    // The independent propagator of the tests lands on the same state.
    const kepler::Etat k = kepler::propager({depart.r.x, depart.r.y, depart.r.z},
                                            {depart.v.x, depart.v.y, depart.v.z}, kMuSoleil, dt);
    const Vecteur3 rk{k.r[0], k.r[1], k.r[2]}, vk{k.v[0], k.v[1], k.v[2]};
    EXPECT_LT(ecart(fin->r, rk) / astro::norme(rk), 1e-8);
    EXPECT_LT(ecart(fin->v, vk) / astro::norme(vk), 1e-8);
    // The opposite duration brings the state back.
    const std::optional<Etat> retour = propager_kepler(*fin, -dt, kMuSoleil);
    ASSERT_TRUE(retour);
    EXPECT_LT(ecart(retour->r, depart.r) / astro::norme(depart.r), 1e-8);
    EXPECT_LT(ecart(retour->v, depart.v) / astro::norme(depart.v), 1e-8);
  }
}

TEST(ProprietesKepler, DureeNulleRendLeDepart) {
  const Etat depart = sur_conique(kUa, 0.2, 0.1, 0.2, 0.3, 0.4, kMuSoleil);
  const std::optional<Etat> fin = propager_kepler(depart, 0.0, kMuSoleil);
  ASSERT_TRUE(fin);
  EXPECT_EQ(fin->r.x, depart.r.x);
  EXPECT_EQ(fin->v.z, depart.v.z);
}

// ---- Kepler's equation in the eccentric anomaly ---------------------------

struct CasKepler {
  const char* nom;
  double M, e;
};

class EquationDeKepler : public ::testing::TestWithParam<CasKepler> {};

TEST_P(EquationDeKepler, RacineEtSesSinusCosinus) {
  const CasKepler& c = GetParam();
  const astro::AnomalieExcentrique a = astro::anomalie_excentrique(c.M, c.e);
  EXPECT_NEAR(a.E - c.e * std::sin(a.E), c.M, 1e-14 * (1.0 + std::fabs(c.M)));
  // Sine and cosine of E to the rounding of E itself (its last bit grows with |E|).
  const double arrondi = 4e-16 * (1.0 + std::fabs(a.E));
  EXPECT_NEAR(a.sin_E, std::sin(a.E), arrondi);
  EXPECT_NEAR(a.cos_E, std::cos(a.E), arrondi);
  // E follows M across revolutions: E − M = e sin E stays within ±e.
  EXPECT_LE(std::fabs(a.E - c.M), c.e + 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Anomalies, EquationDeKepler,
    ::testing::Values(CasKepler{"cercle", 1.0, 0.0}, CasKepler{"terre", 2.5, 0.0167},
                      CasKepler{"moyenne", -0.3, 0.3}, CasKepler{"perihelie", 1e-9, 0.6},
                      CasKepler{"aphelie", kPi, 0.7}, CasKepler{"tres_excentrique", 0.05, 0.95},
                      CasKepler{"presque_parabolique", -0.01, 0.999},
                      CasKepler{"quatre_tours", 8.0 * kPi + 0.7, 0.4}, CasKepler{"a_rebours", -20.0, 0.85}),
    [](const ::testing::TestParamInfo<CasKepler>& i) { return std::string(i.param.nom); });

// ---- What cannot be propagated --------------------------------------------

struct CasImpossible {
  const char* nom;
  Etat depart;
  double duree_s, mu;
};

class SansPropagation : public ::testing::TestWithParam<CasImpossible> {};

TEST_P(SansPropagation, RendRien) {
  const CasImpossible& c = GetParam();
  EXPECT_FALSE(propager_kepler(c.depart, c.duree_s, c.mu));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const Etat kTerre{{kUa, 0.0, 0.0}, {0.0, 29.78, 0.0}};

INSTANTIATE_TEST_SUITE_P(
    Refus, SansPropagation,
    ::testing::Values(CasImpossible{"mu_nul", kTerre, 1e6, 0.0},
                      CasImpossible{"mu_negatif", kTerre, 1e6, -1.0},
                      CasImpossible{"mu_infini", kTerre, 1e6, kInf},
                      CasImpossible{"duree_nan", kTerre, kNaN, kMuSoleil},
                      CasImpossible{"duree_infinie", kTerre, kInf, kMuSoleil},
                      CasImpossible{"rayon_nul", {{0.0, 0.0, 0.0}, {0.0, 29.78, 0.0}}, 1e6, kMuSoleil},
                      CasImpossible{"position_nan", {{kNaN, 0.0, 0.0}, {0.0, 29.78, 0.0}}, 1e6, kMuSoleil},
                      CasImpossible{"vitesse_infinie", {{kUa, 0.0, 0.0}, {0.0, kInf, 0.0}}, 1e6, kMuSoleil},
                      // A speed whose square, the energy, overflows the doubles.
                      CasImpossible{"energie_hors_des_doubles", {{kUa, 0.0, 0.0}, {0.0, 1e200, 0.0}}, 3e10, kMuSoleil}),
    [](const ::testing::TestParamInfo<CasImpossible>& i) { return std::string(i.param.nom); });

}  // namespace

// The benchmark model's ephemerides: planets at a few epochs against states
// worked out here from the published table of mean elements (its rows typed
// again below) by another route — Kepler's equation by bisection, then the
// state from the true anomaly and the argument of latitude u = ω + ν —; the
// small bodies at and away from their epochs; the constants that differ
// between the benchmark's MGA and MGA-1DSM problems.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "periple/corps_tour.h"
#include "periple/gtop.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kUa = 149597870.66;         // km, the benchmark's
constexpr double kMuSoleil = 1.32712428e11;  // km³/s², the benchmark's

// One row of the table: a (au) and the cubics of e, i, Ω, ω, M in T
// (Julian centuries from 1900 January 0.5), angles in degrees.
struct Ligne {
  const char* nom;
  int numero;
  double a;
  double e[4], i[4], noeud[4], omega[4], M[4];
};

// Rows of Venus, the Earth, Jupiter and Saturn as the benchmark publishes them.
const Ligne kLignes[] = {
    {"venus", 2, 0.72333160, {0.006820690, -4.7740e-5, 9.10e-8, 0}, {3.39363055555555556, 1.00583333333333333e-3, -9.72222222222222222e-7, 0},
     {75.7796472222222222, 0.89985, 4.1e-4, 0}, {54.3841861111111111, 0.508186111111111111, -1.38638888888888889e-3, 0},
     {212.603219444444444, 58517.803875, 1.28605555555555556e-3, 0}},
    {"terre", 3, 1.000000230, {0.016751040, -4.1800e-5, -1.260e-7, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
     {101.220833333333333, 1.7191750, 4.52777777777777778e-4, 3.33333333333333333e-6},
     {358.475844444444444, 35999.04975, -1.50277777777777778e-4, -3.33333333333333333e-6}},
    {"jupiter", 5, 5.2025610, {0.048334750, 1.64180e-4, -4.6760e-7, -1.70e-9},
     {1.30873611111111111, -5.69611111111111111e-3, 3.88888888888888889e-6, 0},
     {99.4433861111111111, 1.010530, 3.52222222222222222e-4, -8.51111111111111111e-6},
     {273.277541666666667, 0.599431666666666667, 7.0405e-4, 5.07777777777777778e-6},
     {225.328327777777778, 3034.69202388888889, -7.21588888888888889e-4, 1.78444444444444444e-6}},
    {"saturne", 6, 9.5547470, {0.055892320, -3.4550e-4, -7.280e-7, 7.40e-10},
     {2.49251944444444444, -3.91888888888888889e-3, -1.54888888888888889e-5, 4.44444444444444444e-8},
     {112.790388888888889, 0.873195138888888889, -1.52180555555555556e-4, -5.30555555555555556e-6},
     {338.307772222222222, 1.08522069444444444, 9.78541666666666667e-4, 9.91666666666666667e-6},
     {175.466216666666667, 1221.55146777777778, -5.01819444444444444e-4, -5.19444444444444444e-6}},
};

double cubique(const double c[4], double T) { return c[0] + c[1] * T + c[2] * T * T + c[3] * T * T * T; }

// E − e sin E = M by bisection on [M − 1, M + 1] (E − M lies within ±e).
double kepler_par_dichotomie(double M, double e) {
  double bas = M - 1.0, haut = M + 1.0;
  for (int k = 0; k < 200; ++k) {
    const double milieu = 0.5 * (bas + haut);
    (milieu - e * std::sin(milieu) - M > 0.0 ? haut : bas) = milieu;
  }
  return 0.5 * (bas + haut);
}

struct Etat6 {
  double r[3], v[3];
};

// State from a, e, i, Ω, ω (rad) and the mean anomaly M (rad): the true
// anomaly from tan(ν/2) = √((1+e)/(1−e)) tan(E/2), r = p/(1 + e cos ν), the
// position along the argument of latitude u = ω + ν, and the velocity
//   √(μ/p) (−cos Ω (sin u + e sin ω) − sin Ω (cos u + e cos ω) cos i, …).
Etat6 etat_attendu(double a, double e, double i, double O, double w, double M, double mu) {
  const double E = kepler_par_dichotomie(M, e);
  const double nu = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(0.5 * E));
  const double p = a * (1.0 - e * e), r = p / (1.0 + e * std::cos(nu)), u = w + nu;
  const double k = std::sqrt(mu / p);
  const double su = std::sin(u) + e * std::sin(w), cu = std::cos(u) + e * std::cos(w);
  Etat6 s;
  s.r[0] = r * (std::cos(O) * std::cos(u) - std::sin(O) * std::sin(u) * std::cos(i));
  s.r[1] = r * (std::sin(O) * std::cos(u) + std::cos(O) * std::sin(u) * std::cos(i));
  s.r[2] = r * std::sin(u) * std::sin(i);
  s.v[0] = -k * (std::cos(O) * su + std::sin(O) * cu * std::cos(i));
  s.v[1] = -k * (std::sin(O) * su - std::cos(O) * cu * std::cos(i));
  s.v[2] = k * cu * std::sin(i);
  return s;
}

void comparer(const astro::Etat& calcule, const Etat6& attendu, double tolerance_r, double tolerance_v) {
  const double r[3] = {calcule.r.x, calcule.r.y, calcule.r.z}, v[3] = {calcule.v.x, calcule.v.y, calcule.v.z};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(r[k], attendu.r[k], tolerance_r) << "composante " << k << " de la position (km)";
    EXPECT_NEAR(v[k], attendu.v[k], tolerance_v) << "composante " << k << " de la vitesse (km/s)";
  }
}

TEST(EphemeridesGtop, PlanetesSelonLaTable) {
  for (const Ligne& l : kLignes) {
    const periple::gtop::PlaneteGtop* p = periple::gtop::planete_numero(l.numero);
    ASSERT_NE(p, nullptr) << l.nom;
    for (double mjd2000 : {-789.8117, 0.0, 3652.5, 9000.0}) {
      SCOPED_TRACE(std::string(l.nom) + " au MJD2000 " + std::to_string(mjd2000));
      const double T = (mjd2000 + 36525.0) / 36525.0;
      const double M = std::fmod(cubique(l.M, T), 360.0) * kDeg;
      const Etat6 attendu = etat_attendu(l.a * kUa, cubique(l.e, T), cubique(l.i, T) * kDeg, cubique(l.noeud, T) * kDeg,
                                         cubique(l.omega, T) * kDeg, M, kMuSoleil);
      // 1 m in position, 1 mm/s in velocity: far below what the records feel.
      comparer(periple::gtop::etat_planete(*p, mjd2000), attendu, 1e-3, 1e-6);
    }
  }
}

// The small bodies of GTOC1 and Rosetta: at its epoch (plain MJD) a body
// stands at its mean anomaly M0; a day later M has grown by n = √(μ☉/a³).
struct CasPetitCorps {
  const char* nom;
  double a_ua, e, i, noeud, omega, M0, epoque_mjd;
};

class PetitsCorpsGtop : public ::testing::TestWithParam<CasPetitCorps> {};

TEST_P(PetitsCorpsGtop, SuiventLeurMouvementMoyen) {
  const CasPetitCorps& c = GetParam();
  periple::gtop::PetitCorpsGtop corps;
  corps.elements = {c.a_ua * kUa, c.e, c.i * kDeg, c.noeud * kDeg, c.omega * kDeg, c.M0 * kDeg};
  corps.epoque_mjd = c.epoque_mjd;
  const double a = c.a_ua * kUa, n = std::sqrt(kMuSoleil / (a * a * a));
  for (double jours : {0.0, 1.0, -400.0, 2500.0}) {
    SCOPED_TRACE(std::string(c.nom) + ", " + std::to_string(jours) + " jours après l'époque");
    const double mjd2000 = c.epoque_mjd - 51544.0 + jours;
    const double M = std::remainder(c.M0 * kDeg + n * jours * 86400.0, 2.0 * kPi);
    comparer(periple::gtop::etat_petit_corps(corps, mjd2000),
             etat_attendu(a, c.e, c.i * kDeg, c.noeud * kDeg, c.omega * kDeg, M, kMuSoleil), 1e-3, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gtop, PetitsCorpsGtop,
    ::testing::Values(CasPetitCorps{"comete_67p", 3.50294972836275, 0.6319356, 7.12723, 50.92302, 11.36788, 0.0, 52504.23754000012},
                      CasPetitCorps{"asteroide_2001_tw229", 2.5897261, 0.2734625, 6.40734, 128.34711, 264.78691, 320.479555, 53600.0}),
    [](const ::testing::TestParamInfo<CasPetitCorps>& i) { return std::string(i.param.nom); });

TEST(ConstantesGtop, SaturneNAPasLeMemeMuSelonLeModele) {
  const periple::gtop::PlaneteGtop& saturne = *periple::gtop::planete_numero(6);
  EXPECT_EQ(periple::corps_gtop(saturne, true).mu_km3_s2, 3.79e7);
  EXPECT_EQ(periple::corps_gtop(saturne, false).mu_km3_s2, 3.793951970883e7);
  const periple::gtop::PlaneteGtop& venus = *periple::gtop::planete_numero(2);
  EXPECT_EQ(periple::corps_gtop(venus, true).mu_km3_s2, periple::corps_gtop(venus, false).mu_km3_s2);
}

}  // namespace

// Physics check of the conic computation, independent of its formulas: P1
// carried with vitesse1 for Delta_T by a universal-variable Kepler propagator
// must reach P2 with vitesse2, and the elements of that state be those shown.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "calcul.h"
#include "calcul_essai.h"
#include "classification.h"
#include "conique.h"
#include "duree.h"
#include "elements.h"
#include "kepler.h"
#include "mission.h"
#include "recherches.h"

// With revolutions the propagation runs over the NTour complete turns as well;
// the elements compared are derived from the state (P1, vitesse1).

namespace {

using kepler::Vec3;
using namespace trajecto;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMiss = 1e-5;  // relative miss allowed by a 10⁻⁷ bracket in alpha

// A central body: its gravitational constant (km³/s²), the range of
// distances of the points (km), and whether durations are in days.
struct Corps {
  const char* nom;
  double Mu;
  double rayon_min, rayon_max;
  int Helios;
};

constexpr Corps kCorps[] = {
    {"Terre", 398600.64, 6600.0, 60000.0, 0},
    {"Soleil", 132712440000.0, 0.4e8, 8.0e8, 1},
    {"Mars", 43050.0, 3600.0, 30000.0, 0},
    {"Jupiter (constante tapee)", 126686534.0, 8.0e4, 2.0e6, 0},
};

enum class Branche { sans_tour, premiere, deuxieme, hyperbole };

const char* nom_branche(Branche b) {
  switch (b) {
    case Branche::sans_tour: return "ellipse sans tour";
    case Branche::premiere: return "premiere solution";
    case Branche::deuxieme: return "deuxieme solution";
    case Branche::hyperbole: return "hyperbole";
  }
  return "";
}
void PrintTo(Branche b, std::ostream* os) { *os << nom_branche(b); }

// One drawn mission: body, points (km), flight way, revolutions, and the
// duration as a factor of the minimum (parabolic, or with NTour).
struct Mission {
  const Corps* corps;
  Vec3 P1, P2;
  bool long_vol;
  int NTour;
  Branche branche;
  double facteur;
};

std::string decrire(const Mission& m) {
  char texte[512];
  std::snprintf(texte, sizeof texte,
                "%s, %s, %s, NTour=%d, P1=(%.6g, %.6g, %.6g), P2=(%.6g, %.6g, %.6g), "
                "facteur de duree=%.6g, Delta_T=%.10g j",
                m.corps->nom, nom_branche(m.branche), m.long_vol ? "long" : "court", m.NTour,
                m.P1[0], m.P1[1], m.P1[2], m.P2[0], m.P2[1], m.P2[2], m.facteur, Delta_T);
  return texte;
}

Vec3 vers_vec3(const vecteur& v) { return {v[1], v[2], v[3]}; }

// The mission record as the point input and the flight-type choice leave it.
void preparer(const Mission& m) {
  calcul_essai::preparer(m.P1, m.P2, m.long_vol, m.NTour, m.corps->Mu);
  Helios = m.corps->Helios;
}

// Minimum duration (days) of the mission's branch: the parabolic time, or
// the N-revolution minimum with its AlphaNmin.
double duree_minimale(const Mission& m) {
  if (m.NTour == 0) return duree_parabolique();
  AlphaNmin = alpha_du_minimum([](double x) { return TempsEllipseN(x, Lambda, NTour); });
  return TempsEllipseN(AlphaNmin, Lambda, NTour) * std::sqrt(S * S * S / Mu / 8.0) / 86400.0;
}

// Runs the computation of the mission's branch, as the voyage does.
bool resoudre(const Mission& m) {
  Delta_T = duree_minimale(m) * m.facteur;
  switch (m.branche) {
    case Branche::sans_tour:
      if (!solution_equation_elliptique_0_t()) return false;
      break;
    case Branche::premiere:
      if (!premiere_solution_NTour()) return false;
      break;
    case Branche::deuxieme:
      if (!premiere_solution_NTour() || !deuxieme_solution_NTour()) return false;
      break;
    case Branche::hyperbole:
      if (!solution_equation_hyperbolique()) return false;
      break;
  }
  if (m.branche == Branche::hyperbole) {
    parametres_principaux_hyperbole(excentricite, a, phi1, phi2);
    classification_cas_hyperbolique(phi1, phi2, Lambda, R1, R2, NTour);
    parametres_hyperbole();
  } else {
    parametres_principaux_ellipse(excentricite, a, phi1, phi2);
    classification_cas_elliptique(phi1, phi2, Lambda, R1, R2, excentricite, NTour);
    dernier_parametre();
  }
  return true;
}

// Accuracy of an angle (rad) obtained from the maths unit's arc cosine of
// a cosine c: within 10⁻⁶ of ±1 the arc cosine is flat (0 or π), which puts
// the angle off by up to √(2·10⁻⁶), 1.4 mrad; elsewhere 10⁻⁷.
double precision_arccos(double c) { return std::fabs(c) > 0.999999 ? 1.5e-3 : 1e-7; }

// True when the cosine of an end point's anomaly, from its distance and the
// conic found, lies within 10⁻⁶ of ±1.
bool pres_d_une_apside(const Mission& m) {
  for (double R : {kepler::norm(m.P1), kepler::norm(m.P2)}) {
    const double c = m.branche == Branche::hyperbole ? (R / a + 1.0) / excentricite
                                                     : (1.0 - R / a) / excentricite;
    if (std::fabs(std::fabs(c) - 1.0) < 1e-6) return true;
  }
  return false;
}

double ecart_angle(double x, double y) {
  double d = std::fmod(std::fabs(x - y), 2.0 * kPi);
  return std::fmin(d, 2.0 * kPi - d);
}

// Draws the missions of one branch: every body, both ways, both senses
// (P2 ahead of or behind P1 about +Z), points in and out of the plane (I, J).
std::vector<Mission> tirer(Branche branche, int nombre, unsigned graine) {
  std::mt19937 tirage(graine);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<Mission> missions;
  for (int k = 0; k < nombre; ++k) {
    Mission m{};
    m.corps = &kCorps[k % 4];
    m.branche = branche;
    m.long_vol = (k / 4) % 2 == 1;
    const bool retrograde = (k / 8) % 2 == 1;
    const bool plan = k % 5 == 0;
    const double r1 = m.corps->rayon_min + u(tirage) * (m.corps->rayon_max - m.corps->rayon_min);
    const double r2 = m.corps->rayon_min + u(tirage) * (m.corps->rayon_max - m.corps->rayon_min);
    const double angle = 0.15 + u(tirage) * (kPi - 0.3);
    // Orbit plane: node longitude and inclination (0 for the plane (I, J)).
    const double noeud = 2.0 * kPi * u(tirage);
    const double incl = plan ? 0.0 : 0.05 + u(tirage) * (kPi / 2.0 - 0.1);
    const double u1 = 2.0 * kPi * u(tirage);
    const double u2 = u1 + (retrograde ? -angle : angle);
    auto point = [&](double r, double arg) {
      const double x = std::cos(arg), y = std::sin(arg);
      return Vec3{r * (std::cos(noeud) * x - std::sin(noeud) * std::cos(incl) * y),
                  r * (std::sin(noeud) * x + std::cos(noeud) * std::cos(incl) * y),
                  r * std::sin(incl) * y};
    };
    m.P1 = point(r1, u1);
    m.P2 = point(r2, u2);
    switch (branche) {
      case Branche::sans_tour: m.facteur = 1.05 + 4.0 * u(tirage); break;
      case Branche::premiere:
      case Branche::deuxieme:
        m.NTour = 1 + k % 4;
        m.facteur = 1.02 + 2.0 * u(tirage);
        break;
      case Branche::hyperbole: m.facteur = 0.1 + 0.85 * u(tirage); break;
    }
    missions.push_back(m);
  }
  return missions;
}

class Physique : public ::testing::TestWithParam<Branche> {};

// Propagation from (P1, vitesse1) reaches (P2, vitesse2) after NTour whole
// revolutions; a, e, inclination, node, argument and the departure true
// anomaly agree with the state vector's elements.
TEST_P(Physique, LePropagateurRelieLesDeuxPoints) {
  const std::vector<Mission> missions = tirer(GetParam(), 400, 2026u + static_cast<unsigned>(GetParam()));
  std::size_t pres_des_apsides = 0;
  for (const Mission& m : missions) {
    preparer(m);
    bool resolu = false;
    calcul_essai::sans_affichage([&] { resolu = resoudre(m); });
    const std::string cas = decrire(m);
    ASSERT_TRUE(resolu) << cas;

    const Vec3 P1 = m.P1, P2 = m.P2;
    const Vec3 v1 = vers_vec3(vitesse1), v2 = vers_vec3(vitesse2);
    const double dt = Delta_T * 86400.0;
    const kepler::Etat arrivee = kepler::propager(P1, v1, Mu, dt);
    // Misses relative to the scale of the transfer: the larger radius and
    // the larger speed of the two ends.
    const double echelle_r = std::fmax(kepler::norm(P1), kepler::norm(P2));
    const double echelle_v = std::fmax(kepler::norm(v1), kepler::norm(v2));
    const double miss_r = kepler::norm(kepler::combine(1.0, arrivee.r, -1.0, P2)) / echelle_r;
    const double miss_v = kepler::norm(kepler::combine(1.0, arrivee.v, -1.0, v2)) / echelle_v;
    // An end point within 10⁻⁶ of an apsis in the cosine of its anomaly gets
    // the flat value 0 or π of the maths unit's arc cosine, an anomaly off by
    // up to 1.4 mrad: the transfer is then only that accurate.
    const bool apside = pres_d_une_apside(m);
    if (apside) ++pres_des_apsides;
    const double tolerance = apside ? 2e-3 : kMiss;
    EXPECT_LT(miss_r, tolerance) << cas;
    EXPECT_LT(miss_v, tolerance) << cas;

    const kepler::Elements el = kepler::elements(P1, v1, Mu);
    if (m.branche != Branche::hyperbole) {
      EXPECT_EQ(std::floor(dt / el.periode), m.NTour) << cas;
      EXPECT_NEAR(a, el.a, (apside ? 2e-3 : 1e-6) * el.a) << cas;
    } else {
      EXPECT_NEAR(a, -el.a, (apside ? 2e-3 : 1e-6) * -el.a) << cas;
    }
    EXPECT_NEAR(excentricite, el.e, apside ? 2e-3 : 1e-6) << cas;
    EXPECT_NEAR(inclinaison, el.i, 1e-7) << cas;
    const bool dans_le_plan = el.i < 1e-5 || kPi - el.i < 1e-5;
    if (!dans_le_plan) {
      EXPECT_LT(ecart_angle(longitude, el.Omega), precision_arccos(std::cos(el.Omega))) << cas;
      EXPECT_LT(ecart_angle(argument, el.omega),
                precision_arccos(std::cos(el.omega)) + (apside ? 2e-3 : 1e-5))
          << cas;
    } else {
      EXPECT_EQ(longitude, 0.0) << cas;
    }
    EXPECT_LT(ecart_angle(std::atan2(sinteta1, costeta1), el.nu), apside ? 2e-3 : 1e-5) << cas;
  }
  // The looser tolerance stays the exception.
  EXPECT_LT(pres_des_apsides, missions.size() / 50);
}

INSTANTIATE_TEST_SUITE_P(Branches, Physique,
                         ::testing::Values(Branche::sans_tour, Branche::premiere, Branche::deuxieme,
                                           Branche::hyperbole),
                         [](const ::testing::TestParamInfo<Branche>& info) {
                           switch (info.param) {
                             case Branche::sans_tour: return std::string("SansTour");
                             case Branche::premiere: return std::string("PremiereSolution");
                             case Branche::deuxieme: return std::string("DeuxiemeSolution");
                             case Branche::hyperbole: return std::string("Hyperbole");
                           }
                           return std::string();
                         });

}  // namespace

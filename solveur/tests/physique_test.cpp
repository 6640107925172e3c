// Physics check of the conic computation: each solution, carried from P1 with its departure velocity
// by an independent Kepler propagator (universal variables) for the requested duration, reaches P2
// with its arrival velocity after the requested revolutions; its elements are those of that state.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "conique_essai.h"
#include "elliptique.h"
#include "hyperbole.h"
#include "kepler.h"
#include "mission.h"

namespace {

using namespace solveur;
using essai::Vec3;

enum class Branche { zero_tour, premiere, deuxieme, hyperbole };

const char* nom_branche(Branche b) {
  switch (b) {
    case Branche::zero_tour: return "zero tour";
    case Branche::premiere: return "premiere solution";
    case Branche::deuxieme: return "deuxieme solution";
    case Branche::hyperbole: return "hyperbole";
  }
  return "";
}

struct Mission {
  Vec3 p1, p2;
  bool helios, long_chemin;
  int ntour;
  double facteur;  // requested duration / minimum duration
  Branche branche;
};

std::string decrire(const Mission& m) {
  std::ostringstream o;
  o.precision(17);
  o << nom_branche(m.branche) << (m.helios ? ", Soleil" : ", Terre")
    << (m.long_chemin ? ", long chemin" : ", court chemin") << ", " << m.ntour << " tour(s)"
    << ", P1 (" << m.p1[0] << ", " << m.p1[1] << ", " << m.p1[2] << ") P2 (" << m.p2[0] << ", "
    << m.p2[1] << ", " << m.p2[2] << "), duree " << m.facteur << " x minimum";
  return o.str();
}

Vec3 vec(const Vector v) { return {v[1], v[2], v[3]}; }
double ecart_relatif(const Vec3& x, const Vec3& y) {
  const Vec3 d = {x[0] - y[0], x[1] - y[1], x[2] - y[2]};
  return kepler::norm(d) / kepler::norm(y);
}
// Difference of two angles, rad, brought into [0, π].
double ecart_angle(double x, double y) {
  const double d = std::fmod(std::fabs(x - y), 2.0 * M_PI);
  return std::fmin(d, 2.0 * M_PI - d);
}

// Random point at a distance between rmin and rmax (km); in the reference
// plane when plan.
Vec3 point(std::mt19937_64& g, double rmin, double rmax, bool plan) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Vec3 d;
  double n;
  do {
    d = {u(g), u(g), plan ? 0.0 : u(g)};
    n = kepler::norm(d);
  } while (n < 0.1 || n > 1.0);
  const double r = rmin + (rmax - rmin) * (u(g) + 1.0) / 2.0;
  return {d[0] / n * r, d[1] / n * r, d[2] / n * r};
}

std::vector<Mission> missions_tirees() {
  std::mt19937_64 g(20261222);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<Mission> missions;
  const Branche branches[] = {Branche::zero_tour, Branche::premiere, Branche::deuxieme,
                              Branche::hyperbole};
  for (int k = 0; k < 400; ++k) {
    Mission m{};
    m.branche = branches[k % 4];
    m.helios = (k / 4) % 2 == 1;
    m.long_chemin = (k / 8) % 2 == 1;
    const bool plan = (k / 16) % 4 == 0;
    const double rmin = m.helios ? 0.4 * 1.496e8 : 6600.0;
    const double rmax = m.helios ? 5.0 * 1.496e8 : 60000.0;
    do {
      m.p1 = point(g, rmin, rmax, plan);
      m.p2 = point(g, rmin, rmax, plan);
      // Points nearly aligned with the centre are left out (the dialogue
      // refuses exactly aligned ones; nearly aligned ones are ill-posed).
    } while (kepler::norm(kepler::cross(m.p1, m.p2)) <
             0.05 * kepler::norm(m.p1) * kepler::norm(m.p2));
    switch (m.branche) {
      case Branche::zero_tour:
        m.facteur = 1.01 + 4.0 * u(g);
        break;
      case Branche::hyperbole:
        m.facteur = 0.05 + 0.9 * u(g);
        break;
      default:
        m.ntour = 1 + (k / 4) % 4;
        m.facteur = 1.01 + 3.0 * u(g);
    }
    missions.push_back(m);
  }
  return missions;
}

// Runs the mission as the driver does and returns the departure and arrival
// states of the solution of its branch.
void resoudre(const Mission& m, kepler::Etat& depart, kepler::Etat& arrivee) {
  essai::preparer_mission(m.p1, m.p2, m.helios, m.long_chemin, m.ntour, 1e9);
  solution_elliptique();
  const double minimum = m.ntour == 0 ? DureeMini : DureeMiniN;
  Delta_T = m.facteur * minimum;
  if (m.branche == Branche::hyperbole) {
    ASSERT_TRUE(solution_equation_hyperbolique());
    parametres_principaux_hyperbole();
    parametres_hyperbole();
    depart = {vec(RayonVecteurDepart), vec(vitesse1h)};
    arrivee = {vec(RayonVecteurArrivee), vec(vitesse2h)};
    return;
  }
  ASSERT_TRUE(solution_elliptique() == Verdict::ellipse);
  choix = m.branche == Branche::zero_tour  ? solution_equation_elliptique_0_t()
          : m.branche == Branche::premiere ? premiere_solution_NTour()
                                           : deuxieme_solution_NTour();
  Solution_du_probleme(choix);
  classification_des_cas();
  dernier_parametre();
  depart = {vec(RayonVecteurDepart), vec(vitesse1)};
  arrivee = {vec(RayonVecteurArrivee), vec(vitesse2)};
}

// Eccentric (ellipse) or hyperbolic anomaly, rad, of true anomaly nu.
double anomalie(double nu, double e) {
  if (e < 1.0) {
    const double E = 2.0 * std::atan(std::sqrt((1.0 - e) / (1.0 + e)) * std::tan(nu / 2.0));
    return E < 0.0 ? E + 2.0 * M_PI : E;
  }
  return 2.0 * std::atanh(std::sqrt((e - 1.0) / (e + 1.0)) * std::tan(nu / 2.0));
}

// The program carries angles of the second half-turn with 6.28 for a full
// turn in the hyperbolic elements.
double tour_hyperbolique(double angle) { return angle > M_PI ? angle - (2.0 * M_PI - 6.28) : angle; }

void verifier_elements(const Mission& m, const kepler::Etat& depart, const kepler::Etat& arrivee) {
  const kepler::Elements el = kepler::elements(depart.r, depart.v, Mu);
  const kepler::Elements el2 = kepler::elements(arrivee.r, arrivee.v, Mu);
  const bool hyp = m.branche == Branche::hyperbole;
  const double grand_axe = hyp ? -ah : a;
  const double e = hyp ? excentriciteh : excentricite;
  const double i = hyp ? inclinaisonh : inclinaison * 3.141592654 / 180.0;
  EXPECT_NEAR(grand_axe / el.a, 1.0, 1e-5);
  EXPECT_NEAR(e, el.e, 1e-5);
  EXPECT_NEAR(i, el.i, 1e-6);
  const bool plan = el.i < 1e-5 || M_PI - el.i < 1e-5;
  const double noeud = hyp ? longitudeh : longitude;
  const double arg = hyp ? argumenth : argument;
  if (plan) {
    EXPECT_EQ(noeud, 0.0);
    // The node is I; the side of the periapsis is not told in that plane.
    if (el.e > 1e-6) {
      EXPECT_NEAR(std::cos(arg), std::cos(el.omega + el.Omega), 1e-5);
    }
  } else {
    EXPECT_LT(ecart_angle(noeud, hyp ? tour_hyperbolique(el.Omega) : el.Omega), 1e-6);
    if (el.e > 1e-6) {
      EXPECT_LT(ecart_angle(arg, hyp ? tour_hyperbolique(el.omega) : el.omega), 1e-5);
    }
  }
  if (hyp) {
    EXPECT_NEAR(phi1h, anomalie(el.nu, el.e), 1e-5);
    EXPECT_NEAR(phi2h, anomalie(el2.nu, el2.e), 1e-5);
    EXPECT_NEAR(std::cos(teta1h), std::cos(el.nu), 1e-6);
    EXPECT_NEAR(std::cos(teta2h), std::cos(el2.nu), 1e-6);
    EXPECT_NEAR(Nvitesse1h / std::sqrt(Mu * (2.0 / R1 + 1.0 / ah)), 1.0, 1e-7);
  } else {
    EXPECT_LT(ecart_angle(phi1, anomalie(el.nu, el.e)), 1e-5);
    EXPECT_LT(ecart_angle(phi2, anomalie(el2.nu, el2.e)), 1e-5);
    EXPECT_NEAR(std::cos(teta1 * 3.141592654 / 180.0), std::cos(el.nu), 1e-6);
    EXPECT_NEAR(std::cos(teta2 * 3.141592654 / 180.0), std::cos(el2.nu), 1e-6);
    EXPECT_NEAR(Nvitesse1 / std::sqrt(Mu * (2.0 / R1 - 1.0 / a)), 1.0, 1e-7);
    EXPECT_NEAR(Nvitesse2 / std::sqrt(Mu * (2.0 / R2 - 1.0 / a)), 1.0, 1e-7);
    // Flight-path angle: |radial velocity| / speed = sin gamma.
    EXPECT_NEAR(std::sin(gamma1), std::fabs(kepler::dot(depart.r, depart.v)) / (R1 * Nvitesse1),
                1e-6);
    EXPECT_NEAR(M, phi1 - excentricite * std::sin(phi1), 1e-12);
  }
}

TEST(Physique, LaSolutionReliP1AP2EnLaDureeDemandee) {
  int par_branche[4] = {};
  for (const Mission& m : missions_tirees()) {
    SCOPED_TRACE(decrire(m));
    kepler::Etat depart{}, arrivee{};
    resoudre(m, depart, arrivee);
    if (testing::Test::HasFatalFailure()) return;
    const kepler::Etat fin = kepler::propager(depart.r, depart.v, Mu, Delta_T * 86400.0);
    const double rate_position = ecart_relatif(fin.r, arrivee.r);
    const double rate_vitesse = ecart_relatif(fin.v, arrivee.v);
    if (rate_position >= 1e-5 || rate_vitesse >= 1e-5)
      std::printf("mission manquee: %s\n", decrire(m).c_str());
    EXPECT_LT(rate_position, 1e-5);
    EXPECT_LT(rate_vitesse, 1e-5);
    // Complete revolutions: NTour periods fit in the duration, not NTour + 1.
    const kepler::Elements el = kepler::elements(depart.r, depart.v, Mu);
    if (m.branche == Branche::hyperbole) {
      EXPECT_EQ(el.periode, 0.0);
    } else {
      EXPECT_EQ(static_cast<int>(Delta_T * 86400.0 / el.periode), m.ntour);
    }
    verifier_elements(m, depart, arrivee);
    ++par_branche[static_cast<int>(m.branche)];
  }
  for (int b = 0; b < 4; ++b) EXPECT_EQ(par_branche[b], 100) << nom_branche(Branche(b));
}

}  // namespace

// Durations far beyond any mission around the Earth (10¹⁵ to 10¹⁷ s): the
// voyage either says that no trajectory joins the points in that time, or
// shows an ellipse whose flight time is the duration asked to 10⁻⁵. The
// flight time is computed here from the semi-major axis the window shows,
// by Lagrange's time equation with the geometry of the two points, not by
// the program's own reduced-time functions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "fenetre_en_enfant.h"
#include "voyage.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMuTerre = 398600.64;  // km³/s², the program's Earth
constexpr double kEcartMax = 1e-5;     // relative, flight time against duration

// Low Earth orbit to the geostationary radius, a quarter turn apart, short
// way (transfer angle 90°), km.
constexpr double kP1[3] = {6678.0, 0.0, 0.0};
constexpr double kP2[3] = {0.0, 42164.0, 0.0};

// Flight time (s) of the ellipse of semi-major axis `a` (km) from P1 to P2
// without revolution, the short way, by Lagrange's equation:
//   t = √(a³/μ)·[(α − sin α) − (β − sin β)],
//   sin²(α/2) = s/(2a), sin²(β/2) = (s − c)/(2a),
// s the semi-perimeter and c the chord of the triangle (centre, P1, P2); β
// keeps its sign for a transfer angle below 180°. Each axis above s/2 gives
// two ellipses, one faster and one slower than the minimum-energy ellipse
// (a = s/2, α = π): α goes past π on the slower one, the branch of a
// duration `duree` (s) longer than the minimum-energy time.
double temps_de_lagrange(double a, double duree) {
  const double r1 = std::hypot(kP1[0], kP1[1], kP1[2]);
  const double r2 = std::hypot(kP2[0], kP2[1], kP2[2]);
  const double c = std::hypot(kP2[0] - kP1[0], kP2[1] - kP1[1], kP2[2] - kP1[2]);
  const double s = (r1 + r2 + c) / 2.0;
  const auto temps = [](double demi_axe, double alpha, double beta) {
    return std::sqrt(demi_axe * demi_axe * demi_axe / kMuTerre) *
           ((alpha - std::sin(alpha)) - (beta - std::sin(beta)));
  };
  const double t_energie_minimale = temps(s / 2.0, kPi, 2.0 * std::asin(std::sqrt((s - c) / s)));
  const double alpha0 = 2.0 * std::asin(std::sqrt(s / (2.0 * a)));
  const double beta = 2.0 * std::asin(std::sqrt((s - c) / (2.0 * a)));
  return temps(a, duree > t_energie_minimale ? 2.0 * kPi - alpha0 : alpha0, beta);
}

// The window of one voyage around the Earth from P1 to P2, short way, no
// revolution, lasting `duree` (as typed, seconds), keys answered.
std::string voyage(const std::string& duree) {
  std::string clavier = "k\nn\nEssai\nP1\nP2\n0\n6678\n0\n0\n0\n42164\n0\n1\n0\n" + duree + "\n";
  for (int i = 0; i < 12; ++i) clavier += "k\n";
  return essai_enfant::dans_la_fenetre([] { trajecto::un_voyage(); }, clavier).fenetre;
}

// The semi-major axis the window shows (km), or NaN when it shows none.
double demi_grand_axe(const std::string& fenetre) {
  const std::string libelle = "Demi grand-axe a = ";
  const std::size_t position = fenetre.find(libelle);
  if (position == std::string::npos) return std::nan("");
  return std::strtod(fenetre.c_str() + position + libelle.size(), nullptr);
}

struct Duree {
  const char* nom;
  const char* tapee;   // as typed, seconds
  double secondes;
  bool solution_attendue;  // an ordinary duration must get its ellipse
  friend void PrintTo(const Duree& d, std::ostream* os) { *os << d.nom; }
};

class DureeAutourDeLaTerre : public ::testing::TestWithParam<Duree> {};

TEST_P(DureeAutourDeLaTerre, RefuseeOuTenueA1e5) {
  const Duree& d = GetParam();
  const std::string fenetre = voyage(d.tapee);
  const bool refusee = fenetre.find("AUCUNE TRAJECTOIRE NE RELIE CES POINTS EN CETTE DUREE") != std::string::npos;
  if (refusee) {
    EXPECT_FALSE(d.solution_attendue) << d.nom << ": an ordinary duration was refused";
    EXPECT_EQ(fenetre.find("Demi grand-axe"), std::string::npos) << d.nom << ": refused, yet results shown";
    return;
  }
  const double a = demi_grand_axe(fenetre);
  ASSERT_TRUE(std::isfinite(a) && a > 0.0) << d.nom << ": neither a refusal nor an ellipse\n" << fenetre;
  const double t = temps_de_lagrange(a, d.secondes);
  EXPECT_LT(std::fabs(t - d.secondes) / d.secondes, kEcartMax)
      << d.nom << ": a = " << a << " km flies in " << t << " s, not " << d.secondes << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DureeAutourDeLaTerre,
    ::testing::Values(Duree{"UnJour", "86400", 86400.0, true},
                      Duree{"CentJours", "8.64e6", 8.64e6, true},
                      Duree{"TrenteAns", "1e9", 1e9, true},
                      Duree{"E15", "1e15", 1e15, false},
                      Duree{"TroisE16", "3e16", 3e16, false},
                      Duree{"E17", "1e17", 1e17, false}),
    [](const ::testing::TestParamInfo<Duree>& info) { return std::string(info.param.nom); });

}  // namespace

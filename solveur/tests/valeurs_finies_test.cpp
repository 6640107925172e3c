// Missions at the edge of the arithmetic: the computation says it cannot
// describe the conic instead of dividing by zero or showing nan and inf.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "conique_essai.h"
#include "elliptique.h"
#include "hyperbole.h"
#include "mission.h"
#include "parametres.h"
#include "AFFICHAG.h"

namespace {

using namespace solveur;

struct CasGeometrie {
  const char* nom;
  essai::Vec3 p1, p2;
  bool calculable;
};

// A chord lost in the rounding of R1² + R2², coordinates whose squares or
// whose cross product overflow, a semi-perimeter whose cube underflows; and
// ordinary missions beside them.
const CasGeometrie cas_geometrie[] = {
    {"un_metre_d_ecart_a_une_ua", {1.5e8, 0, 0}, {1.5e8, 1e-3, 0}, false},
    {"carres_hors_des_doubles", {1e200, 0, 0}, {0, 1e200, 0}, false},
    {"normale_hors_des_doubles", {1, 0, 5e79}, {0, 5e79, 1}, false},
    {"cube_sous_les_doubles", {1e-110, 0, 0}, {0, 1e-110, 0}, false},
    {"geocentrique_ordinaire", {7000, 0, 0}, {0, 42164, 0}, true},
    {"un_km_d_ecart_en_orbite_basse", {7000, 0, 0}, {7000, 1, 0}, true},
};

TEST(GeometrieCalculable, ChordeEtDistancesFinies) {
  for (const CasGeometrie& c : cas_geometrie) {
    essai::preparer_mission(c.p1, c.p2, true, false, 0, 100.0);
    EXPECT_EQ(geometrie_calculable(), c.calculable) << c.nom << " D=" << D << " S=" << S;
  }
}

// The feasibility check refuses such a mission; the driver shows its
// message and reads the line end left by the flight choice.
TEST(GeometrieCalculable, LaFaisabiliteRefuseEtLitLaFinDeLigne) {
  essai::preparer_mission({1.5e8, 0, 0}, {1.5e8, 1e-3, 0}, true, false, 0, 100.0);
  saisie = 1;
  const Verdict verdict = solution_elliptique();
  EXPECT_TRUE(verdict == Verdict::non_calculable);
  EXPECT_EQ(saisie, 0);
  bool suite = true;
  int suivant = 0;
  const std::string ecran = essai::avec_console("\nx", [&] {
    suite = conclure_faisabilite(verdict);
    suivant = std::getchar();
  });
  EXPECT_FALSE(suite);
  EXPECT_EQ(ecran,
            "\n\nCes deux points sont trop proches l'un de l'autre, ou trop loin du corps central,"
            " pour que le calcul soit possible.\n");
  EXPECT_EQ(suivant, 'x') << "exactly one character is read";
}

struct CasAlpha {
  const char* nom;
  double alpha;
  int retour;
};

// 1 − cos alpha is 0 at 0 and, in doubles, at 2π; NaN is what a search
// returns when it cannot bracket the duration.
const CasAlpha cas_alpha[] = {
    {"nan_d_une_recherche", std::nan(""), 1},
    {"zero", 0.0, 1},
    {"deux_pi_arrondi", 6.283185307179586, 1},
    {"ordinaire", 2.0, 0},
};

TEST(SolutionDuProbleme, SansEllipseRenvoieUn) {
  for (const CasAlpha& c : cas_alpha) {
    essai::preparer_mission({7000, 0, 0}, {0, 42164, 0}, false, false, 0, 0.3);
    EXPECT_EQ(Solution_du_probleme(c.alpha), c.retour) << c.nom;
    if (c.retour == 0) {
      dernier_parametre();
      EXPECT_TRUE(resultats_elliptiques_finis()) << c.nom;
    }
  }
}

// A duration of 1e300 days cannot be bracketed below 2π: every search says
// so with NaN rather than an ellipse that takes another duration.
TEST(RecherchesAlpha, DureeHorsDePorteeDonneNaN) {
  essai::preparer_mission({2.4272e8, -4.248e8, 0}, {4.897e7, 4.1275e8, 0}, true, true, 0, 1e300);
  EXPECT_TRUE(std::isnan(solution_equation_elliptique_0_t()));
  essai::preparer_mission({2.4272e8, -4.248e8, 0}, {4.897e7, 4.1275e8, 0}, true, true, 2, 1e300);
  recherche_AlphaNmin();
  EXPECT_TRUE(std::isnan(premiere_solution_NTour()));
  EXPECT_TRUE(std::isnan(deuxieme_solution_NTour()));
  // An ordinary duration still gives an alpha.
  essai::preparer_mission({2.4272e8, -4.248e8, 0}, {4.897e7, 4.1275e8, 0}, true, true, 0, 400);
  EXPECT_FALSE(std::isnan(solution_equation_elliptique_0_t()));
}

// A point 10^34 km away: cosh² − q² loses every digit and the eccentricity
// comes out at 1 or less, which the hyperbola's formulas would divide by.
TEST(HyperboleCalculable, PointTropLointain) {
  essai::preparer_mission({1.496e8, 0, 3}, {0, 2.28e34, 0}, true, false, 0, 150.0);
  ASSERT_TRUE(solution_equation_hyperbolique());
  parametres_principaux_hyperbole();
  EXPECT_FALSE(hyperbole_calculable()) << "e=" << excentriciteh << " a=" << ah;

  essai::preparer_mission({7000, 0, 0}, {0, 7000, 0}, false, false, 0, 0.01);
  ASSERT_TRUE(solution_equation_hyperbolique());
  parametres_principaux_hyperbole();
  EXPECT_TRUE(hyperbole_calculable()) << "e=" << excentriciteh << " a=" << ah;
  parametres_hyperbole();
  EXPECT_TRUE(resultats_hyperboliques_finis());
}

// --- Durations that a search cannot reach ---------------------------------

// One mission and the verdict expected on the alpha each of its searches
// returns (one without revolution, two with revolutions).
struct CasDuree {
  const char* nom;
  essai::Vec3 p1, p2;
  bool helios;
  int ntour;
  double jours;  // requested duration; 0: the N-revolution minimum itself
  bool atteinte;
};

void PrintTo(const CasDuree& c, std::ostream* os) { *os << c.nom; }

class DureeAtteinte : public ::testing::TestWithParam<CasDuree> {};

// Seconds of one period of the ellipse of alpha (rad) found for the
// mission: a = S/(1 − cos α), T = 2π√(a³/Mu).
double periode(double alpha) {
  const double a_km = S / (1.0 - std::cos(alpha));
  return 2.0 * 3.14159265358979 * std::sqrt(a_km * a_km * a_km / Mu);
}

// A search whose widening stops at its bound near 2π returns an alpha
// whose ellipse takes less than the requested time: without revolution,
// its whole period is shorter than the duration, so it cannot be the
// transfer. Ordinary and very long durations that the search does reach,
// with and without revolutions, and a duration at the N-revolution minimum,
// are accepted.
TEST_P(DureeAtteinte, SolutionALaDureeDemandee) {
  const CasDuree& c = GetParam();
  essai::preparer_mission(c.p1, c.p2, c.helios, false, c.ntour, c.jours);
  if (c.ntour == 0) {
    const double alpha = solution_equation_elliptique_0_t();
    ASSERT_FALSE(std::isnan(alpha));
    EXPECT_EQ(ellipse_a_la_duree(alpha), c.atteinte);
    if (!c.atteinte) {
      EXPECT_LT(periode(alpha), c.jours * 86400.0);
    }
    return;
  }
  recherche_AlphaNmin();
  if (c.jours == 0.0) {
    // The program's own minimum duration, to the last bit.
    Delta_T = TempsEllipseN(AlphaNmin, Lambda, NTour) * echelle_de_temps(S, Mu) / 86400.0;
  }
  for (double alpha : {premiere_solution_NTour(), deuxieme_solution_NTour()}) {
    ASSERT_FALSE(std::isnan(alpha));
    EXPECT_EQ(ellipse_a_la_duree(alpha), c.atteinte) << "alpha " << alpha;
  }
}

const essai::Vec3 kBasse = {7000, 0, 0}, kQuart = {0, 7000, 0};
const essai::Vec3 kTerre = {1.5e8, 0, 0}, kMars = {0, 2e8, 0};

INSTANTIATE_TEST_SUITE_P(
    Table, DureeAtteinte,
    ::testing::Values(
        CasDuree{"orbite_basse_un_tiers_de_jour", kBasse, kQuart, false, 0, 0.3, true},
        CasDuree{"orbite_basse_un_million_de_jours", kBasse, kQuart, false, 0, 1e6, true},
        CasDuree{"orbite_basse_1e20_jours", kBasse, kQuart, false, 0, 1e20, false},
        CasDuree{"orbite_basse_1e25_jours", kBasse, kQuart, false, 0, 1e25, false},
        CasDuree{"soleil_deux_ans", kTerre, kMars, true, 0, 730, true},
        CasDuree{"soleil_1e18_jours", kTerre, kMars, true, 0, 1e18, false},
        CasDuree{"soleil_deux_tours", kTerre, kMars, true, 2, 2000, true},
        CasDuree{"soleil_deux_tours_a_la_minimale", kTerre, kMars, true, 2, 0, true},
        CasDuree{"soleil_deux_tours_1e20_jours", kTerre, kMars, true, 2, 1e20, false},
        CasDuree{"orbite_basse_un_tour_a_la_minimale", kBasse, kQuart, false, 1, 0, true}),
    [](const ::testing::TestParamInfo<CasDuree>& i) { return std::string(i.param.nom); });

// The hyperbolic search near the parabolic limit ends at its lower bound
// 0.0001, within rounding of the requested duration: accepted.
TEST(DureeAtteinte, HyperboleALaLimiteParabolique) {
  essai::preparer_mission(kBasse, kQuart, false, false, 0, 0.01);
  ASSERT_TRUE(solution_equation_hyperbolique());
  EXPECT_TRUE(hyperbole_a_la_duree());
  essai::preparer_mission(kBasse, kQuart, false, false, 0, 0.0);
  Delta_T = duree_parabolique(S, Mu, Lambda);  // DureeMini to the last bit
  ASSERT_TRUE(solution_equation_hyperbolique());
  EXPECT_TRUE(hyperbole_a_la_duree());
}

}  // namespace

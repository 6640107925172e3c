// Missions at the edge of the arithmetic: the computation says it cannot
// describe the conic instead of dividing by zero or showing nan and inf.
#include <gtest/gtest.h>

#include <cmath>

#include "conique_essai.h"
#include "elliptique.h"
#include "hyperbole.h"
#include "mission.h"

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

// The feasibility check refuses such a mission with its message and reads
// the line end left by the flight choice.
TEST(GeometrieCalculable, LaFaisabiliteRefuseEtLitLaFinDeLigne) {
  essai::preparer_mission({1.5e8, 0, 0}, {1.5e8, 1e-3, 0}, true, false, 0, 100.0);
  bool faisable = true;
  const std::string ecran = essai::avec_console("\nx", [&] { faisable = solution_elliptique(); });
  EXPECT_FALSE(faisable);
  EXPECT_EQ(ecran,
            "\n\nCes deux points sont trop proches l'un de l'autre, ou trop loin du corps central,"
            " pour que le calcul soit possible.\n");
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

}  // namespace

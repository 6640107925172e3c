// Elliptic feasibility, alpha searches, conic geometry, flight cases and
// elements of the console program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "conique_essai.h"
#include "elliptique.h"
#include "mission.h"
#include "parametres.h"
#include "AFFICHAG.h"

namespace {

using namespace solveur;
using essai::avec_console;
using essai::preparer_mission;

const essai::Vec3 P1_terre = {7000.0, 0.0, 0.0};
const essai::Vec3 P2_terre = {-2000.0, 8000.0, 3000.0};
const essai::Vec3 P1_soleil = {1.496e8, 0.0, 0.0};
const essai::Vec3 P2_soleil = {-1.0e8, 1.9e8, 1.0e7};

// Minimum duration (days) of the flight of the current mission, as the
// feasibility check finds it for a long request.
double duree_minimale() {
  const double demande = Delta_T;
  Delta_T = 1e7;
  solution_elliptique();
  Delta_T = demande;
  return NTour == 0 ? DureeMini : DureeMiniN;
}

// ---------------------------------------------------------------------------
// Feasibility: verdicts, then the texts the driver shows and the reads it
// makes for them.
// ---------------------------------------------------------------------------

struct CasFaisabilite {
  const char* nom;
  bool helios;
  int ntour;
  double facteur;  // requested duration / minimum duration
  bool faisable;
  const char* texte;
};

const char* const sans_tour_possible =
    "\n\nUn voyage elliptique à moins d'un tour est possible!!\n\nAppuyez sur une touche.";

// "Appuyez ur" after a geocentric flight with revolutions is the dialogue's
// own text.
const CasFaisabilite cas_faisabilite[] = {
    {"zero_tour_geo", false, 0, 1.5, true, sans_tour_possible},
    {"zero_tour_helio", true, 0, 1.0000001, true, sans_tour_possible},
    {"un_tour_helio_a_la_limite", true, 1, 1.0, true,
     "\n\nUn voyage elliptique à 1 tour(s) est possible!!\n\nAppuyez sur une touche."},
    {"deux_tours_geo", false, 2, 1.3, true,
     "\n\nUn voyage elliptique à 2 tour(s) est possible!!\n\nAppuyez ur une touche."},
    {"un_tour_geo_trop_court", false, 1, 0.99, false,
     "\n\nUn voyage elliptique à 1 tour(s) est impossible!!\n"},
    {"quatre_tours_helio_trop_court", true, 4, 0.5, false,
     "\n\nUn voyage elliptique à 4 tour(s) est impossible!!\n"},
};

TEST(SolutionElliptique, VerdictTexteEtLecturesParCas) {
  for (const auto& c : cas_faisabilite) {
    SCOPED_TRACE(c.nom);
    preparer_mission(c.helios ? P1_soleil : P1_terre, c.helios ? P2_soleil : P2_terre, c.helios,
                     false, c.ntour, 0.0);
    const double minimum = duree_minimale();
    Delta_T = c.facteur * minimum;
    DureeMini = -1.0;  // left by an earlier mission
    saisie = 1;
    Verdict verdict = Verdict::non_calculable;
    int suivant = 0;
    // The check itself neither prints nor reads.
    const std::string calcul = avec_console("\nXY", [&] {
      verdict = solution_elliptique();
      suivant = std::getchar();
    });
    EXPECT_TRUE(verdict == (c.faisable ? Verdict::ellipse : Verdict::tours_refuses));
    EXPECT_EQ(calcul, "");
    EXPECT_EQ(suivant, '\n') << "the check reads nothing";
    EXPECT_EQ(saisie, c.faisable ? 1 : 0);
    const double attendu = c.faisable ? minimum : -1.0;  // a refusal keeps DureeMini
    EXPECT_DOUBLE_EQ(DureeMini, attendu);
    // The driver shows the verdict and reads exactly one character.
    bool suite = !c.faisable;
    const std::string ecran = avec_console("\nXY", [&] {
      suite = conclure_faisabilite(verdict);
      suivant = std::getchar();
    });
    EXPECT_EQ(suite, c.faisable);
    EXPECT_EQ(ecran, c.texte);
    EXPECT_EQ(suivant, 'X') << "exactly one character is read";
  }
}

TEST(SolutionElliptique, DureeMinimaleSansTourEstLaParabole) {
  // Parabolic time between the points (Lambert/Euler): √(2S³/Mu)(1 − λ³)/3.
  preparer_mission(P1_terre, P2_terre, false, true, 0, 0.0);
  const double attendu =
      std::sqrt(2.0 * S * S * S / Mu) * (1.0 - Lambda * Lambda * Lambda) / 3.0 / 86400.0;
  EXPECT_NEAR(duree_minimale() / attendu, 1.0, 1e-12);
}

TEST(SolutionElliptique, AlphaNminPourLambdaNul) {
  // Transfer angle π gives Lambda = 0: the N-revolution reduced time is
  // smallest near alpha 2.85 (one revolution) and 3.05 (four).
  const struct {
    int ntour;
    double alpha, temps;
  } cas[] = {{1, 2.8486, 9.1333}, {4, 3.0469, 28.180}};
  for (const auto& c : cas) {
    preparer_mission({7000.0, 0.0, 0.0}, {-9000.0, 0.0, 0.0 + 1e-9}, false, false, c.ntour, 1e7);
    Lambda = 0.0;
    AlphaNmin = 99.0;  // left by an earlier mission
    solution_elliptique();
    EXPECT_NEAR(AlphaNmin, c.alpha, 1e-3) << c.ntour << " tour(s)";
    EXPECT_NEAR(TempsEllipseN(AlphaNmin, 0.0, c.ntour), c.temps, 1e-3) << c.ntour << " tour(s)";
  }
}

TEST(SolutionElliptique, AlphaNminSansExtremumInterieurPrendLePlusPetitEchantillon) {
  // With no complete revolution the reduced time only grows with alpha: the
  // samples have no interior minimum, and the smallest is the first, 0.1.
  preparer_mission(P1_terre, P2_terre, false, false, 0, 1.0);
  AlphaNmin = 99.0;  // left by an earlier mission
  recherche_AlphaNmin();
  EXPECT_EQ(AlphaNmin, 0.1);
}

// ---------------------------------------------------------------------------
// Alpha searches at the boundaries of feasibility.
// ---------------------------------------------------------------------------

TEST(RechercheAlpha, NToursALaDureeMinimaleDonneAlphaNmin) {
  for (int ntour = 1; ntour <= 4; ++ntour)
    for (bool helios : {false, true}) {
      SCOPED_TRACE(std::to_string(ntour) + (helios ? " tour(s), Soleil" : " tour(s), Terre"));
      preparer_mission(helios ? P1_soleil : P1_terre, helios ? P2_soleil : P2_terre, helios, false,
                       ntour, 0.0);
      Delta_T = duree_minimale();
      const double premiere = premiere_solution_NTour();
      const double deuxieme = deuxieme_solution_NTour();
      EXPECT_NEAR(premiere, AlphaNmin, 1e-4);
      EXPECT_NEAR(deuxieme, AlphaNmin, 1e-4);
      EXPECT_GE(premiere, deuxieme - 1e-12);
    }
}

TEST(RechercheAlpha, ZeroTourJusteAuDessusDeLaParabole) {
  for (double ecart : {1e-13, 1e-10, 1e-7}) {
    preparer_mission(P1_terre, P2_terre, false, false, 0, 0.0);
    Delta_T = duree_minimale() * (1.0 + ecart);
    const double alpha = solution_equation_elliptique_0_t();
    // The halving stops near 1e-4, before alpha reaches the region where the
    // reduced time is rounding noise (and 0, where it is 0/0).
    EXPECT_TRUE(alpha >= 5e-5 && alpha < 0.01) << "ecart " << ecart << " alpha " << alpha;
    Solution_du_probleme(alpha);
    EXPECT_TRUE(std::isfinite(a) && a > 0.0) << "ecart " << ecart;
    EXPECT_TRUE(excentricite < 1.0 && excentricite > 0.9) << "ecart " << ecart;
  }
}

TEST(RechercheAlpha, LesDeuxSolutionsEncadrentAlphaNmin) {
  for (double facteur : {1.001, 1.5, 20.0}) {
    preparer_mission(P1_soleil, P2_soleil, true, true, 2, 0.0);
    Delta_T = duree_minimale() * facteur;
    const double premiere = premiere_solution_NTour();
    const double deuxieme = deuxieme_solution_NTour();
    EXPECT_TRUE(premiere > AlphaNmin && premiere < 6.283185307) << facteur;
    EXPECT_TRUE(deuxieme > 0.0 && deuxieme < AlphaNmin) << facteur;
    // Both reproduce the requested duration.
    const double echelle = std::sqrt(S * S * S / (8.0 * Mu)) / 86400.0;
    EXPECT_NEAR(TempsEllipseN(premiere, Lambda, 2) * echelle / Delta_T, 1.0, 1e-6) << facteur;
    EXPECT_NEAR(TempsEllipseN(deuxieme, Lambda, 2) * echelle / Delta_T, 1.0, 1e-6) << facteur;
  }
}

// ---------------------------------------------------------------------------
// Conic geometry.
// ---------------------------------------------------------------------------

TEST(SolutionDuProbleme, AlphaPiDonneLEllipseDEnergieMinimale) {
  preparer_mission(P1_terre, P2_terre, false, false, 0, 0.0);
  Solution_du_probleme(M_PI);
  EXPECT_NEAR(a / (S / 2.0), 1.0, 1e-9);
  EXPECT_NEAR(ra + rp, 2.0 * a, 1e-6);
  EXPECT_NEAR(ra - rp, 2.0 * a * excentricite, 1e-6);
}

TEST(SolutionDuProbleme, SansCoupleValablePrendLePlusProche) {
  // A chord too short for the radii: no anomaly pair sweeps exactly 2·psi.
  preparer_mission(P1_terre, P2_terre, false, false, 0, 0.0);
  D = 0.8 * D;
  phi1 = phi2 = 123.0;  // left by an earlier solution
  Solution_du_probleme(2.0);
  EXPECT_TRUE(phi1 >= 0.0 && phi1 <= 6.283185308) << phi1;
  EXPECT_TRUE(phi2 >= 0.0 && phi2 <= 6.283185308) << phi2;
  // Each anomaly still lies on its point's radius: r = a·(1 − e·cos E).
  EXPECT_NEAR(a * (1.0 - excentricite * std::cos(phi1)) / R1, 1.0, 1e-9);
  EXPECT_NEAR(a * (1.0 - excentricite * std::cos(phi2)) / R2, 1.0, 1e-9);
}

// ---------------------------------------------------------------------------
// Flight cases.
// ---------------------------------------------------------------------------

struct CasDeVol {
  double r1, r2, phi1, phi2, delta;
  int cas;
};

TEST(ClassificationDesCas, TableDesCas) {
  const double pi = 3.141592654;
  const CasDeVol cas[] = {
      {7000, 9000, 0.5, 2.0, 2.0, 1},   {7000, 9000, 0.5, 4.0, 2.0, 2},
      {7000, 9000, 0.5, 4.0, 4.0, 3},   {7000, 9000, 5.0, 4.0, 4.0, 4},
      {7000, 9000, 5.0, 1.0, 4.0, 5},   {9000, 7000, 2.0, 4.0, 2.0, 6},
      {9000, 7000, 4.0, 5.0, 2.0, 7},   {9000, 7000, 2.0, 1.0, 4.0, 8},
      {9000, 7000, 5.0, 1.0, 4.0, 9},   {9000, 7000, 5.0, 1.0, 2.0, 10},
      {7000, 9000, 0.5, 2.0, pi, 0},    // Delta = π is not the short way
      {7000, 9000, 4.0, 1.0, 2.0, 0},   // matches no case
  };
  for (const auto& c : cas) {
    std::tie(R1, R2, phi1, phi2, Delta) = std::tie(c.r1, c.r2, c.phi1, c.phi2, c.delta);
    cas_de_vol = 7;  // case of an earlier transfer
    classification_des_cas();
    EXPECT_EQ(cas_de_vol, c.cas) << "R1 " << c.r1 << " R2 " << c.r2 << " phi1 " << c.phi1
                                 << " phi2 " << c.phi2 << " Delta " << c.delta;
  }
}

// ---------------------------------------------------------------------------
// Elements of orbits in the reference plane and of a circular orbit.
// ---------------------------------------------------------------------------

TEST(DernierParametre, OrbiteEquatorialeDansLesDeuxSens) {
  for (bool long_chemin : {false, true}) {
    SCOPED_TRACE(long_chemin ? "sens retrograde" : "sens direct");
    preparer_mission({7000.0, 0.0, 0.0}, {-3000.0, 8000.0, 0.0}, false, long_chemin, 0, 0.0);
    Delta_T = duree_minimale() * 1.7;
    longitude = argument = 55.0;  // left by an earlier mission
    Solution_du_probleme(solution_equation_elliptique_0_t());
    dernier_parametre();
    EXPECT_NEAR(inclinaison, long_chemin ? 180.0 : 0.0, 0.001);
    EXPECT_EQ(longitude, 0.0);
    EXPECT_TRUE(argument >= 0.0 && argument <= 6.283185308) << argument;
    // The node is I: cos(argument) is the X cosine of the periapsis direction.
    EXPECT_TRUE(std::isfinite(M) && std::isfinite(Nvitesse1) && std::isfinite(Nvitesse2));
  }
}

TEST(DernierParametre, OrbiteCirculaireArgumentNul) {
  // Circular orbit of radius 7000 km through P1 off the node line: the
  // eccentricity vector is rounding noise and gives no periapsis direction.
  preparer_mission({0.0, 0.0, 7000.0}, {7000.0, 0.0, 1000.0}, false, false, 0, 0.0);
  a = 7000.0;
  excentricite = 0.0;
  phi1 = 0.0;
  phi2 = 1.5;
  argument = 55.0;
  dernier_parametre();
  EXPECT_EQ(argument, 0.0);
  EXPECT_NEAR(Nvitesse1, std::sqrt(Mu / 7000.0), 1e-12);
  EXPECT_EQ(gamma1, 0.0);
  EXPECT_EQ(teta1, 0.0);
  EXPECT_EQ(M, 0.0);
}

TEST(DernierParametre, TransfertQuasiCirculaire) {
  // Quarter of a circular orbit at 7000 km: the solution is all but circular
  // and every element stays finite.
  preparer_mission({7000.0, 0.0, 0.0}, {0.0, 4949.747468, 4949.747468}, false, false, 0, 0.0);
  Delta_T = (M_PI / 2.0) * std::sqrt(7000.0 * 7000.0 * 7000.0 / Mu) / 86400.0;
  EXPECT_TRUE(solution_elliptique() == Verdict::ellipse);
  Solution_du_probleme(solution_equation_elliptique_0_t());
  dernier_parametre();
  EXPECT_LT(excentricite, 1e-5);
  EXPECT_NEAR(Nvitesse1, std::sqrt(Mu / 7000.0), 1e-4);
  for (double x : {argument, longitude, inclinaison, teta1, teta2, gamma1, gamma2, M})
    EXPECT_TRUE(std::isfinite(x)) << x;
}

}  // namespace

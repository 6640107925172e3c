// Hyperbolic solution of the console program: boundary durations, orbits in
// the reference plane and flight cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "conique_essai.h"
#include "elliptique.h"
#include "hyperbole.h"
#include "kepler.h"
#include "mission.h"
#include "AFFICHAG.h"

namespace {

using namespace solveur;
using essai::avec_console;
using essai::preparer_mission;

const std::string proposition =
    "\n\nUn voyage elliptique à moins d'un tour est impossible!!\n"
    "Un voyage hyperbolique vous est proposé.\n\nAppuyez sur une touche.";

struct Trajet {
  const char* nom;
  essai::Vec3 p1, p2;
  bool helios, long_chemin;
};

const Trajet trajets[] = {
    {"terre_court", {7000.0, 0.0, 0.0}, {-2000.0, 8000.0, 3000.0}, false, false},
    {"terre_long", {7000.0, 0.0, 0.0}, {-2000.0, 8000.0, 3000.0}, false, true},
    {"soleil_court", {1.496e8, 0.0, 0.0}, {-1.0e8, 1.9e8, 1.0e7}, true, false},
    {"soleil_long", {1.496e8, 0.0, 0.0}, {-1.0e8, 1.9e8, 1.0e7}, true, true},
};

// Parabolic duration of the current mission, days.
double duree_parabolique() {
  const double demande = Delta_T;
  Delta_T = 1e7;
  solution_elliptique();
  Delta_T = demande;
  return DureeMini;
}

bool fini(const Vector v) { return std::isfinite(v[1]) && std::isfinite(v[2]) && std::isfinite(v[3]); }

TEST(SolutionHyperbolique, DureeNulleAnnonceQuAucuneConiqueNeConvient) {
  for (const auto& t : trajets) {
    SCOPED_TRACE(t.nom);
    preparer_mission(t.p1, t.p2, t.helios, t.long_chemin, 0, 0.0);
    saisie = 1;
    Sol_O_Tourh = 42.0;
    Verdict verdict = Verdict::ellipse;
    const std::string calcul = avec_console("\n\n\n\n\n\n\n\n", [&] { verdict = solution_elliptique(); });
    EXPECT_TRUE(verdict == Verdict::aucune_trajectoire);
    EXPECT_EQ(calcul, "");
    EXPECT_EQ(saisie, 0);
    EXPECT_EQ(Sol_O_Tourh, 42.0);
    // The message ends the mission: no report follows it.
    bool suite = true;
    const std::string ecran = avec_console("\n\n\n\n\n\n\n\n", [&] { suite = conclure_faisabilite(verdict); });
    EXPECT_FALSE(suite);
    EXPECT_EQ(ecran, proposition +
                         "\n\nAucune trajectoire ne relie ces deux points en une durée aussi courte.\n\n");
  }
}

// Every hyperbola that has no report: the proposal, its two reads (the line
// end of the flight choice and the key), then the reason, and the mission
// ends there.
TEST(SolutionHyperbolique, SansRapportLaRaisonSuitLaProposition) {
  const struct {
    Verdict verdict;
    const char* raison;
  } cas[] = {
      {Verdict::aucune_trajectoire,
       "Aucune trajectoire ne relie ces deux points en une durée aussi courte."},
      {Verdict::hyperbole_hors_precision,
       "Aucune hyperbole calculable ne relie ces deux points en cette durée (durée hors de la"
       " précision du calcul): elle n'est pas affichée."},
      {Verdict::hyperbole_degeneree,
       "La conique solution est dégénérée (excentricité 1) : les deux points sont trop proches"
       " l'un de l'autre."},
      {Verdict::hyperbole_non_finie,
       "Le calcul de cette trajectoire ne donne pas de valeurs finies (points trop proches ou"
       " trop lointains): elle n'est pas affichée."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.raison);
    NTour = 0;
    bool suite = true;
    int suivant = 0;
    const std::string ecran = avec_console("\nKX", [&] {
      suite = conclure_faisabilite(c.verdict);
      suivant = std::getchar();
    });
    EXPECT_FALSE(suite);
    EXPECT_EQ(ecran, proposition + "\n\n" + c.raison + "\n\n");
    EXPECT_EQ(suivant, 'X') << "two characters are read";
  }
}

TEST(SolutionHyperbolique, DureeTresCourteResolueOuAnnoncee) {
  // Either a hyperbola that does join the points in that time, or the
  // message; never a search without end nor a NaN.
  for (const auto& t : trajets)
    for (double facteur : {1e-2, 1e-4, 1e-6, 1e-9, 1e-12}) {
      SCOPED_TRACE(std::string(t.nom) + " facteur " + std::to_string(facteur));
      preparer_mission(t.p1, t.p2, t.helios, t.long_chemin, 0, 0.0);
      Delta_T = duree_parabolique() * facteur;
      const bool resolue = solution_equation_hyperbolique();
      // The short way stays computable down to the shortest durations; the
      // long way only down to where its asinh loses its precision.
      if (!t.long_chemin || facteur >= 1e-2) {
        ASSERT_TRUE(resolue);
      }
      if (!resolue) continue;
      parametres_principaux_hyperbole();
      parametres_hyperbole();
      ASSERT_TRUE(fini(vitesse1h) && fini(vitesse2h));
      const kepler::Etat fin = kepler::propager({RayonVecteurDepart[1], RayonVecteurDepart[2],
                                                 RayonVecteurDepart[3]},
                                                {vitesse1h[1], vitesse1h[2], vitesse1h[3]}, Mu,
                                                Delta_T * 86400.0);
      const essai::Vec3 d = {fin.r[0] - RayonVecteurArrivee[1], fin.r[1] - RayonVecteurArrivee[2],
                             fin.r[2] - RayonVecteurArrivee[3]};
      EXPECT_LT(kepler::norm(d) / R2, 1e-5);
    }
}

TEST(SolutionHyperbolique, DureeParaboliqueDonneLaSolutionPresqueParabolique) {
  for (const auto& t : trajets)
    for (double ecart : {0.0, 1e-12, 1e-9}) {
      SCOPED_TRACE(std::string(t.nom) + " ecart " + std::to_string(ecart));
      preparer_mission(t.p1, t.p2, t.helios, t.long_chemin, 0, 0.0);
      Delta_T = duree_parabolique() * (1.0 - ecart);
      ASSERT_TRUE(solution_equation_hyperbolique());
      EXPECT_GE(Sol_O_Tourh, 0.0001);
      EXPECT_LT(Sol_O_Tourh, 0.001);
      parametres_principaux_hyperbole();
      parametres_hyperbole();
      EXPECT_TRUE(excentriciteh >= 1.0 && std::isfinite(excentriciteh)) << excentriciteh;
      EXPECT_TRUE(fini(vitesse1h) && fini(vitesse2h));
      EXPECT_TRUE(std::isfinite(argumenth) && std::isfinite(longitudeh));
    }
}

TEST(SolutionHyperbolique, CibleAuDessusDeLaBorneBasseDonneCetteBorne) {
  // A target above the reduced time at gamma = 0.0001 (the parabolic limit
  // within rounding) has no crossing: the search ends at its lower end.
  for (const auto& t : trajets) {
    SCOPED_TRACE(t.nom);
    preparer_mission(t.p1, t.p2, t.helios, t.long_chemin, 0, 0.0);
    Delta_T = duree_parabolique() * (1.0 + 1e-5);
    ASSERT_TRUE(solution_equation_hyperbolique());
    EXPECT_EQ(Sol_O_Tourh, 0.0001);
  }
}

TEST(ParametresHyperbole, OrbiteEquatorialeDansLesDeuxSens) {
  for (bool long_chemin : {false, true}) {
    SCOPED_TRACE(long_chemin ? "sens retrograde" : "sens direct");
    preparer_mission({7000.0, 0.0, 0.0}, {-3000.0, 8000.0, 0.0}, false, long_chemin, 0, 0.0);
    Delta_T = duree_parabolique() * 0.4;
    longitudeh = 55.0;  // left by an earlier mission
    ASSERT_TRUE(solution_equation_hyperbolique());
    parametres_principaux_hyperbole();
    parametres_hyperbole();
    EXPECT_NEAR(inclinaisonh, long_chemin ? M_PI : 0.0, 1e-7);
    EXPECT_EQ(longitudeh, 0.0);
    EXPECT_TRUE(argumenth >= 0.0 && argumenth <= 6.28) << argumenth;
    EXPECT_TRUE(fini(vitesse1h) && fini(vitesse2h));
  }
}

TEST(ClassificationCasHyperbolique, TableDesCas) {
  const struct {
    double r1, r2, lambda, phi1h, phi2h;
    int cas;
  } cas[] = {
      {7000, 9000, 0.5, 0.2, 0.8, 11},   {7000, 9000, 0.5, -0.2, 0.8, 12},
      {7000, 9000, -0.5, -0.2, 0.8, 13}, {9000, 7000, 0.5, -0.8, -0.2, 14},
      {9000, 7000, 0.5, 0.2, 0.8, 15},   {9000, 7000, -0.5, -0.8, 0.2, 16},
      {7000, 9000, 0.0, 0.2, 0.8, 0},    // Lambda = 0 is not the short way
      {7000, 9000, 0.5, 0.8, -0.2, 0},   // matches no case
  };
  for (const auto& c : cas) {
    std::tie(R1, R2, Lambda, phi1h, phi2h) = std::tie(c.r1, c.r2, c.lambda, c.phi1h, c.phi2h);
    cas_de_volh = 12;  // case of an earlier hyperbola
    EXPECT_EQ(classification_cas_hyperbolique(), c.cas);
    EXPECT_EQ(cas_de_volh, c.cas) << "R1 " << c.r1 << " R2 " << c.r2 << " Lambda " << c.lambda
                                  << " phi1h " << c.phi1h << " phi2h " << c.phi2h;
  }
}

}  // namespace

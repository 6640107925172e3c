// Root searches of Lagrange's equation: the alpha found solves T(alpha) =
// reduced time requested within the 10⁻⁷ bracket, and every search ends,
// whatever duration the dialogue accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "calcul.h"
#include "calcul_essai.h"
#include "conique.h"
#include "duree.h"
#include "elements.h"
#include "mission.h"
#include "recherches.h"

namespace {

using namespace trajecto;
using calcul_essai::preparer;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTerre = 398600.64;  // km³/s²

// A transfer around the Earth: P2 at `angle` (rad) from P1 = (7000, 0, 0).
struct Transfert {
  const char* nom;
  double angle;
  double r2;
  bool long_vol;
};

constexpr Transfert kTransferts[] = {
    {"quart_court", kPi / 2.0, 7000.0, false},
    {"quart_long", kPi / 2.0, 7000.0, true},
    {"large_court", 2.5, 42164.0, false},
    {"petit_long", 0.3, 20000.0, true},
};

void preparer_transfert(const Transfert& t, int NTour) {
  preparer({7000.0, 0.0, 0.0}, {t.r2 * std::cos(t.angle), t.r2 * std::sin(t.angle), 0.0},
           t.long_vol, NTour, kTerre);
}

// Minimum N-revolution duration (days), as the duration dialogue finds it.
double duree_minimale_n() {
  AlphaNmin = alpha_du_minimum([](double x) { return TempsEllipseN(x, Lambda, NTour); });
  return TempsEllipseN(AlphaNmin, Lambda, NTour) *
         std::sqrt(std::exp(std::log(S) * 3.0) / Mu / 8.0) / 86400.0;
}

// T crosses the target within 10⁻⁷ of x: the search's bracket held the root.
// Very near the parabola, where T is flat to 10⁻¹⁰ over that width and its
// rounding noise is of the same order, T(x) equals the target to 10⁻⁹.
void verifier_racine(const std::function<double(double)>& T, double x, const std::string& cas) {
  const double cible = temps_reduit_demande();
  const double avant = T(x - 1e-7) - cible;
  const double apres = T(x + 1e-7) - cible;
  if (avant * apres > 0.0) {
    EXPECT_NEAR(T(x), cible, 1e-9 * cible) << cas << " alpha=" << x;
  }
}

using calcul_essai::sans_affichage;

// Durations from just above the parabolic time (many halvings of the lower
// end) to several times it.
TEST(Recherches, EllipseSansTour) {
  for (const Transfert& t : kTransferts) {
    for (double facteur : {1.0 + 1e-6, 1.001, 1.3, 3.0, 12.0}) {
      preparer_transfert(t, 0);
      Delta_T = duree_parabolique() * facteur;
      const std::string cas = std::string(t.nom) + " facteur=" + std::to_string(facteur);
      EXPECT_TRUE(solution_equation_elliptique_0_t()) << cas;
      EXPECT_GT(Alpha, 0.0) << cas;
      EXPECT_LT(Alpha, 2.0 * kPi) << cas;
      verifier_racine([](double x) { return TempsEllipse0(x, Lambda); }, Alpha, cas);
    }
  }
}

// With revolutions the first solution lies above AlphaNmin and the second,
// which overwrites it, below.
TEST(Recherches, DeuxSolutionsAvecTours) {
  for (const Transfert& t : kTransferts) {
    for (int N : {1, 2, 4}) {
      for (double facteur : {1.0001, 1.2, 4.0}) {
        preparer_transfert(t, N);
        Delta_T = duree_minimale_n() * facteur;
        const std::string cas = std::string(t.nom) + " N=" + std::to_string(N) +
                                " facteur=" + std::to_string(facteur);
        auto T = [](double x) { return TempsEllipseN(x, Lambda, NTour); };
        EXPECT_TRUE(premiere_solution_NTour()) << cas;
        EXPECT_GT(AlphaN, AlphaNmin) << cas;
        verifier_racine(T, AlphaN, cas);
        const double premiere = AlphaN;
        EXPECT_TRUE(deuxieme_solution_NTour()) << cas;
        EXPECT_LT(AlphaN, AlphaNmin) << cas;
        EXPECT_GT(AlphaN, 0.0) << cas;
        EXPECT_LT(AlphaN, premiere) << cas;
        verifier_racine(T, AlphaN, cas);
      }
    }
  }
}

// A duration equal to the N-revolution minimum, or below it by rounding
// only: both searches end on AlphaNmin (or, where rounding noise of the flat
// minimum shows a crossing, next to it), the two solutions coincide.
TEST(Recherches, DureeEgaleAuMinimumNTours) {
  for (const Transfert& t : kTransferts) {
    for (double facteur : {1.0, 1.0 - 1e-15, 1.0 + 1e-15}) {
      preparer_transfert(t, 3);
      Delta_T = duree_minimale_n() * facteur;
      const std::string cas = std::string(t.nom) + " facteur=" + std::to_string(facteur);
      EXPECT_TRUE(premiere_solution_NTour()) << cas;
      EXPECT_NEAR(AlphaN, AlphaNmin, 1e-6) << cas;
      EXPECT_TRUE(deuxieme_solution_NTour()) << cas;
      EXPECT_NEAR(AlphaN, AlphaNmin, 1e-6) << cas;
    }
  }
}

// A duration equal to the parabolic time (the elliptic branch takes it): the
// lower end stops halving at 10⁻⁴ and the search ends on the nearly
// parabolic ellipse, whose geometry and velocities are finite.
TEST(Recherches, DureeEgaleAuTempsParabolique) {
  for (const Transfert& t : kTransferts) {
    preparer_transfert(t, 0);
    Delta_T = duree_parabolique();
    EXPECT_TRUE(solution_equation_elliptique_0_t()) << t.nom;
    EXPECT_GT(Alpha, 0.4e-4) << t.nom;
    EXPECT_LT(Alpha, 1e-3) << t.nom;
    sans_affichage([] {
      parametres_principaux_ellipse(excentricite, a, phi1, phi2);
      dernier_parametre();
    });
    EXPECT_LT(excentricite, 1.0) << t.nom;
    for (double v : {a, phi1, phi2, vitesse1[1], vitesse1[2], vitesse2[1], vitesse2[2], argument}) {
      EXPECT_TRUE(std::isfinite(v)) << t.nom;
    }
  }
}

// Durations far beyond any mission: the widenings toward 0 and 2π stop at
// 10⁻⁴ from them, the searches end next to that limit (the slowest ellipse
// they reach, whose elements are finite) and report that it does not take
// the duration.
TEST(Recherches, DureeDemesuree) {
  const struct {
    const char* nom;
    int NTour;
    bool (*recherche)();
    const double* alpha;
    double limite;  // the end of the alpha range the solution lies next to
  } cas[] = {{"sans_tour", 0, solution_equation_elliptique_0_t, &Alpha, 2.0 * kPi},
             {"premiere_solution", 2, premiere_solution_NTour, &AlphaN, 2.0 * kPi},
             {"deuxieme_solution", 2, deuxieme_solution_NTour, &AlphaN, 0.0}};
  for (const auto& c : cas) {
    for (double duree : {1e30, 1e290}) {  // days
      preparer_transfert(kTransferts[0], c.NTour);
      if (c.NTour > 0) duree_minimale_n();
      Delta_T = duree;
      const std::string nom = std::string(c.nom) + (duree < 1e100 ? " 1e30 j" : " 1e290 j");
      EXPECT_FALSE(c.recherche()) << nom << ": the search's end taken for a solution";
      EXPECT_GE(*c.alpha, 0.4e-4) << nom;
      EXPECT_LE(*c.alpha, 2.0 * kPi - 0.4e-4) << nom;
      EXPECT_NEAR(*c.alpha, c.limite, 2e-4) << nom;
      sans_affichage([] {
        parametres_principaux_ellipse(excentricite, a, phi1, phi2);
        dernier_parametre();
      });
      for (double v : {a, excentricite, vitesse1[1], vitesse2[2], argument, longitude}) {
        EXPECT_TRUE(std::isfinite(v)) << nom;
      }
    }
  }
}

// Durations for which no hyperbola exists: false, Alpha unchanged.
TEST(Recherches, AucuneHyperbole) {
  const struct {
    const char* nom;
    int NTour;
    double duree;  // days; NaN for "between the two minimum durations"
  } cas[] = {
      {"duree_nulle", 0, 0.0},
      {"duree_negative", 0, -1.0},
      {"duree_infime", 0, 1e-200},
      {"tours_entre_les_deux_minimums", 2, NAN},
      {"tours_au_temps_parabolique", 2, -2.0},
  };
  for (const auto& c : cas) {
    preparer_transfert(kTransferts[0], c.NTour);
    if (std::isnan(c.duree)) {
      Delta_T = (duree_parabolique() + duree_minimale_n()) / 2.0;
    } else if (c.duree == -2.0) {
      Delta_T = duree_parabolique();
    } else {
      Delta_T = c.duree;
    }
    Alpha = 0.5;
    EXPECT_FALSE(solution_equation_hyperbolique()) << c.nom;
    EXPECT_EQ(Alpha, 0.5) << c.nom;
  }
}

// Hyperbolas from very fast to just below the parabolic time: the gamma
// found solves the equation. Just below the parabola the reduced time near
// gamma = 0.0001 is rounding noise of a few 10⁻³ about the target: the
// search still ends, on a nearly parabolic hyperbola with finite elements.
TEST(Recherches, Hyperbole) {
  for (const Transfert& t : kTransferts) {
    for (double facteur : {1e-4, 0.01, 0.3, 0.9}) {
      for (int N : {0, 1}) {
        preparer_transfert(t, N);
        Delta_T = duree_parabolique() * facteur;
        const std::string cas = std::string(t.nom) + " N=" + std::to_string(N) +
                                " facteur=" + std::to_string(facteur);
        ASSERT_TRUE(solution_equation_hyperbolique()) << cas;
        verifier_racine([](double x) { return TempsHyperbole(x, Lambda); }, Alpha, cas);
      }
    }
    preparer_transfert(t, 0);
    Delta_T = duree_parabolique() * (1.0 - 1e-12);
    ASSERT_TRUE(solution_equation_hyperbolique()) << t.nom;
    EXPECT_GE(Alpha, 0.0001) << t.nom;
    EXPECT_LT(Alpha, 0.01) << t.nom;
    EXPECT_NEAR(TempsHyperbole(Alpha, Lambda), temps_reduit_demande(), 5e-3) << t.nom;
    sans_affichage([] {
      parametres_principaux_hyperbole(excentricite, a, phi1, phi2);
      parametres_hyperbole();
    });
    for (double v : {excentricite, a, phi1, phi2, vitesse1[1], vitesse2[2], argument}) {
      EXPECT_TRUE(std::isfinite(v)) << t.nom;
    }
  }
}

// A sample equal to the target closes both sub-intervals that share it;
// the upper one is kept.
TEST(Affinage, EgaliteExacteGardeLIntervalleSuperieur) {
  const double x = affiner([](double v) { return v; }, 0.5, 0.0, 1.0);
  EXPECT_GE(x, 0.5);
  EXPECT_LT(x, 0.5 + 1e-7);
}

// A target outside the values reached: the bracket closes on the nearer end
// and is said not to hold the target; one inside is held.
TEST(Affinage, CibleHorsDeLaPortee) {
  const struct {
    const char* nom;
    double cible;
    double attendu;
    bool encadree;
  } cas[] = {{"au_dessous", -3.0, 1.0, false},
             {"au_dessus", 10.0, 2.0, false},
             {"tres_au_dessus", 1e300, 2.0, false},
             {"tres_au_dessous", -1e300, 1.0, false},
             {"infinie", INFINITY, 2.0, false},
             {"dedans", 1.25, 1.25, true},
             {"a_un_bout", 2.0, 2.0, true}};
  for (const auto& c : cas) {
    bool encadree = !c.encadree;
    const double x = affiner([](double v) { return v; }, c.cible, 1.0, 2.0, &encadree);
    EXPECT_NEAR(x, c.attendu, 1e-7) << c.nom;
    EXPECT_EQ(encadree, c.encadree) << c.nom;
  }
}

}  // namespace

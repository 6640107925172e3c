// Conic geometry from Lagrange's parameter (the anomalies of points placed on
// a conic found again from r = a·(1 − e·cos E)), the flight-case truth
// tables, and the orientation of orbits in and near the reference plane.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "calcul.h"
#include "calcul_essai.h"
#include "classification.h"
#include "conique.h"
#include "elements.h"
#include "kepler.h"
#include "mission.h"
#include "recherches.h"

namespace {

using namespace trajecto;
using calcul_essai::preparer;
using calcul_essai::ecran_de;
using calcul_essai::sans_affichage;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTour = 6.28318530718;  // the full turn of the anomaly tests
constexpr double kTerre = 398600.64;

std::vector<std::string> lignes(const std::string& texte) {
  std::vector<std::string> resultat;
  std::istringstream flux(texte);
  for (std::string ligne; std::getline(flux, ligne);) resultat.push_back(ligne);
  return resultat;
}

// ---- Anomalies of the end points -------------------------------------------

struct PaireAnomalies {
  const char* nom;
  double E1, E2;  // rad
};

// Points placed on the ellipse a = 10000 km, e = 0.3 at eccentric anomalies
// E1, E2 are found again from their distances and psi, in every quadrant,
// with and without the full turn between them.
TEST(AnomaliesEllipse, RetrouveLesAnomalies) {
  const PaireAnomalies cas[] = {
      {"montee", 1.0, 2.0},          {"descente", 4.0, 5.5},  {"par_l_apogee", 1.0, 4.0},
      {"par_le_perigee", 5.0, 1.0},  {"grand_arc", 0.5, 5.8}, {"retour", 5.9, 0.4},
  };
  const double a = 10000.0, e = 0.3;
  for (const auto& c : cas) {
    const double R1 = a * (1.0 - e * std::cos(c.E1));
    const double R2 = a * (1.0 - e * std::cos(c.E2));
    const double ecart = c.E2 >= c.E1 ? c.E2 - c.E1 : c.E2 - c.E1 + 2.0 * kPi;
    double phi1 = 99.0, phi2 = 99.0;
    anomalies_ellipse(R1, R2, a, e, ecart / 2.0, phi1, phi2);
    EXPECT_NEAR(phi1, c.E1, 1e-9) << c.nom;
    EXPECT_NEAR(phi2, c.E2, 1e-9) << c.nom;
  }
}

// A departure at the perigee gives 0, not 2π: both candidates 0 and 2π pass,
// the later one wins, and a departure within 10⁻⁶ of 2π is brought to 0.
TEST(AnomaliesEllipse, DepartAuPerigee) {
  const double a = 10000.0, e = 0.3;
  double phi1 = 99.0, phi2 = 99.0;
  anomalies_ellipse(a * (1.0 - e), a * (1.0 - e * std::cos(1.5)), a, e, 0.75, phi1, phi2);
  EXPECT_EQ(phi1, 0.0);
  EXPECT_NEAR(phi2, 1.5, 1e-9);
}

// A departure at the apogee has two candidates, π and 2π − π, that both
// pass: the later pair wins, and its anomaly lies just above the π of the
// flight-case tests.
TEST(AnomaliesEllipse, ApogeeLaDernierePaireGagne) {
  const double a = 10000.0, e = 0.3;
  double phi1 = 99.0, phi2 = 99.0;
  anomalies_ellipse(a * (1.0 + e), a * (1.0 - e * std::cos(4.0)), a, e, (4.0 - kPi) / 2.0, phi1,
                    phi2);
  EXPECT_EQ(phi1, kTour - kPi);
  EXPECT_NEAR(phi2, 4.0, 1e-9);
}

// When no pair passes its 10⁻⁴ test, the pair nearest to it is taken, never
// the anomalies left by an earlier solution.
TEST(AnomaliesEllipse, AucunePaireNePasse) {
  const double a = 10000.0, e = 0.3;
  const struct {
    const char* nom;
    double E1, E2, decalage;
  } cas[] = {{"trop_long", 1.0, 2.0, 0.002}, {"trop_court", 4.0, 5.0, -0.003}};
  for (const auto& c : cas) {
    double phi1 = 99.0, phi2 = 99.0;
    anomalies_ellipse(a * (1.0 - e * std::cos(c.E1)), a * (1.0 - e * std::cos(c.E2)), a, e,
                      (c.E2 - c.E1) / 2.0 + c.decalage, phi1, phi2);
    EXPECT_NEAR(phi1, c.E1, 1e-9) << c.nom;
    EXPECT_NEAR(phi2, c.E2, 1e-9) << c.nom;
  }
}

// A circle has no perigee: the departure is taken as the perigee and the
// arrival lies 2·psi further on, rather than a division of 0 by 0.
TEST(AnomaliesEllipse, Cercle) {
  const struct {
    double psi, E2;
  } cas[] = {{0.7, 1.4}, {2.0, 4.0}, {-0.2, kTour - 0.4}};
  for (const auto& c : cas) {
    double phi1 = 99.0, phi2 = 99.0;
    anomalies_ellipse(7000.0, 7000.0, 7000.0, 0.0, c.psi, phi1, phi2);
    EXPECT_EQ(phi1, 0.0) << "psi=" << c.psi;
    EXPECT_NEAR(phi2, c.E2, 1e-12) << "psi=" << c.psi;
  }
}

// Hyperbola a = 20000 km, e = 1.8: signed anomalies, negative before the
// perigee; a pair off its test takes the nearest pair.
TEST(AnomaliesHyperbole, AnomaliesSignees) {
  const struct {
    const char* nom;
    double F1, F2, decalage;
  } cas[] = {
      {"avant_apres", -0.5, 0.8, 0.0}, {"apres", 0.3, 1.2, 0.0},          {"avant", -1.0, -0.2, 0.0},
      {"du_perigee", 0.0, 0.7, 0.0},   {"hors_tolerance", -0.4, 0.9, 0.001},
  };
  const double a = 20000.0, e = 1.8;
  for (const auto& c : cas) {
    double phi1 = 99.0, phi2 = 99.0;
    anomalies_hyperbole(a * (e * std::cosh(c.F1) - 1.0), a * (e * std::cosh(c.F2) - 1.0), a, e,
                        (c.F2 - c.F1) / 2.0 + c.decalage, phi1, phi2);
    EXPECT_NEAR(phi1, c.F1, 1e-7) << c.nom;
    EXPECT_NEAR(phi2, c.F2, 1e-7) << c.nom;
  }
}

// ---- Conic geometry ---------------------------------------------------------

// Reads the value after `etiquette` in the window lines.
double valeur_apres(const std::string& texte, const std::string& etiquette) {
  const std::size_t p = texte.find(etiquette);
  if (p == std::string::npos) return NAN;
  return std::stod(texte.substr(p + etiquette.size(), 17));
}

// The three lines (psi and phi, eccentricity, semi-major axis) in the
// 17-character form; with R1 = R2 the eccentricity is |cos phi| for an
// ellipse and cosh phi for a hyperbola.
TEST(Geometrie, LignesEtPointsEquidistants) {
  const struct {
    const char* nom;
    bool hyperbole;
    double facteur;
  } cas[] = {{"ellipse", false, 1.7}, {"hyperbole", true, 0.5}};
  for (const auto& c : cas) {
    preparer({9000.0, 0.0, 0.0}, {0.0, 9000.0, 0.0}, false, 0, kTerre);
    Delta_T = duree_parabolique() * c.facteur;
    if (c.hyperbole) {
      ASSERT_TRUE(solution_equation_hyperbolique());
    } else {
      solution_equation_elliptique_0_t();
    }
    const std::string texte = ecran_de([&] {
      if (c.hyperbole) {
        parametres_principaux_hyperbole(excentricite, a, phi1, phi2);
      } else {
        parametres_principaux_ellipse(excentricite, a, phi1, phi2);
      }
    });
    const std::vector<std::string> l = lignes(texte);
    ASSERT_EQ(l.size(), 3u) << c.nom << "\n" << texte;
    EXPECT_EQ(l[0].substr(0, 10), "    PSI = ") << c.nom;
    EXPECT_EQ(l[0].substr(27, 10), "    PHI = ") << c.nom;
    EXPECT_EQ(l[0].size(), 54u) << c.nom;
    EXPECT_EQ(l[1].substr(0, 19), "    Excentricité =") << c.nom;
    EXPECT_EQ(l[2].substr(0, 20), "    Demi-Grand axe =") << c.nom;
    const double phi = valeur_apres(texte, "    PHI = ");
    EXPECT_NEAR(valeur_apres(texte, "Excentricité ="), excentricite, 1e-10 * excentricite) << c.nom;
    EXPECT_NEAR(valeur_apres(texte, "Demi-Grand axe ="), a, 1e-10 * a) << c.nom;
    EXPECT_NEAR(excentricite, c.hyperbole ? std::cosh(phi) : std::fabs(std::cos(phi)), 1e-9)
        << c.nom;
  }
}

// ---- Flight cases -----------------------------------------------------------

// End points that give the five truth values of a row: R1 ≤ R2, Lambda > 0,
// and the three anomaly tests of the table. False when no anomalies fit.
struct Extremites {
  double phi1, phi2, Lambda, R1, R2;
};

bool choisir(const bool b[5], bool hyperbole, Extremites& x) {
  x.R1 = b[0] ? 7000.0 : 9000.0;
  x.R2 = b[0] ? 9000.0 : 7000.0;
  x.Lambda = b[1] ? 0.5 : -0.5;
  // Anomalies on each side of the dividing value (π for the ellipse, 0 for
  // a hyperbola), ordered as b[4] asks.
  const double bas = hyperbole ? -1.0 : 1.0, haut = hyperbole ? 1.0 : 4.0;
  const bool premier_bas = hyperbole ? !b[2] : b[2];
  const bool second_bas = hyperbole ? !b[3] : b[3];
  double p1 = premier_bas ? bas : haut, p2 = second_bas ? bas : haut;
  if (p1 == p2) {
    p1 += b[4] ? -0.5 : 0.5;
  } else if ((p1 < p2) != b[4]) {
    return false;
  }
  x.phi1 = p1;
  x.phi2 = p2;
  return true;
}

struct Ligne {
  int cas;
  const char* valeurs;
};

int attendu(const Ligne* table, int n, const bool b[5]) {
  for (int k = 0; k < n; ++k) {
    bool accord = true;
    for (int j = 0; j < 5; ++j) {
      const char v = table[k].valeurs[j];
      if (v != '-' && (v == 'Y') != b[j]) accord = false;
    }
    if (accord) return table[k].cas;
  }
  return 666;
}

const Ligne kElliptiques[] = {{1, "YYYYY"},  {2, "YYYNY"},  {3, "YNYNY"}, {4, "YNNNN"},
                              {5, "YNNYN"},  {6, "NYYNY"},  {7, "NYNNY"}, {8, "NNYYN"},
                              {9, "NNNYN"},  {10, "NYNYN"}, {11, "NNYNY"}, {12, "YYNYN"}};
const Ligne kHyperboliques[] = {{13, "YNNY-"}, {14, "NYNN-"}, {15, "NYNY-"},
                                {16, "NNNY-"}, {17, "YYYYY"}, {18, "YYNY-"}};

// Every combination of the five truth values: the elliptic rows give cases
// 1 to 12 and their line, any other combination 666.
TEST(CasDeVol, ToutesLesCombinaisonsElliptiques) {
  int vus = 0;
  for (int bits = 0; bits < 32; ++bits) {
    const bool b[5] = {(bits & 16) != 0, (bits & 8) != 0, (bits & 4) != 0, (bits & 2) != 0,
                       (bits & 1) != 0};
    Extremites x;
    if (!choisir(b, false, x)) continue;
    ++vus;
    const int cas = attendu(kElliptiques, 12, b);
    const std::string texte =
        ecran_de([&] { classification_cas_elliptique(x.phi1, x.phi2, x.Lambda, x.R1, x.R2, 0.4, 0); });
    EXPECT_EQ(cas_de_vol, cas) << "combinaison " << bits;
    EXPECT_EQ(texte, "     LE CAS DE VOL EST ELLIPTIQUE SIMPLE DE N° = " + std::to_string(cas) + "\n")
        << "combinaison " << bits;
  }
  EXPECT_EQ(vus, 24);
}

// Every combination for a hyperbola: cases 13 to 18, and 666 for one outside
// the six rows, never the case of the previous solution.
TEST(CasDeVol, ToutesLesCombinaisonsHyperboliques) {
  for (int bits = 0; bits < 32; ++bits) {
    const bool b[5] = {(bits & 16) != 0, (bits & 8) != 0, (bits & 4) != 0, (bits & 2) != 0,
                       (bits & 1) != 0};
    Extremites x;
    if (!choisir(b, true, x)) continue;
    cas_de_vol = 7;
    const int cas = attendu(kHyperboliques, 6, b);
    const std::string texte =
        ecran_de([&] { classification_cas_hyperbolique(x.phi1, x.phi2, x.Lambda, x.R1, x.R2, 0); });
    EXPECT_EQ(cas_de_vol, cas) << "combinaison " << bits;
    EXPECT_EQ(texte, "     LE CAS DE VOL EST HYPERBOLIQUE CAS N° = " + std::to_string(cas) + "\n")
        << "combinaison " << bits;
  }
}

// The lines by number of revolutions and eccentricity, and the limits of
// the tests: the apogee counts as rising, R1 = R2 as R1 < R2, Lambda = 0 as
// a transfer of 180° or more, the perigee of a hyperbola as before it.
TEST(CasDeVol, LignesEtLimites) {
  const struct {
    const char* nom;
    bool hyperbole;
    double e;
    int NTour;
    Extremites x;
    int cas;
    const char* ligne;
  } cas[] = {
      {"apogee_au_depart", false, 0.4, 0, {3.14159265359, 4.0, 0.5, 7000.0, 9000.0}, 2,
       "     LE CAS DE VOL EST ELLIPTIQUE SIMPLE DE N° = 2\n"},
      {"passe_l_apogee", false, 0.4, 0, {3.1415926536, 4.0, 0.5, 7000.0, 9000.0}, 666,
       "     LE CAS DE VOL EST ELLIPTIQUE SIMPLE DE N° = 666\n"},
      {"rayons_egaux", false, 0.4, 2, {1.0, 2.0, 0.5, 8000.0, 8000.0}, 1,
       "     LE CAS DE VOL EST ELLIPTIQUE A 2 TOURS DE N° = 1\n"},
      {"lambda_nul", false, 0.4, 0, {1.0, 4.0, 0.0, 7000.0, 9000.0}, 3,
       "     LE CAS DE VOL EST ELLIPTIQUE SIMPLE DE N° = 3\n"},
      {"excentricite_au_dessus_de_1", false, 1.0000001, 3, {-0.2, 0.4, -0.5, 7000.0, 9000.0}, 13,
       "     LE CAS DE VOL EST HYPERBOLIQUE DE CAS DE VOL N= 13\n"},
      {"excentricite_1", false, 1.0, 0, {1.0, 2.0, 0.5, 7000.0, 9000.0}, 666, ""},
      {"hyperbole_du_perigee", true, 1.5, 0, {0.0, 0.5, 0.5, 7000.0, 9000.0}, 18,
       "     LE CAS DE VOL EST HYPERBOLIQUE CAS N° = 18\n"},
      {"hyperbole_avec_tours", true, 1.5, 1, {0.2, 0.5, 0.5, 7000.0, 9000.0}, 17, ""},
  };
  for (const auto& c : cas) {
    cas_de_vol = 5;
    const Extremites& x = c.x;
    const std::string texte = ecran_de([&] {
      if (c.hyperbole) {
        classification_cas_hyperbolique(x.phi1, x.phi2, x.Lambda, x.R1, x.R2, c.NTour);
      } else {
        classification_cas_elliptique(x.phi1, x.phi2, x.Lambda, x.R1, x.R2, c.e, c.NTour);
      }
    });
    EXPECT_EQ(cas_de_vol, c.cas) << c.nom;
    EXPECT_EQ(texte, c.ligne) << c.nom;
  }
}

// ---- Orientation ------------------------------------------------------------

// Solves a transfer around the Earth from P1 to P2 without revolution
// (elliptic for facteur ≥ 1, hyperbolic below) and returns the lines of
// the elements step.
std::string resoudre(const calcul_essai::Point& P1, const calcul_essai::Point& P2, bool long_vol,
                     double facteur) {
  preparer(P1, P2, long_vol, 0, kTerre);
  Delta_T = duree_parabolique() * facteur;
  if (facteur >= 1.0) {
    solution_equation_elliptique_0_t();
    sans_affichage([] { parametres_principaux_ellipse(excentricite, a, phi1, phi2); });
    return ecran_de([] { dernier_parametre(); });
  }
  EXPECT_TRUE(solution_equation_hyperbolique());
  sans_affichage([] { parametres_principaux_hyperbole(excentricite, a, phi1, phi2); });
  return ecran_de([] { parametres_hyperbole(); });
}

// Orbits in the reference plane, flown either way, and orbits inclined by
// less than the arc cosine resolves (its value is 0 or π within 10⁻⁶ of ±1,
// that is below 1.4 mrad of inclination): the node is I and its longitude 0,
// never values left by an earlier solution, and the null-inclination line is
// written for the direct orbits only.
TEST(Orientation, PlanDeReference) {
  const double i = 1e-4;  // rad
  const double ci = std::cos(i), si = std::sin(i);
  const struct {
    const char* nom;
    calcul_essai::Point P2;
    bool long_vol;
    double facteur;
    const char* ligne;
    double inclinaison;
  } cas[] = {
      {"ellipse_directe", {0.0, 9000.0, 0.0}, false, 2.0,
       "    L'INCLINAISON EST NULLE  La LONGITUDE VERNALE EST PRISE NULLE\n", 0.0},
      {"hyperbole_directe", {0.0, 9000.0, 0.0}, false, 0.5,
       "     L'INCLINAISON EST NULLE  La LONGITUDE VERNALE EST PRISE NULLE\n", 0.0},
      {"ellipse_retrograde", {0.0, 9000.0, 0.0}, true, 2.0, "", kPi},
      {"hyperbole_retrograde", {0.0, 9000.0, 0.0}, true, 0.5, "", kPi},
      {"ellipse_peu_inclinee", {0.0, 9000.0 * ci, 9000.0 * si}, false, 2.0,
       "    L'INCLINAISON EST NULLE  La LONGITUDE VERNALE EST PRISE NULLE\n", 0.0},
      {"hyperbole_presque_retrograde", {-6000.0, 9000.0 * ci, 9000.0 * si}, true, 0.5, "", kPi},
  };
  for (const auto& c : cas) {
    longitude = 1.234;  // left by an earlier solution
    VectNod = calcul_essai::vers_vecteur({0.0, 5.0, 0.0});
    const std::string texte = resoudre({7000.0, 0.0, 0.0}, c.P2, c.long_vol, c.facteur);
    EXPECT_EQ(texte, c.ligne) << c.nom;
    EXPECT_NEAR(inclinaison, c.inclinaison, 1e-12) << c.nom;
    EXPECT_EQ(VectNod[1], 1.0) << c.nom;
    EXPECT_EQ(VectNod[2], 0.0) << c.nom;
    EXPECT_EQ(VectNod[3], 0.0) << c.nom;
    EXPECT_EQ(longitude, 0.0) << c.nom;
    EXPECT_TRUE(std::isfinite(argument)) << c.nom;
    EXPECT_GE(argument, 0.0) << c.nom;
    EXPECT_LE(argument, kTour) << c.nom;
  }
}

// A slightly inclined orbit whose node is not on the X axis: a unit node
// vector, and the state vector's longitude rather than a value from before.
TEST(Orientation, FaibleInclinaisonNoeudQuelconque) {
  const double i = 2e-3, noeud = 1.0, u2 = 1.9;
  const calcul_essai::Point P1 = {8000.0 * std::cos(noeud), 8000.0 * std::sin(noeud), 0.0};
  const calcul_essai::Point P2 = {
      11000.0 * (std::cos(noeud) * std::cos(u2) - std::sin(noeud) * std::cos(i) * std::sin(u2)),
      11000.0 * (std::sin(noeud) * std::cos(u2) + std::cos(noeud) * std::cos(i) * std::sin(u2)),
      11000.0 * std::sin(i) * std::sin(u2)};
  longitude = 4.0;
  EXPECT_EQ(resoudre(P1, P2, false, 1.5), "");
  const kepler::Elements el =
      kepler::elements(P1, {vitesse1[1], vitesse1[2], vitesse1[3]}, kTerre);
  EXPECT_NEAR(inclinaison, i, 1e-9);
  EXPECT_NEAR(longitude, el.Omega, 1e-6);
  EXPECT_NEAR(longitude, noeud, 1e-6);
  EXPECT_NEAR(std::hypot(VectNod[1], VectNod[2], VectNod[3]), 1.0, 1e-12);
}

// The sine of the hyperbola's true anomaly has the sign of its anomaly:
// negative before the perigee, positive after it.
TEST(Orientation, SinusDeLAnomalieVraieDeLHyperbole) {
  resoudre({7000.0, 0.0, 0.0}, {-20000.0, 30000.0, 0.0}, false, 0.3);
  ASSERT_GT(excentricite, 1.0);
  EXPECT_EQ(sinteta1 > 0.0, phi1 > 0.0);
  EXPECT_EQ(sinteta2 > 0.0, phi2 > 0.0);
  EXPECT_LT(phi1, phi2);
}

}  // namespace

// Duration dialogue: the question in days or seconds, the minimum durations
// and the feasibility lines, as a script driving the program sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "calcul.h"
#include "calcul_essai.h"
#include "duree.h"
#include "format.h"
#include "mission.h"

namespace {

using namespace trajecto;

// The screen of the duration dialogue with `saisie` typed, its exit status,
// and the durations (days) and alpha it left in the mission record.
struct Dialogue {
  std::string ecran;
  int statut = -1;
  double Delta_T, DureeMini, DureeMiniN, AlphaNmin;
};

Dialogue dialoguer(const std::string& saisie) {
  Dialogue d;
  Delta_T = DureeMini = DureeMiniN = AlphaNmin = NAN;
  d.ecran = calcul_essai::ecran_de(duree_voyage, saisie, &d.statut);
  d.Delta_T = Delta_T;
  d.DureeMini = DureeMini;
  d.DureeMiniN = DureeMiniN;
  d.AlphaNmin = AlphaNmin;
  return d;
}

constexpr double kSoleil = 132712440000.0;
constexpr double kTerre = 398600.64;

// From the Earth's orbit to Mars's, a quarter turn, around the Sun (days).
void vers_mars(int tours) {
  calcul_essai::preparer({1.496e8, 0.0, 0.0}, {0.0, 2.279e8, 0.0}, false, tours, kSoleil);
  Helios = 1;
}
// Between two points 7000 and 9000 km from the Earth's centre (seconds).
void autour_de_la_terre(int tours) {
  calcul_essai::preparer({7000.0, 0.0, 0.0}, {0.0, 9000.0, 0.0}, false, tours, kTerre);
  Helios = 0;
}

// Parabolic time (days) of the prepared transfer, from its closed form.
double parabole() {
  return std::sqrt(2.0 * S * S * S / Mu) * (1.0 - Lambda * Lambda * Lambda) / 3.0 / 86400.0;
}

// Without revolution: around the Sun the duration is typed and the minimum
// shown in days; around another body the duration is typed in seconds, held
// in days, and the minimum shown in seconds after an empty line; 86400 s is
// one day.
TEST(DureeVoyage, SansTour) {
  const struct {
    const char* nom;
    void (*preparer)(int);
    const char* saisie;
    double jours;  // Delta_T expected
    const char* question;
    const char* avant_minimum;  // what separates the typed line from the minimum
  } cas[] = {{"soleil", vers_mars, "300", 300.0, "jours décimaux", "\n"},
             {"terre_en_secondes", autour_de_la_terre, "86400", 1.0, "secondes", "\n\n"}};
  for (const auto& c : cas) {
    c.preparer(0);
    const double mini = parabole();
    const Dialogue d = dialoguer(std::string(c.saisie) + "\n");
    const std::string minimum = Helios == 1 ? fixe(mini, 6, 2) + "jours"
                                            : fixe(mini * 86400.0, 6, 2) + " secondes";
    EXPECT_EQ(d.statut, 0) << c.nom;
    EXPECT_EQ(d.ecran, std::string("     Donnez la durée du voyage en ") + c.question + "\n" +
                           "     Durée = " + c.saisie + "\n" + c.avant_minimum +
                           "     La duréee minimale est de " + minimum + "\n"
                           "\n"
                           "     UN VOYAGE ELLIPTIQUE A MOINS D'UN TOUR EST POSSIBLE\n"
                           "\n")
        << c.nom;
    EXPECT_EQ(d.Delta_T, c.jours) << c.nom;
    EXPECT_NEAR(d.DureeMini, mini, 1e-12 * mini) << c.nom;
  }
}

// A duration equal to the minimum is not "POSSIBLE" (the test is strict); a
// shorter one, zero included, neither.
TEST(DureeVoyage, DureeAuMinimumOuEnDessous) {
  vers_mars(0);
  char egale[40];
  std::snprintf(egale, sizeof egale, "%.17g", parabole());
  for (const std::string& duree : {std::string(egale), std::string("0"), std::string("-5")}) {
    const Dialogue d = dialoguer(duree + "\n");
    EXPECT_NE(d.ecran.find("     UN VOYAGE ELLIPTIQUE A MOINS D'UN TOUR EST IMPOSSIBLE\n\n"),
              std::string::npos)
        << duree << "\n" << d.ecran;
    EXPECT_EQ(d.ecran.find("EST POSSIBLE"), std::string::npos) << duree;
  }
}

// Text where the duration is asked: the prompt again, until a number; the
// end of the input ends the program with status 1.
TEST(DureeVoyage, SaisieQuiNEstPasUnNombre) {
  vers_mars(0);
  const Dialogue d = dialoguer("trois cents\n\n250.5\n");
  const std::string debut =
      "     Donnez la durée du voyage en jours décimaux\n"
      "     Durée = trois cents\n"
      "     Durée = \n"
      "     Durée = 250.5\n"
      "\n"
      "     La duréee minimale est de ";
  EXPECT_EQ(d.ecran.substr(0, debut.size()), debut);
  EXPECT_EQ(d.Delta_T, 250.5);
  EXPECT_EQ(dialoguer("rien\n").statut, 1);
}

// With revolutions: the N-revolution minimum in days around the Sun, in
// seconds elsewhere, whether the voyage is possible, and DureeMini following
// DureeMiniN; no zero-revolution line.
TEST(DureeVoyage, AvecTours) {
  const struct {
    const char* nom;
    void (*preparer)(int);
    int tours;
    double facteur;  // duration typed, in units of the minimum
  } cas[] = {{"soleil_possible", vers_mars, 2, 1.5},
             {"soleil_impossible", vers_mars, 1, 0.9},
             {"terre_possible", autour_de_la_terre, 3, 1.1},
             {"terre_impossible", autour_de_la_terre, 1, 0.5}};
  for (const auto& c : cas) {
    c.preparer(c.tours);
    const double alpha = alpha_du_minimum([](double x) { return TempsEllipseN(x, Lambda, NTour); });
    const double mini = TempsEllipseN(alpha, Lambda, NTour) * std::sqrt(S * S * S / Mu / 8.0);
    const bool soleil = Helios == 1;
    const double tape = soleil ? mini / 86400.0 * c.facteur : mini * c.facteur;
    char texte[40];
    std::snprintf(texte, sizeof texte, "%.6f", tape);
    const Dialogue d = dialoguer(std::string(texte) + "\n");
    const std::string n = std::to_string(c.tours);
    const std::string ligne_minimum =
        soleil ? "     DUREE MINIMALE A " + n + " TOUR(S), EN JOURS = " + fixe(mini / 86400.0, 7, 2)
               : "     DUREE MINIMALE A " + n + " TOUR(S)DUREE MIMINI= " + fixe(mini, 7, 2) +
                     " secondes";
    const std::string verdict = c.facteur > 1.0 ? "  tour(s) est possible" : "  tour(s) est impossible";
    EXPECT_EQ(d.ecran, std::string("     Donnez la durée du voyage en ") +
                           (soleil ? "jours décimaux" : "secondes") + "\n     Durée = " + texte +
                           "\n\n" + ligne_minimum + "\n\n     Un voyage à " + n + verdict + "\n\n")
        << c.nom;
    EXPECT_DOUBLE_EQ(d.AlphaNmin, alpha) << c.nom;
    EXPECT_NEAR(d.DureeMiniN, mini / 86400.0, 1e-12 * mini) << c.nom;
    EXPECT_EQ(d.DureeMini, d.DureeMiniN) << c.nom;
  }
}

}  // namespace

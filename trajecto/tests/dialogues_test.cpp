// Dialogues of a voyage: what the mission dialogue stores, the geometry and
// the flight type derived by the flight-type choice, the closing question.
#include "dialogues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fenetre_sur_tubes.h"
#include "mission.h"
#include "voyage.h"

namespace {

using namespace trajecto;
constexpr double kPi = 3.14159265358979323846;

// The points given to every case of the mission dialogue: P1 on X, P2 in
// the XY plane, so that P1 × P2 points along +Z.
const char kPoints[] = "1e4\n0\n0\n0\n2e4\n0\n";

// One run of the mission dialogue: the typed replies and the record they must leave. Each saisie
// ends with a newline, because kPoints is appended to it and its first coordinate must start a
// line of its own.
struct CasMission {
  const char* nom;
  std::string saisie;  // file answer(s), three names, central-body answer(s)
  bool fichier;
  double mu;  // km³/s²
  // helios is 1 only in the row answering 1 for the central body; corps is the accepted answer
  // itself, 0 to 3.
  int helios, corps;
  // GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const CasMission& c, std::ostream* os) { *os << c.nom; }
};

// Bodies 0 to 2 take a fixed Mu, while body 3 reads it from one more reply. In the last row x and
// the empty line are refused before "non merci" counts as no, three empty names follow, then 9, -1
// and deux are refused before 3, and 0, -5 and abc before 42.
const CasMission kMissions[] = {
    {"terre_sans_fichier", "n\nM\nA\nB\n0\n", false, 398600.64, 0, 0},
    {"soleil_fichier", "o\nM\nA\nB\n1\n", true, 132712440000.0, 1, 1},
    {"mars_N_majuscule", "N\n\n\n\n2\n", false, 43050.0, 0, 2},
    {"autre_planete", "O\nM\nA\nB\n3\n3.986e5\n", true, 3.986e5, 0, 3},
    {"reponses_refusees", "x\n\nnon merci\n\n\n\n9\n-1\ndeux\n3\n0\n-5\nabc\n42\n", false, 42.0, 0, 3},
};

class SaisieMission : public ::testing::TestWithParam<CasMission> {};

TEST_P(SaisieMission, CorpsCentralEtFichier) {
  const CasMission& cas = GetParam();
  essai_tubes::Capture fenetre(cas.saisie + kPoints);
  // An impossible value, so a Mu left by an earlier case cannot satisfy the check below.
  Mu = -1.0;
  saisie_mission();
  EXPECT_EQ(ecrire_fichier, cas.fichier) << cas.nom;
  EXPECT_DOUBLE_EQ(Mu, cas.mu) << cas.nom;
  EXPECT_EQ(Helios, cas.helios) << cas.nom;
  EXPECT_EQ(CorpsCentral, cas.corps) << cas.nom;
  EXPECT_TRUE(RetourDebut) << cas.nom;
  EXPECT_TRUE(SensParcours) << cas.nom;
  // With P1 = (1e4, 0, 0) and P2 = (0, 2e4, 0), the Z component is 1e4 · 2e4 − 0 · 0 = 2e8 km²;
  // its positive sign goes with SensParcours being true.
  EXPECT_DOUBLE_EQ(W12[3], 2e8) << cas.nom;
}

// The name generator feeds nom into the test name, so each nom must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SaisieMission, ::testing::ValuesIn(kMissions),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(SaisieMissionPoints, AlignesRedemandesEtSensDuPlanContenantZ) {
  // P1 = P2, then P1 at the centre, then two points whose plane holds Z.
  essai_tubes::Capture fenetre(
      "n\nmission\nP1\nP2\n0\n"
      "7e3\n1e3\n0\n7e3\n1e3\n0\n"
      "0\n0\n0\n0\n8e3\n0\n"
      "7e3\n0\n0\n0\n0\n9e3\n");
  saisie_mission();
  EXPECT_EQ(nom_mission, "mission");
  EXPECT_EQ(nom_depart, "P1");
  EXPECT_EQ(nom_arrivee, "P2");
  EXPECT_DOUBLE_EQ(RayonVecteurDepart[1], 7e3);
  EXPECT_DOUBLE_EQ(RayonVecteurArrivee[3], 9e3);
  // The accepted pair gives P1 × P2 = (0, −6.3e7, 0): its Z component is zero, and the flag must
  // then be false.
  EXPECT_FALSE(SensParcours);
  std::string ecran = fenetre.sortie();
  std::size_t alignes = 0;
  for (std::size_t i = ecran.find("SONT ALIGNES"); i != std::string::npos; i = ecran.find("SONT ALIGNES", i + 1)) {
    ++alignes;
  }
  // One message for each refused pair, both having a null cross product; the third pair adds none.
  EXPECT_EQ(alignes, 2u);
}

struct CasVol {
  int choix;
  double delta;   // rad
  // −1 for the long way, whose transfer angle is 2π − π/2 = 1.5π.
  double signe_w; // W = signe_w · W12
};

TEST(ChoixTypeVol, GeometrieEtTypeDeVol) {
  // P1 = (1e4, 0, 0) km, P2 = (0, 2e4, 0) km: a right angle.
  const CasVol cas[] = {
      {1, kPi / 2, 1.0}, {2, 1.5 * kPi, -1.0}, {3, 1.5 * kPi, -1.0}, {4, kPi / 2, 1.0}};
  for (const CasVol& c : cas) {
    RayonVecteurDepart = vecteur{{1e4, 0.0, 0.0}};
    RayonVecteurArrivee = vecteur{{0.0, 2e4, 0.0}};
    prodvect(RayonVecteurDepart, RayonVecteurArrivee, W12);
    // Set by hand because saisie_mission is not run here; the expected results of choices 3 and 4
    // are given for this value only.
    SensParcours = true;
    Helios = 1;
    essai_tubes::Capture fenetre(std::to_string(c.choix) + "\n0\n");
    choix_type_vol();
    const double corde = std::sqrt(5e8);
    const double s = (3e4 + corde) / 2.0;
    EXPECT_DOUBLE_EQ(R1, 1e4) << "choice " << c.choix;
    EXPECT_DOUBLE_EQ(R2, 2e4) << "choice " << c.choix;
    EXPECT_NEAR(Angle, kPi / 2, 1e-12) << "choice " << c.choix;
    EXPECT_NEAR(D, corde, 1e-6) << "choice " << c.choix;
    EXPECT_NEAR(S, s, 1e-6) << "choice " << c.choix;
    EXPECT_EQ(Choix_Vol_Long_Court, c.choix);
    EXPECT_NEAR(Delta, c.delta, 1e-9) << "choice " << c.choix;
    EXPECT_DOUBLE_EQ(W[3], c.signe_w * 2e8) << "choice " << c.choix;
    EXPECT_NEAR(Lambda, std::sqrt(2e8) * std::cos(c.delta / 2.0) / s, 1e-12) << "choice " << c.choix;
    // Lambda takes the sign of cos(Delta/2): about 0.382 for π/2 and −0.382 for 1.5π.
    EXPECT_EQ(Lambda > 0.0, c.choix == 1 || c.choix == 4) << "choice " << c.choix;
    EXPECT_EQ(AxeI[1], 1.0);
    EXPECT_EQ(AxeK[3], 1.0);
  }
}

TEST(ChoixTypeVol, ToursNegatifsRedemandes) {
  RayonVecteurDepart = vecteur{{1e4, 0.0, 0.0}};
  RayonVecteurArrivee = vecteur{{0.0, 2e4, 0.0}};
  prodvect(RayonVecteurDepart, RayonVecteurArrivee, W12);
  Helios = 0;
  // Choice 2, then two refused revolution counts, one negative and one not a number, before 5 is
  // kept.
  essai_tubes::Capture fenetre("2\n-1\ntrois\n5\n");
  choix_type_vol();
  EXPECT_EQ(NTour, 5);
}

// Only the first character counts, case and leading blank included: "oui" restarts, "O" and " o"
// do not.
TEST(AutreVoyage, SeuleUneMinusculeORelance) {
  const struct {
    const char* reponse;
    bool relance;
  } cas[] = {{"o", true}, {"oui", true}, {"O", false}, {"", false}, {"n", false}, {" o", false}};
  for (const auto& c : cas) {
    essai_tubes::Capture fenetre(std::string(c.reponse) + "\n");
    EXPECT_EQ(autre_voyage(), c.relance) << '"' << c.reponse << '"';
    // The reply is part of the expected output, since the window echoes what it reads from the
    // pipe.
    EXPECT_EQ(fenetre.sortie(),
              std::string(" VOULEZ-VOUS EFFECTUER UN AUTRE VOYAGE DE LAMBERT ? (o/n)") + c.reponse + "\n");
  }
}

}  // namespace

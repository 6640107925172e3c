// Mission dialogue of the console program: saisir runs on a scripted
// standard input and the mission record is read afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>

#include "SAISIE.h"
#include "mission.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// Runs saisir with `entree` as standard input and returns what it printed.
// A few spare line ends follow the script so that the key wait of the
// feasibility check that ends the dialogue finds its character.
class Dialogue : public testing::Test {
 protected:
  void SetUp() override {
    chemin_ = testing::TempDir() + "solveur_dialogue_" + std::to_string(getpid());
    solveur::compteur = 0;
    std::strcpy(solveur::nom_mission, "ANCIEN");
    solveur::azerty = 0;
    // Values no dialogue gives, so that nothing is read from a former test.
    for (int k = 0; k < 4; ++k) solveur::RayonVecteurDepart[k] = solveur::RayonVecteurArrivee[k] = -1;
    solveur::Helios = solveur::NTour = solveur::Choix_Vol_Long_Court = -1;
    solveur::Delta_T = -1;
  }
  void TearDown() override {
    std::freopen("/dev/null", "r", stdin);
    std::remove(chemin_.c_str());
  }
  std::string jouer(const std::string& entree) {
    std::ofstream(chemin_, std::ios::binary) << entree << "\n\n\n\n";
    EXPECT_NE(std::freopen(chemin_.c_str(), "r", stdin), nullptr);
    testing::internal::CaptureStdout();
    solveur::saisir();
    return testing::internal::GetCapturedStdout();
  }

 private:
  std::string chemin_;
};

// The rest of a mission after the name question: Earth, quarter turn at
// 7000 km, half a day, no revolution, short way.
const std::string suite_geo = "0\n7000 0 0\n0 7000 0\n0.5\n0\n1\n";

struct CasNom {
  const char* nom;
  int compteur;        // 0 on the first mission of a run, 1 afterwards
  const char* entree;  // answer(s) to the name question
  char azerty;
  const char* nom_mission;
};

// Case names, not bytes, in the test list.
void PrintTo(const CasNom& c, std::ostream* os) { *os << c.nom; }

class Nom : public Dialogue, public testing::WithParamInterface<CasNom> {};

TEST_P(Nom, NomEtAffichage) {
  const CasNom& c = GetParam();
  solveur::compteur = c.compteur;
  jouer(std::string(c.entree) + suite_geo);
  EXPECT_EQ(solveur::azerty, c.azerty) << c.nom;
  EXPECT_STREQ(solveur::nom_mission, c.nom_mission) << c.nom;
  EXPECT_EQ(solveur::compteur, 1) << c.nom;
  // The answers after the name reached their own questions.
  EXPECT_EQ(solveur::Helios, 0) << c.nom;
  EXPECT_EQ(solveur::RayonVecteurArrivee[2], 7000.0) << c.nom;
  EXPECT_EQ(solveur::Choix_Vol_Long_Court, 1) << c.nom;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Nom,
    testing::Values(
        CasNom{"premiere_sans_nom", 0, "n\n", 'n', "ANCIEN"},
        CasNom{"premiere_autre_lettre", 0, "x\n", 'x', "ANCIEN"},
        CasNom{"premiere_avec_nom", 0, "o\nMars 2030\n", 'o', "Mars 2030"},
        CasNom{"premiere_avec_nom_O", 0, "O\nVenus\n", 'O', "Venus"},
        CasNom{"premiere_nom_vide", 0, "o\n\n", 'o', ""},
        // On a later mission the line end of the restart answer comes first.
        CasNom{"suivante_avec_nom", 1, "\no\nJupiter\n", 'o', "Jupiter"},
        CasNom{"suivante_sans_nom", 1, "\nn\n", 'n', "ANCIEN"},
        // Twenty characters kept; the rest of the line reaches no answer.
        CasNom{"trop_long", 0, "o\nABCDEFGHIJKLMNOPQRSTUVWXYZ 0 1\n", 'o', "ABCDEFGHIJKLMNOPQRST"},
        CasNom{"trop_long_accents", 0, "o\nééééééééééééééééééééèèè\n", 'o',
               "éééééééééééééééééééé"},
        CasNom{"vingt_accents_exactement", 1, "\no\nÉtude de transfert à\n", 'o',
               "Étude de transfert à"}),
    [](const testing::TestParamInfo<CasNom>& i) { return std::string(i.param.nom); });

struct CasGeometrie {
  const char* nom;
  int helios;
  double p1[3], p2[3];
  int choix;           // flight choice typed
  int sens;            // SensParcours expected
  const char* entree;  // when not null, the whole script (overrides the above)
};

// Case names, not bytes, in the test list.
void PrintTo(const CasGeometrie& c, std::ostream* os) { *os << c.nom; }

// Expected geometry from independent formulas: chord |P2 − P1|, angle from
// atan2(|P1 × P2|, P1·P2).
void verifier_geometrie(const CasGeometrie& c) {
  const double* p = c.p1;
  const double* q = c.p2;
  double r1 = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  double r2 = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
  double w[3] = {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
  double nw = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  double angle = std::atan2(nw, p[0] * q[0] + p[1] * q[1] + p[2] * q[2]);
  double d = std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) +
                       (q[2] - p[2]) * (q[2] - p[2]));
  double s = (r1 + r2 + d) / 2;
  bool court = c.choix == 1 || c.choix == 4;
  double delta = court ? angle : 6.283185308 - angle;
  double signe = court ? 1.0 : -1.0;
  double lambda = std::sqrt(r1 * r2) * std::cos(delta / 2) / s;

  using namespace solveur;
  EXPECT_EQ(Helios, c.helios);
  EXPECT_EQ(Mu, c.helios == 1 ? 132712440000.0 : 398600.64);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(RayonVecteurDepart[k + 1], p[k]) << "P1 cell " << k + 1;
    EXPECT_EQ(RayonVecteurArrivee[k + 1], q[k]) << "P2 cell " << k + 1;
    EXPECT_NEAR(W12[k + 1], w[k], 1e-12 * nw) << "W12 cell " << k + 1;
    EXPECT_NEAR(W[k + 1], signe * w[k], 1e-12 * nw) << "W cell " << k + 1;
  }
  EXPECT_EQ(AxeI[1], 1.0);
  EXPECT_EQ(AxeI[2], 0.0);
  EXPECT_EQ(AxeI[3], 0.0);
  EXPECT_EQ(AxeK[1], 0.0);
  EXPECT_EQ(AxeK[2], 0.0);
  EXPECT_EQ(AxeK[3], 1.0);
  EXPECT_EQ(SensParcours, c.sens);
  EXPECT_EQ(Choix_Vol_Long_Court, c.choix);
  EXPECT_DOUBLE_EQ(R1, r1);
  EXPECT_DOUBLE_EQ(R2, r2);
  EXPECT_NEAR(Angle, angle, 1e-12);
  EXPECT_NEAR(Delta, delta, 1e-12);
  EXPECT_NEAR(D, d, 1e-9 * d);
  EXPECT_NEAR(S, s, 1e-9 * s);
  EXPECT_NEAR(Lambda, lambda, 1e-9);
  EXPECT_EQ(NTour, 0);
  EXPECT_EQ(Delta_T, c.helios == 1 ? 300.0 : 0.5);
}

class Geometrie : public Dialogue, public testing::WithParamInterface<CasGeometrie> {};

TEST_P(Geometrie, DuDialogueAuTriangleEtAuPlan) {
  const CasGeometrie& c = GetParam();
  std::string entree;
  if (c.entree) {
    entree = c.entree;
  } else {
    char ligne[200];
    std::snprintf(ligne, sizeof ligne, "n\n%d\n%.17g\n%.17g\n%.17g\n%.17g\n%.17g\n%.17g\n%s\n0\n%d\n",
                  c.helios, c.p1[0], c.p1[1], c.p1[2], c.p2[0], c.p2[1], c.p2[2],
                  c.helios == 1 ? "300" : "0.5", c.choix);
    entree = ligne;
  }
  jouer(entree);
  SCOPED_TRACE(c.nom);
  verifier_geometrie(c);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Geometrie,
    testing::Values(
        CasGeometrie{"quart_de_tour_court", 0, {7000, 0, 0}, {0, 7000, 0}, 1, 1, nullptr},
        CasGeometrie{"quart_de_tour_long", 0, {7000, 0, 0}, {0, 7000, 0}, 2, 1, nullptr},
        CasGeometrie{"vers_Z_long", 0, {7000, 0, 0}, {0, 0, 7000}, 3, 0, nullptr},
        CasGeometrie{"vers_Z_court", 0, {7000, 0, 0}, {0, 0, 7000}, 4, 0, nullptr},
        CasGeometrie{"retrograde_court", 0, {0, 7000, 0}, {7000, 0, 0}, 4, 0, nullptr},
        CasGeometrie{"soleil_court", 1, {1.5e8, 2e7, -3e6}, {-9e7, 1.2e8, 4e6}, 1, 1, nullptr},
        CasGeometrie{"soleil_long", 1, {1.5e8, 2e7, -3e6}, {-9e7, 1.2e8, 4e6}, 2, 1, nullptr},
        CasGeometrie{"soleil_sens_contraire", 1, {-9e7, 1.2e8, 4e6}, {1.5e8, 2e7, -3e6}, 3, 0,
                     nullptr},
        // Refused answers on the way: aligned points (P1 = P2, a point at the
        // origin, P2 = 2·P1), text and glued text where numbers are read, a
        // wrong central body, a negative duration, revolutions out of range,
        // a wrong flight choice. None of them may leave a value behind.
        CasGeometrie{"reponses_refusees", 0, {7000, 0, 0}, {0, 0, 7000}, 3, 0,
                     "n\n"
                     "2\nabc\n1.5\n0\n"
                     "7000 0 0\n7000 0 0\n"
                     "0 0 0\n7000 0 0\n"
                     "7000 0 0\n14000 0 0\n"
                     "abc\n7000 0x 0\n0\n0\n0;5\n0\n0\n7000\n"
                     "-1\nnan\ninf\n1e999\ndeux\n0.5\n"
                     "5\n-1\n1.0\nun\n0\n"
                     "1\n2\n4x\n3\n"}),
    [](const testing::TestParamInfo<CasGeometrie>& i) { return std::string(i.param.nom); });

// Words that strtod (or scanf's %i) would read as numbers, or as the start
// of one, but that are not in decimal notation: each is refused exactly as
// the text "abc" is, at the central body (an integer), at a coordinate (that
// coordinate asked again) and at the duration (the question again): the
// same screen, and the answers after it reach their own questions.
struct CasNonDecimal {
  const char* nom;
  const char* mot;
};

void PrintTo(const CasNonDecimal& c, std::ostream* os) { *os << c.nom; }

class NonDecimal : public Dialogue, public testing::WithParamInterface<CasNonDecimal> {};

// A mission with `mot` typed first at the central body, at X1 of P1 and at
// the duration.
std::string avec_mot_refuse(const std::string& mot) {
  return "n\n" + mot + "\n0\n" + mot + " 0 0\n7000 0 0\n0 7000 0\n" + mot + "\n0.5\n0\n1\n";
}

TEST_P(NonDecimal, RefuseCommeUnTexte) {
  const std::string ecran = jouer(avec_mot_refuse(GetParam().mot));
  EXPECT_EQ(solveur::Helios, 0);
  EXPECT_EQ(solveur::RayonVecteurDepart[1], 7000.0);
  EXPECT_EQ(solveur::RayonVecteurArrivee[2], 7000.0);
  EXPECT_EQ(solveur::Delta_T, 0.5);
  EXPECT_EQ(solveur::NTour, 0);
  EXPECT_EQ(solveur::Choix_Vol_Long_Court, 1);
  EXPECT_EQ(ecran, jouer(avec_mot_refuse("abc")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, NonDecimal,
    testing::Values(CasNonDecimal{"hexadecimal", "0x10"},
                    CasNonDecimal{"hexadecimal_un", "0x1"},
                    CasNonDecimal{"hexadecimal_majuscule", "0X10"},
                    CasNonDecimal{"hexadecimal_negatif", "-0x10"},
                    CasNonDecimal{"hexadecimal_a_virgule", "0x1,8"},
                    CasNonDecimal{"hexadecimal_a_exposant", "0x1p3"},
                    CasNonDecimal{"infini", "inf"},
                    CasNonDecimal{"infini_en_toutes_lettres", "Infinity"},
                    CasNonDecimal{"infini_negatif", "-inf"},
                    CasNonDecimal{"pas_un_nombre", "nan"},
                    CasNonDecimal{"pas_un_nombre_avec_suite", "nan(1)"},
                    CasNonDecimal{"exposant_sans_chiffres", "1e"},
                    CasNonDecimal{"exposant_signe_sans_chiffres", "1e+"},
                    CasNonDecimal{"point_seul", "."},
                    CasNonDecimal{"signe_seul", "-"},
                    CasNonDecimal{"exposant_sans_mantisse", ".e1"},
                    CasNonDecimal{"deux_points_decimaux", "1.5.2"}),
    [](const testing::TestParamInfo<CasNonDecimal>& i) { return std::string(i.param.nom); });

struct CasDecimal {
  const char* nom;
  const char* mot;
  double valeur;
};

void PrintTo(const CasDecimal& c, std::ostream* os) { *os << c.nom; }

class Decimal : public Dialogue, public testing::WithParamInterface<CasDecimal> {};

// Every form of the decimal notation is read as its value, at the duration.
TEST_P(Decimal, LuCommeSaValeur) {
  const CasDecimal& c = GetParam();
  jouer(std::string("n\n0\n7000 0 0\n0 7000 0\n") + c.mot + "\n0\n1\n");
  EXPECT_EQ(solveur::Delta_T, c.valeur);
  EXPECT_EQ(solveur::Choix_Vol_Long_Court, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Decimal,
    testing::Values(CasDecimal{"entier", "16", 16.0},
                    CasDecimal{"signe_plus", "+16", 16.0},
                    CasDecimal{"zero_en_tete", "016", 16.0},
                    CasDecimal{"exposant", "1.6e1", 16.0},
                    CasDecimal{"exposant_majuscule_negatif", "160E-1", 16.0},
                    CasDecimal{"exposant_signe_plus", "1.6e+1", 16.0},
                    CasDecimal{"sans_partie_entiere", ".5", 0.5},
                    CasDecimal{"sans_decimales", "5.", 5.0},
                    CasDecimal{"virgule_decimale", "0,5", 0.5},
                    CasDecimal{"virgule_sans_partie_entiere", ",25e1", 2.5}),
    [](const testing::TestParamInfo<CasDecimal>& i) { return std::string(i.param.nom); });

// The two example missions of the dialogue, checked against their exact
// values: a quarter turn at 7000 km gives Lambda = √2 − 1 on the short way.
TEST_F(Dialogue, QuartDeTourDeReference) {
  jouer("n\n0\n7000\n0\n0\n0\n7000\n0\n0.25\n0\n1\n");
  EXPECT_EQ(solveur::W12[3], 7000.0 * 7000.0);
  EXPECT_EQ(solveur::SensParcours, 1);
  EXPECT_DOUBLE_EQ(solveur::Angle, pi / 2);
  EXPECT_DOUBLE_EQ(solveur::Delta, pi / 2);
  EXPECT_DOUBLE_EQ(solveur::D, 7000.0 * std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(solveur::Lambda, std::sqrt(2.0) - 1.0);
  EXPECT_EQ(solveur::Delta_T, 0.25);

  jouer("n\n0\n7000\n0\n0\n0\n7000\n0\n0.25\n0\n2\n");
  EXPECT_DOUBLE_EQ(solveur::Delta, 6.283185308 - pi / 2);
  EXPECT_EQ(solveur::W[3], -7000.0 * 7000.0);
  EXPECT_NEAR(solveur::Lambda, -(std::sqrt(2.0) - 1.0), 1e-9);
}

// Two points 1e-7 km apart seen under 2e-12 rad: the arc cosine gives an
// angle of exactly 0, the conic through them would be a straight line
// (eccentricity 1, then divisions by zero), so they are refused like aligned
// points and asked again.
TEST_F(Dialogue, PointsSousUnAngleNulSontRefusesCommeAlignes) {
  std::string ecran =
      jouer("n\n0\n49765 7 0\n49765 7.0000001 0\n7000 0 0\n0 7000 0\n0.5\n0\n1\n");
  EXPECT_NE(ecran.find("Les points de départ, d'arrivée et le corps central sont alignés.\n"
                       "C'est un cas singulier que nous ne traitons pas.\n"),
            std::string::npos);
  EXPECT_EQ(solveur::RetourDebut, 1);
  EXPECT_EQ(solveur::R1, 7000.0);
  EXPECT_DOUBLE_EQ(solveur::Angle, pi / 2);
}

// Points 1e-4 km apart at 7000 km, seen under 1.5e-8 rad: the law of
// cosines cancels almost entirely, and the chord must come out a tiny
// positive length, never NaN.
TEST_F(Dialogue, CordeDePointsPresqueConfondusResteFinie) {
  jouer("n\n0\n7000 0 0\n7000 0.0001 0\n0.5\n0\n1\n");
  EXPECT_EQ(solveur::RetourDebut, 1);
  EXPECT_GT(solveur::Angle, 0.0);
  EXPECT_TRUE(std::isfinite(solveur::D));
  EXPECT_GE(solveur::D, 0.0);
  EXPECT_LT(solveur::D, 1e-3);
  EXPECT_TRUE(std::isfinite(solveur::Lambda));
  EXPECT_NEAR(solveur::S, 7000.0, 1e-3);
}

TEST_F(Dialogue, QuestionsDuChoixDeVol) {
  struct {
    const char* entree;
    const char* question;
  } cas[] = {
      {"n\n0\n7000 0 0\n0 7000 0\n1\n0\n1\n",
       "Voulez-vous un vol: court (inclinaison<90° entrer 1)\n"
       "                    ou long (inclinaison>=90° entrer 2)? "},
      {"n\n0\n7000 0 0\n0 0 7000\n1\n0\n3\n",
       "Voulez-vous un vol: long (inclinaison<90° entrer 3)\n"
       "                    ou court (inclinaison>=90° entrer 4)? "},
      {"n\n1\n7000 0 0\n0 7000 0\n300\n0\n1\n",
       "Voulez-vous un vol court dans le sens des planètes (entrer 1) ou long dans le sens "
       "contraire (entrer 2)? "},
      {"n\n1\n7000 0 0\n0 0 7000\n300\n0\n3\n",
       "Voulez-vous un vol long dans le sens des planètes (entrer 3) ou court dans le sens "
       "contraire (entrer 4)? "},
  };
  for (const auto& c : cas) {
    std::string ecran = jouer(c.entree);
    EXPECT_NE(ecran.find(std::string("\n\n") + c.question), std::string::npos)
        << "question not shown: " << c.question;
  }
}

}  // namespace

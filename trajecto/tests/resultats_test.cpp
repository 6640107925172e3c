// Result lines of a computation, their storing in the recapitulation, and the
// recapitulation pages with their key waits.
#include "resultats.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fenetre_en_enfant.h"
#include "mission.h"
#include "textes.h"

namespace trajecto {
namespace {

// EXPECT_DOUBLE_EQ accepts a gap of 4 units in the last place, far less than the gap between this
// constant and π, which appears at the twelfth decimal. The degree checks below therefore hold
// only while this value and the divisor used by conversions_en_degres() agree to the last digits;
// change both together.
constexpr double pi_programme = 3.14159265358830;
double degres(double radians) { return radians * 180.0 / pi_programme; }

// An elliptic voyage around the Sun without revolution, with values chosen so
// that every format shows its padding and rounding.
void voyage_elliptique_soleil() {
  // The tests work on global variables that keep their values from one voyage to the next, so this
  // function sets the whole reference state and is called before any variation. A variation
  // applied first would be overwritten here.
  nom_mission = "Vers Mars";
  nom_depart = "Terre";
  nom_arrivee = "Mars";
  CorpsCentral = 1;
  Helios = 1;
  W = vecteur{{1.0e15, -2.0e15, 5.0e15}};
  Lambda = 0.3;
  NTour = 0;
  // 200.5 is above DureeMini = 50.123456, which makes the report elliptic. Both are in days; with
  // Helios = 1 they are printed in days as well, otherwise in seconds.
  Delta_T = 200.5;
  DureeMini = 50.123456;
  // Two decimals are printed: -1234.567 rounds to -1234.57 and 0.004 to 0.00.
  RayonVecteurDepart = vecteur{{149597870.7, -1234.567, 0.004}};
  RayonVecteurArrivee = vecteur{{-2.0e8, 3.0e7, 1.5e6}};
  R1 = 149597870.7;
  R2 = 202000000.0;
  // With excentricite = 0.2 these give round extreme radii: 180000000 × 0.8 = 144000000 km for Rp
  // and 180000000 × 1.2 = 216000000 km for Ra.
  a = 180000000.0;
  excentricite = 0.2;
  phi1 = 1.0;
  phi2 = 4.0;
  cas_de_vol = 3;
  longitude = 2.0;
  argument = 0.5;
  inclinaison = 0.1;
  costeta1 = 0.5;
  vitesse1 = vecteur{{3.0, -4.0, 0.0}};
  vitesse2 = vecteur{{2.0, 3.0, 6.0}};
}

// The same voyage made hyperbolic: the duration is below the elliptic minimum.
void voyage_hyperbolique_terre() {
  // What is not set again below is inherited, notably DureeMini = 50.123456, which Delta_T = 0.1
  // falls under, and costeta1 = 0.5. The semi-major axis stays positive for a hyperbola, so Rp =
  // a(e − 1) = 100000 × 0.5 = 50000 km. The negative phi1 makes the departure true anomaly −60
  // degrees.
  voyage_elliptique_soleil();
  CorpsCentral = 0;
  Helios = 0;
  Delta_T = 0.1;
  a = 100000.0;
  excentricite = 1.5;
  phi1 = -0.5;
  phi2 = 0.25;
  cas_de_vol = 15;
}

const std::vector<std::string> lignes_attendues_soleil = {
    "",  // lines are numbered from 1
    "******************************************************************************",
    "*                       Vers Mars                       *",
    "******************************************************************************",
    "------------------- CONDITIONS DE VOL CHOISIES --------------------------",
    "  VOL HELIOCENTRIQUE",
    "  MOUVEMENT DANS LE SENS DES PLANETES",
    "  VOL COURT AVEC BALAYAGE ANGULAIRE FINAL <= 180°",
    "",
    "",
    "  DUREE CHOISIE DE CE VOYAGE :  200.500  jours",
    " -----------------------------------------------------------------------------",
    " --------------------- LES POINTS A RELIER -----------------------------------",
    " POINT DE DEPART P1 ( Coordonnées en km ) :",
    "     X en km, X =  149597870.70 km",
    "     Y en km, Y =      -1234.57 km",
    "     Z en km, Z =          0.00 km",
    " POINT D'ARRIVEE P2 ( Coordonnées en km ) :",
    "     X en km, X = -200000000.00 km",
    "     Y en km, Y =   30000000.00 km",
    "     Z en km, Z =    1500000.00 km",
    " -----------------------------------------------------------------------------",
    " oooooooooo NOTEZ ET APPUYEZ SUR UNE TOUCHE POUR CONTINUER oooooooooooooooooo",
    " ",
    " *-*-*-*-*-*-*-*-*-*-*-* RESULTATS DU CALCUL *-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*",
    "     Distance départ R1 en km = 149597870.70 km",
    "     Distance arrivée R2 en km = 202000000.00 km",
    "     Duree minimale d'un voyage elliptique =   50.1235 jours",
    "     VOTRE VOYAGE SERA ELLIPTIQUE",
    "     Rayon vecteur périgée Rp= 144000000 km",
    "     Rayon vecteur apogee Ra= 216000000 km",
    "     Anomalie excentrique départ fi1=  57.296 degrés",
    "     Anomalie excentrique arrivée fi2= 229.183 degrés",
    "     VOYAGE ELLIPTIQUE: CAS DE VOL N°   3",
    " ------------------------- PARAMETRES ORBITAUX --------------------------\t-----",
    "     VOYAGE ELLIPTIQUE: CAS DE VOL N°   3",
    "     Demi grand-axe a = 180000000.00 km",
    "     Excentricité e = 0.20000",
    "     Longitude Vernale GW= 114.592 degrés",
    "     Argument Nodal du périgée pw=  28.648 degrés",
    "     Inclinaison i=   5.730 degrés",
    "     Anomalie vraie du départ Téta1 =  60.000 degrés",
    " ",
    " ------------------ VITESSES ABSOLUES DEPART-ARRIVEE -------------------------",
    "     VOYAGE ELLIPTIQUE: CAS DE VOL N°   3",
    "     DEPART",
    "     Sur I : V1X =  3.0000 km/s",
    "     Sur J : V1Y = -4.0000 km/s",
    "     Sur K : V1Z =  0.0000 km/s",
    "     NORME DE LA VITESSE ABSOLUE V1 =  5.0000 km/s",
    " ",
    "     ARRIVEE",
    "     Sur I : V2X =  2.0000 km/s",
    "     Sur J : V2Y =  3.0000 km/s",
    "     Sur K : V2Z =  6.0000 km/s",
    "     NORME DE LA VITESSE ABSOLUE V2 =  7.0000 km/s",
};

// Beyond the 55 lines, the rest of the table up to index 100 must be empty, so text left by a
// longer or earlier report would be noticed. The recapitulation must receive the same 55 lines,
// since a voyage without revolutions has one solution.
TEST(ResultatsCalcul, VoyageElliptiqueAutourDuSoleilDonneLes55Lignes) {
  voyage_elliptique_soleil();
  resultats_calcul(Solution::premiere);
  for (int i = 1; i <= 55; ++i) EXPECT_EQ(lignes_calcul[i], lignes_attendues_soleil[i]) << "line " << i;
  for (int i = 56; i <= 100; ++i) EXPECT_EQ(lignes_calcul[i], "") << "line " << i;
  EXPECT_EQ(nb_lignes_recap, 55);
  for (int i = 1; i <= 55; ++i) EXPECT_EQ(lignes_recap[i], lignes_attendues_soleil[i]) << "line " << i;
}

// One variation of the reference voyage (and of the solution reported) and
// the lines it changes.
struct Variante {
  // `preparer` changes the globals after the reference voyage is set, and `lignes` pairs a line
  // number with its full text. `solution` comes last with a default so that most rows can omit it.
  // PrintTo lets GoogleTest show the name of a failing row instead of the raw bytes of the
  // structure.
  const char* nom;
  std::function<void()> preparer;
  std::vector<std::pair<int, std::string>> lignes;
  Solution solution = Solution::premiere;
  friend void PrintTo(const Variante& v, std::ostream* os) { *os << v.nom; }
};

class LignesSelonLeVoyage : public ::testing::TestWithParam<Variante> {};

// The order matters: reference state, then the variation, then the report. Only the lines listed
// in the row are compared, so a side effect of a variation on another line goes unnoticed unless
// the row names it.
TEST_P(LignesSelonLeVoyage, LignesAttendues) {
  voyage_elliptique_soleil();
  GetParam().preparer();
  resultats_calcul(GetParam().solution);
  for (const auto& [numero, texte] : GetParam().lignes)
    EXPECT_EQ(lignes_calcul[numero], texte) << "line " << numero;
}

// The case number is right-aligned on two places after two spaces: 15 fills them and 3 gains one
// more space. The CasInclasse row shows that a longer number, 666, widens the field instead of
// being cut.
const std::string hyperbolique_cas_15 = "     VOYAGE HYPERBOLIQUE: CAS DE VOL  N°  15";

INSTANTIATE_TEST_SUITE_P(
    Table, LignesSelonLeVoyage,
    ::testing::Values(
        Variante{"SoleilRetrograde", [] { W[3] = -1.0; },
                 {{5, "  VOL HELIOCENTRIQUE"}, {6, "  MOUVEMENT DANS LE SENS CONTRAIRE DES PLANETES"}}},
        Variante{"SoleilNormaleDansLePlan", [] { W[3] = 0.0; },
                 {{6, "  MOUVEMENT DANS LE SENS DES PLANETES"}}},
        Variante{"TerreDirecte", [] { CorpsCentral = 0; },
                 {{5, "  VOL GEOCENTRIQUE"}, {6, "  MOUVEMENT CIRCUMTERRESTRE A INCLINAISON<=90°"}}},
        Variante{"TerreRetrograde", [] { CorpsCentral = 0; W[3] = -1.0; },
                 {{6, "  MOUVEMENT CIRCUMTERRESTRE A INCLINAISON>90°"}}},
        Variante{"MarsDirecte", [] { CorpsCentral = 2; W[3] = 0.0; },
                 {{5, "  VOL AUTOUR DE MARS"}, {6, "  MOUVEMENT AUTOUR DE MARS A INCLINAISON<=90°"}}},
        Variante{"MarsRetrograde", [] { CorpsCentral = 2; W[3] = -1.0; },
                 {{6, "  MOUVEMENT AUTOUR DE MARS A INCLINAISON>90°"}}},
        Variante{"AutrePlaneteDirecte", [] { CorpsCentral = 3; },
                 {{5, "  VOL PLANETOCENTRIQUE"}, {6, "  MOUVEMENT PLANETOCENTRIQUE A INCLINAISON<=90°"}}},
        Variante{"AutrePlaneteRetrograde", [] { CorpsCentral = 3; W[3] = -1.0; },
                 {{6, "  MOUVEMENT PLANETOCENTRIQUE A INCLINAISON>90°"}}},
        Variante{"VolLong", [] { Lambda = -0.3; },
                 {{7, "  VOL LONG AVEC BALAYAGE ANGULAIRE FINAL > 180°"}}},
        Variante{"LambdaNul", [] { Lambda = 0.0; },
                 {{7, "  VOL COURT AVEC BALAYAGE ANGULAIRE FINAL <= 180°"}}},
        Variante{"PremiereSolutionAvecTours", [] { NTour = 2; },
                 {{8, "  LE VOYAGE EFFECTUE 2 TOUR(S) COMPLET(S) AVANT RENDEZ-VOUS"},
                  {23, "  Première solution"}}},
        Variante{"DeuxiemeSolutionAvecTours",
                 [] {
                   NTour = 12;
                   // No first solution is reported in this variation, so the count is set to what
                   // one leaves behind: 55 lines, after which the second solution is stored.
                   nb_lignes_recap = 55;
                 },
                 {{8, "  LE VOYAGE EFFECTUE 12 TOUR(S) COMPLET(S) AVANT RENDEZ-VOUS"},
                  {23, "  Deuxième solution"}},
                 Solution::deuxieme},
        Variante{"EcliptiqueAutourDuSoleil", [] { inclinaison = 0.0; },
                 {{9, "  ORBITE DANS L'ECLIPTIQUE"}, {40, "     Inclinaison i=   0.000 degrés"}}},
        Variante{"EquatorialeAutourDeLaTerre", [] { CorpsCentral = 0; inclinaison = 0.0; },
                 {{9, "  ORBITE TERRESTRE EQUATORIALE OU DANS LE PLAN IJ"}}},
        Variante{"PlanNulAutourDeMars", [] { CorpsCentral = 2; inclinaison = 0.0; }, {{9, ""}}},
        Variante{"InclinaisonPresqueNulle", [] { inclinaison = 1.0e-300; }, {{9, ""}}},
        Variante{"DureesEnSecondes", [] { Helios = 0; CorpsCentral = 0; },
                 {{10, "  DUREE CHOISIE DE CE VOYAGE : 17323200.0  secondes"},
                  {27, "     Duree minimale d'un voyage elliptique =  4330666.6 secondes"}}},
        Variante{"DureeCourteEnSecondes", [] { Helios = 0; Delta_T = 0.0001; DureeMini = 0.00001; },
                 {{10, "  DUREE CHOISIE DE CE VOYAGE :     8.6  secondes"},
                  {27, "     Duree minimale d'un voyage elliptique =        0.9 secondes"}}},
        Variante{"EllipseApresLaMoitieDuTour", [] { phi1 = 4.0; },
                 {{31, "     Anomalie excentrique départ fi1= 229.183 degrés"},
                  {41, "     Anomalie vraie du départ Téta1 = 300.000 degrés"}}},
        Variante{"DureeEgaleAuMinimum", [] { Delta_T = DureeMini; },
                 {{28, "     VOTRE VOYAGE SERA ELLIPTIQUE"}, {33, "     VOYAGE ELLIPTIQUE: CAS DE VOL N°   3"}}},
        Variante{"CasInclasse", [] { cas_de_vol = 666; },
                 {{35, "     VOYAGE ELLIPTIQUE: CAS DE VOL N°  666"}}},
        Variante{"Hyperbole", voyage_hyperbolique_terre,
                 {{28, "     VOTRE VOYAGE SERA HYPERBOLIQUE"},
                  {29, "     Rayon vecteur périgée Rp=     50000 km"},
                  {30, ""},
                  {31, "     Anomalie excentrique départ fi1 =  -0.500 (sans dim)"},
                  {32, "     Anomalie excentrique arrivée fi2 (sans dim)=   0.250 (sans dim)"},
                  {33, ""},
                  {35, hyperbolique_cas_15},
                  {37, "     Excentricité e = 1.50000"},
                  {41, "     Anomalie vraie du départ Téta1 = -60.000 degrés"},
                  {44, ""}}},
        Variante{"HyperboleAnomalieDepartPositive",
                 [] {
                   voyage_hyperbolique_terre();
                   // costeta1 is unchanged, so only the sign of phi1 turns the −60 degrees of the
                   // Hyperbole row into +60.
                   phi1 = 0.5;
                 },
                 {{41, "     Anomalie vraie du départ Téta1 =  60.000 degrés"}}},
        Variante{"HyperboleAvecToursDemandes",
                 [] {
                   voyage_hyperbolique_terre();
                   // The revolutions line and the solution name follow NTour alone: they appear
                   // even though the voyage is hyperbolic, and the flight case stays 15.
                   NTour = 2;
                 },
                 {{8, "  LE VOYAGE EFFECTUE 2 TOUR(S) COMPLET(S) AVANT RENDEZ-VOUS"},
                  {23, "  Première solution"},
                  {35, hyperbolique_cas_15}}},
        Variante{"LigneTropLongueCoupeeA85Caracteres", [] { a = 1.0e80; },
                 {{36, "     Demi grand-axe a = 1000000000000000000266098647083672765374024011812008090981319"}}}),
    [](const ::testing::TestParamInfo<Variante>& info) { return std::string(info.param.nom); });

// The report shows the angles in degrees from copies: the record keeps its
// radians, so that a reader after the report finds the unit of mission.h.
TEST(ResultatsCalcul, LesAnglesSontMontresEnDegresSansToucherLEnregistrement) {
  // The conversion is called by itself first, then the report is run and the record read again.
  // The angles are compared with EXPECT_EQ because they must be untouched, not merely close after
  // a round trip through degrees.
  voyage_elliptique_soleil();
  const AnglesEnDegres angles = conversions_en_degres();
  EXPECT_DOUBLE_EQ(angles.phi1, degres(1.0));
  EXPECT_DOUBLE_EQ(angles.phi2, degres(4.0));
  EXPECT_DOUBLE_EQ(angles.longitude, degres(2.0));
  EXPECT_DOUBLE_EQ(angles.argument, degres(0.5));
  EXPECT_DOUBLE_EQ(angles.inclinaison, degres(0.1));
  resultats_calcul(Solution::premiere);
  EXPECT_EQ(phi1, 1.0);
  EXPECT_EQ(phi2, 4.0);
  EXPECT_EQ(longitude, 2.0);
  EXPECT_EQ(argument, 0.5);
  EXPECT_EQ(inclinaison, 0.1);
  EXPECT_DOUBLE_EQ(Delta_T, 200.5);
  EXPECT_DOUBLE_EQ(DureeMini, 50.123456);
  // From here on the values are results that the report leaves in globals: the extreme radii, the
  // norms, and teta1, which unlike the orbital angles above is stored in degrees. Its tolerance is
  // wider because it is derived from a cosine.
  EXPECT_DOUBLE_EQ(rp, 144000000.0);
  EXPECT_DOUBLE_EQ(ra, 216000000.0);
  EXPECT_NEAR(teta1, 60.0, 1e-6);
  EXPECT_DOUBLE_EQ(Nvitesse1, 5.0);
  EXPECT_DOUBLE_EQ(Nvitesse2, 7.0);
}

TEST(ResultatsCalcul, LesAnomaliesHyperboliquesRestentSansDimension) {
  voyage_hyperbolique_terre();
  const AnglesEnDegres angles = conversions_en_degres();
  EXPECT_DOUBLE_EQ(angles.phi1, -0.5);
  EXPECT_DOUBLE_EQ(angles.phi2, 0.25);
  EXPECT_DOUBLE_EQ(angles.longitude, degres(2.0));
  resultats_calcul(Solution::premiere);
  EXPECT_EQ(phi1, -0.5);
  EXPECT_EQ(phi2, 0.25);
  EXPECT_EQ(longitude, 2.0);
  EXPECT_DOUBLE_EQ(rp, 50000.0);
}

// Line 2: the title framed between two asterisks with at most 23 spaces on
// each side.
struct Titre {
  // The three names are the inputs and `ligne` is the complete expected line. An empty mission
  // name makes the title fall back on a fixed text followed by the departure and arrival names.
  const char* nom;
  std::string mission, depart, arrivee;
  std::string ligne;
  friend void PrintTo(const Titre& t, std::ostream* os) { *os << t.nom; }
};

class TitreEncadre : public ::testing::TestWithParam<Titre> {};

TEST_P(TitreEncadre, Ligne2) {
  voyage_elliptique_soleil();
  nom_mission = GetParam().mission;
  nom_depart = GetParam().depart;
  nom_arrivee = GetParam().arrivee;
  resultats_calcul(Solution::premiere);
  EXPECT_EQ(lignes_calcul[2], GetParam().ligne);
}

// n must not be negative: the cast would turn it into a huge size and the string constructor would
// throw.
std::string blancs(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// Takes a string rather than a char because "é" occupies several bytes in UTF-8 and could not be
// repeated by the filling constructor of std::string.
std::string repete(const std::string& motif, int n) {
  std::string texte;
  for (int i = 0; i < n; ++i) texte += motif;
  return texte;
}

// The padding shares 76 minus the title length, the odd space going to the right, with each side
// capped at 23. The 45-character default title leaves 31, hence 15 and 16; 30 characters give
// exactly 23 and 23, 31 give 22 and 23. From 76 on there is no padding, and at 90 the cut at 85
// removes the closing asterisk. Lengths and cuts count characters, not bytes: 40 "é" get 18 spaces
// on each side, and 100 are cut to 84 whole ones.
INSTANTIATE_TEST_SUITE_P(
    Table, TitreEncadre,
    ::testing::Values(
        Titre{"CinqCaracteres", "ABCDE", "P1", "P2", "*" + blancs(23) + "ABCDE" + blancs(23) + "*"},
        Titre{"SansNomDeMission", "", "Terre", "Mars",
              "*" + blancs(15) + "RECAPITULATIF DU DERNIER CALCUL: Terre - Mars" + blancs(16) + "*"},
        Titre{"SansAucunNom", "", "", "",
              "*" + blancs(20) + "RECAPITULATIF DU DERNIER CALCUL:  - " + blancs(20) + "*"},
        Titre{"TrenteCaracteres", std::string(30, 'T'), "", "",
              "*" + blancs(23) + std::string(30, 'T') + blancs(23) + "*"},
        Titre{"TrenteEtUnCaracteres", std::string(31, 'T'), "", "",
              "*" + blancs(22) + std::string(31, 'T') + blancs(23) + "*"},
        Titre{"SoixanteSeizeCaracteres", std::string(76, 'T'), "", "", "*" + std::string(76, 'T') + "*"},
        Titre{"SoixanteDixSeptCaracteres", std::string(77, 'T'), "", "", "*" + std::string(77, 'T') + "*"},
        Titre{"CoupeA85Caracteres", std::string(90, 'T'), "", "", "*" + std::string(84, 'T')},
        Titre{"AccentsComptesEnCaracteres", "Sonde Éole vers Vénus", "", "",
              "*" + blancs(23) + "Sonde Éole vers Vénus" + blancs(23) + "*"},
        Titre{"AccentsCentres", repete("é", 40), "", "", "*" + blancs(18) + repete("é", 40) + blancs(18) + "*"},
        Titre{"CoupeSansCasserUnCaractere", repete("é", 100), "", "", "*" + repete("é", 84)}),
    [](const ::testing::TestParamInfo<Titre>& info) { return std::string(info.param.nom); });

// Recapitulation of a voyage with revolutions: the second solution's lines 23
// to 55 follow the first one's 55 lines.
TEST(ResultatsCalcul, DeuxSolutionsDonnent88Lignes) {
  voyage_elliptique_soleil();
  NTour = 2;
  resultats_calcul(Solution::premiere);
  // Copied before the second report overwrites lignes_calcul. The copy is indexed from 0, hence
  // premiere[i - 1] below.
  const std::vector<std::string> premiere(lignes_calcul + 1, lignes_calcul + 56);

  // Setting the reference again puts NTour back to 0, so it has to be set to 2 once more. The
  // different semi-major axis makes the two solutions distinguishable.
  voyage_elliptique_soleil();
  NTour = 2;
  a = 190000000.0;
  resultats_calcul(Solution::deuxieme);

  ASSERT_EQ(nb_lignes_recap, 88);
  for (int i = 1; i <= 55; ++i) EXPECT_EQ(lignes_recap[i], premiere[i - 1]) << "line " << i;
  for (int i = 23; i <= 55; ++i) EXPECT_EQ(lignes_recap[i + 33], lignes_calcul[i]) << "line " << i + 33;
  EXPECT_EQ(lignes_recap[23], "  Première solution");
  EXPECT_EQ(lignes_recap[56], "  Deuxième solution");
  EXPECT_EQ(lignes_recap[36], "     Demi grand-axe a = 180000000.00 km");
  EXPECT_EQ(lignes_recap[69], "     Demi grand-axe a = 190000000.00 km");

  // The next voyage, without revolution, holds one solution and no
  // revolutions line.
  voyage_elliptique_soleil();
  resultats_calcul(Solution::premiere);
  EXPECT_EQ(nb_lignes_recap, 55);
  EXPECT_EQ(lignes_recap[8], "");
  EXPECT_EQ(lignes_recap[23], " ");
}

// A negative number of revolutions stores the voyage as one solution instead
// of leaving the previous voyage's recapitulation in place.
TEST(ResultatsCalcul, ToursNegatifsRangentUneSolution) {
  // Filling the whole table with a marker and setting the count to 88 imitates an earlier voyage
  // with two solutions, so any line not rewritten would show up.
  for (int i = 1; i <= 100; ++i) lignes_recap[i] = "voyage precedent";
  nb_lignes_recap = 88;
  voyage_elliptique_soleil();
  NTour = -1;
  resultats_calcul(Solution::premiere);
  EXPECT_EQ(nb_lignes_recap, 55);
  EXPECT_EQ(lignes_recap[2], lignes_attendues_soleil[2]);
  EXPECT_EQ(lignes_recap[8], "");
  EXPECT_EQ(lignes_recap[23], " ");
  EXPECT_EQ(lignes_recap[55], lignes_attendues_soleil[55]);
}

// Only the revolutions line is shown on the window, at once.
TEST(ResultatsCalcul, SeuleLaLigneDesToursEstAffichee) {
  struct Cas {
    int tours;
    std::string fenetre;
  };
  for (const Cas& cas : {Cas{0, ""}, Cas{3, "  LE VOYAGE EFFECTUE 3 TOUR(S) COMPLET(S) AVANT RENDEZ-VOUS\n"}}) {
    voyage_elliptique_soleil();
    NTour = cas.tours;
    const essai_enfant::Sortie sortie = essai_enfant::dans_la_fenetre([] { resultats_calcul(Solution::premiere); }, "");
    EXPECT_EQ(sortie.fenetre, cas.fenetre) << "NTour " << cas.tours;
    EXPECT_EQ(sortie.statut, 0);
  }
}

// ---------------------------------------------------------------- pages

// What the recapitulation shows, as a list of lines and key waits (the
// element `attente`), the clearing written as a form feed.
constexpr const char* attente = "\x01";

// Builds the expected sequence for 55 or 88 lines, the sole counts it is meant for: any other
// value would take the 88-line branch. The recapitulation lines are written R1, R2 and so on,
// matching the filling done by the test, so a wrong page break shows as a misplaced number.
std::vector<std::string> deroulement(int nb_lignes) {
  std::vector<std::string> d = {"",
                                " ********* ATTENTION EFFACEMENT ECRAN AVANT RECAPITULATION **************",
                                "                         APPUYEZ SUR UNE TOUCHE ", attente, "\f", ""};
  // Both bounds are included, so consecutive pages must start one after the previous end.
  auto lignes = [&](int de, int a) {
    for (int i = de; i <= a; ++i) d.push_back("R" + std::to_string(i));
  };
  lignes(1, 22);
  d.push_back(attente);
  lignes(23, 33);
  d.push_back(attente);
  lignes(34, 42);
  d.push_back(attente);
  if (nb_lignes == 55) {
    lignes(43, 55);
  } else {
    // This page joins the end of the first solution (43 to 55) to the start of the second (56 to
    // 66). The next breaks, after 66 and 75, are those of the first solution, 33 and 42, moved by
    // 33.
    lignes(43, 66);
    d.push_back(attente);
    lignes(67, 75);
    d.push_back(attente);
    lignes(76, 88);
  }
  // The last page has no wait of its own: the closing message follows it directly and the wait
  // comes after that message.
  d.insert(d.end(), {"", " *********************** FIN DES SORTIES **************************",
                     "              Appuyez sur une touche pour continuer", attente, ""});
  const auto& description = description_cas_ecran();
  // At most 27 lines of the description are shown; the size test keeps the loop within the list if
  // it is shorter.
  for (std::size_t i = 0; i < 27 && i < description.size(); ++i) d.push_back(description[i]);
  d.insert(d.end(), {"", "    *********** Appuyez sur une touche pour continuer *********", attente});
  // These lines come after the last wait, so they are visible only when every key has been given.
  for (const std::string& ligne : rappel_preliminaires()) d.push_back(ligne);
  return d;
}

// The window text up to the wait number `attentes` + 1 (all of it when there
// are no more waits).
std::string fenetre_jusqua(const std::vector<std::string>& d, int attentes) {
  // `attentes` is counted down at each wait: with 0 the text stops at the first one, with 2 it
  // passes two and stops at the third. Waits add nothing to the text, and the form feed is added
  // without a line end, unlike ordinary lines.
  std::string texte;
  for (const std::string& element : d) {
    if (element == attente) {
      if (attentes-- == 0) return texte;
    } else if (element == "\f") {
      texte += element;
    } else {
      texte += element + "\n";
    }
  }
  return texte;
}

class PagesDeRecapitulation : public ::testing::TestWithParam<int> {};

// With k keys typed, the window shows everything up to the (k+1)-th wait and
// the program ends there for lack of input; with every key, all of it.
TEST_P(PagesDeRecapitulation, AttentesAuxBonsEndroits) {
  // The parameter is the number of stored lines. The table is filled up to 100 all the same, so
  // reading past nb_lignes_recap would print numbers the expected text lacks.
  const int nb_lignes = GetParam();
  for (int i = 1; i <= 100; ++i) lignes_recap[i] = "R" + std::to_string(i);
  nb_lignes_recap = nb_lignes;
  const std::vector<std::string> d = deroulement(nb_lignes);
  int attentes = 0;
  for (const std::string& element : d) attentes += element == attente;
  // Checks the expected list itself: one wait before clearing, three between pages, one after the
  // closing message and one after the description make 6; the second solution adds two page
  // breaks, hence 8.
  EXPECT_EQ(attentes, nb_lignes == 55 ? 6 : 8);
  // The upper bound is included: the last pass supplies every key and is the one expected to end
  // with status 0. Each shorter pass checks the position of one wait, since a wait placed too
  // early or too late changes where the text stops.
  for (int touches = 0; touches <= attentes; ++touches) {
    const essai_enfant::Sortie sortie =
        essai_enfant::dans_la_fenetre(recapitulation, std::string(static_cast<std::size_t>(touches), 'k'));
    EXPECT_EQ(sortie.fenetre, fenetre_jusqua(d, touches)) << touches << " keys";
    EXPECT_EQ(sortie.statut, touches == attentes ? 0 : 1) << touches << " keys";
  }
}

INSTANTIATE_TEST_SUITE_P(UneEtDeuxSolutions, PagesDeRecapitulation, ::testing::Values(55, 88),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // A test name cannot be left to the value's printed form when it must
                           // read clearly: this gives "55_lignes" and "88_lignes", which are
                           // distinct, as GoogleTest requires within a suite.
                           return std::to_string(info.param) + "_lignes";
                         });

}  // namespace
}  // namespace trajecto

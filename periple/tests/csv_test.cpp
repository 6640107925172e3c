// The CSV table of a tour read back by a small RFC 4180 reader written
// here: its header, one row of 16 fields per event, each number equal to
// the tour's value to the half unit of its last decimal, an empty field
// exactly where the event has no such quantity; the Cassini 1 record's rows
// against the published figures; quoting of a body's name; the fixed
// decimals of the numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "periple/calendrier.h"
#include "periple/csv.h"
#include "periple/mission.h"
#include "tours.h"

namespace {

using periple::Evenement;
using periple::Tour;
using periple::TypeEvenement;

using Ligne = std::vector<std::string>;

// The rows of a CSV text (LF line ends, fields quoted as RFC 4180 says).
std::vector<Ligne> lire_csv(const std::string& texte) {
  std::vector<Ligne> lignes;
  Ligne ligne;
  std::string champ;
  bool entre_guillemets = false;
  for (std::size_t k = 0; k < texte.size(); ++k) {
    const char c = texte[k];
    if (entre_guillemets) {
      if (c == '"' && k + 1 < texte.size() && texte[k + 1] == '"') champ += '"', ++k;
      else if (c == '"') entre_guillemets = false;
      else champ += c;
    } else if (c == '"') {
      entre_guillemets = true;
    } else if (c == ',') {
      ligne.push_back(champ), champ.clear();
    } else if (c == '\n') {
      ligne.push_back(champ), champ.clear();
      lignes.push_back(ligne), ligne.clear();
    } else {
      champ += c;
    }
  }
  return lignes;
}

// The number of a field written with fixed decimals: digits, one dot, an
// optional minus sign; nothing else.
std::optional<double> nombre(const std::string& champ, int decimales) {
  const std::size_t point = champ.find('.');
  if (point == std::string::npos || champ.size() - point - 1 != static_cast<std::size_t>(decimales) ||
      champ.find_first_not_of("-0123456789.") != std::string::npos)
    return std::nullopt;
  return std::strtod(champ.c_str(), nullptr);
}

// Columns of the table, as the header names them, with their decimals.
struct Colonne {
  std::size_t indice;
  int decimales;
};

// Checks one numeric field against the tour's quantity (absent: the field
// is empty), naming the row and the column on failure.
void verifier_champ(const Ligne& l, std::size_t ligne, const Colonne& c, const std::optional<double>& attendu) {
  SCOPED_TRACE("ligne " + std::to_string(ligne) + ", colonne " + std::to_string(c.indice + 1));
  if (!attendu) {
    EXPECT_EQ(l[c.indice], "");
    return;
  }
  const std::optional<double> lu = nombre(l[c.indice], c.decimales);
  ASSERT_TRUE(lu) << "« " << l[c.indice] << " » n'a pas " << c.decimales << " décimales";
  EXPECT_LE(std::fabs(*lu - *attendu), 0.5 * std::pow(10.0, -c.decimales) * (1 + 1e-9) + 1e-15 * std::fabs(*attendu))
      << l[c.indice] << " pour " << *attendu;
}

// Every row of the table against the events of the tour.
void verifier_table(const Tour& tour) {
  const std::vector<Ligne> lignes = lire_csv(periple::texte_csv(tour));
  ASSERT_EQ(lignes.size(), tour.evenements.size() + 1);
  const std::vector<std::string> entete = {"evenement",   "date_utc",          "mjd2000",
                                           "corps",       "dv_km_s",           "vinf_entree_km_s",
                                           "vinf_sortie_km_s", "altitude_km",  "rayon_pericentre_km",
                                           "angle_deviation_deg", "x_km",      "y_km",
                                           "z_km",        "vx_km_s",           "vy_km_s",
                                           "vz_km_s"};
  EXPECT_EQ(lignes[0], entete);
  const char* noms[] = {"depart", "manoeuvre", "survol", "arrivee"};
  for (std::size_t k = 0; k < tour.evenements.size(); ++k) {
    const Evenement& e = tour.evenements[k];
    const Ligne& l = lignes[k + 1];
    ASSERT_EQ(l.size(), 16u) << "ligne " << k + 1;
    EXPECT_EQ(l[0], noms[static_cast<int>(e.type)]);
    EXPECT_EQ(l[1], periple::date_iso(e.mjd2000));
    EXPECT_EQ(l[3], e.corps);
    verifier_champ(l, k + 1, {2, 6}, e.mjd2000);
    verifier_champ(l, k + 1, {4, 6}, e.dv_km_s);
    verifier_champ(l, k + 1, {5, 6}, e.vinf_entree_km_s);
    verifier_champ(l, k + 1, {6, 6}, e.vinf_sortie_km_s);
    verifier_champ(l, k + 1, {7, 3}, e.altitude_km);
    verifier_champ(l, k + 1, {8, 3}, e.rayon_pericentre_km);
    verifier_champ(l, k + 1, {9, 4}, e.angle_deviation_deg);
    const double etat[] = {e.etat.r.x, e.etat.r.y, e.etat.r.z, e.etat.v.x, e.etat.v.y, e.etat.v.z};
    for (std::size_t c = 0; c < 6; ++c) verifier_champ(l, k + 1, {10 + c, c < 3 ? 3 : 6}, etat[c]);
  }
}

// ---- Numbers and texts ----------------------------------------------------

struct CasDecimales {
  const char* nom;
  double valeur;
  int decimales;
  const char* attendu;
};

class Decimales : public ::testing::TestWithParam<CasDecimales> {};

TEST_P(Decimales, PointEtChiffresFixes) {
  EXPECT_EQ(periple::decimales(GetParam().valeur, GetParam().decimales), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Nombres, Decimales,
    ::testing::Values(CasDecimales{"positif", 2.7546357, 6, "2.754636"}, CasDecimales{"negatif", -789.8117, 6, "-789.811700"},
                      CasDecimales{"zero_negatif", -0.0, 3, "0.000"},
                      CasDecimales{"negatif_arrondi_a_zero", -0.0000004, 6, "0.000000"},
                      CasDecimales{"negatif_arrondi_a_un_chiffre", -0.0000006, 6, "-0.000001"},
                      CasDecimales{"grand", 1.2438126553927e9, 3, "1243812655.393"},
                      CasDecimales{"sans_decimale", 12.5000001, 0, "13"}),
    [](const ::testing::TestParamInfo<CasDecimales>& i) { return std::string(i.param.nom); });

struct CasTexte {
  const char* nom;
  const char* texte;
  const char* attendu;
};

class ChampTexte : public ::testing::TestWithParam<CasTexte> {};

TEST_P(ChampTexte, EntreGuillemetsSeulementSiBesoin) {
  EXPECT_EQ(periple::champ_texte(GetParam().texte), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, ChampTexte,
    ::testing::Values(CasTexte{"simple", "Vénus", "Vénus"}, CasTexte{"espace", "2001 TW229", "2001 TW229"},
                      CasTexte{"vide", "", ""}, CasTexte{"virgule", "a,b", "\"a,b\""},
                      CasTexte{"guillemet", "dit \"X\"", "\"dit \"\"X\"\"\""},
                      CasTexte{"fin_de_ligne", "a\nb", "\"a\nb\""}),
    [](const ::testing::TestParamInfo<CasTexte>& i) { return std::string(i.param.nom); });

// ---- Tables of tours ------------------------------------------------------

// The record's table: the launch, four flybys and the insertion, their
// published figures (launch v∞ about 2.7546 km/s, insertion about
// 0.4697 km/s, pericentres about 6351.8, 8881.5, 6778.1 and 833 991 km).
TEST(TableCsv, RecordCassini1) {
  const periple::Probleme p = tours::probleme("cassini1.toml");
  const Tour tour = p.tour(tours::kRecordCassini1);
  ASSERT_TRUE(tour.evaluable) << tour.motif;
  verifier_table(tour);
  const std::vector<Ligne> l = lire_csv(periple::texte_csv(tour));
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[1][0] + " " + l[1][1] + " " + l[1][2] + " " + l[1][3], "depart 1997-11-02T04:31 -789.811700 Terre");
  EXPECT_NEAR(std::stod(l[1][6]), 2.7546, 0.00005);
  const double pericentres[] = {6351.8, 8881.5, 6778.1, 833991.0};
  const char* corps[] = {"Vénus", "Vénus", "Terre", "Jupiter"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(l[2 + k][0], "survol");
    EXPECT_EQ(l[2 + k][3], corps[k]);
    EXPECT_NEAR(std::stod(l[2 + k][8]), pericentres[k], k < 3 ? 0.05 : 0.5) << "survol " << k + 1;
  }
  EXPECT_EQ(l[6][0] + " " + l[6][3], "arrivee Saturne");
  EXPECT_NEAR(std::stod(l[6][4]), 0.4697, 0.00005);
  EXPECT_EQ(l[6][6], "");  // no excess speed leaving at arrival
  EXPECT_EQ(l[6][8], "108950.000");
}

// Tours of every shipped mission, in both models and both body models:
// every field of every row.
class TableDesMissions : public ::testing::TestWithParam<const char*> {};

TEST_P(TableDesMissions, ChaqueChampRelu) {
  const periple::Probleme p = tours::probleme(GetParam());
  const Tour tour = p.tour(tours::dans_les_bornes(p, 0.5));
  ASSERT_TRUE(tour.evaluable) << tour.motif;
  verifier_table(tour);
}

INSTANTIATE_TEST_SUITE_P(Missions, TableDesMissions, tours::kMissionsLivrees, tours::nom_de_mission);

// A body whose name holds a comma and quotes comes back whole.
TEST(TableCsv, NomDePetitCorpsCite) {
  const std::string texte = R"(nom = "Essai"
modele = "mga"
modele_corps = "gtop"
sequence = ["Terre", "Comète, dite \"X\""]
[[petits_corps]]
nom = "Comète, dite \"X\""
a_ua = 2.5
e = 0.3
i_deg = 5.0
noeud_deg = 10.0
perihelie_deg = 20.0
anomalie_deg = 30.0
epoque_mjd = 53600.0
[depart]
vinf_compte = true
[arrivee]
type = "rendez-vous"
[bornes]
t0 = [3000.0, 4000.0]
T = [300.0, 900.0]
)";
  const periple::Probleme p(periple::lire_mission_texte(texte, "essai.toml"));
  const Tour tour = p.tour(std::vector<double>{3500.0, 600.0});
  ASSERT_TRUE(tour.evaluable) << tour.motif;
  const std::vector<Ligne> l = lire_csv(periple::texte_csv(tour));
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[2][3], "Comète, dite \"X\"");
  EXPECT_EQ(l[2].size(), 16u);
}

}  // namespace

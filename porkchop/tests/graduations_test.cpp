// Round steps, contour levels chosen from data, French calendar ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "porkchop/graduations_dates.h"
#include "trace/graduations.h"

namespace porkchop {
namespace {

using namespace graphique;

using namespace trace;

// Julian dates of 0 h UTC.
constexpr double k1erSept2026 = 2461284.5;
constexpr double k1erJanv2027 = 2461406.5;
constexpr double k28Fevr2026 = 2461099.5;
constexpr double k29Fevr2028 = 2461830.5;
constexpr double k31Dec2100 = 2488433.5;
constexpr double k1erJanv1900 = 2415020.5;

std::string textes(const std::vector<Graduation>& g) {
  std::string s;
  for (const auto& x : g) s += (s.empty() ? "" : " | ") + x.texte;
  return s;
}

TEST(PasRond, UnDeuxCinq) {
  struct Cas {
    double debut, fin;
    int nombre;
    double pas;
  };
  for (const Cas& c : {Cas{0, 10, 10, 1}, Cas{0, 10, 5, 2}, Cas{0, 10, 2, 5}, Cas{0, 10, 1, 10},
                       Cas{100, 500, 8, 50}, Cas{8.9, 24.5, 8, 2}, Cas{0, 0.37, 4, 0.1},
                       Cas{2.5, 4.7, 5, 0.5}, Cas{5, 5, 5, 1}, Cas{0, 1e6, 5, 2e5}})
    EXPECT_DOUBLE_EQ(pas_rond(c.debut, c.fin, c.nombre), c.pas) << c.debut << " à " << c.fin << " en " << c.nombre;
}

TEST(GraduationsNumeriques, VirguleDecimaleEtBornes) {
  struct Cas {
    double debut, fin;
    int nombre;
    const char* attendu;
  };
  for (const Cas& c : {Cas{100, 500, 8, "100 | 150 | 200 | 250 | 300 | 350 | 400 | 450 | 500"},
                       Cas{0, 2.5, 5, "0,0 | 0,5 | 1,0 | 1,5 | 2,0 | 2,5"},
                       Cas{-1, 1, 4, "-1,0 | -0,5 | 0,0 | 0,5 | 1,0"},
                       Cas{0.03, 0.11, 4, "0,04 | 0,06 | 0,08 | 0,10"},
                       Cas{120, 130.5, 2, "120 | 125 | 130"},
                       Cas{5, 5, 4, ""}, Cas{1, std::nan(""), 4, ""}})
    EXPECT_EQ(textes(graduations_numeriques(c.debut, c.fin, c.nombre)), c.attendu) << c.debut << " à " << c.fin;
}

TEST(NombreFrancais, Virgule) {
  EXPECT_EQ(nombre_francais(9.254, 2), "9,25");
  EXPECT_EQ(nombre_francais(-0.0001, 2), "0,00");
  EXPECT_EQ(nombre_francais(12, 0), "12");
  EXPECT_EQ(nombre_francais(-3.5, 1), "-3,5");
}

// ---- Contour levels from the data.

struct CasNiveaux {
  const char* nom;
  std::vector<double> valeurs;
  int nombre;
  double plafond;
  std::vector<double> attendus;
};
void PrintTo(const CasNiveaux& c, std::ostream* os) { *os << c.nom; }

class NiveauxTest : public ::testing::TestWithParam<CasNiveaux> {};

TEST_P(NiveauxTest, ValeursRondesAuDessusDuMinimum) {
  const CasNiveaux& c = GetParam();
  EXPECT_EQ(niveaux_ronds(c.valeurs, c.nombre, c.plafond), c.attendus);
}

// Values from `debut` to `fin` evenly, `n` of them.
std::vector<double> serie(double debut, double fin, int n) {
  std::vector<double> v;
  for (int k = 0; k < n; ++k) v.push_back(debut + (fin - debut) * k / (n - 1));
  return v;
}

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Niveaux, NiveauxTest,
    ::testing::Values(
        // 40th percentile of 8.9..108.9 is 48.9: step 5 from 10.
        CasNiveaux{"c3_typique", serie(8.9, 108.9, 101), 8, kInf, {10, 15, 20, 25, 30, 35, 40, 45}},
        CasNiveaux{"plafond", serie(8.9, 108.9, 101), 8, 20, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        CasNiveaux{"vitesses", serie(2.54, 12.54, 101), 5, kInf, {3, 4, 5, 6}},
        // Non-finite values are ignored, not taken as extremes.
        CasNiveaux{"avec_nan_et_inf", {std::nan(""), 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, kInf, -kInf}, 4, kInf, {1.5, 2, 2.5, 3}},
        CasNiveaux{"minimum_rond_exclu", serie(10, 30, 21), 4, kInf, {12, 14, 16, 18}},
        CasNiveaux{"constant", {7, 7, 7, 7}, 5, kInf, {}},
        CasNiveaux{"plafond_sous_le_minimum", serie(10, 30, 21), 5, 5, {}},
        CasNiveaux{"une_valeur", {3.0}, 5, kInf, {}},
        CasNiveaux{"deux_valeurs", {3.0, 3.1}, 5, kInf, {3.02, 3.04, 3.06, 3.08, 3.1}}),
    [](const auto& info) { return std::string(info.param.nom); });

// Levels closer near the least value: the finest ladder that gives at most
// the number asked.
class NiveauxResserresTest : public ::testing::TestWithParam<CasNiveaux> {};

TEST_P(NiveauxResserresTest, EchelleLaPlusFine) {
  const CasNiveaux& c = GetParam();
  EXPECT_EQ(niveaux_resserres(c.valeurs, c.nombre, c.plafond), c.attendus);
}

INSTANTIATE_TEST_SUITE_P(
    Niveaux, NiveauxResserresTest,
    ::testing::Values(
        // Earth–Mars 2026: least C3 9.2, 40th percentile 26: the finest ladder.
        CasNiveaux{"mars_2026", serie(9.18, 51.18, 101), 12, kInf, {10, 12, 14, 16, 18, 20, 25}},
        // Earth–Venus: 7.2 to 90 needs the second ladder for 12 levels.
        CasNiveaux{"venus_2026", serie(7.21, 213.46, 101), 12, kInf, {8, 10, 12, 14, 16, 20, 25, 30, 40, 50, 60, 80}},
        CasNiveaux{"peu_de_niveaux", serie(7.21, 213.46, 101), 5, kInf, {10, 20, 30, 50}},
        CasNiveaux{"plafond", serie(7.21, 213.46, 101), 12, 30, {8, 9, 10, 12, 14, 16, 18, 20, 25, 30}},
        // Below 1 and across three decades: the third ladder.
        CasNiveaux{"petites_valeurs", serie(0.05, 5.05, 101), 12, kInf,
                   {0.07, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.7, 1, 1.5, 2}},
        // A range too narrow for any ladder: the evenly spaced round levels.
        CasNiveaux{"etroit", serie(10.01, 10.11, 11), 4, kInf, {10.02, 10.03, 10.04, 10.05}},
        // Negative values: evenly spaced round levels.
        CasNiveaux{"negatives", serie(-10, 10, 21), 4, kInf, {-8, -6, -4, -2}},
        CasNiveaux{"constant", {7, 7, 7}, 12, kInf, {}}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Calendar.

TEST(MoisAbrege, LesDouzeMois) {
  const char* attendus[] = {"janv.", "févr.", "mars", "avr.", "mai", "juin",
                            "juil.", "août", "sept.", "oct.", "nov.", "déc."};
  for (int m = 1; m <= 12; ++m) EXPECT_STREQ(mois_abrege(m), attendus[m - 1]) << m;
  EXPECT_STREQ(mois_abrege(0), "?");
  EXPECT_STREQ(mois_abrege(13), "?");
}

TEST(DateFrancaise, JourEtMinute) {
  struct Cas {
    double jd;
    const char* jour;
    const char* minute;
  };
  for (const Cas& c : {Cas{k1erSept2026, "1er sept. 2026", "1er sept. 2026 00:00"},
                       Cas{k1erSept2026 + 0.5, "1er sept. 2026", "1er sept. 2026 12:00"},
                       Cas{k1erSept2026 + 10 + 14.0 / 24 + 5.4 / 1440, "11 sept. 2026", "11 sept. 2026 14:05"},
                       // 23:59:50 rounds to midnight of the next day, and the day follows.
                       Cas{k1erJanv2027 - 10.0 / 86400, "31 déc. 2026", "1er janv. 2027 00:00"},
                       Cas{k28Fevr2026, "28 févr. 2026", "28 févr. 2026 00:00"},
                       Cas{k29Fevr2028 + 0.75, "29 févr. 2028", "29 févr. 2028 18:00"},
                       Cas{k31Dec2100, "31 déc. 2100", "31 déc. 2100 00:00"},
                       Cas{k1erJanv1900, "1er janv. 1900", "1er janv. 1900 00:00"}}) {
    EXPECT_EQ(date_francaise(c.jd), c.jour) << c.jd;
    EXPECT_EQ(date_heure_francaise(c.jd), c.minute) << c.jd;
  }
  for (double jd : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e9}) {
    EXPECT_EQ(date_francaise(jd), "date hors limites") << jd;
    EXPECT_EQ(date_heure_francaise(jd), "date hors limites") << jd;
  }
}

// Ticks of spans that are not finite or beyond the calendar: none, and no
// endless loop.
TEST(GraduationsDates, EtenduesImpossibles) {
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [debut, fin] : {std::pair{std::nan(""), k1erSept2026}, std::pair{k1erSept2026, inf},
                            std::pair{1e300, 2e300}, std::pair{-1e12, -1e11}, std::pair{k1erSept2026, k1erSept2026 - 5}})
    EXPECT_LE(graduations_dates(debut, fin, 7).size(), 8u) << debut << " à " << fin;
}

struct CasDates {
  const char* nom;
  double debut, fin;
  int nombre;
  const char* attendu;
};
void PrintTo(const CasDates& c, std::ostream* os) { *os << c.nom; }

class GraduationsDatesTest : public ::testing::TestWithParam<CasDates> {};

TEST_P(GraduationsDatesTest, TextesEtPositions) {
  const CasDates& c = GetParam();
  auto g = graduations_dates(c.debut, c.fin, c.nombre);
  EXPECT_EQ(textes(g), c.attendu);
  EXPECT_LE(g.size(), static_cast<std::size_t>(std::max(c.nombre, 1)) + 1);
  for (std::size_t k = 0; k < g.size(); ++k) {
    EXPECT_GE(g[k].valeur, c.debut - 1e-9);
    EXPECT_LE(g[k].valeur, c.fin + 1e-9);
    EXPECT_EQ(g[k].valeur - std::floor(g[k].valeur), 0.5) << "à 0 h UTC";
    // Each tick is the date its label names.
    EXPECT_NE(date_francaise(g[k].valeur).find(g[k].texte.substr(0, g[k].texte.find(' '))), std::string::npos)
        << g[k].texte;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, GraduationsDatesTest,
    ::testing::Values(
        CasDates{"cinq_mois", k1erSept2026, k1erSept2026 + 152, 7, "sept. 2026 | oct. | nov. | déc. | janv. 2027"},
        CasDates{"debut_en_milieu_de_mois", k1erSept2026 + 14.3, k1erSept2026 + 152, 7, "oct. 2026 | nov. | déc. | janv. 2027"},
        CasDates{"treize_mois_tous_les_deux", k1erJanv2027 + 31, k1erJanv2027 + 31 + 394, 9,
                 "mars 2027 | mai | juil. | sept. | nov. | janv. 2028 | mars"},
        CasDates{"deux_ans_par_trimestre", k1erJanv2027, k1erJanv2027 + 730, 9,
                 "janv. 2027 | avr. | juil. | oct. | janv. 2028 | avr. | juil. | oct."},
        CasDates{"deux_mois_par_dizaines", k1erSept2026, k1erSept2026 + 60, 7,
                 "1er sept. 2026 | 11 sept. | 21 sept. | 1er oct. | 11 oct. | 21 oct."},
        CasDates{"fevrier_par_cinq_jours", k28Fevr2026 - 27, k28Fevr2026 + 4, 8,
                 "1er févr. 2026 | 6 févr. | 11 févr. | 16 févr. | 21 févr. | 26 févr. | 1er mars"},
        CasDates{"changement_d_annee_par_jour", k1erJanv2027 - 3, k1erJanv2027 + 2, 7,
                 "29 déc. 2026 | 30 déc. | 31 déc. | 1er janv. 2027 | 2 janv. | 3 janv."},
        CasDates{"dix_ans", k1erJanv2027, k1erJanv2027 + 3653, 6, "2028 | 2030 | 2032 | 2034 | 2036"},
        CasDates{"vide", k1erSept2026, k1erSept2026, 7, ""}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace porkchop

// Round steps and contour levels chosen from data, with French numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "trace/graduations.h"

namespace trace {
namespace {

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

}  // namespace
}  // namespace trace

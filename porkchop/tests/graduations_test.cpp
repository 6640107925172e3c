// French calendar ticks, month abbreviations and dates of the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "porkchop/graduations_dates.h"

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

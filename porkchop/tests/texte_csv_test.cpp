// The table's numbers against the C library's printf, which the tables were
// first written with: the same characters for every value and count of
// decimals, ties and negative zeros included; and the text kept whole when
// the buffer grows.
#include "porkchop/texte_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

using porkchop::TexteCsv;

std::string par_printf(double v, int decimales) {
  char texte[400];
  std::snprintf(texte, sizeof texte, "%.*f", decimales, v);
  return texte;
}

std::string par_texte_csv(double v, int decimales) {
  TexteCsv t;
  t.ajouter_fixe(v, decimales);
  return std::string(t.texte());
}

// Values where rounding is delicate: exact ties in binary (0.125, 2.5),
// the nearest doubles to decimal ties (0.0005, 1.00005), negative values
// that round to zero, the extremes of the doubles, NaN of either sign and
// the infinities.
constexpr double cas_limites[] = {0.0,
                                  -0.0,
                                  0.125,
                                  -0.125,
                                  2.5,
                                  0.0005,
                                  0.00049999999999999999,
                                  1.00005,
                                  179.9995,
                                  359.9995,
                                  -0.00001,
                                  -0.00005,
                                  1e-300,
                                  5e-324,
                                  1e21,
                                  123456789012345678.0,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};

TEST(TexteCsv, NombresCommePrintf) {
  for (double v : cas_limites)
    for (int d : {0, 3, 4, 17}) EXPECT_EQ(par_texte_csv(v, d), par_printf(v, d)) << "%." << d << "f of " << v;
}

// Values drawn from a fixed seed at the table's scales (km/s, km²/s²,
// degrees, days), and the same values cut to 4 decimals plus half a unit of
// the last one: the ties of the decimal texts.
TEST(TexteCsv, NombresTiresCommePrintf) {
  std::mt19937_64 tirage(20260901);
  std::uniform_real_distribution<double> mantisse(-1.0, 1.0);
  std::uniform_int_distribution<int> exposant(-6, 12);
  for (int n = 0; n < 200000; ++n) {
    const double v = mantisse(tirage) * std::pow(10.0, exposant(tirage));
    const double demi = (std::trunc(v * 1e4) + 0.5) / 1e4;
    for (double x : {v, demi})
      for (int d : {3, 4}) ASSERT_EQ(par_texte_csv(x, d), par_printf(x, d)) << "%." << d << "f of " << x;
  }
}

TEST(TexteCsv, TexteGardeQuandLeTamponGrandit) {
  TexteCsv t;
  std::string attendu;
  for (long long k = 0; k < 20000; ++k) {
    t.ajouter_entier(k - 10000);
    t.ajouter(',');
    t.ajouter("ab");
    attendu += std::to_string(k - 10000) + ",ab";
  }
  EXPECT_EQ(std::string(t.texte()), attendu);
  t.vider();
  t.ajouter_entier(std::numeric_limits<long long>::min());
  EXPECT_EQ(std::string(t.texte()), std::to_string(std::numeric_limits<long long>::min()));
}

}  // namespace

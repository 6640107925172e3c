// Number formats of the window's texts: F(w, d), I(w), the 17-character
// scientific notation and the star line.
#include "format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace trajecto;

struct CasFixe {
  double valeur;
  int largeur, decimales;
  // Compared as text, so padding counts: 1.5 in width 7 with 2 decimals needs three spaces before
  // 1.50.
  const char* attendu;
};

TEST(Format, Fixe) {
  // Width 0 adds no padding, negative zero must lose its sign, and with 0 decimals 2.6 rounds to 3
  // without a point.
  const CasFixe cas[] = {
      {1.5, 7, 2, "   1.50"},       {-1.5, 7, 2, "  -1.50"},
      {0.123456, 7, 5, "0.12346"},  {0.5, 0, 3, "0.500"},
      {123456.789, 4, 2, "123456.79"},  // wider than the field: never cut
      {-0.0, 7, 2, "   0.00"},      {2.6, 9, 0, "        3"},
      {-1234.5, 13, 2, "     -1234.50"}, {86400.04, 7, 1, "86400.0"},
      {1.23456789e12, 12, 2, "1234567890000.00"},
  };
  for (const CasFixe& c : cas) {
    EXPECT_EQ(fixe(c.valeur, c.largeur, c.decimales), c.attendu)
        << "F(" << c.largeur << ", " << c.decimales << ") of " << c.valeur;
  }
}

TEST(Format, Entier) {
  // The width is only a minimum: 0 pads nothing, and 123 in width 2 keeps its three digits.
  EXPECT_EQ(entier(3, 0), "3");
  EXPECT_EQ(entier(12, 2), "12");
  EXPECT_EQ(entier(5, 2), " 5");
  EXPECT_EQ(entier(-7, 3), " -7");
  EXPECT_EQ(entier(123, 2), "123");
}

TEST(Format, Scientifique) {
  const struct {
    double valeur;
    // The first character is a sign slot, blank for zero of either sign.
    const char* attendu;
  } cas[] = {
      {1.5, " 1.5000000000E+00"},
      {-1.5e-3, "-1.5000000000E-03"},
      {0.0, " 0.0000000000E+00"},
      {-0.0, " 0.0000000000E+00"},
      {6.0221407600e23, " 6.0221407600E+23"},
      {3.14159265358979, " 3.1415926536E+00"},
  };
  for (const auto& c : cas) {
    std::string texte = scientifique(c.valeur);
    EXPECT_EQ(texte, c.attendu) << c.valeur;
    // Sign slot, digit, point, ten decimals and four exponent characters make 17, the length
    // valeur_apres cuts out after a label.
    EXPECT_EQ(texte.size(), 17u) << c.valeur;
  }
}

TEST(Format, LigneEtoiles) {
  // 79 characters in total, with no line break at the end.
  EXPECT_EQ(ligne_etoiles(), "     " + std::string(74, '*'));
}

}  // namespace

// Text helpers of the French messages: thousands separated by a space, printf
// formatting of any length, and typed text quoted with its control
// characters made visible.
#include "astro/texte.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(Textes, MilliersSepares) {
  const struct {
    long long n;
    const char* attendu;
  } cas[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1 000"},
      {61353, "61 353"},
      {1234567, "1 234 567"},
      {-1, "-1"},
      {-1000, "-1 000"},
      {-123456, "-123 456"},
      {LLONG_MAX, "9 223 372 036 854 775 807"},
      // The most negative number: its magnitude is not a long long.
      {LLONG_MIN, "-9 223 372 036 854 775 808"},
  };
  for (const auto& c : cas) EXPECT_EQ(astro::milliers(c.n), c.attendu) << c.n;
}

// Short and long texts alike come out whole: a long path in a message is not
// cut at the size of a first buffer.
TEST(Textes, FormaterSansLimiteDeLongueur) {
  EXPECT_EQ(astro::formater("%.3f km/s, %d tours", 2.94651, 2), "2.947 km/s, 2 tours");
  const std::string chemin = "/" + std::string(300, 'd') + "/carte.png";
  const std::string texte = astro::formater("impossible d'écrire %s (%d)", chemin.c_str(), 13);
  EXPECT_EQ(texte, "impossible d'écrire " + chemin + " (13)");
  const std::string juste = std::string(255, 'x');
  EXPECT_EQ(astro::formater("%s", juste.c_str()), juste);
  EXPECT_EQ(astro::formater("%s!", juste.c_str()), juste + "!");
}

TEST(Textes, EntreGuillemets) {
  const struct {
    const char* nom;
    std::string texte;
    const char* attendu;
  } cas[] = {
      {"simple", "Terre", "« Terre »"},
      {"accents_gardes", "Vénus", "« Vénus »"},
      {"vide", "", "«  »"},
      {"retour_chariot", "Terre\r", "« Terre\\r »"},
      {"tabulation", "a\tb", "« a\\tb »"},
      {"echappement", "\x1b[2J", "« \\x1B[2J »"},
      {"suppression", "x\x7f", "« x\\x7F »"},
      {"caractere_nul", std::string("a\0b", 3), "« a\\x00b »"},
      {"controle_c1", "a\xC2\x9B" "2J", "« a\\xC2\\x9B2J »"},
      {"espace_insecable_garde", "a\xC2\xA0" "b", "« a\xC2\xA0" "b »"},
      {"octet_hors_utf8", "d\xE9part", "« d\\xE9part »"},
      {"sequence_tronquee", "x\xE2\x86", "« x\\xE2\\x86 »"},
      {"fleche_gardee", "a\xE2\x86\x92" "b", "« a\xE2\x86\x92" "b »"},
  };
  for (const auto& c : cas) EXPECT_EQ(astro::entre_guillemets(c.texte), c.attendu) << c.nom;
}

// The shortest text that reads back exactly: no trailing digits of the
// binary value, a point whatever the locale, every double back bit for bit.
TEST(TexteExact, LePlusCourtQuiSeRelitALIdentique) {
  EXPECT_EQ(astro::texte_exact(0.01), "0.01");
  EXPECT_EQ(astro::texte_exact(-789.8117), "-789.8117");
  EXPECT_EQ(astro::texte_exact(4552.30796805542), "4552.30796805542");
  for (double v : {1.0 / 3.0, 1e300, -2.5e-300, 158.302027105278})
    EXPECT_EQ(std::stod(astro::texte_exact(v)), v) << astro::texte_exact(v);
}

}  // namespace

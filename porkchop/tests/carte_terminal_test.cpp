// The 80-column map of C3: its width, its legend, its minimum and its blanks.
#include "porkchop/carte_terminal.h"
#include "astro/dates.h"
#include "definitions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace porkchop;

// Characters of a UTF-8 line (bytes that do not continue a character).
int colonnes(const std::string& ligne) {
  int n = 0;
  for (unsigned char c : ligne) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(CarteTerminal, QuatreVingtsColonnesLegendeEtMinimum) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  // Arrivals from before the last departure: the map's lower right is empty.
  const DefinitionGrille def = essai::par_arrivees("2026-09-01", "2027-01-31", "2026-10-01", "2028-01-01", 2.0);
  const OrbitesLocales orbites;
  const Etude etude{terre, mars, calculer_grille(terre, mars, def, 2), orbites};
  const std::vector<Minimum> minima = chercher_minima(etude);
  const Minimum* m = moindre_c3(minima);
  ASSERT_NE(m, nullptr);

  const std::string carte = carte_terminal(etude, m);
  std::stringstream s(carte);
  int lignes = 0, etoiles = 0;
  bool blanc_en_bas_a_droite = false;
  std::string ligne, derniere_ligne_de_carte;
  while (std::getline(s, ligne)) {
    EXPECT_LE(colonnes(ligne), 80) << ligne;
    for (char c : ligne) etoiles += c == '*';
    if (ligne.size() > 12 && ligne[11] == '|') derniere_ligne_de_carte = ligne;
    ++lignes;
  }
  // The bottom row (earliest arrivals): departures after it are empty.
  blanc_en_bas_a_droite = derniere_ligne_de_carte.back() == ' ';
  EXPECT_TRUE(blanc_en_bas_a_droite) << derniere_ligne_de_carte;
  EXPECT_EQ(etoiles, 2) << "the minimum on the map and in the legend";
  EXPECT_LE(lignes, 26);
  EXPECT_NE(carte.find("Légende :  0 : "), std::string::npos) << carte;
  EXPECT_NE(carte.find("  9 : "), std::string::npos) << carte;
  EXPECT_NE(carte.find("2026-09-01"), std::string::npos);
  EXPECT_NE(carte.find("2027-01-31"), std::string::npos);
  // The least C3 lies in the first level of the legend.
  EXPECT_NE(carte.find('0'), std::string::npos);
}

// A C3 billions of legend steps above the others (10³⁰ km²/s², as seconds of
// flight between distant bodies give) lies beyond the legend: shown '.',
// never as the lowest level.
TEST(CarteTerminal, C3DemesureAuDelaDeLaLegende) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = essai::par_arrivees("2026-09-01", "2026-09-10", "2027-06-01", "2027-06-10", 1.0);
  const OrbitesLocales orbites;
  Etude etude{terre, mars, calculer_grille(terre, mars, def, 1), orbites};
  Grille& g = etude.grille;
  ASSERT_EQ(g.n_departs, 10);
  ASSERT_EQ(g.n_arrivees, 10);
  // The last departure against the first arrival: the map's bottom right.
  ArcStocke& arc = g.arcs[static_cast<std::size_t>(g.cellule(9, 0) * g.arcs_par_cellule)];
  ASSERT_TRUE(arc.existe());
  arc.vinf_depart_eq[0] = 1e15f;

  std::stringstream s(carte_terminal(etude, nullptr));
  std::string ligne, derniere_ligne_de_carte;
  while (std::getline(s, ligne))
    if (ligne.size() > 12 && ligne[11] == '|') derniere_ligne_de_carte = ligne;
  ASSERT_EQ(derniere_ligne_de_carte.size(), 22u) << derniere_ligne_de_carte;
  EXPECT_EQ(derniere_ligne_de_carte.back(), '.') << derniere_ligne_de_carte;
}

}  // namespace

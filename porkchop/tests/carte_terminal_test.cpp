// The 80-column map of C3: its width, its legend, its minimum and its blanks.
#include "porkchop/carte_terminal.h"
#include "astro/dates.h"
#include "astro/texte.h"
#include "definitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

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

// The rows of the map after their labels.
std::vector<std::string> lignes_de_carte(const std::string& carte) {
  std::vector<std::string> v;
  std::stringstream s(carte);
  for (std::string ligne; std::getline(s, ligne);)
    if (ligne.size() > 12 && ligne[11] == '|') v.push_back(ligne.substr(12));
  return v;
}

// The labels of the vertical axis of rows (each "LABEL |").
std::vector<std::string> etiquettes(const std::string& carte) {
  std::vector<std::string> v;
  std::stringstream s(carte);
  for (std::string ligne; std::getline(s, ligne);)
    if (ligne.size() > 12 && ligne[11] == '|') v.push_back(ligne.substr(0, 10));
  return v;
}

// Flights under a day are labelled in hours, the others in days.
TEST(CarteTerminal, DureesSousLeJourEnHeures) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const Etude courte{terre, terre, calculer_grille(terre, terre, essai::par_durees("2026-09-01", "2026-09-03", 0.05, 0.9, 0.05), 2)};
  const std::vector<std::string> heures = etiquettes(carte_terminal(courte, nullptr));
  ASSERT_FALSE(heures.empty());
  EXPECT_EQ(heures.back(), "     1.2 h") << "0.05 day at the bottom row's middle";
  for (const std::string& e : heures) EXPECT_EQ(e.substr(8), " h") << e;
  const Etude longue{terre, mars, calculer_grille(terre, mars, essai::par_durees("2026-09-01", "2026-09-03", 200, 220, 1.0), 2)};
  for (const std::string& e : etiquettes(carte_terminal(longue, nullptr))) EXPECT_EQ(e.substr(8), " j") << e;
}

// With a C3 limit the legend stops at it, whether ten round levels would
// end short of it (33: 7.5 to 32.5) or beyond it (30: up to 32.5): its last
// level ends at the limit, none begins beyond it, and no block is '.'.
TEST(CarteTerminal, LegendeArreteeALaLimiteDeC3) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = essai::par_durees("2026-09-01", "2027-01-31", 100, 500, 4.0);
  const Grille g = calculer_grille(terre, mars, def, 2);
  for (double c3_max : {33.0, 30.0}) {
    SCOPED_TRACE(c3_max);
    const Etude e{terre, mars, g, OrbitesLocales{}, c3_max};
    const std::string carte = carte_terminal(e, nullptr);
    const std::string legende = carte.substr(carte.find("Légende :"));
    EXPECT_NE(legende.find(astro::formater("–%g\n", c3_max)), std::string::npos) << legende;
    EXPECT_EQ(legende.find("au-delà"), std::string::npos) << legende;
    for (std::size_t k = legende.find(" : "); k != std::string::npos; k = legende.find(" : ", k + 1)) {
      const std::size_t tiret = legende.find("–", k);
      if (tiret == std::string::npos || tiret > legende.find('\n', k)) continue;
      EXPECT_LT(std::stod(legende.substr(k + 3, tiret - k - 3)), c3_max) << legende.substr(k, 20);
    }
    for (const std::string& ligne : lignes_de_carte(carte)) EXPECT_EQ(ligne.find('.'), std::string::npos) << ligne;
  }
}

// With a declination limit, blocks whose every transfer lies beyond it show
// 'x', and the legend says so; without one, none.
TEST(CarteTerminal, BlocsAuDelaDeLaDla) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = essai::par_durees("2026-09-01", "2027-01-31", 100, 500, 4.0);
  const Grille g = calculer_grille(terre, mars, def, 2);
  for (double dla_max : {std::numeric_limits<double>::infinity(), 28.5}) {
    SCOPED_TRACE(dla_max);
    const Etude e{terre, mars, g, OrbitesLocales{}, std::numeric_limits<double>::infinity(), Exclusions{0.0, dla_max}};
    const std::string carte = carte_terminal(e, nullptr);
    int x = 0;
    for (const std::string& ligne : lignes_de_carte(carte))
      for (char c : ligne) x += c == 'x';
    const bool limite = std::isfinite(dla_max);
    EXPECT_EQ(x > 0, limite);
    EXPECT_EQ(carte.find("x : tous les transferts de |DLA| au-delà de 28.5°") != std::string::npos, limite) << carte;
  }
}

}  // namespace

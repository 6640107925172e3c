// The progress bar: its line fitted to the terminal's width, from a wide
// terminal down to a few columns; the steps of a run shown in turn, each
// erased at its end; nothing drawn off a terminal or before the wait.
#include "porkchop/progression.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using porkchop::BarreProgression;
using porkchop::ligne_de_progression;

struct CasLargeur {
  const char* nom;
  int colonnes;
  std::string attendu;
};

const std::string kBarreDe50 = std::string(25, '#') + std::string(25, '.');

class LigneDeProgression : public testing::TestWithParam<CasLargeur> {};

TEST_P(LigneDeProgression, TientDansLeTerminal) {
  const CasLargeur& c = GetParam();
  const std::string ligne = ligne_de_progression("Calcul de la grille", 50, 100, c.colonnes);
  EXPECT_EQ(ligne, c.attendu);
  EXPECT_LT(static_cast<int>(ligne.size()), std::max(c.colonnes, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Table, LigneDeProgression,
    testing::Values(CasLargeur{"large", 200, "Calcul de la grille [" + kBarreDe50 + "]  50 %"},
                    CasLargeur{"quatre_vingts", 80, "Calcul de la grille [" + kBarreDe50 + "]  50 %"},
                    CasLargeur{"soixante", 60, "Calcul de la grille [" + std::string(15, '#') + std::string(16, '.') + "]  50 %"},
                    CasLargeur{"barre_de_dix", 39, "Calcul de la grille [#####.....]  50 %"},
                    CasLargeur{"sans_barre", 38, "Calcul de la grille  50 %"},
                    CasLargeur{"libelle_juste", 26, "Calcul de la grille  50 %"},
                    CasLargeur{"pourcentage_seul", 25, " 50 %"},
                    CasLargeur{"six_colonnes", 6, " 50 %"},
                    CasLargeur{"cinq_colonnes", 5, ""},
                    CasLargeur{"aucune", 0, ""}),
    [](const testing::TestParamInfo<CasLargeur>& i) { return std::string(i.param.nom); });

TEST(LigneDeProgression, DebutEtFin) {
  EXPECT_EQ(ligne_de_progression("X", 0, 7, 80), "X [" + std::string(50, '.') + "]   0 %");
  EXPECT_EQ(ligne_de_progression("X", 7, 7, 80), "X [" + std::string(50, '#') + "] 100 %");
}

// What a bar wrote to its stream.
struct Flux {
  char* texte = nullptr;
  std::size_t taille = 0;
  std::FILE* f = open_memstream(&texte, &taille);
  ~Flux() {
    if (f) std::fclose(f);
    std::free(texte);
  }
  std::string contenu() {
    std::fflush(f);
    return std::string(texte, taille);
  }
};

TEST(BarreProgression, EtapesLUneApresLAutre) {
  Flux flux;
  BarreProgression barre(flux.f, true, std::chrono::seconds(0));
  const porkchop::Suivi grille = barre.etape("Calcul de la grille");
  const porkchop::Suivi minima = barre.etape("Recherche des minima");
  grille(1, 4);
  grille(1, 4);  // the same percentage: not redrawn
  grille(4, 4);
  minima(3, 6);
  minima(6, 6);
  // Off a terminal (the memory stream), the width is 80 columns.
  const std::string attendu = "\r\033[KCalcul de la grille [" + std::string(12, '#') + std::string(38, '.') +
                              "]  25 %" + "\r\033[K" + "\r\033[KRecherche des minima [" + kBarreDe50 +
                              "]  50 %" + "\r\033[K";
  EXPECT_EQ(flux.contenu(), attendu);
}

TEST(BarreProgression, RienHorsDUnTerminalNiAvantLAttente) {
  Flux hors_terminal, trop_tot;
  BarreProgression a(hors_terminal.f, false, std::chrono::seconds(0));
  BarreProgression b(trop_tot.f, true, std::chrono::hours(1));
  for (BarreProgression* barre : {&a, &b}) {
    barre->afficher("Calcul de la grille", 1, 2);
    barre->afficher("Calcul de la grille", 2, 2);
  }
  EXPECT_EQ(hors_terminal.contenu(), "");
  EXPECT_EQ(trop_tot.contenu(), "");
}

}  // namespace

#include "AFFICHAG.h"

#include <cstdio>
#include <cstdlib>

#include "SAISIE.h"
#include "console.h"
#include "elliptique.h"
#include "mission.h"

namespace solveur {

// ---------------------------------------------------------------------------
// Mission driver.
// ---------------------------------------------------------------------------

namespace {

bool oui_relance(char c) { return c == 'o' || c == 'O'; }

// Prints n line ends.
void sauter_lignes(int n) {
  for (int k = 0; k < n; ++k) std::printf("\n");
}

// Restart question: n or N ends the program at once (status 0); any other
// answer clears the screen and is left in encore for the loop to judge.
void question_relance() {
  std::printf("Voulez-vous relancer le programme pour une autre mission? (o/n):");
  encore = lire_caractere();
  if (encore == 'n' || encore == 'N') std::exit(0);
  effacer_ecran();
}

// One elliptic solution of Lagrange angle choix (rad): shape, flight case,
// elements and velocities, then its report.
void calculer_et_afficher(double alpha) {
  choix = alpha;
  Solution_du_probleme(choix);
  classification_des_cas();
  dernier_parametre();
  afficher_elliptique();
}

// No complete revolution: one elliptic solution.
void passe_zero_tour() {
  lire_caractere();
  effacer_ecran();
  sauter_lignes(14);
  std::printf("                 ON EST A ZERO TOUR. IL N'Y A DONC QU'UNE SOLUTION.\n");
  sauter_lignes(19);
  std::printf("Appuyez sur une touche.\n");
  lire_caractere();
  calculer_et_afficher(solution_equation_elliptique_0_t());
}

// NTour complete revolutions: two elliptic solutions, one after the other.
void passe_plusieurs_tours() {
  lire_caractere();
  effacer_ecran();
  sauter_lignes(13);
  std::printf("ON EST A PLUS D'UN TOUR.IL Y A DONC DEUX SOLUTIONS POSSIBLES.\n");
  sauter_lignes(7);
  std::printf("                                     VOICI LA PREMIERE SOLUTION.");
  sauter_lignes(8);
  std::printf("Appuyez sur une touche.");
  lire_caractere();
  effacer_ecran();
  calculer_et_afficher(premiere_solution_NTour());
  effacer_ecran();
  sauter_lignes(12);
  std::printf("                     VOICI LA DEUXIEME SOLUTION.");
  sauter_lignes(9);
  std::printf("Appuyez sur une touche.");
  lire_caractere();
  calculer_et_afficher(deuxieme_solution_NTour());
}

}  // namespace

// Mission loop. A mission that the feasibility check finishes itself
// (hyperbolic report, refused N-revolution flight, no conic fast enough)
// makes saisir return false; the next thing the user sees is then the restart
// question, as after a normal mission, so every mission of the run takes
// place in this one loop. Any restart answer other than o, O, n, N ends the
// program with status 0 once the screen is cleared.
void repeter() {
  if (saisie != 1) question_relance();
  while (oui_relance(encore)) {
    if (saisir()) {
      if (NTour == 0)
        passe_zero_tour();
      else
        passe_plusieurs_tours();
    }
    question_relance();
  }
}

// ---------------------------------------------------------------------------
// Result reports.
// ---------------------------------------------------------------------------

void afficher_elliptique() {}

void afficher_hyperbolique() {}

}  // namespace solveur

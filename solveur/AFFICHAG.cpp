// Mission driver and result screens of the console program: one mission after
// another, then for each solution of Lambert's problem its classical orbital
// elements, anomalies and velocity vectors (Bate-Mueller-White 1971, ch. 2).
#include "AFFICHAG.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "SAISIE.h"
#include "console.h"
#include "dialogue_sauvegarde.h"
#include "elliptique.h"
#include "lignes_rapport.h"
#include "mission.h"

namespace solveur {

// ---------------------------------------------------------------------------
// Mission driver.
// ---------------------------------------------------------------------------

namespace {

const char* const conique_degeneree =
    "La conique solution est dégénérée (excentricité 1) : les deux points sont trop proches "
    "l'un de l'autre.";

// Prints n line ends.
void sauter_lignes(int n) {
  for (int k = 0; k < n; ++k) std::printf("\n");
}

// Restart question: n or N ends the program at once (status 0); any other
// answer clears the screen and is left in encore for the loop to judge.
void question_relance() {
  std::printf("Voulez-vous relancer le programme pour une autre mission? (o/n):");
  encore = lire_reponse();
  if (encore == 'n' || encore == 'N') {
    envoyer_sortie();
    std::exit(0);
  }
  effacer_ecran();
}

// Why an elliptic solution has no report, then the key wait.
void ecarter_solution(const char* raison) {
  std::printf("\n\n%s\n\n%s", raison, kTouche);
  lire_caractere();
}

// One elliptic solution of Lagrange angle choix (rad): shape, flight case,
// elements and velocities, then its report.
void calculer_et_afficher(double alpha) {
  choix = alpha;
  // A duration so long that the search stops at its bound near 2π: the
  // ellipse there takes a shorter time than the one asked for.
  if (!std::isnan(alpha) && !ellipse_a_la_duree(alpha)) {
    ecarter_solution("Aucune ellipse calculable ne relie ces deux points en cette durée"
                     " (durée trop longue pour la précision du calcul): elle n'est pas affichée.");
    return;
  }
  const bool calculable = Solution_du_probleme(choix) == 0;
  // Two points a few centimetres apart seen from the centre: the ellipse
  // flattens into a segment, its eccentricity rounds to 1 and its velocities
  // would be infinite.
  if (excentricite >= 1.0) {
    ecarter_solution(conique_degeneree);
    return;
  }
  // An alpha within rounding of 0 or 2π (a duration too long to bracket),
  // or elements that overflow, leave nothing finite to show either.
  if (calculable) {
    classification_des_cas();
    dernier_parametre();
  }
  if (!calculable || !resultats_elliptiques_finis()) {
    ecarter_solution("Le calcul de cette solution ne donne pas de valeurs finies"
                     " (points trop proches ou trop lointains, ou durée trop longue):"
                     " elle n'est pas affichée.");
    return;
  }
  afficher_elliptique();
}

// An announcement screen: `avant` line ends, the text, `apres` line ends,
// the prompt, then one key.
void annoncer(int avant, const char* texte, int apres, const char* invite) {
  sauter_lignes(avant);
  std::printf("%s", texte);
  sauter_lignes(apres);
  std::printf("%s", invite);
  lire_caractere();
}

// No complete revolution: one elliptic solution.
void passe_zero_tour() {
  lire_caractere();
  effacer_ecran();
  annoncer(14, "                 ON EST A ZERO TOUR. IL N'Y A DONC QU'UNE SOLUTION.\n", 19,
           "Appuyez sur une touche.\n");
  calculer_et_afficher(solution_equation_elliptique_0_t());
}

// NTour complete revolutions: two elliptic solutions, one after the other.
void passe_plusieurs_tours() {
  lire_caractere();
  effacer_ecran();
  sauter_lignes(13);
  // No blank after "TOUR.", and "PLUS D'UN TOUR" for one revolution too: the
  // dialogue's own text, kept as it is on purpose.
  std::printf("ON EST A PLUS D'UN TOUR.IL Y A DONC DEUX SOLUTIONS POSSIBLES.\n");
  annoncer(7, "                                     VOICI LA PREMIERE SOLUTION.", 8,
           kTouche);
  effacer_ecran();
  calculer_et_afficher(premiere_solution_NTour());
  effacer_ecran();
  annoncer(12, "                     VOICI LA DEUXIEME SOLUTION.", 9, kTouche);
  calculer_et_afficher(deuxieme_solution_NTour());
}

// Hyperbolic proposal: the refusal of the ellipse and its two key reads (the
// line end of the flight choice, then the key), then the hyperbola's report
// or the reason it is not shown.
void proposer_hyperbole(Verdict verdict) {
  std::printf("\n\nUn voyage elliptique à moins d'un tour est impossible!!\n");
  std::printf("Un voyage hyperbolique vous est proposé.\n\n");
  std::printf("%s", kTouche);
  lire_caractere();
  lire_caractere();
  const char* raison = nullptr;
  switch (verdict) {
    case Verdict::hyperbole:
      afficher_hyperbolique();
      return;
    case Verdict::aucune_trajectoire:
      raison = "Aucune trajectoire ne relie ces deux points en une durée aussi courte.";
      break;
    case Verdict::hyperbole_hors_precision:
      raison = "Aucune hyperbole calculable ne relie ces deux points en cette durée"
               " (durée hors de la précision du calcul): elle n'est pas affichée.";
      break;
    case Verdict::hyperbole_degeneree:
      raison = conique_degeneree;
      break;
    case Verdict::hyperbole_non_finie:
      raison = "Le calcul de cette trajectoire ne donne pas de valeurs finies"
               " (points trop proches ou trop lointains): elle n'est pas affichée.";
      break;
    default:
      return;  // not a verdict of the hyperbolic proposal
  }
  std::printf("\n\n%s\n\n", raison);
}

}  // namespace

bool conclure_faisabilite(Verdict verdict) {
  switch (verdict) {
    case Verdict::non_calculable:
      std::printf("\n\nCes deux points sont trop proches l'un de l'autre, ou trop loin du"
                  " corps central, pour que le calcul soit possible.\n");
      lire_caractere();  // the line end of the flight choice, as after a refusal
      return false;
    case Verdict::tours_refuses:
      std::printf("\n\nUn voyage elliptique à %d tour(s) est impossible!!\n", NTour);
      lire_caractere();
      return false;
    case Verdict::ellipse:
      if (NTour == 0) {
        std::printf("\n\nUn voyage elliptique à moins d'un tour est possible!!\n\n");
        std::printf("%s", kTouche);
      } else {
        std::printf("\n\nUn voyage elliptique à %d tour(s) est possible!!\n", NTour);
        // "ur" for "sur" after a geocentric flight: the dialogue's own text,
        // kept as it is on purpose.
        std::fputs(Helios == 1 ? "\nAppuyez sur une touche." : "\nAppuyez ur une touche.", stdout);
      }
      lire_caractere();
      return true;
    case Verdict::hyperbole:
    case Verdict::aucune_trajectoire:
    case Verdict::hyperbole_hors_precision:
    case Verdict::hyperbole_degeneree:
    case Verdict::hyperbole_non_finie:
      proposer_hyperbole(verdict);
      return false;
  }
  return false;
}

// Mission loop: the dialogue, the feasibility check and what its verdict
// calls for. A mission that ends early (hyperbolic report, refused
// N-revolution flight, no conic fast enough, points not computable) goes
// straight to the restart question, as after a normal mission, so every
// mission of the run takes place in this one loop. Any restart answer other
// than o, O, n, N ends the program with status 0 once the screen is cleared.
void repeter() {
  if (saisie != 1) question_relance();
  while (oui(encore)) {
    saisir();
    if (conclure_faisabilite(solution_elliptique())) {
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

namespace {

const Sortie ecran;  // the result screens

constexpr const char* kAttention =
    "************* ATTENTION, NOTEZ LES RESULTATS QUI VONT ETRE EFFACES *************";

// Key wait, then a cleared screen.
void attendre_et_effacer() {
  lire_caractere();
  effacer_ecran();
}

// Banner screen: `lignes_avant` line ends, the framed lines `cadre`, the key
// wait.
void afficher_banniere(int lignes_avant, std::initializer_list<const char*> cadre) {
  effacer_ecran();
  for (int k = 0; k < lignes_avant; ++k) ecran.ecrire("\n");
  ecrire_cadre(ecran, cadre);
  ecran.ecrire("\n\n%s", kTouche);
  attendre_et_effacer();
}

// Recap screen: mission name, central body, revolutions, P1 and P2 (km); the
// elliptic one ends with the attention line, the hyperbolic one with the key
// prompt.
void afficher_rappel(Conique conique) {
  ecrire_rappel(ecran, conique);
  if (conique == Conique::ellipse)
    ecran.ecrire("\n\n%s\n", kAttention);
  else
    ecran.ecrire("\n\n%s", kTouche);
  attendre_et_effacer();
}

}  // namespace

// Elliptic report: the save dialogue and results file, then the banner and four
// result screens, each ended by a key wait. Reads the mission record only.
void afficher_elliptique() {
  const Resultats resultats = resultats_ellipse();
  dialogue_sauvegarde(resultats);
  afficher_banniere(4, {kEtoiles, kCadre, kCadre, kTitre, kCadre, kCredit1, kCadre, kCredit2,
                        kCadre, kCadre, kEtoiles});
  afficher_rappel(Conique::ellipse);
  // a (km), e, inclination (deg), ra, rp (km), node, argument of periapsis and
  // mean anomaly (deg).
  ecran.ecrire("%s\n\n\n", kParametres);
  ecrire_valeurs(ecran, resultats, 0, 8);
  ecran.ecrire("\n\n%s\n", kAttention);
  attendre_et_effacer();
  // Durations (days), eccentric and true anomalies, flight-path angles (deg).
  ecran.ecrire("%s\n\n\n", kParametres);
  ecrire_valeurs(ecran, resultats, 8, 16);
  ecran.ecrire("%s\n", kAttention);
  attendre_et_effacer();
  // Distances (km), flight case and choice, velocities (km/s); the screen is
  // left as it is for the driver's restart question.
  ecran.ecrire("%s\n\n", kParametres);
  ecrire_distances_et_cas(ecran, resultats);
  ecrire_vitesses(ecran, resultats);
  ecran.ecrire("%s", kAttention);
  lire_caractere();
}

// Hyperbolic report: the save dialogue and results file, then the banner and
// three result screens, each ended by a key wait. Returns to the driver, whose
// restart question follows at once, without a screen clear.
void afficher_hyperbolique() {
  const Resultats resultats = resultats_hyperbole();
  dialogue_sauvegarde(resultats);
  afficher_banniere(5, {kEtoiles, kCadre, kTitre, kCredit1, kCredit2, kCadre, kEtoiles});
  afficher_rappel(Conique::hyperbole);
  // Orbital elements, durations and anomalies, one a line, after the central
  // body.
  ecran.ecrire("%s\n\n\n", kParametres);
  ecran.ecrire("Vous avez choisi un vol %s.\n\n", texte_vol(true));
  ecrire_valeurs(ecran, resultats, 0, resultats.nombre_valeurs);
  ecran.ecrire("\n\n%s", kAttention);
  attendre_et_effacer();
  // Distances (km), flight case, velocities (km/s, one decimal).
  ecran.ecrire("\n\n");
  ecrire_distances_et_cas(ecran, resultats);
  ecrire_vitesses(ecran, resultats);
  ecran.ecrire("\n%s\n", kAttention);
  lire_caractere();
}

}  // namespace solveur

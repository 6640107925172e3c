// Voyage loop of the window program: one transfer problem after another,
// each from the preliminaries to the recapitulation; an ellipse or a
// hyperbola after the duration compared with the minimum of an ellipse, the
// parabolic time of Lagrange's equation (Battin 1999).
#include "voyage.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "classification.h"
#include "conique.h"
#include "dialogues.h"
#include "duree.h"
#include "elements.h"
#include "fenetre.h"
#include "fichier.h"
#include "format.h"
#include "mission.h"
#include "recherches.h"
#include "resultats.h"
#include "vecteurs.h"

namespace trajecto {

namespace {

// Frames the announcement of a solution: the star line, the label with the
// duration Delta_T (days, F(7, 2)) and alpha (rad, F(7, 5)), the star line.
void annoncer_solution(std::string_view libelle, double alpha) {
  ecrire_ligne(ligne_etoiles());
  std::string ligne(libelle);
  ligne += fixe(Delta_T, 7, 2);
  ligne += " jours :Alpha= ";
  ligne += fixe(alpha, 7, 5);
  ligne += " rd";
  ecrire_ligne(ligne);
  ecrire_ligne(ligne_etoiles());
}

// The voyage ends without results to file or recapitulate: the message
// framed by star lines, then a key. Returns false for the caller to pass on.
bool refuser(std::string_view message) {
  ecrire_ligne(ligne_etoiles());
  ecrire_ligne(message);
  ecrire_ligne(ligne_etoiles());
  touche = attendre_touche();
  return false;
}

// A conic the arithmetic cannot describe (see conique_calculable), or
// elements that overflow.
bool refuser_solution() { return refuser("     LE CALCUL DE CETTE SOLUTION NE DONNE PAS DE VALEURS FINIES"); }

// No conic joins the points in Delta_T, or none that the searches can reach.
bool refuser_duree() { return refuser("     AUCUNE TRAJECTOIRE NE RELIE CES POINTS EN CETTE DUREE"); }

// True when every value the result lines show is finite.
bool resultats_finis() {
  const double valeurs[] = {a,           excentricite, phi1,        phi2,        costeta1,
                            inclinaison, longitude,    argument,    vitesse1[1], vitesse1[2],
                            vitesse1[3], vitesse2[1],  vitesse2[2], vitesse2[3], (1.0 + excentricite) * a};
  for (double v : valeurs)
    if (!std::isfinite(v)) return false;
  return true;
}

// One ellipse of the voyage: the alpha search (`recherche`, into `alpha`,
// rad), the announcement worded by `libelle`, the conic, its flight case, its
// elements and velocities, and its result lines. The second solution with
// revolutions also shows its two eccentric anomalies (rad). False when the
// voyage ends without results.
bool vol_elliptique(bool (*recherche)(), const double& alpha, std::string_view libelle, Solution solution) {
  if (!recherche()) return refuser_duree();
  if (!conique_calculable(false)) return refuser_solution();
  annoncer_solution(libelle, alpha);
  parametres_principaux_ellipse(excentricite, a, phi1, phi2);
  if (solution == Solution::deuxieme) {
    // "Phi1=" and "Phi2 =" are spaced differently on purpose: the lines are
    // kept as the program has always shown them.
    ecrire_ligne("     Phi1= " + scientifique(phi1));
    ecrire_ligne("     Phi2 = " + scientifique(phi2));
  }
  classification_cas_elliptique(phi1, phi2, Lambda, R1, R2, excentricite, NTour);
  dernier_parametre();
  if (!resultats_finis()) return refuser_solution();
  resultats_calcul(solution);
  return true;
}

// Ellipse without revolution (Delta_T at or above the parabolic minimum),
// then a key.
bool vol_elliptique_sans_tour() {
  if (!vol_elliptique(solution_equation_elliptique_0_t, Alpha, "     Solution Lambert à moins de 1 tour de ",
                      Solution::premiere))
    return false;
  touche = attendre_touche();
  return true;
}

// First and second of the two ellipses with NTour revolutions ("à plus de 1
// tour" whatever NTour: the wording is kept as it has always been).
bool premiere_solution_avec_tours() {
  return vol_elliptique(premiere_solution_NTour, AlphaN, "     Première solution à plus de 1 tour de ",
                        Solution::premiere);
}
bool deuxieme_solution_avec_tours() {
  return vol_elliptique(deuxieme_solution_NTour, AlphaN, "     Deuxième solution à plus de 1 tour de ",
                        Solution::deuxieme);
}

// Hyperbola (Delta_T below the minimum elliptic duration). False when no
// hyperbola joins the points in Delta_T, or none the arithmetic can
// describe: the user is told so, and the voyage has no results to file or
// recapitulate.
bool vol_hyperbolique() {
  if (!solution_equation_hyperbolique()) return refuser_duree();
  touche = attendre_touche();
  if (!conique_calculable(true)) return refuser_solution();
  annoncer_solution("     Solution hyperbolique du vol de ", Alpha);
  parametres_principaux_hyperbole(excentricite, a, phi1, phi2);
  classification_cas_hyperbolique(phi1, phi2, Lambda, R1, R2, NTour);
  parametres_hyperbole();
  if (!resultats_finis()) return refuser_solution();
  resultats_calcul(Solution::premiere);
  touche = attendre_touche();
  return true;
}

// What the conic formulas can be given. They divide by R1, R2, the chord D
// and S (km) and by the norm of W (km²), and take S³/Mu (s²): points whose
// coordinates are so large that these overflow, or a chord lost in rounding,
// leave nothing to compute; so does a constant of the central body (km³/s²)
// so small, or so large, that S³/Mu overflows or vanishes for ordinary points.
enum class Geometrie { calculable, points_hors_calcul, constante_hors_calcul };

Geometrie geometrie_du_transfert() {
  for (double longueur : {R1, R2, D, S})
    if (!(longueur > 0.0) || !std::isfinite(longueur)) return Geometrie::points_hors_calcul;
  const double cube = std::exp(std::log(S) * 3.0);  // S³, km³
  if (!std::isfinite(norme(W12)) || !std::isfinite(Lambda) || !std::isfinite(cube) || !(cube > 0.0))
    return Geometrie::points_hors_calcul;
  const double echelle = cube / Mu;  // S³/Mu, s²
  if (!std::isfinite(echelle) || !(echelle > 0.0)) return Geometrie::constante_hors_calcul;
  return Geometrie::calculable;
}

// The user is told which of the points or the constant the arithmetic
// cannot carry, and the voyage has no results to file or recapitulate.
bool refuser_geometrie() {
  const Geometrie geometrie = geometrie_du_transfert();
  if (geometrie == Geometrie::calculable) return false;
  refuser(geometrie == Geometrie::points_hors_calcul
              ? "     CES POINTS SONT TROP PROCHES OU TROP LOIN DU CORPS CENTRAL POUR LE CALCUL"
              : "     LA CONSTANTE DU CORPS CENTRAL EST TROP PETITE OU TROP GRANDE POUR LE CALCUL");
  return true;
}

// Last screen of the run: the prompt, a key, and the window closes.
[[noreturn]] void fin_du_programme() {
  a_la_ligne();
  ecrire_ligne("    ***************** Terminer en appuyant sur une touche ****************");
  touche = attendre_touche();
  fermer_fenetre(0);
}

}  // namespace

void un_voyage() {
  preliminaires();
  // The first solution with revolutions has been computed in this voyage.
  bool premiere_solution_faite = false;
  saisie_mission();
  choix_type_vol();
  if (refuser_geometrie()) return;
  duree_voyage();

  // The four tests are made in turn, each after the block before it ran.
  // A solution that cannot be described ends the voyage without results.
  if (DureeMini <= Delta_T && NTour == 0 && !vol_elliptique_sans_tour()) return;
  if (DureeMiniN <= Delta_T && NTour > 0 && !premiere_solution_faite) {
    if (!premiere_solution_avec_tours()) return;
    premiere_solution_faite = true;
  }
  if (DureeMiniN <= Delta_T && NTour > 0 && premiere_solution_faite &&
      !deuxieme_solution_avec_tours())
    return;
  if (DureeMini > Delta_T && !vol_hyperbolique()) return;

  if (ecrire_fichier) ecriture_fichier();
  touche = attendre_touche();
  recapitulation();
}

bool autre_voyage() {
  ecrire(" VOULEZ-VOUS EFFECTUER UN AUTRE VOYAGE DE LAMBERT ? (o/n)");
  encore = lire_caractere();
  return encore == 'o';
}

void voyages_de_lambert() {
  do {
    un_voyage();
  } while (autre_voyage());
  fin_du_programme();
}

}  // namespace trajecto

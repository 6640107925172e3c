// Voyage loop of the window program: one transfer problem after another,
// each from the preliminaries to the recapitulation.
#include "voyage.h"

#include <string>
#include <string_view>

#include "calcul.h"
#include "dialogues.h"
#include "fenetre.h"
#include "fichier.h"
#include "format.h"
#include "mission.h"
#include "resultats.h"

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

// Ellipse without revolution (Delta_T at or above the parabolic minimum).
void vol_elliptique_sans_tour() {
  solution_equation_elliptique_0_t();
  annoncer_solution("     Solution Lambert à moins de 1 tour de ", Alpha);
  parametres_principaux_ellipse(excentricite, a, phi1, phi2);
  classification_cas_elliptique(phi1, phi2, Lambda, R1, R2);
  dernier_parametre();
  resultats_calcul();
  touche = attendre_touche();
}

// First of the two ellipses with NTour revolutions.
void premiere_solution_avec_tours() {
  premiere_solution_NTour();
  annoncer_solution("     Première solution à plus de 1 tour de ", AlphaN);
  parametres_principaux_ellipse(excentricite, a, phi1, phi2);
  classification_cas_elliptique(phi1, phi2, Lambda, R1, R2);
  dernier_parametre();
  resultats_calcul();
  premiere_solution_faite = true;
}

// Second ellipse with NTour revolutions, with its two eccentric anomalies.
void deuxieme_solution_avec_tours() {
  deuxieme_solution_NTour();
  annoncer_solution("     Deuxième solution à plus de 1 tour de ", AlphaN);
  parametres_principaux_ellipse(excentricite, a, phi1, phi2);
  ecrire_ligne("     Phi1= " + scientifique(phi1));
  ecrire_ligne("     Phi2 = " + scientifique(phi2));
  classification_cas_elliptique(phi1, phi2, Lambda, R1, R2);
  dernier_parametre();
  resultats_calcul();
}

// Hyperbola (Delta_T below the minimum elliptic duration). False when no
// hyperbola joins the points in Delta_T: the user is told so, and the voyage
// has no results to file or recapitulate.
bool vol_hyperbolique() {
  if (!solution_equation_hyperbolique()) {
    ecrire_ligne(ligne_etoiles());
    ecrire_ligne("     AUCUNE TRAJECTOIRE NE RELIE CES POINTS EN CETTE DUREE");
    ecrire_ligne(ligne_etoiles());
    touche = attendre_touche();
    return false;
  }
  touche = attendre_touche();
  annoncer_solution("     Solution hyperbolique du vol de ", Alpha);
  parametres_principaux_hyperbole(excentricite, a, phi1, phi2);
  classification_cas_hyperbolique(phi1, phi2, Lambda, R1, R2);
  parametres_hyperbole();
  resultats_calcul();
  touche = attendre_touche();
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
  premiere_solution_faite = false;
  saisie_mission();
  choix_type_vol();
  duree_voyage();

  // The four tests are made in turn, each after the block before it ran.
  if (DureeMini <= Delta_T && NTour == 0) vol_elliptique_sans_tour();
  if (DureeMiniN <= Delta_T && NTour > 0 && !premiere_solution_faite) premiere_solution_avec_tours();
  if (DureeMiniN <= Delta_T && NTour > 0 && premiere_solution_faite) deuxieme_solution_avec_tours();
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

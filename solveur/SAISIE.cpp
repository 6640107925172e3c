// Mission dialogue of the console program: name, central body, the two points, duration,
// revolutions and flight choice, then the triangle centre-P1-P2 (chord by the law of cosines,
// semi-perimeter) and Lagrange's parameter Lambda = √(R1·R2)·cos(Delta/2)/S (Battin 1999).
#include "SAISIE.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "console.h"
#include "constantes.h"
#include "mission.h"
#include "parametres.h"

namespace solveur {

namespace {

constexpr double mu_soleil = 132712440000.0;  // km³/s²
constexpr double mu_terre = 398600.64;        // km³/s²
constexpr int tours_maximum = 4;
constexpr std::size_t caracteres_nom = 20;

// Title box: five lines of 79 characters, framed by asterisks.
void afficher_banniere() {
  std::printf("\n");
  std::printf("*******************************************************************************\n");
  std::printf("**                      PROJET: RESOLUTION DU PROBLEME DE LAMBERT            **\n");
  std::printf("**    solveur : la conique qui relie deux points en une durée imposée        **\n");
  std::printf("**    vol héliocentrique ou géocentrique, elliptique ou hyperbolique         **\n");
  std::printf("*******************************************************************************\n");
  std::printf("\n");
}

// Prompt and read of the mission name into nom_mission (20 characters at
// most). The character read first is the line end left by the answer o.
void lire_nom_mission() {
  std::printf("\n\nEntrer le nom de la mission (20 caractères au maximum):\n");
  lire_caractere();
  lire_ligne(nom_mission, sizeof nom_mission, caracteres_nom);
}

// Name question. From the second mission of a run on, the first character
// read is the line end left by the answer to the restart question, and the
// answer itself is the second one (nom1).
void demander_nom() {
  nom = 'o';
  while (oui(nom)) {
    std::printf("Voulez-vous donner un nom à la mission? (o/n): ");
    nom = lire_reponse();
    if (compteur != 0) {
      nom1 = lire_reponse();
      azerty = nom1;
      if (oui(nom1)) {
        nom1 = 'n';
        lire_nom_mission();
      }
    }
    if (compteur == 0) azerty = nom;
    compteur = 1;
    if (oui(nom)) {
      nom = 'n';
      lire_nom_mission();
    }
  }
}

// Central body: Helios 1 for the Sun, 0 for the Earth; Mu in km³/s².
void demander_corps_central() {
  static const char* const question =
      "Voulez-vous un vol géocentrique (taper 0) ou un vol héliocentrique (taper 1)? ";
  Helios = 0;
  std::printf("\n\n%s", question);
  while (!lire_entier(Helios) || (Helios != 1 && Helios != 0)) {
    std::printf("Vous avez fait un mauvais choix! Recommencez.\n\n");
    std::printf("%s", question);
  }
  Mu = Helios == 1 ? mu_soleil : mu_terre;
}

// The two points, asked again while they are aligned with the centre
// (P1 × P2 of zero norm, which includes a point at the origin and P1 = P2).
void demander_points() {
  RetourDebut = 0;
  while (RetourDebut == 0) {
    std::printf("\n");
    saisie_coord();
    prodvect(RayonVecteurDepart, RayonVecteurArrivee, W12);
    SensParcours = W12[3] > 0.0 ? 1 : 0;
    // Points at an angle that rounds to 0 leave no plane to turn in: the
    // conic through them would be a straight line (eccentricity 1), so they
    // are refused like aligned points.
    const bool alignes =
        norme(W12) == 0.0 || angle_vecteur(RayonVecteurDepart, RayonVecteurArrivee) == 0.0;
    if (!alignes) RetourDebut = 1;
    if (alignes) {
      std::printf("Les points de départ, d'arrivée et le corps central sont alignés.\n");
      std::printf("C'est un cas singulier que nous ne traitons pas.\n\n\n");
      RetourDebut = 0;
    }
  }
}

// Duration of the flight Delta_T, decimal days, zero or more.
void demander_duree() {
  static const char* const question =
      "Entrer la durée souhaitée du parcours EN JOURS DECIMAUX: ";
  std::printf("\n%s", question);
  for (;;) {
    if (!lire_reel(Delta_T)) {
      std::printf("%s", question);
    } else if (Delta_T < 0.0) {
      std::printf("Vous avez rentré un temps négatif!!! Veuillez recommencer.\n\n");
      std::printf("%s", question);
    } else {
      return;
    }
  }
}

// Number of complete revolutions NTour, 0 to 4; any other answer repeats the
// question.
void demander_tours() {
  bool lu;
  do {
    std::printf("\nCombien de tours voulez-vous faire (4 au maximum)? ");
    lu = lire_entier(NTour);
  } while (!lu || NTour < 0 || NTour > tours_maximum);
}

// Distances R1, R2 (km), angle between the points (rad), chord D by the law
// of cosines and semi-perimeter S (km) of the triangle centre-P1-P2.
void calculer_triangle() {
  AxeI[1] = 1.0; AxeI[2] = 0.0; AxeI[3] = 0.0;
  AxeK[1] = 0.0; AxeK[2] = 0.0; AxeK[3] = 1.0;
  R1 = norme(RayonVecteurDepart);
  R2 = norme(RayonVecteurArrivee);
  Angle = angle_vecteur(RayonVecteurDepart, RayonVecteurArrivee);
  // Rounding can leave a hair below zero for points at almost no angle.
  double d2 = (R1 * R1 + R2 * R2) - std::cos(Angle) * (2.0 * R1 * R2);
  D = std::sqrt(d2 > 0.0 ? d2 : 0.0);
  S = (R1 + R2 + D) / 2.0;
  std::printf("\n\n");
}

// Flight choice: the question offers 1/2 when P1 → P2 turns counter-clockwise
// seen from +Z (SensParcours 1), 3/4 otherwise; wording by central body.
void demander_choix_vol() {
  const char* question;
  int premier;
  if (Helios == 1) {
    question = SensParcours == 1
        ? "Voulez-vous un vol court dans le sens des planètes (entrer 1) ou long dans le sens contraire (entrer 2)? "
        : "Voulez-vous un vol long dans le sens des planètes (entrer 3) ou court dans le sens contraire (entrer 4)? ";
  } else {
    question = SensParcours == 1
        ? "Voulez-vous un vol: court (inclinaison<90° entrer 1)\n"
          "                    ou long (inclinaison>=90° entrer 2)? "
        : "Voulez-vous un vol: long (inclinaison<90° entrer 3)\n"
          "                    ou court (inclinaison>=90° entrer 4)? ";
  }
  premier = SensParcours == 1 ? 1 : 3;
  std::printf("%s", question);
  for (;;) {
    if (!lire_entier(Choix_Vol_Long_Court)) {
      std::printf("%s", question);
    } else if (Choix_Vol_Long_Court != premier && Choix_Vol_Long_Court != premier + 1) {
      // "Recommencer." here, "Recommencez." for the central body: both are
      // the dialogue's own texts, kept as they are on purpose.
      std::printf("\nVous avez fait un mauvais choix. Recommencer.\n");
      std::printf("%s", question);
    } else {
      return;
    }
  }
}

// Transfer angle Delta (rad), normal W of the transfer plane (km²) and
// Lagrange's parameter Lambda = √(R1·R2)·cos(Delta/2)/S, negative on the long
// way.
void calculer_plan_et_lambda() {
  if (Choix_Vol_Long_Court == 1 || Choix_Vol_Long_Court == 4) {
    Delta = Angle;
    std::memcpy(W, W12, sizeof(Vector));
  } else {
    Delta = tour_complet - Angle;
    multiplication_scalaire(-1.0, W12, W);
  }
  Lambda = std::sqrt(R1 * R2) * std::cos(Delta / 2.0) / S;
}

}  // namespace

void saisir() {
  afficher_banniere();
  demander_nom();
  demander_corps_central();
  demander_points();
  demander_duree();
  demander_tours();
  calculer_triangle();
  demander_choix_vol();
  calculer_plan_et_lambda();
}

}  // namespace solveur

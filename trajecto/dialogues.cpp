// Dialogues that open each voyage: the preliminaries, the mission (results
// file, names, central body, the two points) and the flight-type choice, with
// the chord by the law of cosines and Lagrange's parameter
// Lambda = √(R1·R2)·cos(Delta/2)/S (Battin 1999).
// A number is asked again, with its own prompt, until the typed line holds
// one; text is never taken as a number.
//
// The prompts are written exactly as the program has always shown them:
// "CAS1 :" without its blank, "vol long , ", "vol long  héliocentrique",
// "positions  à nouveau", "Terre ou mars", "( 31 caractères max ou rien )"
// for a name that is not cut at 31, "NTour<4" for a number not tested. They
// are deliberate; do not correct them.
#include "dialogues.h"

#include <cmath>
#include <string>
#include <string_view>

#include "constantes.h"
#include "decoupe_utf8.h"
#include "fenetre.h"
#include "forme_recap.h"
#include "mission.h"
#include "textes.h"

namespace trajecto {

namespace {

// Gravitational constants of the central bodies, km³/s².
constexpr double kMuTerre = 398600.64;
constexpr double kMuSoleil = 132712440000.0;
constexpr double kMuMars = 43050.0;

// Writes the prompt and reads a number with `lire`, asking again until the
// typed line holds one.
template <typename Nombre>
Nombre demander(std::string_view invite, bool (*lire)(Nombre&)) {
  Nombre valeur = 0;
  do {
    ecrire(invite);
  } while (!lire(valeur));
  return valeur;
}
// An integer, or a finite real, after its prompt.
int demander_entier(std::string_view invite) { return demander(invite, lire_entier); }
double demander_reel(std::string_view invite) { return demander(invite, lire_reel); }

// Results-file question, until the first character is o, O, n or N.
void question_fichier() {
  char reponse;
  do {
    ecrire_fichier = true;
    a_la_ligne();
    ecrire("     VOULEZ-VOUS ECRIRE LES RESULTATS DANS UN FICHIER TEXTE ? (o/n)");
    reponse = lire_caractere();
    if (reponse == 'n' || reponse == 'N') ecrire_fichier = false;
  } while (reponse != 'o' && reponse != 'O' && reponse != 'n' && reponse != 'N');
}

void noms_mission_et_points() {
  a_la_ligne();
  ecrire_ligne("  Donnez un nom à votre mission ( 31 caractères max ou rien )");
  ecrire("  NOM MISSION =  ");
  nom_mission = premiers_caracteres(lire_ligne(), longueur_texte_max);

  a_la_ligne();
  a_la_ligne();
  ecrire_ligne("  Donnez un nom au point de départ: P1 ou Terre ou Mars ou rien");
  ecrire("  NOM1 du point de départ? =  ");
  nom_depart = premiers_caracteres(lire_ligne(), longueur_texte_max);

  a_la_ligne();
  ecrire_ligne("  Donnez un nom au point d'arrivée: P2 ou Terre ou mars ou rien ");
  ecrire("  NOM2 du point d'arrivée? =  ");
  nom_arrivee = premiers_caracteres(lire_ligne(), longueur_texte_max);
}

// Central-body menu: sets CorpsCentral, Helios and Mu (km³/s²). An answer
// outside 0..3 asks again; for another planet the constant is asked until
// it is a positive finite number.
void choix_corps_central() {
  a_la_ligne();
  ecrire_ligne("   *********************   CHOIX DU CORPS CENTRAL   ********************");
  ecrire_ligne("     Vol géocentrique : 0 ");
  ecrire_ligne("     Vol héliocentrique : 1       ");
  ecrire_ligne("     Vol autour de mars: 2 ");
  ecrire_ligne("     Vol autour d'une autre planète: 3 ");
  a_la_ligne();
  int choix;
  do {
    choix = demander_entier("     Votre choix du corps central :");
  } while (choix < 0 || choix > 3);
  a_la_ligne();

  switch (choix) {
    case 0: Mu = kMuTerre; break;
    case 1: Mu = kMuSoleil; break;
    case 2: Mu = kMuMars; break;
    default:
      do {
        Mu = demander_reel("     Donnez sa constante de gravitation en km3/s2 :");
      } while (!(Mu > 0.0));
      break;
  }
  CorpsCentral = choix;
  Helios = choix == 1 ? 1 : 0;
  a_la_ligne();
}

// Reads the three coordinates of a point, km, after their prompts.
void lire_point(vecteur& point, char numero) {
  const char axes[3] = {'X', 'Y', 'Z'};
  for (int i = 1; i <= 3; ++i) {
    std::string invite = "        ";
    invite += axes[i - 1];
    invite += numero;
    invite += " = ";
    point[i] = demander_reel(invite);
  }
}

// The two points, asked again while P1, P2 and the centre are aligned
// (P1 × P2 = 0, which includes a point at the centre and two equal points).
void saisie_points() {
  RetourDebut = false;
  while (!RetourDebut) {
    ecrire_ligne("     Donnez les trois coordonnées du point de départ en km, (exemple 25e6)");
    lire_point(RayonVecteurDepart, '1');
    a_la_ligne();
    ecrire_ligne("     Donnez les trois coordonnées du point d'arrivée en km, (exemple 125e6)");
    lire_point(RayonVecteurArrivee, '2');
    a_la_ligne();
    a_la_ligne();
    ecrire_ligne("   ********************* CHOIX DU TYPE DE VOL  ******************************");

    prodvect(RayonVecteurDepart, RayonVecteurArrivee, W12);
    SensParcours = W12[3] > 0.0;
    // Points at an angle that the arc cosine rounds to 0 leave no plane to
    // turn in: the conic through them would be a straight line (eccentricity
    // 1), so they are refused like aligned points.
    const bool alignes =
        norme(W12) == 0.0 || angle_vecteur(RayonVecteurDepart, RayonVecteurArrivee) == 0.0;
    if (!alignes) RetourDebut = true;
    if (alignes) {
      ecrire_ligne("     LES POINTS P1 P2 ET LE CORPS CENTRAL SONT ALIGNES, CAS SINGULIER,");
      ecrire_ligne("     Donnez les positions  à nouveau");
      RetourDebut = false;
      a_la_ligne();
    }
  }
}

// Triangle centre, P1, P2: R1, R2 (km), Angle (rad), chord D and
// semi-perimeter S (km), D from the law of cosines.
void geometrie_des_points() {
  AxeI = vecteur{{1.0, 0.0, 0.0}};
  AxeK = vecteur{{0.0, 0.0, 1.0}};
  R1 = norme(RayonVecteurDepart);
  R2 = norme(RayonVecteurArrivee);
  Angle = angle_vecteur(RayonVecteurDepart, RayonVecteurArrivee);
  // Rounding can leave the radicand a hair below 0 for points at almost
  // no angle: the chord is then 0, not NaN.
  const double d2 = R1 * R1 + R2 * R2 - 2.0 * R1 * R2 * std::cos(Angle);
  D = std::sqrt(d2 > 0.0 ? d2 : 0.0);
  S = (R1 + R2 + D) / 2.0;
}

// Writes the two proposals that the central body and the orientation of
// P1 × P2 allow, then the question.
void proposer_types_de_vol() {
  if (Helios == 1 && SensParcours) {
    ecrire_ligne("  CAS 1 :Vol court héliocentrique, sens général des planètes semble possible");
    ecrire_ligne("  CAS 2 :Vol long héliocentrique, sens contraire des planètes semble possible");
  } else if (Helios == 1) {
    ecrire_ligne("  CAS 3 :Un vol long  héliocentrique, sens général des planètes semble possible");
    ecrire_ligne("  CAS 4 :Un vol court héliocentrique, sens contraire des planètes semble possible");
  } else if (SensParcours) {
    ecrire_ligne("  CAS1 :Un vol court, Inclinaison <=90°, semble possible");
    ecrire_ligne("  CAS2 :Un vol long , Inclinaison>90°, semble possible");
  } else {
    ecrire_ligne("  CAS 3 :Un vol long, Inclinaison <=90°, semble possible");
    ecrire_ligne("  CAS 4 :Un vol court, Inclinaison >90°, semble possible");
  }
  a_la_ligne();
}

// Flight type 1..4, any of the four being accepted whichever pair was proposed.
void choix_du_vol() {
  for (;;) {
    proposer_types_de_vol();
    Choix_Vol_Long_Court = demander_entier(SensParcours ? "     QUEL CHOIX OPEREZ VOUS ? ( 1 ou 2 )  "
                                                        : "     QUEL CHOIX OPEREZ VOUS ? ( 3 ou 4 )  ");
    a_la_ligne();
    if (Helios == 0) ecrire_ligne(std::string(76, '*'));
    if (Choix_Vol_Long_Court >= 1 && Choix_Vol_Long_Court <= 4) return;
    ecrire_ligne("                  **** ERREUR DE CHOIX ***  RECOMMENCEZ ****");
    a_la_ligne();
  }
}

// Number of complete revolutions, asked again while negative.
void nombre_de_tours() {
  do {
    NTour = demander_entier("     DONNEZ LE NOMBRE DE TOURS EVENTUELS AVANT VOYAGE EFFECTIF (NTour<4) = ");
  } while (NTour < 0);
  a_la_ligne();
}

// Transfer angle Delta (rad), plane normal W (km²) and Lagrange's
// Lambda = √(R1·R2)·cos(Delta/2)/S: short flights (1, 4) sweep Angle,
// long ones (2, 3) sweep 2π − Angle about −W12.
void angle_de_transfert() {
  if (Choix_Vol_Long_Court == 1 || Choix_Vol_Long_Court == 4) {
    Delta = Angle;
    W = W12;
  } else {
    Delta = kDeuxPiTransfert - Angle;
    multiplication_scalaire(-1.0, W12, W);
  }
  Lambda = std::sqrt(R1 * R2) * std::cos(Delta / 2.0) / S;
}

}  // namespace

void preliminaires() {
  for (const std::string& ligne : texte_preliminaires()) ecrire_ligne(ligne);
  attendre_touche();
  effacer_fenetre();
  a_la_ligne();
  ecrire_ligne("     ********************  DEBUT DES CALCULS   *********************");
}

void saisie_mission() {
  question_fichier();
  noms_mission_et_points();
  choix_corps_central();
  saisie_points();
}

void choix_type_vol() {
  geometrie_des_points();
  choix_du_vol();
  nombre_de_tours();
  angle_de_transfert();
}

}  // namespace trajecto

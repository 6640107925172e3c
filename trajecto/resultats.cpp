// Result lines of one computation (elliptic without revolution, first or
// second solution with revolutions, hyperbolic) and the paged recapitulation
// of the voyage at the end of its output: apsides rp = (1 − e)·a and
// ra = (1 + e)·a, the true anomaly from its cosine, angles in degrees by
// 180/π (Bate-Mueller-White 1971).
//
// The lines are kept exactly as the program has always written them, odd
// ones included: "apogee" and "Duree" without accents, "fi1 = " on a
// hyperbola against "fi1=" on an ellipse, "fi2 (sans dim)= ", the double
// blank of "CAS DE VOL  N°" for a hyperbola, "Longitude Vernale" and
// "Argument Nodal", the tab inside line 34. They are deliberate; do not
// correct them: the recapitulation and the results files depend on them.
#include "resultats.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "constantes.h"
#include "decoupe_utf8.h"
#include "fenetre.h"
#include "format.h"
#include "forme_recap.h"
#include "maths.h"
#include "mission.h"
#include "textes.h"
#include "vecteurs.h"

namespace trajecto {

namespace {

const std::string ligne_asterisques(78, '*');
const std::string ligne_tirets = " " + std::string(77, '-');

// Angle in radians → degrees, with the program's π.
double en_degres(double angle) { return angle * 180.0 / kPiDegres; }

// Stores result line `numero`, cut to 85 characters.
void ranger(int numero, std::string_view texte) {
  lignes_calcul[numero] = premiers_caracteres(texte, longueur_ligne_max);
}

// A hyperbolic voyage: the requested duration is below the minimum duration of
// an ellipse (both in days). The conic itself is told apart by its eccentricity.
bool voyage_hyperbolique() { return Delta_T < DureeMini; }
bool conique_elliptique() { return excentricite < 1.0; }

// Framed title (line 2): the title centred between two asterisks, with at
// most 23 spaces on each side.
std::string titre_encadre() {
  titre_recap = nom_mission.empty()
                    ? "RECAPITULATIF DU DERNIER CALCUL" + std::string(": ") + nom_depart +
                          " - " + nom_arrivee
                    : nom_mission;
  titre_recap = premiers_caracteres(titre_recap, longueur_texte_max);
  const std::string blancs(23, ' ');
  const long longueur_titre = static_cast<long>(longueur_caracteres(titre_recap));
  const long gauche = std::clamp((76 - longueur_titre) / 2, 0L, 23L);
  std::string cadre = premiers_caracteres(
      "*" + blancs.substr(0, static_cast<std::size_t>(gauche)) + titre_recap, longueur_texte_max);
  const long droite =
      std::clamp(77 - static_cast<long>(longueur_caracteres(cadre)), 0L, 23L);
  cadre += blancs.substr(0, static_cast<std::size_t>(droite)) + "*";
  return cadre;
}

// Line 5: the central body.
std::string ligne_corps_central() {
  switch (CorpsCentral) {
    case 0: return "  VOL GEOCENTRIQUE";
    case 1: return "  VOL HELIOCENTRIQUE";
    case 2: return "  VOL AUTOUR DE MARS";
    default: return "  VOL PLANETOCENTRIQUE";
  }
}

// Line 6: the sense of motion, from the Z component of the plane normal W
// (km²; zero counts as direct).
std::string ligne_sens_mouvement() {
  const bool direct = W[3] >= 0.0;
  switch (CorpsCentral) {
    case 0:
      return direct ? "  MOUVEMENT CIRCUMTERRESTRE A INCLINAISON<=90°"
                    : "  MOUVEMENT CIRCUMTERRESTRE A INCLINAISON>90°";
    case 1:
      return direct ? "  MOUVEMENT DANS LE SENS DES PLANETES"
                    : "  MOUVEMENT DANS LE SENS CONTRAIRE DES PLANETES";
    case 2:
      return direct ? "  MOUVEMENT AUTOUR DE MARS A INCLINAISON<=90°"
                    : "  MOUVEMENT AUTOUR DE MARS A INCLINAISON>90°";
    default:
      return direct ? "  MOUVEMENT PLANETOCENTRIQUE A INCLINAISON<=90°"
                    : "  MOUVEMENT PLANETOCENTRIQUE A INCLINAISON>90°";
  }
}

// Line 9: an orbit exactly in the reference plane (inclination 0 rad, as the
// record holds it).
std::string ligne_plan_orbite() {
  if (inclinaison != 0.0) return "";
  if (CorpsCentral == 1) return "  ORBITE DANS L'ECLIPTIQUE";
  if (CorpsCentral == 0) return "  ORBITE TERRESTRE EQUATORIALE OU DANS LE PLAN IJ";
  return "";
}

// Line 23: which solution of the voyage these lines describe.
std::string ligne_solution(Solution solution) {
  if (NTour <= 0) return " ";
  return solution == Solution::deuxieme ? "  Deuxième solution" : "  Première solution";
}

// The flight-case line (lines 33, 35, 44), worded by the conic.
std::string ligne_cas_de_vol() {
  return conique_elliptique() ? "     VOYAGE ELLIPTIQUE: CAS DE VOL N°  " + entier(cas_de_vol, 2)
                              : "     VOYAGE HYPERBOLIQUE: CAS DE VOL  N°  " + entier(cas_de_vol, 2);
}

// Durations in days (Sun) or seconds (other bodies): `jours` in days.
std::string duree_choisie(double jours) {
  return Helios == 1 ? fixe(jours, 8, 3) + "  jours" : fixe(en_secondes(jours), 7, 1) + "  secondes";
}
std::string duree_minimale(double jours) {
  return Helios == 1 ? fixe(jours, 9, 4) + " jours" : fixe(en_secondes(jours), 10, 1) + " secondes";
}

// Apsis radii rp = (1 − e)·a, ra = (1 + e)·a (km), the true anomaly at
// departure teta1 (degrees, from cos teta1 and the side given by the
// departure anomaly: beyond 180° on an ellipse, negative on a hyperbola) and
// the norms of the two velocities (km/s).
void valeurs_derivees(const AnglesEnDegres& angles) {
  rp = (1.0 - excentricite) * a;
  if (voyage_hyperbolique()) rp = -rp;
  ra = (1.0 + excentricite) * a;
  teta1 = en_degres(arccos(costeta1));
  if (conique_elliptique()) {
    if (angles.phi1 > 180.0) teta1 = 360.0 - teta1;
  } else if (angles.phi1 < 0.0) {
    teta1 = -teta1;
  }
  Nvitesse1 = norme(vitesse1);
  Nvitesse2 = norme(vitesse2);
}

// Lines 1 to 22: title, flight conditions and the two points.
void lignes_conditions_et_points() {
  ranger(1, ligne_asterisques);
  ranger(2, titre_encadre());
  ranger(3, ligne_asterisques);
  ranger(4, "------------------- CONDITIONS DE VOL CHOISIES --------------------------");
  ranger(5, ligne_corps_central());
  ranger(6, ligne_sens_mouvement());
  ranger(7, Lambda >= 0.0 ? "  VOL COURT AVEC BALAYAGE ANGULAIRE FINAL <= 180°"
                          : "  VOL LONG AVEC BALAYAGE ANGULAIRE FINAL > 180°");
  if (NTour > 0) {
    ranger(8, "  LE VOYAGE EFFECTUE " + entier(NTour, 0) + " TOUR(S) COMPLET(S) AVANT RENDEZ-VOUS");
    ecrire_ligne(lignes_calcul[8]);
  } else {
    ranger(8, "");
  }
  ranger(9, ligne_plan_orbite());
  ranger(10, "  DUREE CHOISIE DE CE VOYAGE : " + duree_choisie(Delta_T));
  ranger(11, ligne_tirets);
  ranger(12, " --------------------- LES POINTS A RELIER -----------------------------------");
  ranger(13, " POINT DE DEPART P1 ( Coordonnées en km ) :");
  ranger(14, "     X en km, X = " + fixe(RayonVecteurDepart[1], 13, 2) + " km");
  ranger(15, "     Y en km, Y = " + fixe(RayonVecteurDepart[2], 13, 2) + " km");
  ranger(16, "     Z en km, Z = " + fixe(RayonVecteurDepart[3], 13, 2) + " km");
  ranger(17, " POINT D'ARRIVEE P2 ( Coordonnées en km ) :");
  ranger(18, "     X en km, X = " + fixe(RayonVecteurArrivee[1], 13, 2) + " km");
  ranger(19, "     Y en km, Y = " + fixe(RayonVecteurArrivee[2], 13, 2) + " km");
  ranger(20, "     Z en km, Z = " + fixe(RayonVecteurArrivee[3], 13, 2) + " km");
  ranger(21, ligne_tirets);
  ranger(ligne_invite_notez, invite_notez);
}

// Lines 23 to 33: distances, minimum duration, apsides, anomalies, case.
void lignes_resultats_du_calcul(Solution solution, const AnglesEnDegres& angles) {
  const bool hyperbolique = voyage_hyperbolique();
  const std::string cas = hyperbolique ? "" : ligne_cas_de_vol();
  ranger(23, ligne_solution(solution));
  ranger(24, " *-*-*-*-*-*-*-*-*-*-*-* RESULTATS DU CALCUL *-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*");
  ranger(25, "     Distance départ R1 en km = " + fixe(R1, 12, 2) + " km");
  ranger(26, "     Distance arrivée R2 en km = " + fixe(R2, 12, 2) + " km");
  ranger(27, "     Duree minimale d'un voyage elliptique = " + duree_minimale(DureeMini));
  ranger(28, hyperbolique ? "     VOTRE VOYAGE SERA HYPERBOLIQUE" : "     VOTRE VOYAGE SERA ELLIPTIQUE");
  ranger(29, "     Rayon vecteur périgée Rp= " + fixe(rp, 9, 0) + " km");
  ranger(30, hyperbolique ? "" : "     Rayon vecteur apogee Ra= " + fixe(ra, 9, 0) + " km");
  if (conique_elliptique()) {
    ranger(31, "     Anomalie excentrique départ fi1= " + fixe(angles.phi1, 7, 3) + " degrés");
    ranger(32, "     Anomalie excentrique arrivée fi2= " + fixe(angles.phi2, 7, 3) + " degrés");
  } else {
    ranger(31, "     Anomalie excentrique départ fi1 = " + fixe(angles.phi1, 7, 3) + " (sans dim)");
    ranger(32, "     Anomalie excentrique arrivée fi2 (sans dim)= " + fixe(angles.phi2, 7, 3) +
                   " (sans dim)");
  }
  ranger(33, cas);
}

// Lines 34 to 42: the orbital elements (angles in degrees). Line 34 holds a
// tab, which the window does not show and the results file keeps.
void lignes_parametres_orbitaux(const AnglesEnDegres& angles) {
  ranger(34, " ------------------------- PARAMETRES ORBITAUX --------------------------\t-----");
  ranger(35, ligne_cas_de_vol());
  ranger(36, "     Demi grand-axe a = " + fixe(a, 12, 2) + " km");
  ranger(37, "     Excentricité e = " + fixe(excentricite, 7, 5));
  ranger(38, "     Longitude Vernale GW= " + fixe(angles.longitude, 7, 3) + " degrés");
  ranger(39, "     Argument Nodal du périgée pw= " + fixe(angles.argument, 7, 3) + " degrés");
  ranger(40, "     Inclinaison i= " + fixe(angles.inclinaison, 7, 3) + " degrés");
  ranger(41, "     Anomalie vraie du départ Téta1 = " + fixe(teta1, 7, 3) + " degrés");
  ranger(42, " ");
}

// Lines 43 to 55: the velocity vectors at departure and arrival (km/s).
void lignes_vitesses() {
  ranger(43, " ------------------ VITESSES ABSOLUES DEPART-ARRIVEE -------------------------");
  ranger(44, lignes_calcul[33]);
  ranger(45, "     DEPART");
  ranger(46, "     Sur I : V1X = " + fixe(vitesse1[1], 7, 4) + " km/s");
  ranger(47, "     Sur J : V1Y = " + fixe(vitesse1[2], 7, 4) + " km/s");
  ranger(48, "     Sur K : V1Z = " + fixe(vitesse1[3], 7, 4) + " km/s");
  ranger(49, "     NORME DE LA VITESSE ABSOLUE V1 = " + fixe(Nvitesse1, 7, 4) + " km/s");
  ranger(50, " ");
  ranger(51, "     ARRIVEE");
  ranger(52, "     Sur I : V2X = " + fixe(vitesse2[1], 7, 4) + " km/s");
  ranger(53, "     Sur J : V2Y = " + fixe(vitesse2[2], 7, 4) + " km/s");
  ranger(54, "     Sur K : V2Z = " + fixe(vitesse2[3], 7, 4) + " km/s");
  ranger(55, "     NORME DE LA VITESSE ABSOLUE V2 = " + fixe(Nvitesse2, 7, 4) + " km/s");
}

// Stores the lines just built in the recapitulation: the first (or only)
// solution replaces it; the second solution with revolutions adds its lines
// 23 onwards after the first one's, never past line 100 of the table.
void stocker_recapitulation(Solution solution) {
  if (NTour > 0 && solution == Solution::deuxieme) {
    const int n = nb_lignes_recap;
    for (int i = premiere_ligne_resultats; i <= n && n + i - lignes_en_tete <= derniere_ligne_table; ++i)
      lignes_recap[n + i - lignes_en_tete] = lignes_calcul[i];
    nb_lignes_recap = std::min(2 * n - lignes_en_tete, derniere_ligne_table);
    return;
  }
  int n = derniere_ligne_table;
  while (n > 0 && lignes_calcul[n].empty()) --n;
  for (int i = 1; i <= n; ++i) lignes_recap[i] = lignes_calcul[i];
  nb_lignes_recap = n;
}

// Writes lines `premiere` to `derniere` of the recapitulation, one per line.
void ecrire_lignes_recap(int premiere, int derniere) {
  for (int i = std::max(premiere, 1); i <= std::min(derniere, derniere_ligne_table); ++i)
    ecrire_ligne(lignes_recap[i]);
}

void attendre() { touche = attendre_touche(); }

// One solution's results in three pages with a key wait between them: lines
// 23 to 33 (ending on the first case line), 34 to 42 (ending on a one-space
// line) and 43 to `derniere`, shifted by `decalage` lines.
void pages_d_une_solution(int decalage, int derniere) {
  ecrire_lignes_recap(premiere_ligne_resultats + decalage, 33 + decalage);
  attendre();
  ecrire_lignes_recap(34 + decalage, 42 + decalage);
  attendre();
  ecrire_lignes_recap(43 + decalage, derniere);
}

// The recapitulation pages, sized for a window that keeps 25 lines: the head
// (lines 1 to 22, ending on the key prompt), then one solution (55 lines) in
// three pages; two solutions (88 lines) in the first solution's pages running
// straight into the second one's, stored 33 lines further on.
void pages_recapitulation() {
  ecrire_lignes_recap(1, lignes_en_tete);
  attendre();
  const int decalage = lignes_par_solution - lignes_en_tete;
  if (nb_lignes_recap != lignes_par_solution + decalage) {
    pages_d_une_solution(0, nb_lignes_recap);
    return;
  }
  pages_d_une_solution(0, nb_lignes_recap - decalage);
  pages_d_une_solution(decalage, nb_lignes_recap);
}

// Writes a fixed text block, one line per entry.
void ecrire_bloc(const std::vector<std::string>& bloc) {
  for (const std::string& ligne : bloc) ecrire_ligne(ligne);
}

}  // namespace

AnglesEnDegres conversions_en_degres() {
  AnglesEnDegres angles{phi1, phi2, en_degres(longitude), en_degres(argument), en_degres(inclinaison)};
  if (conique_elliptique()) {
    angles.phi1 = en_degres(phi1);
    angles.phi2 = en_degres(phi2);
  }
  return angles;
}

void resultats_calcul(Solution solution) {
  const AnglesEnDegres angles = conversions_en_degres();
  valeurs_derivees(angles);
  lignes_conditions_et_points();
  lignes_resultats_du_calcul(solution, angles);
  lignes_parametres_orbitaux(angles);
  lignes_vitesses();
  stocker_recapitulation(solution);
}

void recapitulation() {
  a_la_ligne();
  ecrire_ligne(" ********* ATTENTION EFFACEMENT ECRAN AVANT RECAPITULATION **************");
  ecrire_ligne("                         APPUYEZ SUR UNE TOUCHE ");
  attendre();
  effacer_fenetre();
  a_la_ligne();
  pages_recapitulation();
  a_la_ligne();
  ecrire_ligne(" *********************** FIN DES SORTIES **************************");
  ecrire_ligne("              Appuyez sur une touche pour continuer");
  attendre();
  a_la_ligne();
  ecrire_bloc(description_cas_ecran());
  a_la_ligne();
  ecrire_ligne("    *********** Appuyez sur une touche pour continuer *********");
  attendre();
  ecrire_bloc(rappel_preliminaires());
}

}  // namespace trajecto

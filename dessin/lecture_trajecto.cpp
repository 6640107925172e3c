// The solutions of a results file of trajecto: each voyage begins at its
// conditions line, after a title framed by lines of 78 asterisks and before
// the departure name; its values are read in the order the program writes
// them: the conditions shared by its solutions (names, central body, sense,
// way round, revolutions, duration, points), then its one solution, or its
// first and second solutions where it prints two (an ellipse).
#include "lecture_trajecto.h"

#include <string_view>

namespace dessin {

namespace {

const std::string etoiles_trajecto(78, '*');
constexpr std::string_view conditions = "------------------- CONDITIONS DE VOL CHOISIES";
constexpr std::string_view depart = "  DEPART :", arrivee = "  ARRIVEE :";
constexpr std::string_view resultats_du_calcul = " *-*-*-*-*-*-*-*-*-*-*-* RESULTATS DU CALCUL";
constexpr std::string_view premiere = "  Première solution";
constexpr std::string_view deuxieme = "  Deuxième solution";
constexpr int sans_cas = 666;  // the classification found no case

// `texte` without the blanks and asterisks that frame a title.
std::string sans_cadre(const std::string& texte) {
  const auto premier = texte.find_first_not_of(" *");
  if (premier == std::string::npos) return "";
  const auto dernier = texte.find_last_not_of(" *");
  return texte.substr(premier, dernier - premier + 1);
}

// What the solutions of one voyage share: the title, the point names, the
// central body, the sense and way of the flight, the revolutions asked
// for, the duration and the two points.
struct Conditions {
  Releve commun;
  int tours_demandes = 0;
  int ligne_tours = 0;  // the line "LE VOYAGE EFFECTUE N TOUR(S)..." (0: none)
};

// A point: its three lines "     X en km, X = ... km" and so on.
Vecteur lire_point(Parcours& p, std::string_view titre, const std::string& nom) {
  p.trouver(titre);
  return p.vecteur({"     X en km, X = ", "     Y en km, Y = ", "     Z en km, Z = "}, " km", nom);
}

// Central body, sense of motion and way round: the three lines after the
// point names.
void lire_corps_et_sens(Parcours& p, Releve& r) {
  const Ligne& corps = p.suivante();
  if (corps.texte == "  VOL HELIOCENTRIQUE")
    r.corps_central = "Soleil";
  else if (corps.texte == "  VOL GEOCENTRIQUE")
    r.corps_central = "Terre";
  else if (corps.texte == "  VOL AUTOUR DE MARS")
    r.corps_central = "Mars";
  else if (corps.texte == "  VOL PLANETOCENTRIQUE")
    r.corps_central = "autre planète";
  else
    throw ErreurLecture(corps.numero, "corps central attendu (« VOL HELIOCENTRIQUE »...)");
  const Ligne& sens = p.suivante();
  if (!commence_par(sens.texte, "  MOUVEMENT "))
    throw ErreurLecture(sens.numero, "sens du mouvement attendu (« MOUVEMENT ... »)");
  r.mouvement_direct = sens.texte.find("CONTRAIRE") == std::string::npos &&
                       sens.texte.find(">90°") == std::string::npos;
  const Ligne& sorte = p.suivante();
  if (commence_par(sorte.texte, "  VOL COURT "))
    r.vol_long = false;
  else if (commence_par(sorte.texte, "  VOL LONG "))
    r.vol_long = true;
  else
    throw ErreurLecture(sorte.numero, "« VOL COURT » ou « VOL LONG » attendu");
}

// Lines 1 to 22 of the voyage: everything before its first solution.
Conditions lire_conditions(Parcours& p, const Ligne& titre) {
  Conditions c;
  Releve& r = c.commun;
  r.programme = Programme::trajecto;
  r.nom = texte_affichable(sans_cadre(titre.texte));
  r.premiere_ligne = titre.numero - 1;
  r.nom_depart = texte_affichable(p.trouver(depart).texte.substr(depart.size()));
  r.nom_arrivee = texte_affichable(p.trouver(arrivee).texte.substr(arrivee.size()));
  lire_corps_et_sens(p, r);
  constexpr std::string_view effectue = "  LE VOYAGE EFFECTUE ";
  constexpr std::string_view duree = "  DUREE CHOISIE DE CE VOYAGE : ";
  if (const Ligne* tours = p.trouver_avant(effectue, duree)) {
    c.tours_demandes = lire_entier(*tours, effectue, " TOUR(S) COMPLET(S) AVANT RENDEZ-VOUS",
                                   "le nombre de tours");
    if (c.tours_demandes < 0) throw ErreurLecture(tours->numero, "nombre de tours négatif");
    c.ligne_tours = tours->numero;
  }
  const Ligne& ligne_duree = p.trouver(duree);
  r.duree_en_secondes = ligne_duree.texte.ends_with("  secondes");
  r.duree = lire_valeur(ligne_duree, duree, r.duree_en_secondes ? "  secondes" : "  jours",
                        "la durée choisie");
  r.p1 = lire_point(p, " POINT DE DEPART P1", "P1");
  r.p2 = lire_point(p, " POINT D'ARRIVEE P2", "P2");
  return c;
}

// The flight case line "     VOYAGE ...: CAS DE VOL N°  nn" (666: none).
void lire_cas(const Ligne& ligne, Releve& r) {
  constexpr std::string_view ellipse = "     VOYAGE ELLIPTIQUE: CAS DE VOL N°  ";
  constexpr std::string_view hyperbole = "     VOYAGE HYPERBOLIQUE: CAS DE VOL  N°  ";
  int cas = 0;
  if (commence_par(ligne.texte, ellipse))
    cas = lire_entier(ligne, ellipse, "", "le cas de vol");
  else if (commence_par(ligne.texte, hyperbole))
    cas = lire_entier(ligne, hyperbole, "", "le cas de vol");
  else
    throw ErreurLecture(ligne.numero, "ligne du cas de vol attendue (« VOYAGE ... CAS DE VOL »)");
  r.texte_cas = texte_affichable(ligne.texte);
  if (cas != sans_cas) r.cas_de_vol = cas;
}

// The eccentric (ellipse, degrees) or hyperbolic (no dimension) anomalies.
void lire_anomalies(Parcours& p, Releve& r) {
  const Ligne& fi1 = p.trouver("     Anomalie excentrique départ fi1");
  r.anomalies_sans_dimension = fi1.texte.ends_with(" (sans dim)");
  if (r.anomalies_sans_dimension) {
    r.anomalie_excentrique_1 = lire_valeur(
        fi1, "     Anomalie excentrique départ fi1 = ", " (sans dim)", "l'anomalie au départ");
    r.anomalie_excentrique_2 =
        p.valeur("     Anomalie excentrique arrivée fi2 (sans dim)= ", " (sans dim)",
                 "l'anomalie à l'arrivée");
  } else {
    r.anomalie_excentrique_1 = lire_valeur(fi1, "     Anomalie excentrique départ fi1= ", " degrés",
                                           "l'anomalie excentrique au départ");
    r.anomalie_excentrique_2 = p.valeur("     Anomalie excentrique arrivée fi2= ", " degrés",
                                        "l'anomalie excentrique à l'arrivée");
  }
}

// A velocity: its three components on I, J, K and its norm (km/s).
Vecteur lire_vitesse(Parcours& p, std::string_view titre, char indice,
                     std::optional<Valeur>& norme) {
  p.trouver(titre);
  const std::string v = std::string("V") + indice;
  const std::string nom = "la vitesse " + v;
  const std::string sur_i = "     Sur I : " + v + "X = ", sur_j = "     Sur J : " + v + "Y = ",
                    sur_k = "     Sur K : " + v + "Z = ";
  const Vecteur vitesse = p.vecteur({sur_i, sur_j, sur_k}, " km/s", nom);
  norme = p.valeur("     NORME DE LA VITESSE ABSOLUE " + v + " = ", " km/s", "la norme de " + nom);
  return vitesse;
}

// One solution: lines 24 to 55 of the recapitulation.
void lire_solution(Parcours& p, Releve& r) {
  p.trouver(resultats_du_calcul);
  r.r1 = p.valeur("     Distance départ R1 en km = ", " km", "la distance de P1");
  r.r2 = p.valeur("     Distance arrivée R2 en km = ", " km", "la distance de P2");
  r.duree_minimale = p.valeur("     Duree minimale d'un voyage elliptique = ",
                              r.duree_en_secondes ? " secondes" : " jours", "la durée minimale");
  const Ligne& sorte = p.trouver("     VOTRE VOYAGE SERA ");
  if (sorte.texte == "     VOTRE VOYAGE SERA HYPERBOLIQUE")
    r.hyperbolique = true;
  else if (sorte.texte == "     VOTRE VOYAGE SERA ELLIPTIQUE")
    r.hyperbolique = false;
  else
    throw ErreurLecture(sorte.numero, "« ELLIPTIQUE » ou « HYPERBOLIQUE » attendu");
  r.rayon_perigee = p.valeur("     Rayon vecteur périgée Rp= ", " km", "le rayon au périgée");
  if (!r.hyperbolique)
    r.rayon_apogee = p.valeur("     Rayon vecteur apogee Ra= ", " km", "le rayon à l'apogée");
  lire_anomalies(p, r);
  p.trouver(" ------------------------- PARAMETRES ORBITAUX");
  lire_cas(p.suivante(), r);
  r.a = p.valeur("     Demi grand-axe a = ", " km", "le demi grand-axe");
  r.e = p.valeur("     Excentricité e = ", "", "l'excentricité");
  r.noeud = p.valeur("     Longitude Vernale GW= ", " degrés", "la longitude vernale");
  r.argument_perigee =
      p.valeur("     Argument Nodal du périgée pw= ", " degrés", "l'argument du périgée");
  r.i = p.valeur("     Inclinaison i= ", " degrés", "l'inclinaison");
  r.anomalie_vraie_1 =
      p.valeur("     Anomalie vraie du départ Téta1 = ", " degrés", "l'anomalie vraie au départ");
  p.trouver(" ------------------ VITESSES ABSOLUES DEPART-ARRIVEE");
  r.v1 = lire_vitesse(p, "     DEPART", '1', r.norme_v1);
  r.v2 = lire_vitesse(p, "     ARRIVEE", '2', r.norme_v2);
}

// The one or two solutions of the voyage whose framed title is `titre`.
void lire_voyage(Parcours& p, const Ligne& titre, std::vector<Releve>& releves) {
  const Conditions c = lire_conditions(p, titre);
  Releve r = c.commun;
  const bool deux = p.trouver_avant(premiere, resultats_du_calcul) != nullptr;
  lire_solution(p, r);
  // A hyperbola is the only solution, whatever the revolutions asked for.
  r.tours = r.hyperbolique ? 0 : c.tours_demandes;
  r.ligne_tours = c.ligne_tours;
  r.solution = deux && !r.hyperbolique ? 1 : 0;
  releves.push_back(r);
  if (!deux || r.hyperbolique) return;
  r = c.commun;
  p.trouver(deuxieme);  // trajecto always writes both elliptic solutions
  lire_solution(p, r);
  r.tours = c.tours_demandes;
  r.ligne_tours = c.ligne_tours;
  r.solution = 2;
  releves.push_back(r);
}

}  // namespace

bool debut_voyage_trajecto(const std::vector<Ligne>& lignes, std::size_t indice) {
  // The window shows the same recapitulation, but without the point names
  // that the file puts after the conditions line.
  return indice >= 3 && indice + 1 < lignes.size() &&
         commence_par(lignes[indice].texte, conditions) &&
         lignes[indice - 1].texte == etoiles_trajecto &&
         lignes[indice - 3].texte == etoiles_trajecto &&
         commence_par(lignes[indice + 1].texte, depart);
}

std::vector<Releve> lire_trajecto(const std::vector<Ligne>& lignes) {
  std::vector<std::size_t> debuts;  // index of each voyage's conditions line
  for (std::size_t i = 0; i < lignes.size(); ++i)
    if (debut_voyage_trajecto(lignes, i)) debuts.push_back(i);
  std::vector<Releve> releves;
  for (std::size_t k = 0; k < debuts.size(); ++k) {
    const std::size_t fin = k + 1 < debuts.size() ? debuts[k + 1] - 3 : lignes.size();
    Parcours p(lignes, debuts[k] + 1, fin, "voyage incomplet");
    lire_voyage(p, lignes[debuts[k] - 2], releves);
  }
  for (std::size_t k = 0; k < releves.size(); ++k) releves[k].numero = static_cast<int>(k + 1);
  return releves;
}

}  // namespace dessin

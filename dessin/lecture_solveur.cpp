// The missions of a results file of solveur: each begins at the program's
// banner (its title framed by lines of 79 asterisks, the recapitulation
// below); its values are read in the order the program writes them: the
// recapitulation (name, kind of conic, central body, revolutions), the
// points, the elements of the conic and their anomalies and distances, the
// flight case and choice, the two velocities.
#include "lecture_solveur.h"

#include <string_view>

namespace dessin {

namespace {

// Compared with the whole line, so a line with one asterisk more or less, or a trailing blank,
// does not frame a banner.
const std::string etoiles_solveur(79, '*');
constexpr std::string_view titre_solveur =
    "**                      PROJET: RESOLUTION DU PROBLEME DE LAMBERT            **";
constexpr std::string_view rappel = "                                 RAPPEL DE LA MISSION:";
// Serves twice: as the title of the departure velocity and as the bound where the search for the
// optional lines before it gives up.
constexpr std::string_view debut_vitesses = "Vitesse de depart (en km/s):";

// A point: the lines "X=... km", "Y=... km", "Z=... km" after `titre`.
Vecteur lire_point(Parcours& p, std::string_view titre, const std::string& nom) {
  // Both points use the same labels "X=", "Y=", "Z=": passing the title first is what ties the
  // three values to the right point.
  p.trouver(titre);
  return p.vecteur({"X=", "Y=", "Z="}, " km", nom);
}

// A velocity: "v1: ", "v2: ", "v3: " (km/s) after `titre`, then its norm.
Vecteur lire_vitesse(Parcours& p, std::string_view titre, std::string_view norme,
                     const std::string& nom, std::optional<Valeur>& sa_norme) {
  // The labels v1 to v3 are the same at departure and arrival, so the title must be passed first
  // here too.
  p.trouver(titre);
  const Vecteur v = p.vecteur({"v1:", "v2:", "v3:"}, "", nom);
  sa_norme = p.valeur(norme, " km/s", "la norme de " + nom);
  return v;
}

// Mission name, kind of conic, central body and revolutions.
void lire_rappel(Parcours& p, Releve& r) {
  if (p.trouver_avant("Le nom de la mission est:", "Le vol est ") != nullptr)
    r.nom = texte_affichable(p.suivante().texte);
  const Ligne& vol = p.trouver("Le vol est ");
  if (vol.texte == "Le vol est elliptique.")
    r.hyperbolique = false;
  else if (vol.texte == "Le vol est hyperbolique.")
    r.hyperbolique = true;
  else
    throw ErreurLecture(vol.numero,
                        "« Le vol est elliptique. » ou « Le vol est hyperbolique. » attendu");
  const Ligne& choix = p.trouver("Vous avez choisi un vol ");
  constexpr std::string_view helio = "Vous avez choisi un vol heliocentrique en ";
  constexpr std::string_view geo = "Vous avez choisi un vol geocentrique en ";
  constexpr std::string_view fin = " tour(s).";
  if (commence_par(choix.texte, helio)) {
    r.corps_central = "Soleil";
    r.tours = lire_entier(choix, helio, fin, "le nombre de tours");
  } else if (commence_par(choix.texte, geo)) {
    r.corps_central = "Terre";
    r.tours = lire_entier(choix, geo, fin, "le nombre de tours");
  } else {
    throw ErreurLecture(choix.numero, "vol heliocentrique ou geocentrique attendu");
  }
  if (r.tours < 0) throw ErreurLecture(choix.numero, "nombre de tours négatif");
  r.ligne_tours = choix.numero;
}

// Elements of the conic, durations, anomalies and distances. A hyperbola
// has no apogee, mean anomaly nor flight-path angles, and other labels for
// its anomalies and distances.
void lire_elements(Parcours& p, Releve& r) {
  // Set by lire_rappel, which must therefore run first: it decides which lines are required and
  // under which labels.
  const bool ellipse = !r.hyperbolique;
  r.a = p.valeur("Demi grand axe:", " km", "le demi grand axe");
  r.e = p.valeur("Excentricite:", "", "l'excentricité");
  r.i = p.valeur("Inclinaison orbitale:", " deg", "l'inclinaison");
  if (ellipse) r.rayon_apogee = p.valeur("Rayon a l'apogee:", " km", "le rayon à l'apogée");
  r.rayon_perigee = p.valeur("Rayon au perigee:", " km", "le rayon au périgée");
  r.noeud = p.valeur("Longitude vernale:", " deg", "la longitude vernale");
  r.argument_perigee = p.valeur("Argument nodal au perigee:", " deg", "l'argument du périgée");
  // Read without being kept: the line must still be present and well formed, or the mission is
  // refused. The same holds for the two "Pente" lines below.
  if (ellipse) p.valeur("Anomalie moyenne:", " deg", "l'anomalie moyenne");
  r.duree = p.valeur("Duree du voyage:", " jours decimaux", "la durée du voyage");
  r.duree_minimale = p.valeur("Duree minimale du voyage:", " jours decimaux", "la durée minimale");
  r.anomalie_excentrique_1 =
      p.valeur(ellipse ? "Anomalie excentrique en P1:" : "Anomalie excentrique au depart:", "",
               "l'anomalie excentrique au départ");
  r.anomalie_excentrique_2 =
      p.valeur(ellipse ? "Anomalie excentrique en P2:" : "Anomalie excentrique a l'arrivee:", "",
               "l'anomalie excentrique à l'arrivée");
  r.anomalie_vraie_1 = p.valeur("Anomalie vraie au depart:", " deg", "l'anomalie vraie au départ");
  r.anomalie_vraie_2 =
      p.valeur("Anomalie vraie a l'arrivee:", " deg", "l'anomalie vraie à l'arrivée");
  if (ellipse) {
    p.valeur("Pente au depart:", " deg", "la pente au départ");
    p.valeur("Pente a l'arrivee:", " deg", "la pente à l'arrivée");
  }
  const std::string foyer = ellipse ? "Distance entre le foyer principal de l'orbite et "
                                    : "Distance entre le foyer de l'orbite et ";
  r.r1 = p.valeur(foyer + "P1:", " km", "la distance de P1");
  r.r2 = p.valeur(foyer + "P2:", " km", "la distance de P2");
}

// The flight case line "Cas de vol N: ..." and, for an ellipse, the flight
// choice; both may be absent (a case outside the table prints nothing).
void lire_cas_et_choix(Parcours& p, Releve& r) {
  // The search stops at the velocity title without consuming it, so lire_vitesse still finds it
  // when the case line is absent.
  if (const Ligne* cas = p.trouver_avant("Cas de vol ", debut_vitesses)) {
    const auto deux_points = cas->texte.find(':');
    if (deux_points == std::string::npos)
      throw ErreurLecture(cas->numero, "« : » attendu après le numéro du cas de vol");
    // lire_entier wants nothing after the number, so the line is cut at the colon: "Cas de vol 12:
    // ..." becomes "Cas de vol 12" and gives 12. The line number is carried over for the error
    // messages.
    const Ligne numero{cas->texte.substr(0, deux_points), cas->numero};
    r.cas_de_vol = lire_entier(numero, "Cas de vol ", "", "le cas de vol");
    r.texte_cas = texte_affichable(cas->texte);
  }
  if (r.hyperbolique) return;
  // Once the line is found, any ending other than "long." counts as a short flight. Without the
  // line, vol_long is left untouched.
  if (const Ligne* choix = p.trouver_avant("Vous aviez choisi un voyage ", debut_vitesses))
    r.vol_long = choix->texte == "Vous aviez choisi un voyage long.";
}

// Reads one mission from a cursor placed after its title line. The steps cannot be swapped: each
// search starts where the last one ended, and lines skipped on the way are not seen again.
Releve lire_mission(Parcours& p, int premiere_ligne) {
  Releve r;
  r.programme = Programme::solveur;
  r.premiere_ligne = premiere_ligne;
  lire_rappel(p, r);
  r.p1 = lire_point(p, "La mission part du point:", "P1");
  r.p2 = lire_point(p, "pour arriver au point:", "P2");
  p.trouver("                PARAMETRES ORBITAUX DE LA CONIQUE SOLUTION:");
  lire_elements(p, r);
  lire_cas_et_choix(p, r);
  r.v1 = lire_vitesse(p, debut_vitesses, "Norme de la vitesse  de depart:", "la vitesse de départ",
                      r.norme_v1);
  r.v2 = lire_vitesse(p, "Vitesse d'arrivee (en km/s):", "Norme de la vitesse d'arrivee:",
                      "la vitesse d'arrivée", r.norme_v2);
  if (r.hyperbolique) r.tours = 0;  // the revolutions asked for do not apply to a hyperbola
  return r;
}

}  // namespace

bool debut_mission_solveur(const std::vector<Ligne>& lignes, std::size_t indice) {
  // `indice` is the title line, with asterisks one line above and three below. The bounds are
  // tested first, so that neither `indice - 1` nor `indice + 3` leaves the list.
  if (indice < 1 || indice + 4 >= lignes.size() || lignes[indice].texte != titre_solveur ||
      lignes[indice - 1].texte != etoiles_solveur || lignes[indice + 3].texte != etoiles_solveur)
    return false;
  // The program's screen shows the same banner: a file follows it with the
  // mission's recapitulation a few lines below.
  for (std::size_t k = indice + 4; k < lignes.size() && k <= indice + 8; ++k)
    if (lignes[k].texte == rappel) return true;
  return false;
}

std::vector<Releve> lire_solveur(const std::vector<Ligne>& lignes) {
  std::vector<std::size_t> debuts;  // index of the asterisks opening each mission
  // Starts at 1 because a title needs a line above it; the index stored is that of the asterisks,
  // one before the title.
  for (std::size_t i = 1; i < lignes.size(); ++i)
    if (debut_mission_solveur(lignes, i)) debuts.push_back(i - 1);
  std::vector<Releve> releves;
  for (std::size_t k = 0; k < debuts.size(); ++k) {
    // Ending the block at the next banner keeps a value missing from this mission from being read
    // in the following one.
    const std::size_t fin = k + 1 < debuts.size() ? debuts[k + 1] : lignes.size();
    // Two lines after the opening asterisks is the line after the title: with asterisks at index 0
    // and the title at 1, reading starts at 2.
    Parcours p(lignes, debuts[k] + 2, fin, "mission incomplète");
    releves.push_back(lire_mission(p, lignes[debuts[k]].numero));
    // Taken after the push, so the first mission is number 1.
    releves.back().numero = static_cast<int>(releves.size());
  }
  return releves;
}

}  // namespace dessin

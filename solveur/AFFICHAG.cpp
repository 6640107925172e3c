#include "AFFICHAG.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SAISIE.h"
#include "console.h"
#include "elliptique.h"
#include "mission.h"
#include "pilote.h"
#include "sauvegarde.h"

namespace solveur {

// ---------------------------------------------------------------------------
// Mission driver.
// ---------------------------------------------------------------------------

namespace {

bool oui_relance(char c) { return c == 'o' || c == 'O'; }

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
  if (encore == 'n' || encore == 'N') std::exit(0);
  effacer_ecran();
}

// One elliptic solution of Lagrange angle choix (rad): shape, flight case,
// elements and velocities, then its report.
void calculer_et_afficher(double alpha) {
  choix = alpha;
  // A duration so long that the search stops at its bound near 2π: the
  // ellipse there takes a shorter time than the one asked for.
  if (!std::isnan(alpha) && !ellipse_a_la_duree(alpha)) {
    std::printf("\n\nAucune ellipse calculable ne relie ces deux points en cette durée"
                " (durée trop longue pour la précision du calcul): elle n'est pas affichée.\n\n");
    std::printf("%s", "Appuyez sur une touche.");
    lire_caractere();
    return;
  }
  const bool calculable = Solution_du_probleme(choix) == 0;
  // Two points a few centimetres apart seen from the centre: the ellipse
  // flattens into a segment, its eccentricity rounds to 1 and its velocities
  // would be infinite.
  if (excentricite >= 1.0) {
    std::printf("\n\n%s\n\nAppuyez sur une touche.", conique_degeneree);
    lire_caractere();
    return;
  }
  // An alpha within rounding of 0 or 2π (a duration too long to bracket),
  // or elements that overflow, leave nothing finite to show either.
  if (calculable) {
    classification_des_cas();
    dernier_parametre();
  }
  if (!calculable || !resultats_elliptiques_finis()) {
    std::printf("\n\nLe calcul de cette solution ne donne pas de valeurs finies"
                " (points trop proches ou trop lointains, ou durée trop longue):"
                " elle n'est pas affichée.\n\n");
    std::printf("%s", "Appuyez sur une touche.");
    lire_caractere();
    return;
  }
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
  // No blank after "TOUR.", and "PLUS D'UN TOUR" for one revolution too: the
  // dialogue's own text, kept as it is on purpose.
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

// Hyperbolic proposal: the refusal of the ellipse and its two key reads (the
// line end of the flight choice, then the key), then the hyperbola's report
// or the reason it is not shown.
void proposer_hyperbole(Verdict verdict) {
  std::printf("\n\nUn voyage elliptique à moins d'un tour est impossible!!\n");
  std::printf("Un voyage hyperbolique vous est proposé.\n\n");
  std::printf("Appuyez sur une touche.");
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
        std::printf("Appuyez sur une touche.");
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
  while (oui_relance(encore)) {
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

// Fixed texts of the reports; the credit lines are those of the mission
// dialogue's banner.
constexpr const char* kEtoiles =
    "*******************************************************************************";
constexpr const char* kCadre =
    "**                                                                           **";
constexpr const char* kTitre =
    "**                      PROJET: RESOLUTION DU PROBLEME DE LAMBERT            **";
constexpr const char* kCredit1 =
    "**    solveur : la conique qui relie deux points en une durée imposée        **";
constexpr const char* kCredit2 =
    "**    vol héliocentrique ou géocentrique, elliptique ou hyperbolique         **";
constexpr const char* kAttention =
    "************* ATTENTION, NOTEZ LES RESULTATS QUI VONT ETRE EFFACES *************";
constexpr const char* kTouche = "Appuyez sur une touche.";

// Elliptic flight cases 1 to 10, then hyperbolic cases 11 to 16: the text after
// "Cas de vol n°k: ", without the final degree sign (the screen ends it with
// "°", the results file with " deg").
constexpr const char* kCasElliptiques[10] = {
    "ellipse, R1<R2, P1 et P2 montants, delta<90",
    "ellipse, R1<R2, P1 montant et P2 descendant, delta<90",
    "ellipse, R1<R2, P1 montant et P2 descendant, delta>90",
    "ellipse, R1<R2, P1 et P2 descendants, delta>90",
    "ellipse, R1<R2, P1 descendant et P2 montant, delta>90",
    "ellipse, R1>R2, P1 montant et P2 descendant, delta<90",
    "ellipse, R1>R2, P1 et P2 descendants, delta<90",
    "ellipse, R1>R2, P1 et P2 montants, delta>90",
    "ellipse, R1>R2, P1 descendant et P2 montant, delta>90",
    "ellipse, R1>R2, P1 descendant et P2 montant, delta<90",
};
constexpr const char* kCasHyperboliques[6] = {
    "hyperbole, R1<R2, P1 descendant et P2 infini, delta<90",
    "hyperbole, R1<R2, P1 montant et P2 infini, delta<90",
    "hyperbole, R1<R2, P1 descendant et P2 infini, delta>90",
    "hyperbole, R1>R2, P1 infini et P2 descendant, delta<90",
    "hyperbole, R1>R2, P1 infini et P2 montant, delta<90",
    "hyperbole, R1>R2, P1 infini et P2 montant, delta>90",
};

// Flight choices 1 to 4: short way for 1 and 4, long way for 2 and 3.
constexpr const char* kChoixVol[4] = {
    "Vous aviez choisi un voyage court.",
    "Vous aviez choisi un voyage long.",
    "Vous aviez choisi un voyage long.",
    "Vous aviez choisi un voyage court.",
};

// Working data of the save dialogue: the answer to the save question, the file
// name as typed (at most 20 characters of up to 4 bytes each in UTF-8), and
// the content of the results file, made whole in memory before it is saved.
constexpr int kLongueurNomFichier = 20;
constexpr int kOctetsNomFichier = 4 * kLongueurNomFichier;
char rep;
char nomfichier[kOctetsNomFichier + 1];
std::string sortie;

// Angle in degrees from an angle in radians, with the program's value of π.
double degres(double radians) { return radians * 180.0 / 3.141592654; }

// Text of elliptic flight case `cas` (1..10), or nullptr outside that range.
const char* texte_cas_elliptique(int cas) {
  return cas >= 1 && cas <= 10 ? kCasElliptiques[cas - 1] : nullptr;
}

// Text of hyperbolic flight case `cas` (11..16), or nullptr outside that range.
const char* texte_cas_hyperbolique(int cas) {
  return cas >= 11 && cas <= 16 ? kCasHyperboliques[cas - 11] : nullptr;
}

// Text of flight choice `choix_vol` (1..4), or nullptr outside that range.
const char* texte_choix(int choix_vol) {
  if (choix_vol >= 1 && choix_vol <= 4) return kChoixVol[choix_vol - 1];
  return nullptr;
}

// Number of bytes of the mission name (it holds at most 20 characters).
int longueur_nom() {
  return static_cast<int>(strnlen(nom_mission, sizeof nom_mission));
}

bool est_oui(char reponse) { return reponse == 'o' || reponse == 'O'; }

// --- Results file -----------------------------------------------------------

// Formatted write to the results file being made (in memory).
[[gnu::format(printf, 1, 2)]] void ecrire(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list copie;
  va_copy(copie, args);
  const int n = std::vsnprintf(nullptr, 0, format, copie);
  va_end(copie);
  if (n > 0) {
    const std::size_t debut = sortie.size();
    sortie.resize(debut + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(&sortie[debut], static_cast<std::size_t>(n) + 1, format, args);
    sortie.resize(debut + static_cast<std::size_t>(n));
  }
  va_end(args);
}

// Tells the user, in French, that the results file was not saved and why;
// after a failed write, whether a former file of that name kept its content.
void signaler_echec(const Sauvegarde& echec) {
  if (echec.a_la_creation) {
    std::printf("\nImpossible de créer le fichier %s : %s\n\n%s", nomfichier,
                echec.raison.c_str(), kTouche);
    return;
  }
  std::printf("\nImpossible d'écrire dans le fichier %s : %s\n", nomfichier, echec.raison.c_str());
  std::printf("Les résultats n'ont pas été sauvegardés%s\n\n%s",
              echec.ancien_conserve ? " ; le fichier garde son contenu précédent." : ".",
              kTouche);
}

// The file name, the whole answer line (the line end of the save answer
// skipped), asked again while it holds more than 20 characters.
void lire_nom_fichier() {
  while (!lire_nom(nomfichier, sizeof nomfichier, kLongueurNomFichier)) {
    std::printf("\nCe nom de fichier est trop long : %d caractères au maximum.\n",
                kLongueurNomFichier);
    std::printf("\nEntrer le nom du fichier: ");
    std::fflush(stdout);
  }
}

// --- Save dialogue ---------------------------------------------------------

// Save question on a cleared screen; true when the answer is o or O.
bool demander_sauvegarde() {
  effacer_ecran();
  std::printf("Voulez-vous sauvegarder les résultats dans un fichier (o/n):");
  rep = lire_reponse();
  return est_oui(rep);
}

// Advice before the file name; the two reports word two of its paragraphs
// differently (`conseil_dossier`, `conseil_nom`, each two lines).
void afficher_consignes(const char* conseil_dossier, const char* conseil_nom) {
  std::printf("\nVous allez saisir le nom du fichier de sauvegarde.\n");
  std::printf("\n\n                      ATTENTION:\n\n");
  std::printf("%s", conseil_dossier);
  std::printf("\n%s", conseil_nom);
  std::printf("\n\nExemple de nom de fichier acceptable: c:/test.txt ou d:/essai1.txt\n");
  std::printf("\n\nEntrer le nom du fichier: ");
}

// The whole save dialogue of a report: question, advice, name, results file
// made by `ecrire_fichier` and saved, then the read that takes the line end
// left by the last answer. A file that could not be saved is reported, and
// one more key wait lets the user read that message before the screen is
// cleared.
void sauvegarder(const char* conseil_dossier, const char* conseil_nom,
                 void (*ecrire_fichier)()) {
  bool echec = false;
  if (demander_sauvegarde()) {
    afficher_consignes(conseil_dossier, conseil_nom);
    lire_nom_fichier();
    sortie.clear();
    ecrire_fichier();
    const Sauvegarde resultat = sauvegarder_fichier(nomfichier, sortie);
    sortie.clear();
    echec = !resultat.reussie;
    if (echec) signaler_echec(resultat);
  }
  lire_caractere();
  if (echec) lire_caractere();
}

// Key wait, then a cleared screen.
void attendre_et_effacer() {
  lire_caractere();
  effacer_ecran();
}

// --- Blocks common to several tables -----------------------------------------

// The five banner lines that open every results file.
void ecrire_entete_fichier() {
  ecrire("%s\n%s\n%s\n%s\n%s\n", kEtoiles, kTitre, kCredit1, kCredit2, kEtoiles);
}

// "Le nom de la mission est:" and the name, when the user gave one (no line end).
void ecrire_nom_mission() {
  if (est_oui(azerty)) ecrire("Le nom de la mission est:\n%.*s", longueur_nom(), nom_mission);
}
void afficher_nom_mission() {
  if (est_oui(azerty)) std::printf("Le nom de la mission est:\n%.*s", longueur_nom(), nom_mission);
}

// Kind of flight after the central body (`Helios` 1: the Sun, 0: the Earth),
// without accents as in the results files, and with them.
const char* vol_sans_accents() { return Helios == 1 ? "heliocentrique" : "geocentrique"; }
const char* vol_avec_accents() { return Helios == 1 ? "héliocentrique" : "géocentrique"; }

// The departure and arrival points P1 and P2, km, one decimal.
void ecrire_points() {
  ecrire("La mission part du point:\n\n");
  ecrire("X=%.1lf km\n", RayonVecteurDepart[1]);
  ecrire("Y=%.1lf km\n", RayonVecteurDepart[2]);
  ecrire("Z=%.1lf km\n\n", RayonVecteurDepart[3]);
  ecrire("pour arriver au point:\n\n");
  ecrire("X=%.1lf km\n", RayonVecteurArrivee[1]);
  ecrire("Y=%.1lf km\n", RayonVecteurArrivee[2]);
  ecrire("Z=%.1lf km\n", RayonVecteurArrivee[3]);
}
void afficher_points() {
  std::printf("La mission part du point:\n\n");
  std::printf("X=%.1lf km\n", RayonVecteurDepart[1]);
  std::printf("Y=%.1lf km\n", RayonVecteurDepart[2]);
  std::printf("Z=%.1lf km\n\n", RayonVecteurDepart[3]);
  std::printf("pour arriver au point:\n\n");
  std::printf("X=%.1lf km\n", RayonVecteurArrivee[1]);
  std::printf("Y=%.1lf km\n", RayonVecteurArrivee[2]);
  std::printf("Z=%.1lf km\n", RayonVecteurArrivee[3]);
}

// Heading of the orbital-elements tables (one blank on the first line).
constexpr const char* kParametres =
    " \n                PARAMETRES ORBITAUX DE LA CONIQUE SOLUTION:";

// Flight-case line of case `cas` described by `texte`: screen text ("n°",
// final "°") or file text (" deg"); nothing at all, not even a line end, when
// the case has no text for this kind of conic (`texte` null).
void afficher_cas(int cas, const char* texte) {
  if (texte != nullptr) std::printf("Cas de vol n°%d: %s°\n", cas, texte);
}
void ecrire_cas(int cas, const char* texte) {
  if (texte != nullptr) ecrire("Cas de vol %d: %s deg\n", cas, texte);
}

// Flight-choice line; nothing for a choice outside 1..4.
void afficher_choix() {
  if (const char* texte = texte_choix(Choix_Vol_Long_Court)) std::printf("%s\n", texte);
}
void ecrire_choix() {
  if (const char* texte = texte_choix(Choix_Vol_Long_Court)) ecrire("%s\n", texte);
}

// Velocity components v1..v3, km/s, with `decimales` decimals.
void afficher_composantes(const Vector v, int decimales) {
  for (int k = 1; k <= 3; ++k) std::printf("v%d: %.*lf\n", k, decimales, v[k]);
}
void ecrire_composantes(const Vector v) {
  for (int k = 1; k <= 3; ++k) ecrire("v%d: %.4lf\n", k, v[k]);
}

// --- Elliptic report ---------------------------------------------------------

// Results file of an ellipse: a (km), e, i (deg), ra, rp (km), node, argument
// and mean anomaly (deg), durations (days), anomalies (deg), flight-path angles
// (deg), distances (km), flight case and choice, velocities (km/s).
void ecrire_fichier_elliptique() {
  ecrire_entete_fichier();
  ecrire(" \n\n\n                                 RAPPEL DE LA MISSION:\n\n");
  ecrire_nom_mission();
  ecrire("\n");
  ecrire("Le vol est elliptique.\n\n");
  ecrire("Vous avez choisi un vol %s en %d tour(s).", vol_sans_accents(), NTour);
  ecrire("\n\n");
  ecrire("\n\n");
  ecrire_points();
  ecrire("%s\n\n", kParametres);
  ecrire("Demi grand axe: %20.1lf km\n\n", a);
  ecrire("Excentricite: %21lf\n\n", excentricite);
  ecrire("Inclinaison orbitale: %14.3lf deg\n\n", inclinaison);
  ecrire("Rayon a l'apogee: %18.1lf km\n\n", ra);
  ecrire("Rayon au perigee: %18.1lf km\n\n", rp);
  ecrire("Longitude vernale: %17.lf deg\n\n", degres(longitude));
  ecrire("Argument nodal au perigee: %8.1lf deg\n\n", degres(argument));
  ecrire("Anomalie moyenne: %18.3lf deg\n\n", degres(M));
  ecrire("Duree du voyage: %19lf jours decimaux\n\n", Delta_T);
  ecrire("Duree minimale du voyage: %9lf jours decimaux\n\n", DureeMini);
  ecrire("Anomalie excentrique en P1: %7.3lf\n\n", degres(phi1));
  ecrire("Anomalie excentrique en P2: %7.3lf\n\n", degres(phi2));
  ecrire("Anomalie vraie au depart: %9.3lf deg\n\n", teta1);
  ecrire("Anomalie vraie a l'arrivee: %7.3lf deg\n\n", teta2);
  ecrire("Pente au depart: %19.3lf deg\n\n", degres(gamma1));
  ecrire("Pente a l'arrivee: %17.3lf deg\n\n", degres(gamma2));
  ecrire("\n\n");
  ecrire("indice 1: point de depart, indice 2: point d'arrivee\n\n");
  ecrire("Distance entre le foyer principal de l'orbite et P1: %.1lf km\n", R1);
  ecrire("Distance entre le foyer principal de l'orbite et P2: %.1lf km\n", R2);
  ecrire("\n");
  ecrire_cas(cas_de_vol, texte_cas_elliptique(cas_de_vol));
  ecrire("\n");
  ecrire_choix();
  ecrire("\n");
  ecrire("Vitesse de depart (en km/s):\n\n");
  ecrire_composantes(vitesse1);
  ecrire("Norme de la vitesse  de depart:%.4lf km/s\n", Nvitesse1);
  ecrire("\n");
  ecrire("Vitesse d'arrivee (en km/s):\n\n");
  ecrire_composantes(vitesse2);
  ecrire("Norme de la vitesse d'arrivee: %.4lf km/s\n", Nvitesse2);
  ecrire("\n");
}

// Banner screen of the elliptic report: eleven framed lines after four line ends.
void afficher_banniere_elliptique() {
  effacer_ecran();
  std::printf("\n\n\n\n");
  std::printf("%s\n%s\n%s\n%s\n%s\n%s\n", kEtoiles, kCadre, kCadre, kTitre, kCadre, kCredit1);
  std::printf("%s\n%s\n%s\n%s\n%s\n", kCadre, kCredit2, kCadre, kCadre, kEtoiles);
  std::printf("\n\n%s", kTouche);
  attendre_et_effacer();
}

// Recap screen: mission name, central body, revolutions, P1 and P2 (km).
void afficher_rappel_elliptique() {
  std::printf(" \n                               RAPPEL DE LA MISSION:\n");
  std::printf("\n");
  afficher_nom_mission();
  std::printf("\n");
  std::printf("Vous avez choisi un vol %s en %d tour(s).\n", vol_avec_accents(), NTour);
  std::printf("\n\n");
  afficher_points();
  std::printf("\n\n%s\n", kAttention);
  attendre_et_effacer();
}

// Orbital elements: a, ra, rp (km), e, inclination, node, argument of
// periapsis and mean anomaly (deg).
void afficher_elements_elliptiques() {
  std::printf("%s\n\n\n", kParametres);
  std::printf("Demi grand axe: %20.1lf km\n\n", a);
  std::printf("Excentricité: %22lf\n\n", excentricite);
  std::printf("Inclinaison orbitale: %14.3lf°\n\n", inclinaison);
  std::printf("Rayon à l'apogée: %18.1lf km\n\n", ra);
  std::printf("Rayon au périgée: %18.1lf km\n\n", rp);
  std::printf("Longitude vernale: %17.3lf°\n\n", degres(longitude));
  std::printf("Argument nodal au périgée: %9.3lf°\n\n", degres(argument));
  std::printf("Anomalie moyenne: %18.3lf°\n\n", degres(M));
  std::printf("\n\n%s\n", kAttention);
  attendre_et_effacer();
}

// Durations (days), eccentric and true anomalies and flight-path angles (deg).
void afficher_anomalies_elliptiques() {
  std::printf("%s\n\n\n", kParametres);
  std::printf("Durée du voyage: %20lf jours décimaux\n", Delta_T);
  std::printf("Durée minimale du voyage: %11lf jours décimaux\n\n", DureeMini);
  std::printf("Anomalie excentrique en P1: %7.3lf\n", degres(phi1));
  std::printf("Anomalie excentrique en P2: %7.3lf\n\n", degres(phi2));
  std::printf("Anomalie vraie en P1: %13.3lf°\n", teta1);
  std::printf("Anomalie vraie en P2: %13.3lf°\n\n", teta2);
  std::printf("Pente de la vitesse en P1: %8.3lf°\n", degres(gamma1));
  std::printf("Pente de la vitesse en P2: %8.3lf°\n\n", degres(gamma2));
  std::printf("%s\n", kAttention);
  attendre_et_effacer();
}

// Distances (km), flight case and choice, velocities at P1 and P2 (km/s); the
// screen is left as it is for the driver's restart question.
void afficher_vitesses_elliptiques() {
  std::printf("%s\n\n", kParametres);
  std::printf("indice 1: point de départ, indice 2: point d'arrivée\n\n");
  std::printf("Distance entre le foyer principal de l'orbite et P1: %.1lf km\n", R1);
  std::printf("Distance entre le foyer principal de l'orbite et P2: %.1lf km\n", R2);
  std::printf("\n");
  afficher_cas(cas_de_vol, texte_cas_elliptique(cas_de_vol));
  afficher_choix();
  std::printf("\n");
  std::printf("Vitesse de départ (en km/s):\n");
  afficher_composantes(vitesse1, 4);
  std::printf("Norme de la vitesse  de départ:%.4lf km/s\n", Nvitesse1);
  std::printf("\n");
  std::printf("Vitesse d'arrivée (en km/s):\n");
  afficher_composantes(vitesse2, 4);
  std::printf("Norme de la vitesse d'arrivée: %.4lf km/s\n", Nvitesse2);
  std::printf("%s", kAttention);
  lire_caractere();
}

// --- Hyperbolic report -------------------------------------------------------

// Periapsis radius of the hyperbola, km: |(1 − e)·a|.
double rayon_periapse_hyperbole() { return std::fabs((1.0 - excentriciteh) * ah); }

// Results file of a hyperbola: a (km), e, inclination, node and argument of
// periapsis (deg), periapsis radius (km), durations (days), |anomalies| and
// true anomalies (deg), distances (km), flight case, velocities (km/s).
void ecrire_fichier_hyperbolique() {
  ecrire_entete_fichier();
  ecrire(" \n\n\n                                 RAPPEL DE LA MISSION:\n");
  ecrire("\n\n");
  ecrire_nom_mission();
  ecrire("\nLe vol est hyperbolique.\n\n");
  ecrire("Vous avez choisi un vol %s en %d tour(s).", vol_sans_accents(), NTour);
  ecrire("\n\n");
  ecrire("\n\n");
  ecrire_points();
  ecrire("%s\n\n", kParametres);
  ecrire("Demi grand axe: %24.1lf km\n\n", ah);
  ecrire("Excentricite: %31lf\n\n", excentriciteh);
  ecrire("Inclinaison orbitale: %20.3lf deg\n\n", degres(inclinaisonh));
  ecrire("Rayon au perigee: %22.1lf km\n\n", rayon_periapse_hyperbole());
  ecrire("Longitude vernale: %23.3lf deg\n\n", degres(longitudeh));
  ecrire("Argument nodal au perigee: %15.3lf deg\n\n", degres(argumenth));
  ecrire("Duree du voyage: %28lf jours decimaux\n\n", Delta_T);
  ecrire("Duree minimale du voyage: %19lf jours decimaux\n\n", DureeMini);
  ecrire("Anomalie excentrique au depart: %10.3lf\n\n", degres(std::fabs(phi1h)));
  ecrire("Anomalie excentrique a l'arrivee: %8.3lf\n\n", degres(std::fabs(phi2h)));
  ecrire("Anomalie vraie au depart: %16.3lf deg\n\n", degres(teta1h));
  ecrire("Anomalie vraie a l'arrivee: %14.3lf deg\n\n", degres(teta2h));
  ecrire("\n\n");
  ecrire("indice 1: point de depart, indice 2: point d'arrivee\n\n");
  ecrire("Distance entre le foyer de l'orbite et P1: %.1lf km\n", R1);
  ecrire("Distance entre le foyer de l'orbite et P2: %.1lf km\n", R2);
  ecrire("\n");
  ecrire_cas(cas_de_volh, texte_cas_hyperbolique(cas_de_volh));
  ecrire("\n\n");
  ecrire("Vitesse de depart (en km/s):\n\n");
  ecrire_composantes(vitesse1h);
  ecrire("Norme de la vitesse  de depart:%.4lf km/s\n", Nvitesse1h);
  ecrire("\n");
  ecrire("Vitesse d'arrivee (en km/s):\n\n");
  ecrire_composantes(vitesse2h);
  ecrire("Norme de la vitesse d'arrivee: %.4lf km/s\n", Nvitesse2h);
  ecrire("\n");
}

// Banner screen of the hyperbolic report: seven framed lines after five line ends.
void afficher_banniere_hyperbolique() {
  effacer_ecran();
  std::printf("\n\n\n\n\n");
  std::printf("%s\n%s\n%s\n%s\n", kEtoiles, kCadre, kTitre, kCredit1);
  std::printf("%s\n%s\n%s\n", kCredit2, kCadre, kEtoiles);
  std::printf("\n\n%s", kTouche);
  attendre_et_effacer();
}

// Recap screen: mission name, central body, revolutions, P1 and P2 (km).
void afficher_rappel_hyperbolique() {
  std::printf(" \n\n\n                                 RAPPEL DE LA MISSION:\n");
  std::printf("\n\n");
  afficher_nom_mission();
  std::printf("\n");
  std::printf("Vous avez choisi un vol %s en %d tour(s).", vol_sans_accents(), NTour);
  std::printf("\n\n");
  std::printf("\n\n");
  afficher_points();
  std::printf("\n\n%s", kTouche);
  attendre_et_effacer();
}

// Orbital elements, durations and anomalies of the hyperbola, one per line.
void afficher_elements_hyperboliques() {
  std::printf("%s\n\n\n", kParametres);
  std::printf("Vous avez choisi un vol %s.\n\n", vol_avec_accents());
  std::printf("Demi grand axe: %24.1lf km\n", ah);
  std::printf("Excentricité: %31lf\n", excentriciteh);
  std::printf("Inclinaison orbitale: %20.3lf°\n", degres(inclinaisonh));
  std::printf("Rayon au périgée: %22.1lf km\n", rayon_periapse_hyperbole());
  std::printf("Longitude vernale: %23.3lf°\n", degres(longitudeh));
  std::printf("Argument nodal au périgée: %15.3lf°\n", degres(argumenth));
  std::printf("Durée du voyage: %28lf jours décimaux\n", Delta_T);
  std::printf("Durée minimale du voyage: %19lf jours décimaux\n", DureeMini);
  std::printf("Anomalie excentrique au départ: %10.3lf\n", degres(std::fabs(phi1h)));
  std::printf("Anomalie excentrique à l'arrivée: %8.3lf\n", degres(std::fabs(phi2h)));
  std::printf("Anomalie vraie au départ: %16.3lf°\n", degres(teta1h));
  std::printf("Anomalie vraie à l'arrivée: %14.3lf°\n", degres(teta2h));
  std::printf("\n\n%s", kAttention);
  attendre_et_effacer();
}

// Distances (km), flight case and velocities (km/s, one decimal); the screen is
// left as it is for the driver's restart question.
void afficher_vitesses_hyperboliques() {
  std::printf("\n\n");
  std::printf("indice 1: point de départ, indice 2: point d'arrivée\n\n");
  std::printf("Distance entre le foyer de l'orbite et P1: %.1lf km\n", R1);
  std::printf("Distance entre le foyer de l'orbite et P2: %.1lf km\n", R2);
  std::printf("\n");
  afficher_cas(cas_de_volh, texte_cas_hyperbolique(cas_de_volh));
  std::printf("\n");
  std::printf("Vitesse de départ:\n");
  afficher_composantes(vitesse1h, 1);
  std::printf("Norme de la vitesse  de départ:%.1lf km/s\n", Nvitesse1h);
  std::printf("\n");
  std::printf("Vitesse de d'arrivée:\n");
  afficher_composantes(vitesse2h, 1);
  std::printf("Norme de la vitesse d'arrivée: %.1lf km/s\n", Nvitesse2h);
  std::printf("\n%s\n", kAttention);
  lire_caractere();
}

}  // namespace

// Elliptic report: the save dialogue and results file, then the banner and four
// result screens, each ended by a key wait. Reads the mission record only.
void afficher_elliptique() {
  sauvegarder(
      "Pour éviter tout problème, il est préférable de placer ce dossier\n"
      "à la racine de votre disque.\n",
      "Le nom du fichier doit contenir 8 caractères au maximum sans compter\n"
      "le nom de votre disque (c: ou d:) ni .txt.\n",
      ecrire_fichier_elliptique);
  afficher_banniere_elliptique();
  afficher_rappel_elliptique();
  afficher_elements_elliptiques();
  afficher_anomalies_elliptiques();
  afficher_vitesses_elliptiques();
}

// Hyperbolic report: the save dialogue and results file, then the banner and
// three result screens, each ended by a key wait. Returns to the driver, whose
// restart question follows at once, without a screen clear.
void afficher_hyperbolique() {
  sauvegarder(
      "Pour éviter tout problème, il vaut mieux placer ce dossier\n"
      "à la racine de votre disque.\n",
      "Le nom du fichier doit contenir 8 caractères au maximum\n"
      "sans compter le nom de votre disque (c: ou d:) ni .txt.\n",
      ecrire_fichier_hyperbolique);
  afficher_banniere_hyperbolique();
  afficher_rappel_hyperbolique();
  afficher_elements_hyperboliques();
  afficher_vitesses_hyperboliques();
}

}  // namespace solveur

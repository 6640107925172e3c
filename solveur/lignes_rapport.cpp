// Rows of the result reports for the screen and the results file: the mission
// recap, the classical orbital elements of the conic (Bate-Mueller-White 1971,
// ch. 2), the flight case and the velocity vectors at both ends.
#include "lignes_rapport.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "constantes.h"
#include "mission.h"

namespace solveur {

namespace {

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

// Angle in degrees from an angle in radians, with the program's value of π.
double degres(double radians) { return radians * 180.0 / pi_degres; }

// Periapsis radius of the hyperbola, km: |(1 − e)·a|.
double rayon_periapse_hyperbole() { return std::fabs((1.0 - excentriciteh) * ah); }

// Text of flight case `cas` for this kind of conic (1..10 for an ellipse,
// 11..16 for a hyperbola), or nullptr outside that range.
const char* texte_cas(Conique conique, int cas) {
  if (conique == Conique::ellipse)
    return cas >= 1 && cas <= 10 ? kCasElliptiques[cas - 1] : nullptr;
  return cas >= 11 && cas <= 16 ? kCasHyperboliques[cas - 11] : nullptr;
}

// Text of flight choice `choix_vol` (1..4), or nullptr outside that range.
const char* texte_choix(int choix_vol) {
  if (choix_vol >= 1 && choix_vol <= 4) return kChoixVol[choix_vol - 1];
  return nullptr;
}

// Number of bytes of the mission name (it holds at most 20 characters).
int longueur_nom() { return static_cast<int>(strnlen(nom_mission, sizeof nom_mission)); }

// "Le nom de la mission est:" and the name, when the user gave one (no line end).
void ecrire_nom_mission(const Sortie& sortie) {
  if (azerty == 'o' || azerty == 'O')
    sortie.ecrire("Le nom de la mission est:\n%.*s", longueur_nom(), nom_mission);
}

// A point after its heading: X, Y, Z in km with one decimal, then `fin`.
void ecrire_point(const Sortie& sortie, const char* titre, const Vector point, const char* fin) {
  sortie.ecrire("%s\n\n", titre);
  sortie.ecrire("X=%.1lf km\n", point[1]);
  sortie.ecrire("Y=%.1lf km\n", point[2]);
  sortie.ecrire("Z=%.1lf km%s", point[3], fin);
}

// Flight-case line: screen text ("n°", final "°") or file text (" deg").
void ecrire_cas(const Sortie& sortie, int cas, const char* texte) {
  if (sortie.fichier())
    sortie.ecrire("Cas de vol %d: %s deg\n", cas, texte);
  else
    sortie.ecrire("Cas de vol n°%d: %s°\n", cas, texte);
}

// One velocity: `titre` (line ends included), components v1..v3 and the norm
// after `libelle_norme`, km/s with `decimales` decimals.
void ecrire_vitesse(const Sortie& sortie, const char* titre, const Vector v,
                    const char* libelle_norme, double norme, int decimales) {
  sortie.ecrire("%s", titre);
  for (int k = 1; k <= 3; ++k) sortie.ecrire("v%d: %.*lf\n", k, decimales, v[k]);
  sortie.ecrire("%s%.*lf km/s\n", libelle_norme, decimales, norme);
}

// Results of a solution from its printed values, flight case, velocities and
// their norms (km/s).
Resultats resultats(Conique conique, std::initializer_list<Valeur> valeurs, int cas,
                    const Vector vitesse1, double norme1, const Vector vitesse2, double norme2) {
  Resultats r = {};
  r.conique = conique;
  const std::size_t nombre = std::min(valeurs.size(), std::size(r.valeurs));
  std::copy_n(valeurs.begin(), nombre, r.valeurs);
  r.nombre_valeurs = static_cast<int>(nombre);
  r.cas = cas;
  std::copy_n(vitesse1, 4, r.vitesse1);
  r.norme1 = norme1;
  std::copy_n(vitesse2, 4, r.vitesse2);
  r.norme2 = norme2;
  return r;
}

}  // namespace

void Sortie::ecrire(const char* format, ...) const {
  std::va_list args;
  va_start(args, format);
  if (fichier_ == nullptr) {
    std::vprintf(format, args);
    va_end(args);
    return;
  }
  std::va_list copie;
  va_copy(copie, args);
  const int n = std::vsnprintf(nullptr, 0, format, copie);
  va_end(copie);
  if (n > 0) {
    const std::size_t debut = fichier_->size();
    fichier_->resize(debut + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(&(*fichier_)[debut], static_cast<std::size_t>(n) + 1, format, args);
    fichier_->resize(debut + static_cast<std::size_t>(n));
  }
  va_end(args);
}

// The formats keep the widths and decimals the reports have always had, odd as
// some look (deliberate, not to be "fixed"): the screen widths count the bytes
// of the accented letters, the file gives the node longitude without decimals
// ("%17.lf") and the argument of periapsis with one, and the eccentric
// anomalies carry no unit.
Resultats resultats_ellipse() {
  return resultats(
      Conique::ellipse,
      {
          {"Demi grand axe: %20.1lf km\n\n", "Demi grand axe: %20.1lf km\n\n", a},
          {"Excentricité: %22lf\n\n", "Excentricite: %21lf\n\n", excentricite},
          {"Inclinaison orbitale: %14.3lf°\n\n", "Inclinaison orbitale: %14.3lf deg\n\n",
           inclinaison},
          {"Rayon à l'apogée: %18.1lf km\n\n", "Rayon a l'apogee: %18.1lf km\n\n", ra},
          {"Rayon au périgée: %18.1lf km\n\n", "Rayon au perigee: %18.1lf km\n\n", rp},
          {"Longitude vernale: %17.3lf°\n\n", "Longitude vernale: %17.lf deg\n\n",
           degres(longitude)},
          {"Argument nodal au périgée: %9.3lf°\n\n", "Argument nodal au perigee: %8.1lf deg\n\n",
           degres(argument)},
          {"Anomalie moyenne: %18.3lf°\n\n", "Anomalie moyenne: %18.3lf deg\n\n", degres(M)},
          {"Durée du voyage: %20lf jours décimaux\n", "Duree du voyage: %19lf jours decimaux\n\n",
           Delta_T},
          {"Durée minimale du voyage: %11lf jours décimaux\n\n",
           "Duree minimale du voyage: %9lf jours decimaux\n\n", DureeMini},
          {"Anomalie excentrique en P1: %7.3lf\n", "Anomalie excentrique en P1: %7.3lf\n\n",
           degres(phi1)},
          {"Anomalie excentrique en P2: %7.3lf\n\n", "Anomalie excentrique en P2: %7.3lf\n\n",
           degres(phi2)},
          {"Anomalie vraie en P1: %13.3lf°\n", "Anomalie vraie au depart: %9.3lf deg\n\n", teta1},
          {"Anomalie vraie en P2: %13.3lf°\n\n", "Anomalie vraie a l'arrivee: %7.3lf deg\n\n",
           teta2},
          {"Pente de la vitesse en P1: %8.3lf°\n", "Pente au depart: %19.3lf deg\n\n",
           degres(gamma1)},
          {"Pente de la vitesse en P2: %8.3lf°\n\n", "Pente a l'arrivee: %17.3lf deg\n\n",
           degres(gamma2)},
      },
      cas_de_vol, vitesse1, Nvitesse1, vitesse2, Nvitesse2);
}

// One value a line on the screen, one every other line in the file.
Resultats resultats_hyperbole() {
  return resultats(
      Conique::hyperbole,
      {
          {"Demi grand axe: %24.1lf km\n", "Demi grand axe: %24.1lf km\n\n", ah},
          {"Excentricité: %31lf\n", "Excentricite: %31lf\n\n", excentriciteh},
          {"Inclinaison orbitale: %20.3lf°\n", "Inclinaison orbitale: %20.3lf deg\n\n",
           degres(inclinaisonh)},
          {"Rayon au périgée: %22.1lf km\n", "Rayon au perigee: %22.1lf km\n\n",
           rayon_periapse_hyperbole()},
          {"Longitude vernale: %23.3lf°\n", "Longitude vernale: %23.3lf deg\n\n",
           degres(longitudeh)},
          {"Argument nodal au périgée: %15.3lf°\n", "Argument nodal au perigee: %15.3lf deg\n\n",
           degres(argumenth)},
          {"Durée du voyage: %28lf jours décimaux\n", "Duree du voyage: %28lf jours decimaux\n\n",
           Delta_T},
          {"Durée minimale du voyage: %19lf jours décimaux\n",
           "Duree minimale du voyage: %19lf jours decimaux\n\n", DureeMini},
          {"Anomalie excentrique au départ: %10.3lf\n",
           "Anomalie excentrique au depart: %10.3lf\n\n", degres(std::fabs(phi1h))},
          {"Anomalie excentrique à l'arrivée: %8.3lf\n",
           "Anomalie excentrique a l'arrivee: %8.3lf\n\n", degres(std::fabs(phi2h))},
          {"Anomalie vraie au départ: %16.3lf°\n", "Anomalie vraie au depart: %16.3lf deg\n\n",
           degres(teta1h)},
          {"Anomalie vraie à l'arrivée: %14.3lf°\n", "Anomalie vraie a l'arrivee: %14.3lf deg\n\n",
           degres(teta2h)},
      },
      cas_de_volh, vitesse1h, Nvitesse1h, vitesse2h, Nvitesse2h);
}

const char* texte_vol(bool accents) {
  if (accents) return Helios == 1 ? "héliocentrique" : "géocentrique";
  return Helios == 1 ? "heliocentrique" : "geocentrique";
}

void ecrire_cadre(const Sortie& sortie, std::initializer_list<const char*> lignes) {
  for (const char* ligne : lignes) sortie.ecrire("%s\n", ligne);
}

void ecrire_rappel(const Sortie& sortie, Conique conique) {
  // The elliptic screen has a layout of its own: its title two columns further
  // left after two empty lines less, the central body with accents, one line
  // end less before the points. The hyperbolic screen is laid out as the
  // files, without accents either (deliberate: as it has always been).
  const bool ellipse = conique == Conique::ellipse;
  const bool ecran_ellipse = ellipse && !sortie.fichier();
  if (ecran_ellipse)
    sortie.ecrire(" \n                               RAPPEL DE LA MISSION:\n\n");
  else
    sortie.ecrire(" \n\n\n                                 RAPPEL DE LA MISSION:\n%s",
                  ellipse ? "\n" : "\n\n");
  ecrire_nom_mission(sortie);
  sortie.ecrire("\n");
  if (sortie.fichier())
    sortie.ecrire("Le vol est %s.\n\n", ellipse ? "elliptique" : "hyperbolique");
  sortie.ecrire("Vous avez choisi un vol %s en %d tour(s).", texte_vol(ecran_ellipse), NTour);
  sortie.ecrire("%s", ecran_ellipse ? "\n\n\n" : "\n\n\n\n");
  ecrire_point(sortie, "La mission part du point:", RayonVecteurDepart, "\n\n");
  ecrire_point(sortie, "pour arriver au point:", RayonVecteurArrivee, "\n");
}

void ecrire_valeurs(const Sortie& sortie, const Resultats& resultats, int debut, int fin) {
  for (int k = debut; k < fin; ++k) {
    const Valeur& v = resultats.valeurs[k];
    sortie.ecrire(sortie.fichier() ? v.dans_le_fichier : v.a_l_ecran, v.valeur);
  }
}

void ecrire_distances_et_cas(const Sortie& sortie, const Resultats& resultats) {
  const bool ellipse = resultats.conique == Conique::ellipse;
  if (sortie.fichier())
    sortie.ecrire("indice 1: point de depart, indice 2: point d'arrivee\n\n");
  else
    sortie.ecrire("indice 1: point de départ, indice 2: point d'arrivée\n\n");
  // The elliptic report names the principal focus, the hyperbolic one "the focus".
  const char* foyer = ellipse ? "foyer principal" : "foyer";
  sortie.ecrire("Distance entre le %s de l'orbite et P1: %.1lf km\n", foyer, R1);
  sortie.ecrire("Distance entre le %s de l'orbite et P2: %.1lf km\n", foyer, R2);
  sortie.ecrire("\n");
  // No case line at all, not even a line end, for a case this conic lacks.
  if (const char* texte = texte_cas(resultats.conique, resultats.cas))
    ecrire_cas(sortie, resultats.cas, texte);
  if (sortie.fichier()) sortie.ecrire("\n");
  if (ellipse) {
    if (const char* texte = texte_choix(Choix_Vol_Long_Court)) sortie.ecrire("%s\n", texte);
  }
  sortie.ecrire("\n");
}

void ecrire_vitesses(const Sortie& sortie, const Resultats& resultats) {
  const bool fichier = sortie.fichier();
  const bool ecran_hyperbole = !fichier && resultats.conique == Conique::hyperbole;
  const int decimales = ecran_hyperbole ? 1 : 4;
  // Headings of the file, of the hyperbolic screen (short; "Vitesse de
  // d'arrivée" is deliberate, the heading as the dialogue has always worded
  // it) and of the elliptic screen.
  const char* depart = fichier           ? "Vitesse de depart (en km/s):\n\n"
                       : ecran_hyperbole ? "Vitesse de départ:\n"
                                         : "Vitesse de départ (en km/s):\n";
  const char* arrivee = fichier           ? "Vitesse d'arrivee (en km/s):\n\n"
                        : ecran_hyperbole ? "Vitesse de d'arrivée:\n"
                                          : "Vitesse d'arrivée (en km/s):\n";
  // Two blanks before "de" and none after the colon in the departure norm:
  // deliberate, the line as it has always been.
  ecrire_vitesse(sortie, depart, resultats.vitesse1,
                 fichier ? "Norme de la vitesse  de depart:" : "Norme de la vitesse  de départ:",
                 resultats.norme1, decimales);
  sortie.ecrire("\n");
  ecrire_vitesse(sortie, arrivee, resultats.vitesse2,
                 fichier ? "Norme de la vitesse d'arrivee: " : "Norme de la vitesse d'arrivée: ",
                 resultats.norme2, decimales);
}

}  // namespace solveur

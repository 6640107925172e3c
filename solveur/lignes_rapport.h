// Rows of the result reports, each written once for both outputs: the screen
// (accents, "n°", "°") and the results file (no accents, " deg"). Angles are
// printed in degrees as value × 180 / π; lengths in km, durations in days.
#pragma once

#include <initializer_list>
#include <string>

#include "operations.h"

namespace solveur {

// Where a report writes: the screen (standard output), or the text of a results
// file made whole in memory before it is saved.
class Sortie {
 public:
  Sortie() = default;                                        // the screen
  explicit Sortie(std::string& fichier) : fichier_(&fichier) {}  // appended to `fichier`
  // True for the results file: its texts have no accents and angles end in " deg".
  bool fichier() const { return fichier_ != nullptr; }
  [[gnu::format(printf, 2, 3)]] void ecrire(const char* format, ...) const;

 private:
  std::string* fichier_ = nullptr;
};

// The two kinds of solution a report shows.
enum class Conique { ellipse, hyperbole };

// One printed value, its screen and file formats (line ends included): "%lf"
// conversions with the width and decimals of each output.
struct Valeur {
  const char* a_l_ecran;
  const char* dans_le_fichier;
  double valeur;  // in the unit its label gives: km, degrees, days, or none
};

// What the reports show of one solution, read from the mission record.
struct Resultats {
  Conique conique;
  // Orbital elements, durations and anomalies, in the order of the results
  // file: the first `nombre_valeurs` (16 for an ellipse, 12 for a hyperbola).
  Valeur valeurs[16];
  int nombre_valeurs;
  int cas;               // flight case: 1..10 for an ellipse, 11..16 for a hyperbola
  Vector vitesse1;       // velocity at P1, km/s
  double norme1;         // its norm, km/s
  Vector vitesse2;       // velocity at P2, km/s
  double norme2;         // its norm, km/s
};

// The elliptic solution of the record: a, ra, rp (km), e, inclination, node,
// argument of periapsis, mean, eccentric and true anomalies, flight-path
// angles (degrees), requested and minimum durations (days), case, velocities.
Resultats resultats_ellipse();

// The hyperbolic solution of the record: a and the periapsis radius |(1 − e)·a|
// (km), e, inclination, node, argument of periapsis, |hyperbolic anomalies| and
// true anomalies (degrees), durations (days), case, velocities.
Resultats resultats_hyperbole();

// Fixed lines of the reports: the banner box (79 characters a line, the credit
// lines those of the mission dialogue's banner) and the key wait.
inline constexpr const char* kEtoiles =
    "*******************************************************************************";
inline constexpr const char* kCadre =
    "**                                                                           **";
inline constexpr const char* kTitre =
    "**                      PROJET: RESOLUTION DU PROBLEME DE LAMBERT            **";
inline constexpr const char* kCredit1 =
    "**    solveur : la conique qui relie deux points en une durée imposée        **";
inline constexpr const char* kCredit2 =
    "**    vol héliocentrique ou géocentrique, elliptique ou hyperbolique         **";
inline constexpr const char* kTouche = "Appuyez sur une touche.";

// Heading of the orbital-elements tables (one blank on the first line, no
// line end after it).
inline constexpr const char* kParametres =
    " \n                PARAMETRES ORBITAUX DE LA CONIQUE SOLUTION:";

// Kind of flight after the central body (`Helios` 1: the Sun, 0: the Earth):
// "héliocentrique" or "géocentrique", with or without accents.
const char* texte_vol(bool accents);

// Writes the lines `lignes` of the banner box, each with its line end.
void ecrire_cadre(const Sortie& sortie, std::initializer_list<const char*> lignes);

// Recap of the mission: heading, mission name when the user gave one, kind of
// conic (file only), central body and revolutions, P1 and P2 (km, one decimal).
void ecrire_rappel(const Sortie& sortie, Conique conique);

// Values `debut` to `fin` − 1 of `resultats` in the format of `sortie`.
void ecrire_valeurs(const Sortie& sortie, const Resultats& resultats, int debut, int fin);

// Distances of P1 and P2 from the focus (km), flight-case line and, for an
// ellipse, the flight choice.
void ecrire_distances_et_cas(const Sortie& sortie, const Resultats& resultats);

// Velocities at P1 and P2: heading, components v1..v3 and norm (km/s), four
// decimals; one on the hyperbolic screen.
void ecrire_vitesses(const Sortie& sortie, const Resultats& resultats);

}  // namespace solveur

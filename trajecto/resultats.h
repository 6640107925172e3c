// Result lines of each solution of a voyage and the recapitulation screens
// that page them; angles shown in degrees (180/π with the program's π).
#pragma once

namespace trajecto {

// Which solution the result lines describe: the only one of the voyage (an
// ellipse without revolution, or a hyperbola), or the first or the second of
// the two ellipses with revolutions.
enum class Solution { premiere, deuxieme };

// The angles as the result lines show them, taken from the mission record,
// which keeps them in radians: the anomalies phi1, phi2 at departure and
// arrival in degrees for an ellipse, unconverted (hyperbolic anomalies, no
// dimension) for a hyperbola; the longitude of the ascending node, the
// argument of the perigee and the inclination in degrees.
struct AnglesEnDegres {
  double phi1, phi2;                       // degrees (ellipse) or no dimension (hyperbola)
  double longitude, argument, inclinaison;  // degrees
};
AnglesEnDegres conversions_en_degres();

// Builds the 55 result lines of the computation just made (lignes_calcul)
// and stores them in the recapitulation (lignes_recap, nb_lignes_recap): the
// first or only solution replaces it, the second one adds its lines 23 to 55.
void resultats_calcul(Solution solution);
// Recapitulation pages, description of the flight cases, reminder.
void recapitulation();

}  // namespace trajecto

#include "parametres.h"

#include <cstdio>

#include "console.h"
#include "mission.h"

namespace solveur {

// ---------------------------------------------------------------------------
// Input of the two points.
// ---------------------------------------------------------------------------

// Reads the three components X1, X2, X3 (km) of one point into cells 1..3;
// a component that is not a finite number is asked again.
static void lire_point(Vector point) {
  static const char* const composante[4] = {"", "X1:", "X2:", "X3:"};
  for (int k = 1; k <= 3; ++k) {
    do {
      std::printf("%s", composante[k]);
    } while (!lire_reel(point[k]));
  }
}

// Departure point P1 into RayonVecteurDepart and arrival point P2 into
// RayonVecteurArrivee, positions in km from the centre of the central body.
void saisie_coord() {
  std::printf("Vous allez maintenant saisir vos points de départ et d'arrivée.\n");
  std::printf("Point de départ (en km):\n");
  lire_point(RayonVecteurDepart);
  std::printf("\nPoint d'arrivée (en km):\n");
  lire_point(RayonVecteurArrivee);
}

// ---------------------------------------------------------------------------
// Time-of-flight equations.
// ---------------------------------------------------------------------------

double TempsEllipse0(double, double) { return 0.0; }

double TempsEllipseN(double, double, int) { return 0.0; }

double TempsHyperbole(double, double) { return 0.0; }

}  // namespace solveur

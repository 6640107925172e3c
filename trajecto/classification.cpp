// Flight cases of a transfer by truth table: 1 to 12 for an ellipse, 13 to 18
// for a hyperbola, 666 for none, from the order of the radii, the sweep and
// where the eccentric or hyperbolic anomalies lie.
#include "classification.h"

#include <string>

#include "constantes.h"
#include "fenetre.h"
#include "format.h"
#include "mission.h"

// A case is one combination of five truth values: P1 nearer the centre than
// P2 (R1 ≤ R2), transfer angle below 180° (Lambda > 0), and where each end
// point and the perigee lie.

namespace trajecto {

namespace {

constexpr int kSansCas = 666;  // no case matches

// One row of a table: the flight case and its five truth values, 'Y', 'N',
// or '-' for a value that the row does not test.
struct Cas {
  int numero;
  const char* valeurs;
};

// Elliptic cases: R1 ≤ R2, Lambda > 0, E1 ≤ π, E2 ≤ π, E1 < E2.
constexpr Cas kCasElliptiques[] = {
    {1, "YYYYY"},  {2, "YYYNY"}, {3, "YNYNY"}, {4, "YNNNN"},  {5, "YNNYN"},  {6, "NYYNY"},
    {7, "NYNNY"},  {8, "NNYYN"}, {9, "NNNYN"}, {10, "NYNYN"}, {11, "NNYNY"}, {12, "YYNYN"},
};
// Hyperbolic rows of the elliptic classification (an eccentricity above 1
// from rounding): R1 ≤ R2, Lambda > 0, E1 < 0, E2 < 0, E1 < E2.
constexpr Cas kCasHyperboliquesDeLEllipse[] = {
    {13, "YNYNY"}, {14, "NYYYY"}, {15, "NYYNY"}, {16, "NNYNY"}, {17, "YYNNY"}, {18, "YYYNY"},
};
// Hyperbolic cases: R1 ≤ R2, Lambda > 0, F1 > 0, F2 > 0, F1 < F2.
constexpr Cas kCasHyperboliques[] = {
    {13, "YNNY-"}, {14, "NYNN-"}, {15, "NYNY-"}, {16, "NNNY-"}, {17, "YYYYY"}, {18, "YYNY-"},
};

// Number of the row of `table` matched by the five truth values b, or 666.
template <std::size_t N>
int cas_correspondant(const Cas (&table)[N], const bool (&b)[5]) {
  for (const Cas& cas : table) {
    bool accord = true;
    for (int k = 0; k < 5; ++k) {
      const char v = cas.valeurs[k];
      if (v != '-' && (v == 'Y') != b[k]) accord = false;
    }
    if (accord) return cas.numero;
  }
  return kSansCas;
}

}  // namespace

// Elliptic flight case of eccentric anomalies E1, E2 (rad), and its line.
void classification_cas_elliptique(double E1, double E2, double lambda, double r1, double r2,
                                   double e, int tours) {
  cas_de_vol = kSansCas;
  if (e < 1.0) {
    const bool b[5] = {r1 <= r2, lambda > 0.0, E1 <= kPiReel, E2 <= kPiReel, E1 < E2};
    cas_de_vol = cas_correspondant(kCasElliptiques, b);
    if (tours == 0) {
      ecrire_ligne("     LE CAS DE VOL EST ELLIPTIQUE SIMPLE DE N° = " + entier(cas_de_vol, 0));
    } else {
      ecrire_ligne("     LE CAS DE VOL EST ELLIPTIQUE A " + entier(tours, 0) + " TOURS DE N° = " +
                   entier(cas_de_vol, 0));
    }
  }
  if (e > 1.0) {
    const bool b[5] = {r1 <= r2, lambda > 0.0, E1 < 0.0, E2 < 0.0, E1 < E2};
    cas_de_vol = cas_correspondant(kCasHyperboliquesDeLEllipse, b);
    ecrire_ligne("     LE CAS DE VOL EST HYPERBOLIQUE DE CAS DE VOL N= " + entier(cas_de_vol, 0));
  }
}

// Hyperbolic flight case of hyperbolic anomalies F1, F2 (rad), and its
// line without revolution; a hyperbola outside the six cases is 666, like an
// unmatched ellipse, rather than the case of an earlier solution.
void classification_cas_hyperbolique(double F1, double F2, double lambda, double r1, double r2,
                                     int tours) {
  const bool b[5] = {r1 <= r2, lambda > 0.0, F1 > 0.0, F2 > 0.0, F1 < F2};
  cas_de_vol = cas_correspondant(kCasHyperboliques, b);
  if (tours == 0) ecrire_ligne("     LE CAS DE VOL EST HYPERBOLIQUE CAS N° = " + entier(cas_de_vol, 0));
}

}  // namespace trajecto

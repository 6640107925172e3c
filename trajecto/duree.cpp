// Duration dialogue and minimum elliptic durations: the parabolic time, or the
// smallest time of Lagrange's equation with revolutions by repeated grid
// refinement; durations held in days, shown in days or seconds.
#include "duree.h"

#include <cmath>
#include <string>

#include "calcul.h"
#include "constantes.h"
#include "fenetre.h"
#include "format.h"
#include "mission.h"

namespace trajecto {

namespace {

constexpr int kPasses = 20;                    // grid passes of the minimum search
constexpr double kLargeurAlphaNmin = 1e-5;     // bracket width that fixes AlphaNmin, rad

// Delta_T (days) of a typed duration, days around the Sun, seconds around
// any other body; false when the duration and its value in seconds cannot
// both be held in a double (near 1.8·10³⁰⁸ s, or 2·10³⁰³ days), so that the
// result lines never show an infinite duration.
bool duree_en_jours(double valeur, double& jours) {
  jours = Helios == 1 ? valeur : en_jours(valeur);
  return std::isfinite(en_secondes(jours));
}

// Asks the duration; Delta_T is held in days. A line that is not a number,
// or a duration beyond what the program can carry, is asked again.
void demander_duree() {
  ecrire_ligne(Helios == 1 ? "     Donnez la durée du voyage en jours décimaux"
                           : "     Donnez la durée du voyage en secondes");
  double valeur = 0.0;
  do {
    ecrire("     Durée = ");
  } while (!lire_reel(valeur) || !duree_en_jours(valeur, Delta_T));
  a_la_ligne();
}

// No revolution: the parabolic time DureeMini (days), shown in days or in
// seconds (the days converted), and whether an ellipse is slow enough.
// "duréee" and the missing blank before "jours" are the dialogue's own
// words, kept on purpose.
void duree_sans_tour() {
  DureeMini = duree_parabolique();
  if (Helios == 1) ecrire_ligne("     La duréee minimale est de " + fixe(DureeMini, 6, 2) + "jours");
  a_la_ligne();
  if (Helios == 0) {
    ecrire_ligne("     La duréee minimale est de " + fixe(en_secondes(DureeMini), 6, 2) + " secondes");
    a_la_ligne();
  }
  ecrire_ligne(Delta_T > DureeMini ? "     UN VOYAGE ELLIPTIQUE A MOINS D'UN TOUR EST POSSIBLE"
                                   : "     UN VOYAGE ELLIPTIQUE A MOINS D'UN TOUR EST IMPOSSIBLE");
  a_la_ligne();
}

// NTour revolutions: AlphaNmin, the smallest duration DureeMiniN (days, shown
// in days, or in seconds as computed, before the conversion), whether the
// voyage is possible; DureeMini follows it. "MIMINI" and the missing blank
// before it are the dialogue's own words, kept on purpose.
void duree_avec_tours() {
  AlphaNmin = alpha_du_minimum([](double x) { return TempsEllipseN(x, Lambda, NTour); });
  const double secondes = TempsEllipseN(AlphaNmin, Lambda, NTour) * echelle_de_temps();
  DureeMiniN = en_jours(secondes);
  const std::string tours = entier(NTour, 0);
  if (Helios == 1) {
    ecrire_ligne("     DUREE MINIMALE A " + tours + " TOUR(S), EN JOURS = " + fixe(DureeMiniN, 7, 2));
  } else {
    ecrire_ligne("     DUREE MINIMALE A " + tours + " TOUR(S)" + "DUREE MIMINI= " +
                 fixe(secondes, 7, 2) + " secondes");
  }
  a_la_ligne();
  ecrire_ligne("     Un voyage à " + tours +
               (DureeMiniN > Delta_T ? "  tour(s) est impossible" : "  tour(s) est possible"));
  a_la_ligne();
  DureeMini = DureeMiniN;
}

}  // namespace

// Alpha of the smallest T (rad). Each pass samples 11 points of the bracket;
// an interior sample that is no higher (or no lower) than both neighbours
// narrows the bracket to its two neighbours, the last such sample of the pass
// winning; once narrower than 10⁻⁵ the bracket's middle is the minimum.
double alpha_du_minimum(const std::function<double(double)>& T) {
  double Xmin = kAlphaMin;
  double Xmax = kAlphaMax;
  double X[11];
  double F[11];
  double alpha = 0.0;
  bool trouve = false;
  for (int passe = 1; passe <= kPasses; ++passe) {
    const double dx = (Xmax - Xmin) / 10.0;
    for (int j = 0; j <= 10; ++j) {
      X[j] = Xmin + j * dx;
      F[j] = T(X[j]);
    }
    for (int j = 1; j <= 9; ++j) {
      const double Prod = (F[j - 1] - F[j]) * (F[j + 1] - F[j]);
      if (Prod >= 0.0) {
        Xmin = X[j - 1];
        Xmax = X[j + 1];
        if (Xmax - Xmin < kLargeurAlphaNmin) {
          alpha = (Xmax + Xmin) / 2.0;
          trouve = true;
        }
      }
    }
  }
  if (trouve) return alpha;
  // No pass closed in on an extremum: the smallest time lies at the edge of
  // the grid; take the last pass's sample of smallest T.
  int meilleur = 0;
  for (int j = 1; j <= 10; ++j) {
    if (F[j] < F[meilleur]) meilleur = j;
  }
  return X[meilleur];
}

// Duration dialogue of a voyage: Delta_T (days), then the minimum for NTour
// revolutions. A negative NTour never reaches here (the revolutions question
// asks again), and gets no minimum.
void duree_voyage() {
  demander_duree();
  if (NTour == 0) duree_sans_tour();
  if (NTour > 0) duree_avec_tours();
}

}  // namespace trajecto

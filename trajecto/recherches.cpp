// Root searches of Lagrange's equation T(alpha) = reduced time requested:
// the ellipse without revolution, the two ellipses with NTour revolutions
// (either side of AlphaNmin) and the hyperbola. Each widens a starting
// bracket until T at its ends lies on both sides of the target, then refines
// it by 11-point sampling down to a width of 10⁻⁷.
//
// Every loop is bounded. Alpha is not brought nearer than 10⁻⁴ rad to 0 or
// 2π: there the reduced time in double arithmetic can no longer be told from
// its limit (the parabolic time, or a duration beyond any mission), and
// 1 − cos alpha, which gives the semi-major axis, loses its digits. A
// widening toward AlphaNmin that comes within 10⁻⁷ of it means the duration
// is the N-revolution minimum itself: the solution is AlphaNmin.
//
// A search that stops at one of these limits has not found the duration (a
// duration of 10¹⁷ s ends near 2π on an ellipse whose period is a fraction
// of it): every search checks that its alpha takes the requested reduced
// time, its final bracket holding the target, and reports false when it
// does not.
#include "recherches.h"

#include <cmath>

#include "calcul.h"
#include "constantes.h"
#include "mission.h"

namespace trajecto {

namespace {

constexpr double kAlphaMin = 0.1;                   // starting lower end, rad
constexpr double kLargeur = 1e-7;                   // final bracket width, rad
constexpr double kPasMinimal = 1e-4;                // nearest approach to 0 and 2π, rad
constexpr int kPassesMax = 200;                     // refinement passes (8 suffice from 2π wide)
constexpr double kGammaMin = 0.0001;                // lower end of the hyperbolic bracket
constexpr double kGammaDepart = 5.0;                // starting upper end of the hyperbolic bracket
constexpr double kPasGamma = 0.1;                   // hyperbolic widening step
// Upper limit of the hyperbolic widening: sinh³(gamma/2), the denominator of
// the reduced time, overflows a double near gamma = 474; at 400 the reduced
// time is about 10⁻⁸⁷, far below any duration.
constexpr double kGammaMax = 400.0;
// Relative difference of reduced times below which a duration equal to the
// N-revolution minimum is taken as reached: the time is flat there, and its
// value at AlphaNmin is the minimum itself up to rounding.
constexpr double kArrondiTemps = 1e-6;

// Index (1..11) of the sample F[i] nearest to the target when none of the
// sub-intervals holds it: all samples then lie on one side of the target, and
// the nearest is the largest (all below) or the smallest (all above). The
// values are compared directly, not their differences from the target, which
// rounding makes all equal for a target far out of range. Samples that are
// not numbers are passed over.
int echantillon_le_plus_proche(const double (&F)[12], double cible) {
  int proche = 0;
  for (int i = 1; i <= 11; ++i) {
    if (std::isnan(F[i])) continue;
    if (proche == 0 || (cible > F[i] ? F[i] > F[proche] : F[i] < F[proche])) proche = i;
  }
  return proche == 0 ? 1 : proche;
}

// Whether T(alpha) is the target reduced time `cible` to kArrondiTemps of it
// (a search that ends on AlphaNmin, where T is flat).
bool duree_atteinte(const std::function<double(double)>& T, double cible, double alpha) {
  return std::isfinite(cible) && std::fabs(T(alpha) - cible) <= kArrondiTemps * std::fabs(cible);
}

}  // namespace

// Bracket [Xmin, Xmax] refined by passes of 11 samples, the last sub-interval
// holding the target (an exact hit included) becoming the bracket. A pass
// where none holds it closes the bracket on the two steps around the sample
// nearest to the target, so the search still ends, at the end of the range
// that comes closest.
double affiner(const std::function<double(double)>& T, double cible, double Xmin, double Xmax,
               bool* encadree) {
  double X[12];
  double F[12];
  bool encadre = false;
  for (int passe = 0; passe < kPassesMax; ++passe) {
    const double dx = (Xmax - Xmin) / 10.0;
    for (int i = 1; i <= 11; ++i) {
      X[i] = (i - 1) * dx + Xmin;
      F[i] = T(X[i]);
    }
    encadre = false;
    for (int i = 1; i <= 10; ++i) {
      const double produit_test = (cible - F[i]) * (cible - F[i + 1]);
      if (produit_test <= 0.0) {
        Xmin = X[i];
        Xmax = X[i + 1];
        encadre = true;
      }
    }
    if (!encadre) {
      const int proche = echantillon_le_plus_proche(F, cible);
      Xmin = X[proche > 1 ? proche - 1 : 1];
      Xmax = X[proche < 11 ? proche + 1 : 11];
    }
    if (Xmax - Xmin < kLargeur) break;
  }
  if (encadree != nullptr) *encadree = encadre;
  return (Xmax + Xmin) / 2.0;
}

// Alpha (rad) of the ellipse without revolution whose reduced time
// TempsEllipse0 equals the duration's; T rises from the parabolic time at 0.
bool solution_equation_elliptique_0_t() {
  const double Temps_Reduit = temps_reduit_demande();
  auto T = [](double x) { return TempsEllipse0(x, Lambda); };
  double Xmax = kAlphaMax;
  double Xmin = kAlphaMin;
  bool test = true;
  while (test) {
    if (T(Xmin) >= Temps_Reduit) Xmin = Xmin / 2.0;
    if (T(Xmin) < Temps_Reduit || Xmin < kPasMinimal) test = false;
  }
  test = true;
  while (test) {
    if (T(Xmax) <= Temps_Reduit) Xmax = (kDeuxPiDouble + Xmax) / 2.0;
    if (T(Xmax) > Temps_Reduit || kDeuxPiDouble - Xmax < kPasMinimal) test = false;
  }
  bool atteinte = false;
  Alpha = affiner(T, Temps_Reduit, Xmin, Xmax, &atteinte);
  return atteinte;
}

// Alpha (rad) of the first ellipse with NTour revolutions, in (AlphaNmin, 2π),
// where T rises with alpha.
bool premiere_solution_NTour() {
  const double Temps_Reduit = temps_reduit_demande();
  auto T = [](double x) { return TempsEllipseN(x, Lambda, NTour); };
  double Xmax = kAlphaMax;
  double Xmin = (AlphaNmin + Xmax) / 2.0;
  bool test = true;
  while (test) {
    if (T(Xmin) >= Temps_Reduit) Xmin = (Xmin + AlphaNmin) / 2.0;
    if (T(Xmin) < Temps_Reduit) test = false;
    else if (Xmin - AlphaNmin < kLargeur) {
      AlphaN = AlphaNmin;  // the duration is the N-revolution minimum
      return duree_atteinte(T, Temps_Reduit, AlphaN);
    }
  }
  test = true;
  while (test) {
    if (T(Xmax) <= Temps_Reduit) Xmax = (kDeuxPiDouble + Xmax) / 2.0;
    if (T(Xmax) > Temps_Reduit || kDeuxPiDouble - Xmax < kPasMinimal) test = false;
  }
  bool atteinte = false;
  AlphaN = affiner(T, Temps_Reduit, Xmin, Xmax, &atteinte);
  return atteinte;
}

// Alpha (rad) of the second ellipse with NTour revolutions, in (0, AlphaNmin),
// where T falls as alpha grows.
bool deuxieme_solution_NTour() {
  const double Temps_Reduit = temps_reduit_demande();
  auto T = [](double x) { return TempsEllipseN(x, Lambda, NTour); };
  double Xmin = kAlphaMin;
  double Xmax = (AlphaNmin + Xmin) / 2.0;
  bool test = true;
  while (test) {
    if (T(Xmin) <= Temps_Reduit) Xmin = Xmin / 2.0;
    if (T(Xmin) > Temps_Reduit || Xmin < kPasMinimal) test = false;
  }
  test = true;
  while (test) {
    if (T(Xmax) >= Temps_Reduit) Xmax = (Xmax + AlphaNmin) / 2.0;
    if (T(Xmax) < Temps_Reduit) test = false;
    else if (AlphaNmin - Xmax < kLargeur) {
      AlphaN = AlphaNmin;  // the duration is the N-revolution minimum
      return duree_atteinte(T, Temps_Reduit, AlphaN);
    }
  }
  bool atteinte = false;
  AlphaN = affiner(T, Temps_Reduit, Xmin, Xmax, &atteinte);
  return atteinte;
}

// Lagrange's gamma of the hyperbola whose reduced time TempsHyperbole equals
// the duration's, into Alpha; T falls from the parabolic time at 0 toward 0.
// False when no hyperbola is that fast: a duration not below the parabolic
// time (a voyage with revolutions between the two minimum durations), zero
// or negative, or so short that gamma would pass the limit of the widening
// (Alpha unchanged), or a gamma found that does not take the duration.
bool solution_equation_hyperbolique() {
  if (Delta_T >= duree_parabolique()) return false;
  const double Temps_Reduit = temps_reduit_demande();
  if (!(Temps_Reduit > 0.0)) return false;
  auto T = [](double x) { return TempsHyperbole(x, Lambda); };
  double Xmax = kGammaDepart;
  const double Xmin = kGammaMin;
  bool test = true;
  while (test) {
    if (T(Xmax) >= Temps_Reduit) Xmax = Xmax + kPasGamma;
    const double F = T(Xmax);
    if (F < Temps_Reduit) test = false;
    else if (!std::isfinite(F) || Xmax > kGammaMax) return false;
  }
  bool atteinte = false;
  Alpha = affiner(T, Temps_Reduit, Xmin, Xmax, &atteinte);
  return atteinte;
}

}  // namespace trajecto

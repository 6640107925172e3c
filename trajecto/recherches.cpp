// Root searches of Lagrange's time equation T(alpha) = the requested reduced
// time (Battin 1999, ch. 6): a bracket widened until T at its ends straddles
// the target, then refined by 11-point sampling down to a width of 10⁻⁷.
#include "recherches.h"

#include <cmath>

#include "calcul.h"
#include "constantes.h"
#include "mission.h"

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
// does not. A bracket that holds the target is not enough: near 2π the
// reduced time grows as 1/sin³(alpha/2), and across a bracket of 10⁻⁷ rad it
// can change by 10⁻⁴ of itself (10¹⁵ s around the Earth). The alpha found
// must also take the duration to 10⁻⁵ of it, the accuracy that the bracket
// gives an ordinary voyage.

namespace trajecto {

namespace {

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
// Largest relative difference between the reduced time of the alpha found
// and the requested one for a solution to be kept.
constexpr double kEcartDureeMax = 1e-5;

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

// Whether T(alpha) is the target reduced time `cible` to `ecart` of it
// (relative).
bool duree_atteinte(const std::function<double(double)>& T, double cible, double alpha,
                    double ecart = kArrondiTemps) {
  return std::isfinite(cible) && std::fabs(T(alpha) - cible) <= ecart * std::fabs(cible);
}

// Lower end Xmin (rad) of a bracket, halved toward 0 until T there lies
// below the target where T rises with alpha (`croissante`), above it where T
// falls; not brought nearer than kPasMinimal to 0.
double elargir_vers_zero(const std::function<double(double)>& T, double cible, double Xmin,
                         bool croissante) {
  bool test = true;
  while (test) {
    if (croissante ? T(Xmin) >= cible : T(Xmin) <= cible) Xmin = Xmin / 2.0;
    if ((croissante ? T(Xmin) < cible : T(Xmin) > cible) || Xmin < kPasMinimal) test = false;
  }
  return Xmin;
}

// Upper end Xmax (rad) of a bracket where T rises toward 2π, moved halfway
// to 2π until T there lies above the target; not brought nearer than
// kPasMinimal to 2π.
double elargir_vers_deux_pi(const std::function<double(double)>& T, double cible, double Xmax) {
  bool test = true;
  while (test) {
    if (T(Xmax) <= cible) Xmax = (kDeuxPiDouble + Xmax) / 2.0;
    if (T(Xmax) > cible || kDeuxPiDouble - Xmax < kPasMinimal) test = false;
  }
  return Xmax;
}

// End X (rad) of a bracket on one side of AlphaNmin (above it for the first
// solution, `au_dessus`, below it for the second), moved halfway to AlphaNmin
// until T there lies below the target. False when X comes within kLargeur of
// AlphaNmin first: the duration is then the N-revolution minimum itself.
bool rapprocher_du_minimum(const std::function<double(double)>& T, double cible, double& X,
                           bool au_dessus) {
  while (true) {
    if (T(X) >= cible) X = (X + AlphaNmin) / 2.0;
    if (T(X) < cible) return true;
    if ((au_dessus ? X - AlphaNmin : AlphaNmin - X) < kLargeur) return false;
  }
}

// Refines [Xmin, Xmax] into `alpha` (rad); true when the final bracket holds
// the target and alpha takes it to kEcartDureeMax.
bool resoudre(const std::function<double(double)>& T, double cible, double Xmin, double Xmax,
              double& alpha) {
  bool encadree = false;
  alpha = affiner(T, cible, Xmin, Xmax, &encadree);
  return encadree && duree_atteinte(T, cible, alpha, kEcartDureeMax);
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
  const double Xmin = elargir_vers_zero(T, Temps_Reduit, kAlphaMin, true);
  const double Xmax = elargir_vers_deux_pi(T, Temps_Reduit, kAlphaMax);
  return resoudre(T, Temps_Reduit, Xmin, Xmax, Alpha);
}

// Alpha (rad) of the first ellipse with NTour revolutions, in (AlphaNmin, 2π),
// where T rises with alpha.
bool premiere_solution_NTour() {
  const double Temps_Reduit = temps_reduit_demande();
  auto T = [](double x) { return TempsEllipseN(x, Lambda, NTour); };
  double Xmin = (AlphaNmin + kAlphaMax) / 2.0;
  if (!rapprocher_du_minimum(T, Temps_Reduit, Xmin, true)) {
    AlphaN = AlphaNmin;  // the duration is the N-revolution minimum
    return duree_atteinte(T, Temps_Reduit, AlphaN);
  }
  const double Xmax = elargir_vers_deux_pi(T, Temps_Reduit, kAlphaMax);
  return resoudre(T, Temps_Reduit, Xmin, Xmax, AlphaN);
}

// Alpha (rad) of the second ellipse with NTour revolutions, in (0, AlphaNmin),
// where T falls as alpha grows.
bool deuxieme_solution_NTour() {
  const double Temps_Reduit = temps_reduit_demande();
  auto T = [](double x) { return TempsEllipseN(x, Lambda, NTour); };
  const double Xmin = elargir_vers_zero(T, Temps_Reduit, kAlphaMin, false);
  double Xmax = (AlphaNmin + kAlphaMin) / 2.0;
  if (!rapprocher_du_minimum(T, Temps_Reduit, Xmax, false)) {
    AlphaN = AlphaNmin;  // the duration is the N-revolution minimum
    return duree_atteinte(T, Temps_Reduit, AlphaN);
  }
  return resoudre(T, Temps_Reduit, Xmin, Xmax, AlphaN);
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
  return resoudre(T, Temps_Reduit, Xmin, Xmax, Alpha);
}

}  // namespace trajecto

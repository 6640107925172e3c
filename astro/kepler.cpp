// Kepler propagation by universal variables (Battin 1987, section 4.5;
// Vallado 2013, section 2.3, algorithm 8). The steps:
//   1. the constants of the orbit: r0, σ0 = r0·v0/√mu, α = 2/r0 − v0²/mu;
//   2. Vallado's first guess of χ for the ellipse, the parabola or the
//      hyperbola;
//   3. Newton's iterations on the universal Kepler equation, bracketed;
//   4. the Lagrange coefficients and the final state.
#include "astro/kepler.h"

#include <cmath>
#include <limits>

namespace astro {

namespace {

// Bound on the Newton (or bisection) steps: a bisection from a bracket as
// wide as the doubles allow reaches the tolerance in far fewer.
constexpr int kIterationsMax = 100;
// Converged when a step is below this fraction of |χ|: Newton's method
// converges quadratically, so the χ after that step is exact to rounding.
constexpr double kPasRelatif = 1e-13;
// |α·r0| below this: the orbit is taken as a parabola for the first guess
// (Vallado's threshold, in units of the initial radius).
constexpr double kSeuilParabole = 1e-6;
// Below this eccentricity the first guess on an ellipse comes from Kepler's
// equation in the eccentric anomaly (a handful of Halley steps), above it
// from the mean motion alone.
constexpr double kExcentriciteAnomalie = 0.9;

// Stumpff functions c2(ψ) and c3(ψ) (Vallado eq. 2-101, 2-102).
struct Stumpff {
  double c2, c3;
};

// c2 = (1 − cos √ψ)/ψ and c3 = (√ψ − sin √ψ)/ψ^(3/2) for ψ > 0, their
// hyperbolic forms (cosh √−ψ − 1)/(−ψ) and (sinh √−ψ − √−ψ)/(−ψ)^(3/2) for
// ψ < 0; for |ψ| <= 1, where both forms cancel, their series
// c2 = Σ (−ψ)^k/(2k + 2)!, c3 = Σ (−ψ)^k/(2k + 3)! (ten terms: the next is
// below 1/22! ≈ 10⁻²¹ of the first).
Stumpff stumpff(double psi) {
  if (psi > 1.0) {
    const double s = std::sqrt(psi);
    return {(1.0 - std::cos(s)) / psi, (s - std::sin(s)) / (psi * s)};
  }
  if (psi < -1.0) {
    const double s = std::sqrt(-psi);
    return {(std::cosh(s) - 1.0) / -psi, (std::sinh(s) - s) / (-psi * s)};
  }
  double c2 = 0.0, c3 = 0.0, terme2 = 0.5, terme3 = 1.0 / 6.0;
  for (int k = 0; k < 10; ++k) {
    c2 += terme2;
    c3 += terme3;
    terme2 *= -psi / ((2 * k + 3) * (2 * k + 4));
    terme3 *= -psi / ((2 * k + 4) * (2 * k + 5));
  }
  return {c2, c3};
}

// Converged when Halley's step on Kepler's equation falls below this (rad):
// the method converges cubically, so the error left is of the order of
// 10⁻¹⁵ rad.
constexpr double kPasHalley = 1e-5;

// Step 1. What the universal Kepler equation needs of the initial state.
struct Orbite {
  double r0;      // initial radius, km
  double sigma0;  // r0·v0/√mu, km^½
  double alpha;   // 1/a = 2/r0 − v0²/mu, 1/km (0 on a parabola, < 0 on a hyperbola)
  double sqmu;    // √mu, km^(3/2)/s
  double p;       // semi-latus rectum h²/mu, km
};

// Step 2. The first guess of χ (km^½) for √mu·Δt = cible: on an ellipse
// below e = 0.9, χ = √a ΔE from Kepler's equation (exact but for rounding,
// so that Newton's method only confirms it); otherwise Vallado's guesses —
// the mean motion on the ellipse, Barker's equation on the parabola, the
// logarithmic asymptote on the hyperbola; the small-time limit √mu·Δt/r0
// wherever these do not give a finite χ of the sign of Δt.
double premier_chi(const Orbite& o, double duree_s, double mu) {
  double chi = std::numeric_limits<double>::quiet_NaN();
  if (o.alpha * o.r0 > kSeuilParabole) {
    // On an ellipse not too eccentric, Kepler's equation in the eccentric
    // anomaly gives χ = √a (E − E0) to rounding, with e cos E0 = 1 − r0/a,
    // e sin E0 = σ0/√a and M = E0 − e sin E0 + n Δt, n = √(mu/a³).
    const double e_cos = 1.0 - o.r0 * o.alpha, e_sin = o.sigma0 * std::sqrt(o.alpha);
    const double e = std::hypot(e_cos, e_sin);
    if (e < kExcentriciteAnomalie) {
      const double E0 = std::atan2(e_sin, e_cos);
      const double n = o.sqmu * o.alpha * std::sqrt(o.alpha);  // rad/s
      chi = (anomalie_excentrique(E0 - e_sin + n * duree_s, e).E - E0) / std::sqrt(o.alpha);
    } else {
      chi = o.sqmu * duree_s * o.alpha;
    }
  } else if (o.alpha * o.r0 < -kSeuilParabole) {
    const double a = 1.0 / o.alpha;
    const double signe = duree_s > 0.0 ? 1.0 : -1.0;
    const double diviseur = o.sigma0 * o.sqmu + signe * std::sqrt(-mu * a) * (1.0 - o.r0 * o.alpha);
    if (diviseur != 0.0) chi = signe * std::sqrt(-a) * std::log(-2.0 * mu * o.alpha * duree_s / diviseur);
  } else {
    // Barker's equation; none for a radial parabola (p = 0).
    const double k = o.p > 0.0 ? 3.0 * std::sqrt(mu / (o.p * o.p * o.p)) * duree_s : 0.0;
    const double w = k != 0.0 && std::isfinite(k) ? std::atan(std::cbrt(std::tan(0.5 * std::atan(1.0 / k)))) : 0.0;
    if (w != 0.0) chi = std::sqrt(o.p) * 2.0 / std::tan(2.0 * w);
  }
  if (std::isfinite(chi) && chi * duree_s > 0.0) return chi;
  return o.sqmu * duree_s / o.r0;
}

// The next χ of a bracketed search: the Newton step when it stays strictly
// inside (bas, haut), otherwise the middle of the bracket, or with one end
// still open a step outwards that at least doubles the distance to zero.
double dans_le_crochet(double propose, double chi, double bas, double haut) {
  if (propose > bas && propose < haut) return propose;
  if (std::isfinite(bas) && std::isfinite(haut)) return 0.5 * (bas + haut);
  return std::isfinite(bas) ? 2.0 * std::fabs(chi) + 1.0 : -2.0 * std::fabs(chi) - 1.0;
}

// Step 3. χ solving √mu·Δt = F(χ) = σ0·χ²·c2 + (1 − r0·α)·χ³·c3 + r0·χ,
// whose derivative F'(χ) = σ0·χ·(1 − ψ·c3) + (1 − r0·α)·χ²·c2 + r0 is the
// radius r > 0. The root lies in (0, +∞) for Δt > 0, (−∞, 0) for Δt < 0.
// Converged on a small step, or when the residual is at the rounding of
// the terms of F. Nothing when neither comes within kIterationsMax steps.
std::optional<double> resoudre_chi(const Orbite& o, double duree_s, double mu) {
  const double cible = o.sqmu * duree_s;
  const double k = 1.0 - o.r0 * o.alpha;
  double bas = duree_s > 0.0 ? 0.0 : -std::numeric_limits<double>::infinity();
  double haut = duree_s > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
  double chi = premier_chi(o, duree_s, mu);
  for (int n = 0; n < kIterationsMax; ++n) {
    const double chi2 = chi * chi, psi = o.alpha * chi2;
    const Stumpff s = stumpff(psi);
    const double t1 = o.sigma0 * chi2 * s.c2, t2 = k * chi2 * chi * s.c3, t3 = o.r0 * chi;
    const double residu = t1 + t2 + t3 - cible;
    const double rayon = o.sigma0 * chi * (1.0 - psi * s.c3) + k * chi2 * s.c2 + o.r0;
    const double arrondi = 4.0 * std::numeric_limits<double>::epsilon() *
                           (std::fabs(t1) + std::fabs(t2) + std::fabs(t3) + std::fabs(cible));
    if (std::fabs(residu) <= arrondi) return chi;
    // F beyond the doubles (a fast hyperbola) means |χ| is too large.
    const bool au_dessus = std::isfinite(residu) ? residu > 0.0 : chi > 0.0;
    if (au_dessus) haut = chi; else bas = chi;
    // A converged Newton step is taken before the bracket is consulted: it
    // may round onto the end just set.
    // r = 0 (a radial orbit through the centre) has no Newton step.
    const double pas = rayon != 0.0 ? -residu / rayon : std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(pas) <= kPasRelatif * std::fabs(chi)) return chi + pas;
    const double suivant = dans_le_crochet(chi + pas, chi, bas, haut);
    if (std::fabs(suivant - chi) <= kPasRelatif * std::fabs(chi)) return suivant;
    chi = suivant;
  }
  return std::nullopt;
}

bool fini(const Vecteur3& a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

}  // namespace

AnomalieExcentrique anomalie_excentrique(double M, double e) {
  const double sin_M = std::sin(M), cos_M = std::cos(M);
  AnomalieExcentrique a{e > 0.8 ? M + std::copysign(0.85 * e, sin_M) : M + e * sin_M * (1.0 + e * cos_M), 0.0, 0.0};
  for (int k = 0; k < 20; ++k) {
    a.sin_E = std::sin(a.E);
    a.cos_E = std::cos(a.E);
    // Halley's step on f = E − e sin E − M: f/(f' − f f''/(2 f')).
    const double f = a.E - e * a.sin_E - M, f1 = 1.0 - e * a.cos_E, f2 = e * a.sin_E;
    const double pas = f / (f1 - 0.5 * f * f2 / f1);
    a.E -= pas;
    // sin E and cos E turned by the step: sin(E − δ) = sin E cos δ − cos E sin δ,
    // cos δ = 1 − δ²/2, sin δ = δ − δ³/6 to rounding for |δ| below 10⁻⁵.
    const double c = 1.0 - 0.5 * pas * pas, s = pas * (1.0 - pas * pas / 6.0);
    const double sin_E = a.sin_E * c - a.cos_E * s, cos_E = a.cos_E * c + a.sin_E * s;
    a.sin_E = sin_E;
    a.cos_E = cos_E;
    if (std::fabs(pas) < kPasHalley) return a;
  }
  // Without convergence (e near 1), sine and cosine of the last E.
  a.sin_E = std::sin(a.E);
  a.cos_E = std::cos(a.E);
  return a;
}

std::optional<Etat> propager_kepler(const Etat& depart, double duree_s, double mu_km3_s2) {
  const double mu = mu_km3_s2;
  if (!(mu > 0.0 && std::isfinite(mu)) || !std::isfinite(duree_s) || !fini(depart.r) || !fini(depart.v))
    return std::nullopt;
  if (duree_s == 0.0) return depart;

  // Step 1.
  Orbite o;
  o.r0 = norme(depart.r);
  if (!(o.r0 > 0.0 && std::isfinite(o.r0))) return std::nullopt;
  o.sqmu = std::sqrt(mu);
  o.sigma0 = scalaire(depart.r, depart.v) / o.sqmu;
  o.alpha = 2.0 / o.r0 - scalaire(depart.v, depart.v) / mu;
  const Vecteur3 h = vectoriel(depart.r, depart.v);
  o.p = scalaire(h, h) / mu;

  // Steps 2 and 3.
  const std::optional<double> racine = resoudre_chi(o, duree_s, mu);
  if (!racine) return std::nullopt;
  const double chi = *racine, chi2 = chi * chi, psi = o.alpha * chi2;
  const Stumpff s = stumpff(psi);

  // Step 4. Lagrange coefficients (Vallado eq. 2-106 to 2-108), g from the
  // terms of F without the subtraction t − χ³·c3/√mu.
  const double f = 1.0 - chi2 * s.c2 / o.r0;
  const double g = (o.sigma0 * chi2 * s.c2 + o.r0 * chi * (1.0 - psi * s.c3)) / o.sqmu;
  Etat arrivee;
  arrivee.r = f * depart.r + g * depart.v;
  const double r = norme(arrivee.r);
  if (!(r > 0.0 && std::isfinite(r))) return std::nullopt;
  const double g_point = 1.0 - chi2 * s.c2 / r;
  const double f_point = o.sqmu / (r * o.r0) * chi * (psi * s.c3 - 1.0);
  arrivee.v = f_point * depart.r + g_point * depart.v;
  if (!fini(arrivee.v)) return std::nullopt;
  return arrivee;
}

}  // namespace astro

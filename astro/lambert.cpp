// Lambert's problem: the conic arcs around a central body of parameter μ that
// join the position r1 to the position r2 in the time t, with 0 to N
// complete revolutions.
//
// Method: D. Izzo, "Revisiting Lambert's problem", Celestial Mechanics and
// Dynamical Astronomy 121 (2015), 1–15. "Eq. (n)" is the paper's equation n;
// a formula given without a number is named by the part of the paper it
// comes from.
//
// The steps, numbered as the functions below are:
//   1. geometry (geometrie): the radii, the transfer angle θ, the chord c,
//      the semi-perimeter s = (r1 + r2 + c)/2 and the one parameter left by
//      the paper's reduction of the geometry, λ = √(r1·r2)·cos(θ/2)/s
//      (λ² = 1 − c/s, λ < 0 beyond 180°); ρ, σ, γ and the tangential
//      directions of the motion for step 5. Public on its own
//      (preparer_lambert, GeometrieLambert), and for a row of arrivals from
//      one departure several at a time in lambert_lot.cpp; steps 2 to 5 then
//      run from the prepared geometry (resoudre);
//   2. the non-dimensional time T = t·√(2μ/s³), the paper's reduction of
//      the time of flight;
//   3. without revolution (sans_tour): x from the paper's first guess, in
//      three pieces about T00 = T(x = 0) = acos λ + λ√(1 − λ²) (Eq. (19),
//      N = 0) and the parabolic time T1 = T(x = 1) = 2/3·(1 − λ³) (Eq. (21))
//      (amorce_sans_tour); then Householder's third-order iterations on
//      f(x) = T(x) − T (householder), with the time-of-flight equation in
//      Izzo's variables (x2tof)
//        T(x) = [(ψ + Nπ)/√|1 − x²| − x + λy]/(1 − x²),  y = √(1 − λ²(1 − x²)),
//      ψ by Eq. (17): cos ψ = xy + λ(1 − x²), sin ψ = √(1 − x²)(y − λx) on the
//      ellipse, sinh ψ = √(x² − 1)(y − λx) on the hyperbola; near x = 1,
//      where this form cancels, the hypergeometric form the paper takes from
//      Battin, T = (η³Q + 4λη)/2 with η = y − λx, Q = 4/3·₂F₁(3, 1; 5/2; S1),
//      S1 = (1 − λ − xη)/2; and the first three derivatives of T from the
//      paper's recurrences in T, x, y and λ (dTdx);
//   4. with N >= 1 revolutions (n_tours): one arc on each branch of T(x),
//      from the paper's first guesses for multiple revolutions
//      (amorce_gauche, amorce_droite), by Householder's iterations; when T
//      is below T(x = 0) (Eq. (19)), the least time T_min(N) first, by
//      Halley's iterations on dT/dx = 0 from x = 0 (tmin), none when
//      T < T_min(N);
//   5. the velocities, the paper's reconstruction from x, y and λ (ajouter):
//      radial γ[(λy − x) − ρ(λy + x)]/r1 at r1 and −γ[(λy − x) + ρ(λy + x)]/r2
//      at r2, tangential γσ(y + λx)/r1 and γσ(y + λx)/r2, with γ = √(μs/2),
//      ρ = (r1 − r2)/c, σ = √(1 − ρ²).
//
// Where the code departs from the paper, and why:
//  - λ, ρ and σ come from the half-angle functions of θ and from r1 − r2
//    computed without cancellation, r1×r2 from fused multiply-adds, not from
//    λ² = 1 − c/s: near 0° and 360°, c ≪ s and 1 − c/s loses the digits of λ
//    on which the arcs of nearly a whole turn depend.
//  - A transfer of exactly 180° defines no plane: the plane through r1 and r2
//    whose normal is nearest to z is taken.
//  - Householder's and Halley's iterations are bracketed: the bracket follows
//    the signs met, and a step that leaves it, or a small step while T(x) is
//    still far from T, is replaced by a bisection. Unbracketed, the
//    iterations can leave the domain of T (x <= −1, or x >= 1 with
//    revolutions) when λ is near ±1.
//  - Convergence needs the paper's small last step (below 1e-5 of max(1, |x|)
//    without revolution, 1e-8 with) and |T(x) − T| <= 1e-4·T as well, so that
//    a small step far from the root is not taken for convergence; an arc that
//    does not converge is left out, never returned approximate. A small
//    step that rounds onto an end of the bracket also converges: the root
//    then lies between that end and the double next to it, and bisecting
//    between two adjacent doubles would stall until the bound on iterations.
//  - At x = 1 the derivative recurrences are 0/0: the derivatives at 1 ± 1e-9
//    are used there, which changes the step, not the root.
//  - The middle piece of the first guess without revolution is written
//    2^(ln(T/T00)/ln(T1/T00)) − 1, which is 0 at T = T00 and 1 at T = T1 and
//    so joins the two outer pieces; the form printed in the paper for this
//    piece is a misprint.
//  - A first guess with revolutions that falls outside its branch, (−1, x_min)
//    or (x_min, 1) with x_min the x of T_min(N), is replaced by the middle of
//    that branch; the solutions of a neighbouring problem may stand for the
//    first guesses (Amorce).
//  - Revolutions are tried from N = 1 up while Nπ <= T (with N revolutions
//    T(x) >= Nπ for every x) and stop at the first N whose T_min(N) is above T.
//  - T_min(N) is searched only where T < T(x = 0), as in the paper's
//    algorithm: otherwise both arcs exist and x = 0 separates them, which
//    brackets each search. Where T < T(x = 0) and the neighbour's x of both
//    arcs is given, both searches run from them first, each root kept when
//    the slope of T puts it on its own branch; T_min(N) only when one fails.
//  - No clamp is needed: ψ is taken from its arc sine only where |cos ψ| > 0.7
//    (so |sin ψ| < 0.72) and from its arc cosine elsewhere (angle_psi).
#include "astro/lambert.h"

#include "astro/constantes.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace astro {
namespace {

// Largest last Householder step of a converged x, relative to max(1, |x|),
// Izzo's values: without revolution, and with revolutions (where T is flatter
// near T_min). A step of 1e-5 leaves an error of the order of 1e-20.
constexpr double kPasSansTour = 1e-5;
constexpr double kPasAvecTours = 1e-8;
// Largest |T(x) − T|/T before that last step: a small step where T is still
// far from its target is not convergence.
constexpr double kResiduMax = 1e-4;
// Bounds on the iterations of each search.
constexpr int kIterationsHouseholder = 40;
constexpr int kIterationsHalley = 40;
// Below this distance to x = 1 the time is taken from Battin's series.
constexpr double kZoneParabolique = 0.01;

// a·b − c·d with a single rounding (Kahan's method with fused multiply-adds):
// keeps the components of r1×r2 exact to rounding even near 0° and 180°.
template <class Fma>
double difference_de_produits(double a, double b, double c, double d, Fma fma) {
  const double cd = c * d;
  const double erreur = fma(-c, d, cd);
  return fma(a, b, -cd) + erreur;
}

// a×b with each component rounded once (difference_de_produits), by the
// fused multiply-add `fma` (exact: any implementation gives the same bits).
template <class Fma>
Vecteur3 vectoriel_exact(const Vecteur3& a, const Vecteur3& b, Fma fma) {
  return {difference_de_produits(a.y, b.z, a.z, b.y, fma), difference_de_produits(a.z, b.x, a.x, b.z, fma),
          difference_de_produits(a.x, b.y, a.y, b.x, fma)};
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same with the processor's fused multiply-add instruction, for the
// processors that have one; std::fma otherwise calls the C library's.
__attribute__((target("fma"))) Vecteur3 vectoriel_exact_materiel(const Vecteur3& a, const Vecteur3& b) {
  return vectoriel_exact(a, b, [](double x, double y, double z) { return __builtin_fma(x, y, z); });
}
#endif

// a×b with each component rounded once, by the processor's fused
// multiply-add when it has one.
Vecteur3 vectoriel_precis(const Vecteur3& a, const Vecteur3& b) {
#if defined(__GNUC__) && defined(__x86_64__)
  static const bool materiel = (__builtin_cpu_init(), __builtin_cpu_supports("fma") != 0);
  if (materiel) return vectoriel_exact_materiel(a, b);
#endif
  return vectoriel_exact(a, b, [](double x, double y, double z) { return std::fma(x, y, z); });
}

// True when the three components of a are finite.
bool fini(const Vecteur3& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}

// Step 1a. The radii r1, r2 (km), their inverses (1/km) and the radial unit
// vectors. False for a non-finite position, a zero radius, or radii whose
// product overflows.
bool radiales(const Vecteur3& r1, const Vecteur3& r2, GeometrieLambert& g) {
  if (!fini(r1) || !fini(r2)) return false;
  g.r1 = norme(r1);
  g.r2 = norme(r2);
  if (!(g.r1 > 0.0 && g.r2 > 0.0) || !std::isfinite(g.r1 * g.r2)) return false;
  g.inv_r1 = 1.0 / g.r1;
  g.inv_r2 = 1.0 / g.r2;
  g.ir1 = g.inv_r1 * r1;
  g.ir2 = g.inv_r2 * r2;
  return true;
}

// The angle θ in [0, π] between the two radii, as the geometry needs it.
struct AngleRadii {
  Vecteur3 h;        // (r1×r2)/(r1·r2): sin θ times the unit normal of r1, r2
  double sin_theta;  // sin θ = |h|, >= 0
  double cos_demi;   // cos(θ/2)
  double sin_demi;   // sin(θ/2)
};

// Step 1b. θ between the radii r1, r2 (km) of g: sin θ from r1×r2 computed
// from exact products and then scaled, so that it keeps its relative
// precision down to the smallest angles; cos θ = ir1·ir2; the half-angle
// functions from whichever of cos²(θ/2) = (1 + cos θ)/2 and
// sin²(θ/2) = (1 − cos θ)/2 does not cancel, the other from
// sin θ = 2·sin(θ/2)·cos(θ/2): both keep their precision near 0° and 180°.
AngleRadii angle_radii(const Vecteur3& r1, const Vecteur3& r2, const GeometrieLambert& g) {
  AngleRadii a;
  a.h = (g.inv_r1 * g.inv_r2) * vectoriel_precis(r1, r2);
  a.sin_theta = norme(a.h);
  const double cos_theta = scalaire(g.ir1, g.ir2);
  if (cos_theta >= 0.0) {
    a.cos_demi = std::sqrt(0.5 * (1.0 + cos_theta));
    a.sin_demi = a.sin_theta / (2.0 * a.cos_demi);
  } else {
    a.sin_demi = std::sqrt(0.5 * (1.0 - cos_theta));
    a.cos_demi = a.sin_theta / (2.0 * a.sin_demi);
  }
  return a;
}

// Step 1c. Unit normal of the plane of the motion, along its angular momentum:
// r1×r2, or at exactly 180° the normal nearest to z, turned so that the
// motion is about +z unless retrograde. long_chemin: the transfer angle is
// 2π − θ, above 180°. False when no plane is defined (a 180° transfer from a
// point on the z axis).
bool normale_du_mouvement(const GeometrieLambert& g, const AngleRadii& a, bool retrograde,
                          Vecteur3& normale, bool& long_chemin) {
  if (a.sin_theta > 0.0) {
    normale = (1.0 / a.sin_theta) * a.h;
  } else {
    normale = Vecteur3{0.0, 0.0, 1.0} - g.ir1.z * g.ir1;
    const double n = norme(normale);
    if (!(n > 1e-12)) return false;
    normale = (1.0 / n) * normale;
  }
  long_chemin = (normale.z < 0.0) != retrograde;
  if (long_chemin) normale = -1.0 * normale;
  return true;
}

// Step 1d. Chord c (km) from the half-angle, c² = (r1 − r2)² + 4·r1·r2·sin²(θ/2),
// semi-perimeter s = (r1 + r2 + c)/2 (km, returned in s), λ (negative for the
// long way), ρ = (r1 − r2)/c and σ = √(1 − ρ²) = 2·√(r1·r2)·sin(θ/2)/c into g.
// False when the chord is lost in rounding against s (|λ| rounded to 1): no
// transfer the arithmetic can describe.
bool corde_et_lambda(const Vecteur3& r1, const Vecteur3& r2, const AngleRadii& a,
                     bool long_chemin, GeometrieLambert& g, double& s) {
  const double produit = std::sqrt(g.r1 * g.r2);
  // r1 − r2 as (r1 − r2)·(r1 + r2)/(r1 + r2) with vectors: exact for points
  // close together, where the difference of the two norms would cancel.
  const double ecart = scalaire(r1 - r2, r1 + r2) / (g.r1 + g.r2);
  const double arc_demi = 2.0 * produit * a.sin_demi;
  const double c = std::sqrt(ecart * ecart + arc_demi * arc_demi);
  s = 0.5 * (g.r1 + g.r2 + c);
  g.lambda = produit * a.cos_demi / s;
  if (!(c > 0.0 && s * s > 0.0 && g.lambda < 1.0)) return false;
  if (long_chemin) g.lambda = -g.lambda;
  const double inv_c = 1.0 / c;
  g.rho = ecart * inv_c;
  g.sigma = arc_demi * inv_c;
  return true;
}

// Step 1. Geometry of the transfer from r1 to r2 (km) around mu (km³/s²),
// in the sense of motion given by retrograde. False when no transfer is
// defined: a zero or non-finite radius, r1 and r2 in the same direction, a
// 180° transfer from a point on the z axis, points closer than rounding can
// tell apart at their distance, or a time scale that over- or underflows.
bool geometrie(const Vecteur3& r1, const Vecteur3& r2, double mu, bool retrograde,
               GeometrieLambert& g) {
  if (!radiales(r1, r2, g)) return false;
  const AngleRadii a = angle_radii(r1, r2, g);
  if (a.sin_demi == 0.0) return false;  // same direction: a rectilinear orbit
  Vecteur3 normale;
  bool long_chemin = false;
  if (!normale_du_mouvement(g, a, retrograde, normale, long_chemin)) return false;
  double s = 0.0;
  if (!corde_et_lambda(r1, r2, a, long_chemin, g, s)) return false;
  // Step 1e. Velocity and time scales, tangential directions of the motion.
  g.gamma = std::sqrt(0.5 * mu * s);
  g.temps_par_s = 2.0 * g.gamma / (s * s);  // √(2μ/s³) = 2γ/s²
  g.it1 = vectoriel(normale, g.ir1);
  g.it2 = vectoriel(normale, g.ir2);
  return std::isfinite(g.temps_par_s) && g.temps_par_s > 0.0 && std::isfinite(g.gamma);
}

// Izzo's y = √(1 − λ²(1 − x²)).
double y_de_x(double x, double lambda) {
  return std::sqrt(1.0 - lambda * lambda * (1.0 - x * x));
}

// Gauss's hypergeometric function ₂F₁(3, 1; 5/2; z) by its series, |z| < 1
// (the terms grow by (3 + j)/(5/2 + j)·z).
double hypergeometrique(double z) {
  double somme = 1.0, terme = 1.0;
  for (int j = 0; j < 200; ++j) {
    terme *= (3.0 + j) / (2.5 + j) * z;
    somme += terme;
    if (std::fabs(terme) <= 1e-17 * std::fabs(somme)) break;
  }
  return somme;
}

// Angle psi in [0, π] from its sine (>= 0) and cosine: the arc sine where
// the cosine is near ±1 and the arc cosine would lose digits, the arc cosine
// elsewhere (both cheaper than atan2).
double angle_psi(double sinus, double cosinus) {
  if (cosinus > 0.7) return std::asin(sinus);
  if (cosinus < -0.7) return pi - std::asin(sinus);
  return std::acos(cosinus);
}

// Non-dimensional time of flight T(x) with N revolutions for lambda, given
// y = y(x).
// Near the parabola (|x − 1| < kZoneParabolique), where Lagrange's form
// cancels, Battin's form as the paper gives it, T = (η³·Q + 4λη)/2 with η = y − λx,
// Q = 4/3·₂F₁(3, 1; 5/2; S1), S1 = (1 − λ − xη)/2, plus Nπ/|1 − x²|^(3/2).
// Elsewhere Lagrange's equation in Izzo's variables, the paper's
// time-of-flight equation:
//   T = [(ψ + Nπ)/√|1 − x²| − x + λy]/(1 − x²),
// with ψ by Eq. (17): cos ψ = xy + λ(1 − x²) and sin ψ = √(1 − x²)(y − λx) on
// the ellipse (ψ by angle_psi), sinh ψ = √(x² − 1)(y − λx) on the hyperbola.
double x2tof(double x, double y, int N, double lambda) {
  const double w = 1.0 - x * x;
  if (std::fabs(x - 1.0) < kZoneParabolique) {
    const double eta = y - lambda * x;
    const double S1 = 0.5 * (1.0 - lambda - x * eta);
    const double Q = 4.0 / 3.0 * hypergeometrique(S1);
    double T = 0.5 * (eta * eta * eta * Q + 4.0 * lambda * eta);
    if (N > 0) T += N * pi / std::pow(std::fabs(w), 1.5);
    return T;
  }
  if (w > 0.0) {
    const double sw = std::sqrt(w);
    const double psi = angle_psi(sw * (y - lambda * x), x * y + lambda * w);
    return ((psi + N * pi) / sw - x + lambda * y) / w;
  }
  const double su = std::sqrt(-w);
  const double psi = std::asinh(su * (y - lambda * x));
  return (psi / su - x + lambda * y) / w;
}

// First three derivatives of T(x), the paper's recurrences (its derivatives
// of the time-of-flight equation), given y and T at x:
//   T'   = (3Tx − 2 + 2λ³x/y)/(1 − x²)
//   T''  = (3T + 5xT' + 2(1 − λ²)λ³/y³)/(1 − x²)
//   T''' = (7xT'' + 8T' − 6(1 − λ²)λ⁵x/y⁵)/(1 − x²)
// At x = 1 they are 0/0: there the derivatives of the nearest point where
// they are defined are used, which only changes the step, not the root.
struct Derivees {
  double d1, d2, d3;
};
Derivees dTdx(double x, double y, double T, int N, double lambda) {
  if (std::fabs(1.0 - x) < 1e-9) {
    x = x < 1.0 ? 1.0 - 1e-9 : 1.0 + 1e-9;
    y = y_de_x(x, lambda);
    T = x2tof(x, y, N, lambda);
  }
  const double l2 = lambda * lambda;
  const double l3 = l2 * lambda;
  const double inv_w = 1.0 / (1.0 - x * x);
  const double inv_y = 1.0 / y;
  const double inv_y2 = inv_y * inv_y;
  const double k = (1.0 - l2) * l3 * inv_y2 * inv_y;  // (1 − λ²)λ³/y³
  Derivees d;
  d.d1 = (3.0 * T * x - 2.0 + 2.0 * l3 * x * inv_y) * inv_w;
  d.d2 = (3.0 * T + 5.0 * x * d.d1 + 2.0 * k) * inv_w;
  d.d3 = (7.0 * x * d.d2 + 8.0 * d.d1 - 6.0 * k * l2 * x * inv_y2) * inv_w;
  return d;
}

// Next x of a bracketed search: the proposed x when it lies strictly inside
// (bas, haut), otherwise a bisection (or, with no upper bound yet, a step
// upwards of at least 1).
double dans_l_intervalle(double propose, double x, double bas, double haut) {
  if (propose > bas && propose < haut) return propose;
  if (std::isfinite(haut)) return 0.5 * (bas + haut);
  return x + std::fmax(1.0, std::fabs(x));
}

// a/b, or NaN (a step that the bracket then replaces) when b is 0.
double quotient(double a, double b) {
  return b != 0.0 ? a / b : std::numeric_limits<double>::quiet_NaN();
}

// x where T(x) is defined with N revolutions: above −1, and below 1 with
// revolutions. Rounding can bring a bisection onto the bound itself.
bool dans_le_domaine(double x, int N) { return x > -1.0 && (N == 0 || x < 1.0); }

// Outcome of one search.
struct Racine {
  double x = 0;
  int iterations = 0;
  bool trouvee = false;
  double pente = 0;  // T'(x) at the last evaluation
};

// Householder's third-order step on f(x) = T(x) − T_cible of value f and
// derivatives d, the paper's iteration,
//   Δx = −f·(f'² − f·f''/2)/(f'·(f'² − f·f'') + f'''·f²/6);
// NaN where the denominator vanishes.
double pas_householder(double f, const Derivees& d) {
  return quotient(-f * (d.d1 * d.d1 - 0.5 * f * d.d2), d.d1 * (d.d1 * d.d1 - f * d.d2) + d.d3 * f * f / 6.0);
}

// Householder's third-order iterations, the paper's iteration,
//   x ← x − f·(f'² − f·f''/2)/(f'·(f'² − f·f'') + f'''·f²/6),
// on f(x) = T(x) − T_cible with N revolutions, from x0, inside the bracket (bas, haut) on which T is
// monotonic (decreasing when croissant is false). Converged, as in Izzo's
// method, when a step is below pas_max·max(1, |x|) (the iterations converge
// with order four, so the x after that step is exact to rounding) and T is
// already within kResiduMax of its target; or when f vanishes to rounding.
Racine householder(double T_cible, double x0, int N, double lambda, double bas, double haut,
                   bool croissant, double pas_max, int iterations_max) {
  Racine r;
  double x = x0;
  for (r.iterations = 1; r.iterations <= iterations_max; ++r.iterations) {
    if (!dans_le_domaine(x, N)) return r;
    const double y = y_de_x(x, lambda);
    const double T = x2tof(x, y, N, lambda);
    const double f = T - T_cible;
    if (!std::isfinite(f)) return r;
    if ((f > 0.0) == croissant) haut = x; else bas = x;
    const Derivees d = dTdx(x, y, T, N, lambda);
    const double pas = pas_householder(f, d);
    r.pente = d.d1;
    const double suivant = x + pas;
    // A step that rounds onto an end of the bracket (the root lies between
    // two adjacent doubles, one of them that end) has converged as well as
    // the doubles allow; the end is a root to rounding.
    const bool dedans = suivant > bas && suivant < haut;
    const bool au_bord = (suivant == bas || suivant == haut) && dans_le_domaine(suivant, N);
    const bool petit_pas = std::fabs(pas) <= pas_max * (std::fabs(x) > 1.0 ? std::fabs(x) : 1.0);
    if (std::fabs(f) <= 1e-15 * T_cible ||
        ((dedans || au_bord) && petit_pas && std::fabs(f) <= kResiduMax * T_cible)) {
      r.x = dedans || au_bord ? suivant : x;
      r.trouvee = true;
      return r;
    }
    // A small step far from the root means T bends too sharply there for
    // the iterations (lambda near ±1): bisect instead.
    x = petit_pas ? dans_l_intervalle(bas - 1.0, x, bas, haut)
                  : dans_l_intervalle(suivant, x, bas, haut);
    if (!(haut - bas > 0.0)) return r;
  }
  r.iterations = iterations_max;
  return r;
}

// Step 4. x of the least time with N revolutions, T_min(N), by Halley's
// iterations on T'(x) = 0 as in the paper, x ← x − 2T'T''/(2T''² − T'T'''),
// from x = 0, inside (−1, 1), where T is convex: the bracket keeps T' < 0 on
// its left end and T' > 0 on its right end.
struct Minimum {
  double x = 0, T = 0;
  int iterations = 0;
  bool trouve = false;
};
Minimum tmin(int N, double lambda) {
  Minimum m;
  double x = 0.0, bas = -1.0, haut = 1.0;
  for (m.iterations = 1; m.iterations <= kIterationsHalley; ++m.iterations) {
    if (!dans_le_domaine(x, N)) return m;
    const double y = y_de_x(x, lambda);
    const double T = x2tof(x, y, N, lambda);
    const Derivees d = dTdx(x, y, T, N, lambda);
    if (!std::isfinite(d.d1)) return m;
    if (d.d1 < 0.0) bas = x; else haut = x;
    const double pas = quotient(-2.0 * d.d1 * d.d2, 2.0 * d.d2 * d.d2 - d.d1 * d.d3);
    if (std::fabs(pas) <= 1e-13 || !(haut - bas > 1e-15)) {
      m.x = std::fabs(pas) <= 1e-13 ? x + pas : 0.5 * (bas + haut);
      m.T = x2tof(m.x, y_de_x(m.x, lambda), N, lambda);
      m.trouve = std::isfinite(m.T);
      return m;
    }
    x = dans_l_intervalle(x + pas, x, bas, haut);
  }
  m.iterations = kIterationsHalley;
  return m;
}

// q^(2/3) for q >= 0, as the cube root of q² (cheaper than pow).
double puissance_deux_tiers(double q) { return std::cbrt(q * q); }

// Izzo's first guess without revolution (the paper's initial guess), from T
// and the times at x = 0, T00 = acos λ + λ√(1 − λ²) (Eq. (19), N = 0), and
// at x = 1, T1 = 2/3·(1 − λ³) (Eq. (21)):
//   x0 = (T00/T)^(2/3) − 1                  for T >= T00,
//   x0 = 5/2·T1/T·(T1 − T)/(1 − λ⁵) + 1     for T < T1,
//   x0 = 2^(ln(T/T00)/ln(T1/T00)) − 1       in between,
// the last written so that it is 0 at T00 and 1 at T1 (the paper's printed
// form of this piece is a misprint).
double amorce_sans_tour(double T, double lambda) {
  const double T00 = std::acos(lambda) + lambda * std::sqrt(1.0 - lambda * lambda);
  const double T1 = 2.0 / 3.0 * (1.0 - lambda * lambda * lambda);
  if (T >= T00) return puissance_deux_tiers(T00 / T) - 1.0;
  if (T < T1) {
    const double l5 = lambda * lambda * lambda * lambda * lambda;
    return 2.5 * T1 / T * (T1 - T) / (1.0 - l5) + 1.0;
  }
  return std::exp2(std::log(T / T00) / std::log(T1 / T00)) - 1.0;
}

// Izzo's first guesses with N revolutions (the paper's initial guess for
// multiple revolutions), x0 = (k − 1)/(k + 1), on the left branch (solution 1)
// with k = ((N + 1)π/(8T))^(2/3), on the right branch (solution 2) with
// k = (8T/(Nπ))^(2/3).
double amorce_gauche(double T, int N) {
  const double k = puissance_deux_tiers((N * pi + pi) / (8.0 * T));
  return (k - 1.0) / (k + 1.0);
}
double amorce_droite(double T, int N) {
  const double k = puissance_deux_tiers(8.0 * T / (N * pi));
  return (k - 1.0) / (k + 1.0);
}

// x of the neighbour's arc (tours, solution), or NaN when it has none.
double x_voisin(Amorce amorce, int tours, int solution) {
  for (const SolutionLambert& s : amorce)
    if (s.tours == tours && s.solution == solution && std::isfinite(s.x)) return s.x;
  return std::numeric_limits<double>::quiet_NaN();
}

// x of the arc of s in the cell `cellule`, looked for first at index k (the
// same place when both cells have the same arcs); NaN when it has none.
double x_du_meme_arc(Amorce cellule, std::size_t k, const SolutionLambert& s) {
  if (k < cellule.size() && cellule[k].tours == s.tours && cellule[k].solution == s.solution) return cellule[k].x;
  return x_voisin(cellule, s.tours, s.solution);
}

// Step 5. Velocities (km/s) of the arc of x, the paper's reconstruction:
//   radial at r1  γ[(λy − x) − ρ(λy + x)]/r1,
//   radial at r2 −γ[(λy − x) + ρ(λy + x)]/r2,
//   tangential    γσ(y + λx)/r1 and /r2;
// the arc added at the end of solutions when both velocities are finite.
void ajouter(std::vector<SolutionLambert>& solutions, const GeometrieLambert& g, double x, int tours, int solution,
             int iterations) {
  const double y = y_de_x(x, g.lambda);
  const double ly = g.lambda * y;
  const double vr1 = g.gamma * ((ly - x) - g.rho * (ly + x)) * g.inv_r1;
  const double vr2 = -g.gamma * ((ly - x) + g.rho * (ly + x)) * g.inv_r2;
  const double vt = g.gamma * g.sigma * (y + g.lambda * x);
  const Vecteur3 v1 = vr1 * g.ir1 + (vt * g.inv_r1) * g.it1, v2 = vr2 * g.ir2 + (vt * g.inv_r2) * g.it2;
  // Built in place, x straight from its register: the next cell's first
  // guess reads it.
  if (fini(v1) && fini(v2)) solutions.emplace_back(v1, v2, tours, solution, iterations, x);
}

// Step 3. The arc without revolution: T decreases from +∞ at x = −1 to 0 as
// x grows without bound. Everything it calls is compiled into it (flatten):
// from a neighbour's x its one Householder step is most of a warm solve, and
// calls would pass x, T and the root through memory on the way from one
// cell to the next; the arithmetic is the same.
[[gnu::flatten]] void sans_tour(const GeometrieLambert& g, double T, Amorce amorce,
               std::vector<SolutionLambert>& solutions) {
  double x0 = x_voisin(amorce, 0, 1);
  if (!(x0 > -1.0)) x0 = amorce_sans_tour(T, g.lambda);
  const Racine r = householder(T, x0, 0, g.lambda, -1.0, std::numeric_limits<double>::infinity(),
                               false, kPasSansTour, kIterationsHouseholder);
  if (r.trouvee) ajouter(solutions, g, r.x, 0, 1, r.iterations);
}

// First guesses of the two arcs with N revolutions: the neighbour's x where
// it has the arc, else Izzo's guesses.
struct Departs {
  double gauche, droite;
};
Departs departs(Amorce amorce, double T, int N) {
  Departs d{x_voisin(amorce, N, 1), x_voisin(amorce, N, 2)};
  if (!(d.gauche > -1.0 && d.gauche < 1.0)) d.gauche = amorce_gauche(T, N);
  if (!(d.droite > -1.0 && d.droite < 1.0)) d.droite = amorce_droite(T, N);
  return d;
}

// x when it lies inside (bas, haut), else the middle of that interval.
double dans_ou_milieu(double x, double bas, double haut) { return x > bas && x < haut ? x : 0.5 * (bas + haut); }

// Time at x = 0 with N revolutions, Eq. (19): T(0) = acos λ + λ√(1 − λ²) + Nπ.
double temps_en_zero(int N, double lambda) {
  return std::acos(lambda) + lambda * std::sqrt(1.0 - lambda * lambda) + N * pi;
}

// Step 4 when T >= T(0): the least time is at most T, so both arcs exist,
// solution 1 in (−1, 0] and solution 2 in [0, 1); on each side the sign of
// T(x) − T tells on which side of the root x lies (T is convex), so both are
// bracketed searches from their first guesses, without T_min.
void n_tours_de_part_et_d_autre(const GeometrieLambert& g, double T, int N, Departs d,
                                std::vector<SolutionLambert>& solutions) {
  const Racine gauche = householder(T, dans_ou_milieu(d.gauche, -1.0, 0.0), N, g.lambda, -1.0, 0.0, false,
                                    kPasAvecTours, kIterationsHouseholder);
  const Racine droite = householder(T, dans_ou_milieu(d.droite, 0.0, 1.0), N, g.lambda, 0.0, 1.0, true,
                                    kPasAvecTours, kIterationsHouseholder);
  if (gauche.trouvee) ajouter(solutions, g, gauche.x, N, 1, gauche.iterations);
  if (droite.trouvee) ajouter(solutions, g, droite.x, N, 2, droite.iterations);
}

// Step 4 when T < T(0), from the neighbour's x of both arcs: both roots, if
// any, lie on one side of x = 0. The iterations run over (−1, 1), each kept
// on its own side of the other's start, and each root is kept only when the
// slope of T there puts it on its own branch (T' < 0 for solution 1, T' > 0
// for solution 2). False when either fails: the search of T_min then runs.
bool n_tours_depuis_voisin(const GeometrieLambert& g, double T, int N, Amorce amorce,
                           std::vector<SolutionLambert>& solutions, int& iterations_perdues) {
  const double xg = x_voisin(amorce, N, 1), xd = x_voisin(amorce, N, 2);
  if (!(xg > -1.0 && xg < 1.0 && xd > -1.0 && xd < 1.0 && xg < xd)) return false;
  const Racine gauche = householder(T, xg, N, g.lambda, -1.0, xd, false, kPasAvecTours, 8);
  const Racine droite = householder(T, xd, N, g.lambda, xg, 1.0, true, kPasAvecTours, 8);
  if (!(gauche.trouvee && droite.trouvee && gauche.pente < 0.0 && droite.pente > 0.0 &&
        gauche.x < droite.x)) {
    iterations_perdues = gauche.iterations + droite.iterations;
    return false;
  }
  ajouter(solutions, g, gauche.x, N, 1, gauche.iterations);
  ajouter(solutions, g, droite.x, N, 2, droite.iterations);
  return true;
}

// Step 4 when T < T(0) otherwise: T_min(N) by Halley's iterations; when
// T >= T_min, each arc by a search bracketed by x_min and the end of its
// branch. False when T_min(N) is above T: no more revolutions are possible.
bool n_tours_par_le_minimum(const GeometrieLambert& g, double T, int N, Departs d, int perdues,
                            std::vector<SolutionLambert>& solutions) {
  const Minimum m = tmin(N, g.lambda);
  if (!m.trouve) return true;  // this N is skipped; a larger one may still be tried
  if (T < m.T) return false;
  const double xg = d.gauche > -1.0 && d.gauche < m.x ? d.gauche : 0.5 * (m.x - 1.0);
  const double xd = d.droite > m.x && d.droite < 1.0 ? d.droite : 0.5 * (m.x + 1.0);
  const Racine gauche =
      householder(T, xg, N, g.lambda, -1.0, m.x, false, kPasAvecTours, kIterationsHouseholder);
  const Racine droite =
      householder(T, xd, N, g.lambda, m.x, 1.0, true, kPasAvecTours, kIterationsHouseholder);
  // The search of T_min is counted with solution 1, the lost warm start with both.
  if (gauche.trouvee)
    ajouter(solutions, g, gauche.x, N, 1, gauche.iterations + m.iterations + perdues / 2);
  if (droite.trouvee)
    ajouter(solutions, g, droite.x, N, 2, droite.iterations + perdues - perdues / 2);
  return true;
}

// Step 4. Both arcs with N revolutions, or none when T < T_min(N). Returns
// false when T_min(N) is above T: no more revolutions are possible either.
// T >= T(0) holds for every N <= T/π − 1 (T(0) <= (N + 1)π): only the
// largest counts may need the least time.
bool n_tours(const GeometrieLambert& g, double T, int N, Amorce amorce,
             std::vector<SolutionLambert>& solutions) {
  const Departs d = departs(amorce, T, N);
  if (T >= temps_en_zero(N, g.lambda)) {
    n_tours_de_part_et_d_autre(g, T, N, d, solutions);
    return true;
  }
  int perdues = 0;
  if (n_tours_depuis_voisin(g, T, N, amorce, solutions, perdues)) return true;
  return n_tours_par_le_minimum(g, T, N, d, perdues, solutions);
}

// Steps 2 to 5 for the geometry g: the arcs of duree (s) with up to
// tours_max revolutions, into solutions (cleared first), from first guesses
// that do not lie in solutions.
void resoudre(const GeometrieLambert& g, double duree, int tours_max, Amorce amorce,
              std::vector<SolutionLambert>& solutions) {
  solutions.clear();
  if (!g.definie || !(duree > 0.0 && std::isfinite(duree))) return;

  // Step 2. Non-dimensional time.
  const double T = duree * g.temps_par_s;
  if (!(T > 0.0 && std::isfinite(T))) return;

  sans_tour(g, T, amorce, solutions);
  // T >= Nπ is necessary for N revolutions: T(x) >= Nπ/(1 − x²)^(3/2) >= Nπ.
  for (int N = 1; N <= tours_max && N * pi <= T; ++N)
    if (!n_tours(g, T, N, amorce, solutions) || N == tours_max) break;
}

// The same when the first guesses are the caller's previous solutions in
// this very vector: solved from a copy of them, since solutions is cleared.
[[gnu::noinline]] void resoudre_depuis_copie(const GeometrieLambert& g, double duree, int tours_max,
                                             Amorce amorce, std::vector<SolutionLambert>& solutions) {
  const std::vector<SolutionLambert> copie(amorce.begin(), amorce.end());
  resoudre(g, duree, tours_max, copie, solutions);
}

}  // namespace

GeometrieLambert preparer_lambert(const Vecteur3& r1, const Vecteur3& r2, double mu, bool retrograde) {
  if (!(mu > 0.0 && std::isfinite(mu)))
    throw std::invalid_argument("lambert: the gravitational parameter must be positive");
  GeometrieLambert g;
  g.definie = geometrie(r1, r2, mu, retrograde, g);
  return g;
}

void resoudre_lambert(const GeometrieLambert& g, double duree, int tours_max, Amorce amorce,
                      std::vector<SolutionLambert>& solutions) {
  if (tours_max < 0)
    throw std::invalid_argument("lambert: the number of revolutions must not be negative");
  const std::less<const SolutionLambert*> avant;
  if (!amorce.empty() && !avant(amorce.data(), solutions.data()) &&
      avant(amorce.data(), solutions.data() + solutions.size()))
    resoudre_depuis_copie(g, duree, tours_max, amorce, solutions);
  else
    resoudre(g, duree, tours_max, amorce, solutions);
}

void resoudre_lambert(const Vecteur3& r1, const Vecteur3& r2, double duree, double mu,
                      bool retrograde, int tours_max, Amorce amorce,
                      std::vector<SolutionLambert>& solutions) {
  resoudre_lambert(preparer_lambert(r1, r2, mu, retrograde), duree, tours_max, amorce, solutions);
}

void extrapoler_amorce(Amorce precedente, Amorce avant_derniere, std::vector<SolutionLambert>& amorce,
                       Amorce troisieme) {
  // Each arc copied as a whole, its x replaced: the vector keeps its memory
  // and, from one cell to the next, its size.
  amorce.resize(precedente.size());
  for (std::size_t k = 0; k < precedente.size(); ++k) {
    SolutionLambert s = precedente[k];
    const double x1 = x_du_meme_arc(avant_derniere, k, s), x2 = x_du_meme_arc(troisieme, k, s);
    if (std::isfinite(x1) && std::isfinite(x2))
      s.x = 3.0 * (s.x - x1) + x2;
    else if (std::isfinite(x1))
      s.x = 2.0 * s.x - x1;
    amorce[k] = s;
  }
}

// Compiled as one function (flatten), as the solver's search without
// revolution is, so that the floor the benchmarks weigh the solver against
// gets the same inlining.
[[gnu::flatten]] double iteration_householder(double x, double T, int N, double lambda) {
  const double y = y_de_x(x, lambda);
  const double t = x2tof(x, y, N, lambda);
  return x + pas_householder(t - T, dTdx(x, y, t, N, lambda));
}

std::vector<SolutionLambert> resoudre_lambert(const Vecteur3& r1, const Vecteur3& r2, double duree,
                                              double mu, bool retrograde, int tours_max,
                                              Amorce amorce) {
  std::vector<SolutionLambert> solutions;
  resoudre_lambert(r1, r2, duree, mu, retrograde, tours_max, amorce, solutions);
  return solutions;
}

}  // namespace astro

// Step 1 of Izzo's method (astro/lambert.cpp) for a row of transfers from one
// departure: the geometries of the arrivals four at a time, each quantity of
// four transfers in one register of the processor's 256-bit vector unit, so
// that the square roots and divisions of four geometries run side by side.
//
// Every lane goes through the same IEEE operations, in the same order, as
// one geometry in lambert.cpp: additions, products, quotients and square
// roots are correctly rounded whether one or four are computed, the exact
// cross product uses the same fused multiply-adds, and of the two half-angle
// formulas each lane keeps the one lambert.cpp would take. So each geometry is
// bit for bit the one preparer_lambert gives. Only the common transfer is
// computed here: a lane where any check of lambert.cpp fails (zero radius,
// non-finite input, same direction, exactly 180°, chord lost in rounding,
// time scale out of range) is prepared again by preparer_lambert, which
// decides it. The departure's radius, its inverse and unit vector are
// computed once for the row.
//
// The vector form is taken only on processors with AVX2 and fused
// multiply-adds; elsewhere every geometry is prepared by preparer_lambert.
#include "astro/lambert.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define LAMBERT_QUATRE 1
#endif

namespace astro {
namespace {

#ifdef LAMBERT_QUATRE
// The vector form's functions: compiled for AVX2 with fused multiply-adds,
// and the small ones inlined into the one loop that calls them (a call would
// pass their registers through memory).
#define CIBLE __attribute__((target("avx2,fma")))
#define EN_LIGNE CIBLE [[gnu::always_inline]] inline

using Quatre = __m256d;      // one quantity of four transfers
using Masque = decltype(Quatre{} < Quatre{});  // a comparison's four lanes, all ones where true

// Four vectors, one component of each in a register.
struct Quatre3 {
  Quatre x, y, z;
};

EN_LIGNE Quatre quatre(double a) { return _mm256_set1_pd(a); }
EN_LIGNE Quatre3 quatre3(const Vecteur3& a) { return {quatre(a.x), quatre(a.y), quatre(a.z)}; }

// The positions v[0..3] (km), component by component.
EN_LIGNE Quatre3 charger(const Vecteur3* v) {
  return {_mm256_set_pd(v[3].x, v[2].x, v[1].x, v[0].x), _mm256_set_pd(v[3].y, v[2].y, v[1].y, v[0].y),
          _mm256_set_pd(v[3].z, v[2].z, v[1].z, v[0].z)};
}

EN_LIGNE Quatre3 plus(const Quatre3& a, const Quatre3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
EN_LIGNE Quatre3 moins(const Quatre3& a, const Quatre3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
EN_LIGNE Quatre3 fois(Quatre k, const Quatre3& a) { return {k * a.x, k * a.y, k * a.z}; }
// a·b, summed as scalaire() does: (x + y) + z.
EN_LIGNE Quatre scalaire4(const Quatre3& a, const Quatre3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// a×b, as vectoriel().
EN_LIGNE Quatre3 vectoriel4(const Quatre3& a, const Quatre3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// a·b − c·d with a single rounding, Kahan's method as lambert.cpp writes it.
EN_LIGNE Quatre difference_de_produits4(Quatre a, Quatre b, Quatre c, Quatre d) {
  const Quatre cd = c * d;
  const Quatre erreur = _mm256_fmadd_pd(-c, d, cd);
  return _mm256_fmadd_pd(a, b, -cd) + erreur;
}
// a×b with each component rounded once.
EN_LIGNE Quatre3 vectoriel_exact4(const Quatre3& a, const Quatre3& b) {
  return {difference_de_produits4(a.y, b.z, a.z, b.y), difference_de_produits4(a.z, b.x, a.x, b.z),
          difference_de_produits4(a.x, b.y, a.y, b.x)};
}
EN_LIGNE Quatre racine(Quatre a) { return _mm256_sqrt_pd(a); }
// Lanes whose value is finite: x − x is 0 for them, NaN for ±∞ and NaN.
EN_LIGNE Masque finis(Quatre a) { return (a - a) == quatre(0.0); }

// The geometries of four transfers, lane by lane, and the lanes where every
// check of lambert.cpp passes.
struct Geometries4 {
  Quatre lambda, temps_par_s, gamma, rho, sigma, r2, inv_r2;
  Quatre3 ir2, it1, it2;
  Masque valides;
};

// The departure's quantities shared by a row, each in the four lanes: radius
// r1 (km), 1/r1 (1/km), the position (km) and its unit vector.
struct Depart4 {
  Quatre n1, inv1;
  Quatre3 p1, ir1;
};

// The four geometries from the departure d to the positions p2 (km), around
// mu (km³/s²), in the sense given by retrograde; the steps of lambert.cpp's
// geometrie, with its names.
EN_LIGNE Geometries4 geometries4(const Depart4& d, const Quatre3& p2, double mu, bool retrograde) {
  Geometries4 g;
  // Step 1a. Radii and radial unit vectors.
  g.r2 = racine(scalaire4(p2, p2));
  Masque ok = g.r2 > quatre(0.0) && finis(d.n1 * g.r2);
  g.inv_r2 = quatre(1.0) / g.r2;
  g.ir2 = fois(g.inv_r2, p2);
  // Step 1b. θ: sin θ from the exact r1×r2, cos θ = ir1·ir2, the half-angle
  // functions from whichever of (1 ± cos θ)/2 does not cancel.
  const Quatre3 h = fois(d.inv1 * g.inv_r2, vectoriel_exact4(d.p1, p2));
  const Quatre sin_theta = racine(scalaire4(h, h));
  const Quatre cos_theta = scalaire4(d.ir1, g.ir2);
  const Masque ouvert = cos_theta >= quatre(0.0);  // θ <= 90°: cos(θ/2) from its square
  const Quatre premier = racine(quatre(0.5) * (ouvert ? quatre(1.0) + cos_theta : quatre(1.0) - cos_theta));
  const Quatre second = sin_theta / (quatre(2.0) * premier);
  const Quatre cos_demi = ouvert ? premier : second, sin_demi = ouvert ? second : premier;
  ok = ok && sin_demi != quatre(0.0) && sin_theta > quatre(0.0);
  // Step 1c. Normal of the motion; the long way turns it over.
  Quatre3 normale = fois(quatre(1.0) / sin_theta, h);
  const Masque long_chemin = (normale.z < quatre(0.0)) != (retrograde ? Masque{} - 1 : Masque{});
  normale = {long_chemin ? quatre(-1.0) * normale.x : normale.x, long_chemin ? quatre(-1.0) * normale.y : normale.y,
             long_chemin ? quatre(-1.0) * normale.z : normale.z};
  // Step 1d. Chord, semi-perimeter, λ, ρ and σ.
  const Quatre produit = racine(d.n1 * g.r2);
  const Quatre ecart = scalaire4(moins(d.p1, p2), plus(d.p1, p2)) / (d.n1 + g.r2);
  const Quatre arc_demi = quatre(2.0) * produit * sin_demi;
  const Quatre c = racine(ecart * ecart + arc_demi * arc_demi);
  const Quatre s = quatre(0.5) * (d.n1 + g.r2 + c);
  g.lambda = produit * cos_demi / s;
  ok = ok && c > quatre(0.0) && s * s > quatre(0.0) && g.lambda < quatre(1.0);
  g.lambda = long_chemin ? -g.lambda : g.lambda;
  const Quatre inv_c = quatre(1.0) / c;
  g.rho = ecart * inv_c;
  g.sigma = arc_demi * inv_c;
  // Step 1e. Scales of velocity and time, tangential directions.
  g.gamma = racine(quatre(0.5 * mu) * s);
  g.temps_par_s = quatre(2.0) * g.gamma / (s * s);
  g.it1 = vectoriel4(normale, d.ir1);
  g.it2 = vectoriel4(normale, g.ir2);
  g.valides = ok && finis(g.temps_par_s) && g.temps_par_s > quatre(0.0) && finis(g.gamma);
  return g;
}

// The geometry's memory as 22 doubles: `definie` (a byte and its padding),
// then its 21 quantities in the order of its declaration, which the vector
// form writes four transfers at a time.
constexpr std::size_t kEmplacements = 22;
static_assert(sizeof(Vecteur3) == 3 * sizeof(double) && sizeof(GeometrieLambert) == kEmplacements * sizeof(double));
static_assert(offsetof(GeometrieLambert, lambda) == 8 && offsetof(GeometrieLambert, temps_par_s) == 16 &&
              offsetof(GeometrieLambert, gamma) == 24 && offsetof(GeometrieLambert, rho) == 32 &&
              offsetof(GeometrieLambert, sigma) == 40 && offsetof(GeometrieLambert, r1) == 48 &&
              offsetof(GeometrieLambert, r2) == 56 && offsetof(GeometrieLambert, inv_r1) == 64 &&
              offsetof(GeometrieLambert, inv_r2) == 72 && offsetof(GeometrieLambert, ir1) == 80 &&
              offsetof(GeometrieLambert, ir2) == 104 && offsetof(GeometrieLambert, it1) == 128 &&
              offsetof(GeometrieLambert, it2) == 152);

// Lanes of four quantities a, b, c, d: lane l of each, side by side, in
// quatre_voies[l] (a 4×4 transposition).
EN_LIGNE void transposer(Quatre a, Quatre b, Quatre c, Quatre d, Quatre (&quatre_voies)[4]) {
  const Quatre ab_paires = _mm256_unpacklo_pd(a, b), ab_impaires = _mm256_unpackhi_pd(a, b);
  const Quatre cd_paires = _mm256_unpacklo_pd(c, d), cd_impaires = _mm256_unpackhi_pd(c, d);
  quatre_voies[0] = _mm256_permute2f128_pd(ab_paires, cd_paires, 0x20);
  quatre_voies[1] = _mm256_permute2f128_pd(ab_impaires, cd_impaires, 0x20);
  quatre_voies[2] = _mm256_permute2f128_pd(ab_paires, cd_paires, 0x31);
  quatre_voies[3] = _mm256_permute2f128_pd(ab_impaires, cd_impaires, 0x31);
}

// Writes lanes 0 to voies − 1 of g into sortie[0..voies−1], the quantities of
// four lanes transposed into place; the lanes where a check failed are then
// prepared again by preparer_lambert from r1, r2[l].
EN_LIGNE void ecrire4(const Geometries4& g, const Depart4& d, const Vecteur3& r1, const Vecteur3* r2, double mu,
                      bool retrograde, GeometrieLambert* sortie, int voies) {
  // `definie` true: the byte 1 and zero padding, as the bits of a double.
  const Quatre definie = _mm256_and_pd(Quatre(g.valides), _mm256_castsi256_pd(_mm256_set1_epi64x(1)));
  const Quatre champs[kEmplacements] = {
      definie,  g.lambda,    g.temps_par_s, g.gamma,  g.rho,    g.sigma,  d.n1,     g.r2,
      d.inv1,   g.inv_r2,    d.ir1.x,       d.ir1.y,  d.ir1.z,  g.ir2.x,  g.ir2.y,  g.ir2.z,
      g.it1.x,  g.it1.y,     g.it1.z,       g.it2.x,  g.it2.y,  g.it2.z};
  for (std::size_t c = 0; c + 4 <= kEmplacements; c += 4) {
    Quatre voies_de_c[4];
    transposer(champs[c], champs[c + 1], champs[c + 2], champs[c + 3], voies_de_c);
    for (int l = 0; l < voies; ++l) _mm256_storeu_pd(reinterpret_cast<double*>(sortie + l) + c, voies_de_c[l]);
  }
  // The last two quantities, two lanes in each half of a register.
  const Quatre paires = _mm256_unpacklo_pd(champs[20], champs[21]), impaires = _mm256_unpackhi_pd(champs[20], champs[21]);
  const __m128d derniers[4] = {_mm256_castpd256_pd128(paires), _mm256_castpd256_pd128(impaires),
                               _mm256_extractf128_pd(paires, 1), _mm256_extractf128_pd(impaires, 1)};
  for (int l = 0; l < voies; ++l) _mm_storeu_pd(reinterpret_cast<double*>(sortie + l) + 20, derniers[l]);
  const int valides = _mm256_movemask_pd(Quatre(g.valides));
  for (int l = 0; l < voies; ++l)
    if (!(valides & (1 << l))) sortie[l] = preparer_lambert(r1, r2[l], mu, retrograde);
}

// The geometries of r2[0..n−1], four at a time; the last group, when fewer
// than four are left, filled up with copies of the last arrival, whose lanes
// are not written. False when the departure itself defines no transfer
// (preparer_lambert then decides each).
CIBLE bool preparer_par_quatre(const Vecteur3& r1, const Vecteur3* r2, std::size_t n, double mu, bool retrograde,
                               GeometrieLambert* sortie) {
  const double n1 = norme(r1);
  if (!(std::isfinite(n1) && n1 > 0.0)) return false;
  const double inv_r1 = 1.0 / n1;
  const Depart4 d{quatre(n1), quatre(inv_r1), quatre3(r1), quatre3(inv_r1 * r1)};
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4)
    ecrire4(geometries4(d, charger(r2 + k), mu, retrograde), d, r1, r2 + k, mu, retrograde, sortie + k, 4);
  if (k < n) {
    Vecteur3 reste[4];
    for (std::size_t l = 0; l < 4; ++l) reste[l] = r2[k + l < n ? k + l : n - 1];
    ecrire4(geometries4(d, charger(reste), mu, retrograde), d, r1, r2 + k, mu, retrograde, sortie + k,
            static_cast<int>(n - k));
  }
  return true;
}

// True when the processor has the instructions of the vector form.
bool quatre_disponible() {
  static const bool oui =
      (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0);
  return oui;
}
#endif

}  // namespace

void preparer_lambert(const Vecteur3& r1, std::span<const Vecteur3> r2, double mu, bool retrograde,
                      std::span<GeometrieLambert> geometries) {
  if (!(mu > 0.0 && std::isfinite(mu)))
    throw std::invalid_argument("lambert: the gravitational parameter must be positive");
  if (geometries.size() != r2.size())
    throw std::invalid_argument("lambert: one geometry is needed for each arrival");
#ifdef LAMBERT_QUATRE
  if (quatre_disponible() && preparer_par_quatre(r1, r2.data(), r2.size(), mu, retrograde, geometries.data()))
    return;
#endif
  for (std::size_t k = 0; k < r2.size(); ++k) geometries[k] = preparer_lambert(r1, r2[k], mu, retrograde);
}

}  // namespace astro

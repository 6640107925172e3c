// Step 1 of Izzo's method (astro/lambert.cpp) for a row of transfers from one
// departure: the geometries of the arrivals several at a time, each quantity
// of four transfers in one register of the processor's 256-bit vector unit
// (AVX2), or of eight in a 512-bit one (AVX-512), so that the square roots
// and divisions of several geometries run side by side.
//
// Every lane goes through the same IEEE operations, in the same order, as
// one geometry in lambert.cpp: additions, products, quotients and square
// roots are correctly rounded whether one or eight are computed, the exact
// cross product uses the same fused multiply-adds, and of the two half-angle
// formulas each lane keeps the one lambert.cpp would take. So each geometry is
// bit for bit the one preparer_lambert gives. Only the common transfer is
// computed here: a lane where any check of lambert.cpp fails (zero radius,
// non-finite input, same direction, exactly 180°, chord lost in rounding,
// time scale out of range) is prepared again by preparer_lambert, which
// decides it. The departure's radius, its inverse and unit vector are
// computed once for the row.
//
// Eight lanes at a time on processors with AVX-512, four on those with AVX2
// and fused multiply-adds, the last four or fewer of a row always four at a
// time; elsewhere every geometry is prepared by preparer_lambert. The file is
// compiled without fused contraction (astro/CMakeLists.txt), so that a
// product and a sum stay two roundings as in lambert.cpp.
#include "astro/lambert.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

// g++'s target pragmas on x86-64; other compilers take the scalar form.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <immintrin.h>
#define LAMBERT_VOIES 1
#endif

namespace astro {
namespace {

#ifdef LAMBERT_VOIES
#define EN_LIGNE __attribute__((always_inline)) inline

// The geometry's memory as 22 doubles: `definie` (a byte and its padding),
// then its 21 quantities in the order of its declaration, which the vector
// forms write several transfers at a time.
constexpr int kEmplacements = 22;
static_assert(sizeof(Vecteur3) == 3 * sizeof(double) && sizeof(GeometrieLambert) == kEmplacements * sizeof(double));
static_assert(offsetof(GeometrieLambert, lambda) == 8 && offsetof(GeometrieLambert, temps_par_s) == 16 &&
              offsetof(GeometrieLambert, gamma) == 24 && offsetof(GeometrieLambert, rho) == 32 &&
              offsetof(GeometrieLambert, sigma) == 40 && offsetof(GeometrieLambert, r1) == 48 &&
              offsetof(GeometrieLambert, r2) == 56 && offsetof(GeometrieLambert, inv_r1) == 64 &&
              offsetof(GeometrieLambert, inv_r2) == 72 && offsetof(GeometrieLambert, ir1) == 80 &&
              offsetof(GeometrieLambert, ir2) == 104 && offsetof(GeometrieLambert, it1) == 128 &&
              offsetof(GeometrieLambert, it2) == 152);

// Every function of the vector forms is inlined into the loop of its form
// (preparer_rangee): they pass registers, never through memory.

// ---- Four lanes, AVX2 -----------------------------------------------------
namespace quatre {
#pragma GCC push_options
#pragma GCC target("avx2,fma")

using V = __m256d;                      // one quantity of four transfers
using Masque = decltype(V{} < V{});     // a comparison's lanes, all ones where true
constexpr int kVoies = 4;

// The operations lambert_voies.inc names (see there), on four lanes.
EN_LIGNE V partout(double a) { return _mm256_set1_pd(a); }
EN_LIGNE V racine(V a) { return _mm256_sqrt_pd(a); }
EN_LIGNE V fma(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
EN_LIGNE V charger(const Vecteur3* v, int c) {
  const double* p = &v[0].x + c;
  return _mm256_set_pd(p[9], p[6], p[3], p[0]);
}
EN_LIGNE int bits(Masque m) { return _mm256_movemask_pd(V(m)); }

// Quantities c to c + 3 of a geometry's memory for lanes 0 to n − 1, from
// a, b, e, f (one quantity of four lanes each), into sortie[0..n−1]: a 4×4
// transposition, in registers, then one store per lane.
EN_LIGNE void ecrire_quantites(V a, V b, V e, V f, GeometrieLambert* sortie, int c, int n) {
  const V ab_paires = _mm256_unpacklo_pd(a, b), ab_impaires = _mm256_unpackhi_pd(a, b);
  const V ef_paires = _mm256_unpacklo_pd(e, f), ef_impaires = _mm256_unpackhi_pd(e, f);
  _mm256_storeu_pd(reinterpret_cast<double*>(sortie) + c, _mm256_permute2f128_pd(ab_paires, ef_paires, 0x20));
  if (n > 1)
    _mm256_storeu_pd(reinterpret_cast<double*>(sortie + 1) + c, _mm256_permute2f128_pd(ab_impaires, ef_impaires, 0x20));
  if (n > 2)
    _mm256_storeu_pd(reinterpret_cast<double*>(sortie + 2) + c, _mm256_permute2f128_pd(ab_paires, ef_paires, 0x31));
  if (n > 3)
    _mm256_storeu_pd(reinterpret_cast<double*>(sortie + 3) + c, _mm256_permute2f128_pd(ab_impaires, ef_impaires, 0x31));
}

// The same for two quantities, c and c + 1.
EN_LIGNE void ecrire_quantites(V a, V b, GeometrieLambert* sortie, int c, int n) {
  const V paires = _mm256_unpacklo_pd(a, b), impaires = _mm256_unpackhi_pd(a, b);
  _mm_storeu_pd(reinterpret_cast<double*>(sortie) + c, _mm256_castpd256_pd128(paires));
  if (n > 1) _mm_storeu_pd(reinterpret_cast<double*>(sortie + 1) + c, _mm256_castpd256_pd128(impaires));
  if (n > 2) _mm_storeu_pd(reinterpret_cast<double*>(sortie + 2) + c, _mm256_extractf128_pd(paires, 1));
  if (n > 3) _mm_storeu_pd(reinterpret_cast<double*>(sortie + 3) + c, _mm256_extractf128_pd(impaires, 1));
}

void preparer_derniers(double n1, const Vecteur3& r1, const Vecteur3* r2, int n, double mu, bool retrograde,
                       GeometrieLambert* sortie);

#include "astro/lambert_voies.inc"

// The last four or fewer of a row, as one group.
EN_LIGNE void preparer_derniers(double n1, const Vecteur3& r1, const Vecteur3* r2, int n, double mu,
                                bool retrograde, GeometrieLambert* sortie) {
  preparer_groupe(depart(n1, r1), r1, r2, n, mu, retrograde, sortie);
}

bool preparer(const Vecteur3& r1, const Vecteur3* r2, std::size_t n, double mu, bool retrograde,
              GeometrieLambert* sortie) {
  return preparer_rangee(r1, r2, n, mu, retrograde, sortie);
}

#pragma GCC pop_options
}  // namespace quatre

// ---- Eight lanes, AVX-512 -------------------------------------------------
namespace huit {
#pragma GCC push_options
#pragma GCC target("avx512f,avx2,fma")

using V = __m512d;
using Masque = decltype(V{} < V{});
constexpr int kVoies = 8;

// The operations lambert_voies.inc names (see there), on eight lanes.
EN_LIGNE V partout(double a) { return _mm512_set1_pd(a); }
// In every lane (mask all ones), written with its masked form: the unmasked
// one sets off a false warning of g++ 12 on an uninitialised register.
EN_LIGNE V racine(V a) { return _mm512_mask_sqrt_pd(a, 0xFF, a); }
EN_LIGNE V fma(V a, V b, V c) { return _mm512_fmadd_pd(a, b, c); }
EN_LIGNE V charger(const Vecteur3* v, int c) {
  const double* p = &v[0].x + c;
  return _mm512_set_pd(p[21], p[18], p[15], p[12], p[9], p[6], p[3], p[0]);
}
EN_LIGNE int bits(Masque m) { return _mm512_cmpneq_epi64_mask(__m512i(m), _mm512_setzero_si512()); }

// Halves of a register: lanes 0 to 3 and 4 to 7. Masked forms, mask all
// ones: the plain ones set off the false warning of g++ 12 on an
// uninitialised register, as racine.
EN_LIGNE quatre::V bas(V a) { return _mm512_mask_extractf64x4_pd(_mm256_setzero_pd(), 0xF, a, 0); }
EN_LIGNE quatre::V haut(V a) { return _mm512_mask_extractf64x4_pd(_mm256_setzero_pd(), 0xF, a, 1); }

// Quantities c to c + 3 (or c + 1) of lanes 0 to n − 1 into sortie[0..n−1],
// each half of the registers as four lanes.
EN_LIGNE void ecrire_quantites(V a, V b, V e, V f, GeometrieLambert* sortie, int c, int n) {
  quatre::ecrire_quantites(bas(a), bas(b), bas(e), bas(f), sortie, c, n);
  if (n > 4) quatre::ecrire_quantites(haut(a), haut(b), haut(e), haut(f), sortie + 4, c, n - 4);
}
EN_LIGNE void ecrire_quantites(V a, V b, GeometrieLambert* sortie, int c, int n) {
  quatre::ecrire_quantites(bas(a), bas(b), sortie, c, n);
  if (n > 4) quatre::ecrire_quantites(haut(a), haut(b), sortie + 4, c, n - 4);
}

// The last four or fewer of a row, by the four-lane form.
EN_LIGNE void preparer_derniers(double n1, const Vecteur3& r1, const Vecteur3* r2, int n, double mu,
                                bool retrograde, GeometrieLambert* sortie) {
  quatre::preparer_derniers(n1, r1, r2, n, mu, retrograde, sortie);
}

#include "astro/lambert_voies.inc"

bool preparer(const Vecteur3& r1, const Vecteur3* r2, std::size_t n, double mu, bool retrograde,
              GeometrieLambert* sortie) {
  return preparer_rangee(r1, r2, n, mu, retrograde, sortie);
}

#pragma GCC pop_options
}  // namespace huit

// Lanes the processor offers: 8 with AVX-512, 4 with AVX2 and fused
// multiply-adds, else 1.
int voies_disponibles() {
  static const int voies = [] {
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return avx2 && __builtin_cpu_supports("avx512f") ? 8 : avx2 ? 4 : 1;
  }();
  return voies;
}
#endif

}  // namespace

void preparer_lambert(const Vecteur3& r1, std::span<const Vecteur3> r2, double mu, bool retrograde,
                      std::span<GeometrieLambert> geometries) {
  if (!(mu > 0.0 && std::isfinite(mu)))
    throw std::invalid_argument("lambert: the gravitational parameter must be positive");
  if (geometries.size() != r2.size())
    throw std::invalid_argument("lambert: one geometry is needed for each arrival");
#ifdef LAMBERT_VOIES
  const int voies = voies_disponibles();
  if (voies == 8 && huit::preparer(r1, r2.data(), r2.size(), mu, retrograde, geometries.data())) return;
  if (voies == 4 && quatre::preparer(r1, r2.data(), r2.size(), mu, retrograde, geometries.data())) return;
#endif
  for (std::size_t k = 0; k < r2.size(); ++k) geometries[k] = preparer_lambert(r1, r2[k], mu, retrograde);
}

}  // namespace astro

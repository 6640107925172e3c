// Lambert solver: every arc it returns, carried from r1 with its departure
// velocity by the independent Kepler propagator for the requested duration,
// must reach r2 (1e-10 relative) with its arrival velocity, after its number
// of complete revolutions and in its sense of motion; the cases with a
// closed-form answer (circular arcs, Hohmann, the parabola) and the cases
// without a solution are checked in a table, and the arcs of nearly 0° and
// nearly 360° of a tour of flybys in another.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <ostream>
#include <random>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kepler.h"
#include "astro/constantes.h"
#include "astro/lambert.h"

namespace {

using astro::resoudre_lambert;
using astro::SolutionLambert;
using astro::Vecteur3;

using astro::pi;
using astro::secondes_par_jour;

constexpr double kMuSoleil = astro::mu_soleil_km3_s2;  // km³/s²
constexpr double kMuTerre = 398600.4418;               // km³/s², a geocentric test body
constexpr double kUa = astro::unite_astronomique_km;   // km

kepler::Vec3 vec(const Vecteur3& v) { return {v.x, v.y, v.z}; }
double ecart_relatif(const kepler::Vec3& a, const kepler::Vec3& b) {
  return kepler::norm(kepler::combine(1.0, a, -1.0, b)) / kepler::norm(b);
}

struct Probleme {
  Vecteur3 r1, r2;  // km
  double duree;     // s
  double mu;        // km³/s²
  bool retrograde;
  int tours_max;
};

std::string decrire(const Probleme& p) {
  std::ostringstream o;
  o.precision(17);
  o << "r1 (" << p.r1.x << ", " << p.r1.y << ", " << p.r1.z << ") km, r2 (" << p.r2.x << ", "
    << p.r2.y << ", " << p.r2.z << ") km, duree " << p.duree << " s, mu " << p.mu
    << (p.retrograde ? ", retrograde" : ", prograde") << ", tours_max " << p.tours_max;
  return o.str();
}

std::string decrire(const SolutionLambert& s) {
  std::ostringstream o;
  o.precision(17);
  o << s.tours << " tour(s), solution " << s.solution << ", x " << s.x << ", " << s.iterations
    << " iterations, v1 (" << s.v1.x << ", " << s.v1.y << ", " << s.v1.z << ") km/s";
  return o.str();
}

// What is wrong with arc s of problem p, or "" when nothing is: the miss at
// r2 (1e-10 relative), the arrival velocity (1e-8 relative: nearly coincident
// points make it sensitive to the rounding of r1 and r2), the number of
// complete revolutions (N periods < duration < N + 1 periods), the sense of
// motion about z.
std::string defaut(const Probleme& p, const SolutionLambert& s) {
  const kepler::Etat arrivee = kepler::propager(vec(p.r1), vec(s.v1), p.mu, p.duree);
  std::ostringstream o;
  const double manque = ecart_relatif(arrivee.r, vec(p.r2));
  if (!(manque <= 1e-10)) o << "misses r2 by " << manque << " relative; ";
  const double ecart_v2 = ecart_relatif(arrivee.v, vec(s.v2));
  if (!(ecart_v2 <= 1e-8)) o << "arrival velocity off by " << ecart_v2 << " relative; ";
  if (s.tours > 0) {
    const kepler::Elements el = kepler::elements(vec(p.r1), vec(s.v1), p.mu);
    const double periodes = el.a > 0.0 ? p.duree / el.periode : 0.0;
    // Rounding allowed for arcs of nearly 2π.
    if (!(s.tours < periodes * (1.0 + 1e-9) && periodes < (s.tours + 1) * (1.0 + 1e-9)))
      o << "not " << s.tours << " complete revolutions (a " << el.a << " km); ";
  }
  // The sense, where the angular momentum is not lost in the rounding of a
  // nearly radial departure.
  const kepler::Vec3 h = kepler::cross(vec(p.r1), vec(s.v1));
  const double hn = kepler::norm(h);
  const double hz = h[2] / hn;
  if (hn > 1e-6 * kepler::norm(vec(p.r1)) * kepler::norm(vec(s.v1)) && std::fabs(hz) > 1e-9 &&
      (hz < 0.0) != p.retrograde)
    o << "wrong sense, h.z " << hz << "; ";
  return o.str();
}

// The arcs in order: 0 revolution, then both arcs of each N from 1 up, with
// x of solution 1 below x of solution 2.
std::string ordre_defaut(const std::vector<SolutionLambert>& sol) {
  if (sol.empty() || sol[0].tours != 0 || sol[0].solution != 1) return "no arc without revolution";
  if (sol.size() % 2 != 1) return "an arc with revolutions without its twin";
  for (size_t k = 1; k + 1 < sol.size(); k += 2) {
    const int N = static_cast<int>(k + 1) / 2;
    if (sol[k].tours != N || sol[k + 1].tours != N || sol[k].solution != 1 ||
        sol[k + 1].solution != 2 || !(sol[k].x < sol[k + 1].x))
      return "arcs with " + std::to_string(N) + " revolutions out of order";
  }
  return "";
}

// Random point between rmin and rmax (km) in a random direction.
Vecteur3 point(std::mt19937_64& g, double rmin, double rmax) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Vecteur3 d;
  double n;
  do {
    d = {u(g), u(g), u(g)};
    n = astro::norme(d);
  } while (n < 0.1 || n > 1.0);
  const double r = rmin + (rmax - rmin) * 0.5 * (u(g) + 1.0);
  return (r / n) * d;
}

// A random problem of one of the families the grid meets: any angle, near
// 180° (within 1e-3° down to 1e-9°), near 0°/360°, equal radii, nearly
// coincident points; durations
// from fast hyperbolas (a tenth of the parabolic time) to a few tens of the
// minimum-energy time; around the Sun or the Earth.
Probleme tirer(std::mt19937_64& g, int famille) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  Probleme p;
  const bool soleil = u(g) < 0.5;
  p.mu = soleil ? kMuSoleil : kMuTerre;
  const double rmin = soleil ? 0.3 * kUa : 6600.0, rmax = soleil ? 10.0 * kUa : 60000.0;
  p.r1 = point(g, rmin, rmax);
  p.r2 = point(g, rmin, rmax);
  const double r2 = astro::norme(p.r2);
  const Vecteur3 u1 = (1.0 / astro::norme(p.r1)) * p.r1;
  if (famille == 1 || famille == 2) {
    // r2 turned from −r1 (or from r1) by a tiny angle in a random plane.
    Vecteur3 perp = astro::vectoriel(u1, point(g, 1.0, 1.0));
    perp = (1.0 / astro::norme(perp)) * perp;
    const double eps = std::pow(10.0, -5.0 - 6.0 * u(g)) * (u(g) < 0.5 ? -1.0 : 1.0);
    const double base = famille == 1 ? -1.0 : 1.0;
    p.r2 = r2 * std::cos(eps) * base * u1 + (r2 * std::sin(eps)) * perp;
    if (famille == 2 && std::fabs(r2 / astro::norme(p.r1) - 1.0) < 0.05)
      p.r2 = 1.5 * p.r2;  // keep a chord that is not lost in rounding
  } else if (famille == 3) {
    p.r2 = (astro::norme(p.r1) / r2) * p.r2;
  } else if (famille == 4) {
    // r2 a hair's breadth from r1: 1e-13 to 1e-3 of its distance.
    p.r2 = p.r1 + (std::pow(10.0, -3.0 - 10.0 * u(g)) * astro::norme(p.r1)) * point(g, 1.0, 1.0);
  }
  const double c = astro::norme(p.r2 - p.r1);
  const double s = 0.5 * (astro::norme(p.r1) + astro::norme(p.r2) + c);
  const double unite = std::sqrt(s * s * s / (2.0 * p.mu));  // s per unit of T
  p.duree = unite * (u(g) < 0.15 ? 0.1 + 0.6 * u(g) : 0.5 + 40.0 * u(g) * u(g));
  p.retrograde = u(g) < 0.3;
  p.tours_max = static_cast<int>(u(g) * 8.0);
  return p;
}

// Closure of every arc of a few thousand random problems.
TEST(LambertFermeture, ProblemesTiresAuHasard) {
  std::mt19937_64 g(20261222);
  int arcs = 0, avec_tours = 0, hyperboles = 0;
  for (int k = 0; k < 4000; ++k) {
    const Probleme p = tirer(g, k % 7 < 3 ? 0 : k % 7 - 2);
    const std::vector<SolutionLambert> sol =
        resoudre_lambert(p.r1, p.r2, p.duree, p.mu, p.retrograde, p.tours_max);
    const std::string ordre = ordre_defaut(sol);
    if (!ordre.empty()) std::cout << "probleme " << k << ": " << decrire(p) << "\n";
    ASSERT_EQ(ordre, "") << "problem " << k;
    for (const SolutionLambert& s : sol) {
      const std::string d = defaut(p, s);
      if (!d.empty())
        std::cout << "probleme " << k << ": " << decrire(p) << "\n  " << decrire(s) << "\n";
      ASSERT_EQ(d, "") << "problem " << k << ", " << s.tours << " revolutions, solution "
                       << s.solution;
      ++arcs;
      if (s.tours > 0) ++avec_tours;
      if (s.x > 1.0) ++hyperboles;
    }
  }
  // The draw reaches every branch.
  EXPECT_GT(avec_tours, 4000);
  EXPECT_GT(hyperboles, 300);
  EXPECT_GT(arcs, 10000);
}

// ---- Every arc with revolutions that the time allows -------------------------
//
// The number of arcs with N revolutions follows from the least time of N
// revolutions alone: two arcs above it, none below. That least time is found
// here from Lagrange's equation in the classical angles α and β, independent
// of the solver's variable x:
//   t = √(a³/μ)·[2Nπ + α − sin α − (β − sin β)],  a = s/(2 sin²(α/2)),
//   sin(β/2) = √(1 − c/s)·sin(α/2), β < 0 beyond 180°,
// α running over (0, 2π) through both families of ellipses (α = π is the
// ellipse of least energy); t is infinite at both ends, with one minimum
// between, found by golden-section search.

// Time (s) of N revolutions on the ellipse of Lagrange angle alpha, for the
// semi-perimeter s and chord c (km) around mu (km³/s²); long_chemin for a
// transfer angle above 180°.
double temps_de_lagrange(double alpha, int N, double s, double c, double mu, bool long_chemin) {
  const double sa = std::sin(0.5 * alpha);
  const double a = s / (2.0 * sa * sa);
  double beta = 2.0 * std::asin(std::sqrt(1.0 - c / s) * sa);
  if (long_chemin) beta = -beta;
  return std::sqrt(a * a * a / mu) * (2.0 * N * pi + alpha - std::sin(alpha) - (beta - std::sin(beta)));
}

// Least time (s) of N >= 1 revolutions from r1 to r2 (km) around mu (km³/s²).
double temps_minimal(const Probleme& p, int N) {
  const double r1 = astro::norme(p.r1), r2 = astro::norme(p.r2), c = astro::norme(p.r2 - p.r1);
  const double s = 0.5 * (r1 + r2 + c);
  const bool court = (astro::vectoriel(p.r1, p.r2).z >= 0.0) != p.retrograde;
  double bas = 1e-9, haut = 2.0 * pi - 1e-9;
  const double nombre_d_or = 0.5 * (std::sqrt(5.0) - 1.0);
  for (int k = 0; k < 100 && haut - bas > 1e-12; ++k) {
    const double g = haut - nombre_d_or * (haut - bas), d = bas + nombre_d_or * (haut - bas);
    if (temps_de_lagrange(g, N, s, c, p.mu, !court) < temps_de_lagrange(d, N, s, c, p.mu, !court))
      haut = d;
    else
      bas = g;
  }
  return temps_de_lagrange(0.5 * (bas + haut), N, s, c, p.mu, !court);
}

// Arcs expected with N revolutions: 2 when the duration is above the least
// time, 0 below it, −1 within 1e-6 of it (where the two arcs merge and the
// count is left to rounding).
int arcs_attendus(const Probleme& p, int N) {
  const double t_min = temps_minimal(p, N);
  if (p.duree > t_min * (1.0 + 1e-6)) return 2;
  if (p.duree < t_min * (1.0 - 1e-6)) return 0;
  return -1;
}

// Checks that every arc of p that the least times predict is returned and
// closes; the failing problem is printed first.
void verifier_arcs_prevus(const Probleme& p, const std::string& nom) {
  const std::vector<SolutionLambert> sol =
      resoudre_lambert(p.r1, p.r2, p.duree, p.mu, p.retrograde, p.tours_max);
  for (int N = 1; N <= p.tours_max; ++N) {
    const int attendus = arcs_attendus(p, N);
    if (attendus < 0) break;
    int trouves = 0;
    for (const SolutionLambert& s : sol) trouves += s.tours == N;
    if (trouves != attendus) std::cout << nom << ": " << decrire(p) << "\n";
    ASSERT_EQ(trouves, attendus) << nom << ", " << N << " revolutions";
    if (attendus == 0) break;
  }
  for (const SolutionLambert& s : sol) {
    const std::string d = defaut(p, s);
    if (!d.empty()) std::cout << nom << ": " << decrire(p) << "\n  " << decrire(s) << "\n";
    ASSERT_EQ(d, "") << nom << ", " << s.tours << " revolutions, solution " << s.solution;
  }
}

// A problem whose root on the branch of solution 2 with one revolution lies
// between two adjacent doubles: the last Householder step rounds onto the
// end of the bracket.
TEST(LambertArcsPrevus, RacineEntreDeuxDoubles) {
  const Probleme p{{-0.26110127585537435, 0.071714688696763229, -0.44583882463617641},
                   {-0.11787063639517381, 0.21712539788626772, -0.079090846654121583},
                   22.841304293600214, 1.0, true, 1};
  const std::vector<SolutionLambert> sol =
      resoudre_lambert(p.r1, p.r2, p.duree, p.mu, p.retrograde, p.tours_max);
  ASSERT_EQ(sol.size(), 3u) << decrire(p);
  EXPECT_EQ(sol[2].tours, 1);
  EXPECT_EQ(sol[2].solution, 2);
  EXPECT_EQ(defaut(p, sol[2]), "") << decrire(sol[2]);
  verifier_arcs_prevus(p, "racine_entre_deux_doubles");
}

// Random problems with revolutions around a unit body (μ = 1): radii from
// 0.2 to 1, durations up to some sixty periods of the smaller circle, 1 to 10
// revolutions tried, both senses.
TEST(LambertArcsPrevus, ProblemesTiresAuHasard) {
  std::mt19937_64 g(22);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int avec_tours = 0;
  for (int k = 0; k < 6000; ++k) {
    Probleme p;
    p.mu = 1.0;
    p.r1 = point(g, 0.2, 1.0);
    p.r2 = point(g, 0.2, 1.0);
    const double r = std::min(astro::norme(p.r1), astro::norme(p.r2));
    p.duree = 2.0 * pi * std::sqrt(r * r * r) * 60.0 * u(g);
    p.retrograde = u(g) < 0.5;
    p.tours_max = 1 + static_cast<int>(u(g) * 10.0);
    ASSERT_NO_FATAL_FAILURE(verifier_arcs_prevus(p, "probleme " + std::to_string(k)));
    avec_tours += arcs_attendus(p, 1) == 2;
  }
  // Most problems allow revolutions.
  EXPECT_GT(avec_tours, 3000);
}

// From the solutions of a neighbouring problem, the solver finds the same
// arcs as from its own first guess; from a misleading first guess (each x of
// the other branch, or far away) too.
TEST(LambertAmorce, MemesArcsQueSansAmorce) {
  std::mt19937_64 g(7);
  for (int k = 0; k < 1000; ++k) {
    Probleme p = tirer(g, 0);
    p.tours_max = 3;
    const std::vector<SolutionLambert> froid =
        resoudre_lambert(p.r1, p.r2, p.duree, p.mu, p.retrograde, p.tours_max);
    Probleme voisin = p;
    voisin.duree *= 1.01;
    voisin.r2 = 1.003 * voisin.r2;
    const std::vector<SolutionLambert> amorce =
        resoudre_lambert(voisin.r1, voisin.r2, voisin.duree, p.mu, p.retrograde, p.tours_max);
    std::vector<SolutionLambert> trompeuse = amorce;
    for (size_t i = 1; i + 1 < trompeuse.size(); i += 2) std::swap(trompeuse[i].x, trompeuse[i + 1].x);
    if (!trompeuse.empty()) trompeuse[0].x = 40.0;
    for (const std::vector<SolutionLambert>& a : {amorce, trompeuse}) {
      const std::vector<SolutionLambert> chaud =
          resoudre_lambert(p.r1, p.r2, p.duree, p.mu, p.retrograde, p.tours_max, a);
      ASSERT_EQ(chaud.size(), froid.size()) << "problem " << k << ": " << decrire(p);
      for (size_t i = 0; i < chaud.size(); ++i) {
        const double ecart = ecart_relatif(vec(chaud[i].v1), vec(froid[i].v1));
        EXPECT_LT(ecart, 1e-9) << "problem " << k << ": " << decrire(p) << "\n  "
                               << decrire(chaud[i]) << "\n  " << decrire(froid[i]);
      }
    }
  }
}

// The previous solutions in the output vector itself serve as first guesses,
// even when the vector grows (and moves) while they are still being read.
TEST(LambertAmorce, DansLeVecteurDeSortie) {
  const Vecteur3 r1{kUa, 0, 0}, r2{-0.3 * kUa, 1.4 * kUa, 0.02 * kUa};
  std::vector<SolutionLambert> sol;
  astro::resoudre_lambert(r1, r2, 900 * secondes_par_jour, kMuSoleil, false, 3, {}, sol);
  ASSERT_EQ(sol.size(), 3u);
  sol.shrink_to_fit();
  const std::vector<SolutionLambert> attendu =
      resoudre_lambert(r1, r2, 2000 * secondes_par_jour, kMuSoleil, false, 3, sol);
  astro::resoudre_lambert(r1, r2, 2000 * secondes_par_jour, kMuSoleil, false, 3, sol, sol);
  ASSERT_EQ(sol.size(), 7u);
  ASSERT_EQ(sol.size(), attendu.size());
  for (size_t i = 0; i < sol.size(); ++i) {
    EXPECT_EQ(sol[i].x, attendu[i].x) << i;
    EXPECT_EQ(sol[i].iterations, attendu[i].iterations) << i;
  }
}

// ---- A launch-window grid ---------------------------------------------------

// Heliocentric position (km, ecliptic of J2000) t days after J2000 of a
// planet on its mean Keplerian orbit: a (au), e, i, Ω, ϖ (longitude of
// perihelion) and L (mean longitude at J2000) in degrees, Kepler's equation
// E − e·sin E = M solved by Newton's method.
struct Orbite {
  double a, e, i, Omega, varpi, L;
};
Vecteur3 position(const Orbite& o, double t) {
  const double deg = astro::rad_par_deg;
  const double n = std::sqrt(kMuSoleil / std::pow(o.a * kUa, 3)) * secondes_par_jour;  // rad/day
  const double M = std::remainder((o.L - o.varpi) * deg + n * t, 2.0 * pi);
  double E = M;
  for (int k = 0; k < 50; ++k) E -= (E - o.e * std::sin(E) - M) / (1.0 - o.e * std::cos(E));
  const double xp = o.a * kUa * (std::cos(E) - o.e);
  const double yp = o.a * kUa * std::sqrt(1.0 - o.e * o.e) * std::sin(E);
  const double w = (o.varpi - o.Omega) * deg, W = o.Omega * deg, i = o.i * deg;
  const double cw = std::cos(w), sw = std::sin(w), cW = std::cos(W), sW = std::sin(W);
  const double x1 = cw * xp - sw * yp, y1 = sw * xp + cw * yp;  // in the orbit's plane
  return {cW * x1 - sW * std::cos(i) * y1, sW * x1 + cW * std::cos(i) * y1, std::sin(i) * y1};
}
const Orbite kTerre = {1.00000261, 0.01671123, -0.00001531, 0.0, 102.93768193, 100.46457166};
const Orbite kMars = {1.52371034, 0.09339410, 1.84969142, 49.55953891, -23.94362959,
                      -4.55343205};

// Every arc of an Earth–Mars grid over a synodic period (departures every 10
// days, flight times from 80 to 1200 days every 8 days, up to 2
// revolutions), each cell started from the cell before it as a grid does:
// closure of every arc, and the same arcs as without first guesses.
TEST(LambertGrille, TerreMarsChaqueArcFerme) {
  int arcs = 0;
  for (int depart = 0; depart <= 780; depart += 10) {
    std::vector<SolutionLambert> precedente;
    for (int jours = 80; jours <= 1200; jours += 8) {
      const Probleme p{position(kTerre, 9000.0 + depart), position(kMars, 9000.0 + depart + jours),
                       jours * secondes_par_jour, kMuSoleil, false, 2};
      const std::vector<SolutionLambert> sol =
          resoudre_lambert(p.r1, p.r2, p.duree, p.mu, false, 2, precedente);
      const std::vector<SolutionLambert> froid =
          resoudre_lambert(p.r1, p.r2, p.duree, p.mu, false, 2);
      ASSERT_EQ(sol.size(), froid.size()) << decrire(p);
      ASSERT_EQ(ordre_defaut(sol), "") << decrire(p);
      for (const SolutionLambert& s : sol) {
        const std::string d = defaut(p, s);
        if (!d.empty()) std::cout << decrire(p) << "\n  " << decrire(s) << "\n";
        ASSERT_EQ(d, "") << "departure day " << depart << ", " << jours << " days";
        ++arcs;
      }
      precedente = sol;
    }
  }
  EXPECT_GT(arcs, 20000);
}

// The first guesses extrapolated along a row: by the parabola through three
// cells where all three have the arc, linearly from two, the cell's own x
// from one; arcs matched by revolutions and solution wherever they sit.
TEST(LambertAmorce, ExtrapolationLeLongDUneRangee) {
  auto arc = [](int tours, int solution, double x) {
    SolutionLambert s{};
    s.tours = tours;
    s.solution = solution;
    s.x = x;
    return s;
  };
  // x = j²/100 at cells j = 1, 2, 3 (arc 0), x = 0.1·j (arc 1, solution 1),
  // and an arc (1, 2) that only the last two cells have, at other places.
  const std::vector<SolutionLambert> troisieme = {arc(0, 1, 0.01), arc(1, 1, 0.1)};
  const std::vector<SolutionLambert> avant = {arc(0, 1, 0.04), arc(1, 2, 0.7), arc(1, 1, 0.2)};
  const std::vector<SolutionLambert> precedente = {arc(0, 1, 0.09), arc(1, 1, 0.3), arc(1, 2, 0.65), arc(2, 1, -0.5)};
  std::vector<SolutionLambert> amorce;
  astro::extrapoler_amorce(precedente, avant, amorce, troisieme);
  ASSERT_EQ(amorce.size(), 4u);
  EXPECT_NEAR(amorce[0].x, 0.16, 1e-15);   // parabola: 3·(0.09 − 0.04) + 0.01
  EXPECT_NEAR(amorce[1].x, 0.4, 1e-15);    // parabola through a straight line
  EXPECT_NEAR(amorce[2].x, 0.6, 1e-15);    // linear: 2·0.65 − 0.7
  EXPECT_EQ(amorce[3].x, -0.5);            // one cell only: its own x
  astro::extrapoler_amorce(precedente, avant, amorce);
  EXPECT_NEAR(amorce[0].x, 0.14, 1e-15);   // without the third cell: linear
}

// Along rows of an Earth–Mars grid a quarter of a day apart, each cell from
// the three before it extrapolated: the same arcs as from the solver's own
// guesses, and the first step nearly always the last.
TEST(LambertAmorce, RangeeAuQuartDeJour) {
  long arcs = 0, iterations = 0;
  for (int depart = 0; depart <= 780; depart += 60) {
    std::vector<SolutionLambert> p1, p2, p3, amorce, sol;
    for (int k = 0; k <= 800; ++k) {
      const double jours = 150.0 + 0.25 * k;
      const Probleme p{position(kTerre, 9000.0 + depart), position(kMars, 9000.0 + depart + jours),
                       jours * secondes_par_jour, kMuSoleil, false, 0};
      astro::extrapoler_amorce(p1, p2, amorce, p3);
      astro::resoudre_lambert(p.r1, p.r2, p.duree, p.mu, false, 0, amorce, sol);
      const std::vector<SolutionLambert> froid = resoudre_lambert(p.r1, p.r2, p.duree, p.mu, false, 0);
      ASSERT_EQ(sol.size(), froid.size()) << decrire(p);
      for (std::size_t i = 0; i < sol.size(); ++i) {
        EXPECT_LT(ecart_relatif(vec(sol[i].v1), vec(froid[i].v1)), 1e-9) << decrire(p);
        if (k >= 3) iterations += sol[i].iterations;
        if (k >= 3) ++arcs;
      }
      p3 = p2;
      p2 = p1;
      p1 = sol;
    }
  }
  ASSERT_GT(arcs, 10000);
  EXPECT_LT(static_cast<double>(iterations) / arcs, 1.05);
}

// ---- Cases with a known answer ---------------------------------------------

struct Cas {
  const char* nom;
  Probleme p;
  int arcs;           // number of arcs expected
  int arc_connu;      // index of the arc whose departure velocity is known, or −1
  Vecteur3 v1_connu;  // km/s
  // Relative tolerance on v1_connu: where the chord is a few km, the rounding
  // of r2 to doubles already moves the answer by some 1e-9.
  double tolerance_v1 = 1e-10;
};

void PrintTo(const Cas& c, std::ostream* o) { *o << c.nom << ": " << decrire(c.p); }

const double kR = 7000.0;                                   // km
const double kVc = std::sqrt(kMuTerre / kR);                // circular speed at kR, km/s
const double kPeriode = 2.0 * pi * std::sqrt(kR * kR * kR / kMuTerre);  // s
const double kR2 = 1.523679 * kUa;                          // Mars's mean distance, km
const double kAh = 0.5 * (kUa + kR2);                       // Hohmann semi-major axis, km
// Parabolic time from (kR, 0, 0) to (0, kR, 0): T = 2/3·(1 − λ³)·√(s³/2μ).
const double kCorde = kR * std::sqrt(2.0), kS = kR + 0.5 * kCorde;
const double kLambda = std::sqrt(kR * kR) * std::cos(pi / 4.0) / kS;
const double kDureeParabolique =
    2.0 / 3.0 * (1.0 - kLambda * kLambda * kLambda) * std::sqrt(kS * kS * kS / (2.0 * kMuTerre));

const Cas kCas[] = {
    {"quart_de_cercle", {{kR, 0, 0}, {0, kR, 0}, kPeriode / 4, kMuTerre, false, 0}, 1, 0,
     {0, kVc, 0}},
    {"trois_quarts_retrograde", {{kR, 0, 0}, {0, kR, 0}, 0.75 * kPeriode, kMuTerre, true, 0}, 1,
     0, {0, -kVc, 0}},
    {"cercle_apres_un_tour", {{kR, 0, 0}, {0, kR, 0}, 1.25 * kPeriode, kMuTerre, false, 1}, 3, 2,
     {0, kVc, 0}},
    {"parabole", {{kR, 0, 0}, {0, kR, 0}, kDureeParabolique, kMuTerre, false, 0}, 1, -1, {}},
    {"hohmann_terre_mars_180_degres",
     {{kUa, 0, 0}, {-kR2, 0, 0}, pi * std::sqrt(kAh * kAh * kAh / kMuSoleil), kMuSoleil, false,
      0},
     1, 0, {0, std::sqrt(kMuSoleil * (2.0 / kUa - 1.0 / kAh)), 0}},
    {"rayons_egaux", {{kR, 0, 0}, {kR * 0.6, kR * 0.8, 0}, 2000.0, kMuTerre, false, 2}, 1, -1, {}},
    {"trop_court_pour_un_tour",
     {{kR, 0, 0}, {0, kR, 0}, 0.7 * kPeriode, kMuTerre, false, 3}, 1, -1, {}},
    {"un_tour_mais_pas_deux", {{kR, 0, 0}, {0, kR, 0}, 1.5 * kPeriode, kMuTerre, false, 5}, 3,
     -1, {}},
    {"180_degres_depuis_l_axe_z", {{0, 0, kR}, {0, 0, -kR}, 3000.0, kMuTerre, false, 0}, 0, -1,
     {}},
    {"meme_direction", {{kR, 0, 0}, {2 * kR, 0, 0}, 3000.0, kMuTerre, false, 2}, 0, -1, {}},
    {"meme_point", {{kR, 0, 0}, {kR, 0, 0}, 3000.0, kMuTerre, false, 2}, 0, -1, {}},
    {"rayon_nul", {{0, 0, 0}, {0, kR, 0}, 3000.0, kMuTerre, false, 0}, 0, -1, {}},
    {"duree_nulle", {{kR, 0, 0}, {0, kR, 0}, 0.0, kMuTerre, false, 0}, 0, -1, {}},
    {"duree_negative", {{kR, 0, 0}, {0, kR, 0}, -100.0, kMuTerre, false, 0}, 0, -1, {}},
    {"points_a_un_micrometre", {{kR, 0, 0}, {kR, 1e-9, 0}, 1e5, kMuTerre, false, 3}, 7, -1, {}},
    {"duree_nan", {{kR, 0, 0}, {0, kR, 0}, NAN, kMuTerre, false, 0}, 0, -1, {}},
    // Beyond what the arithmetic can carry: no arc, and no division by zero.
    {"duree_immense", {{kR, 0, 0}, {0, kR, 0}, 1e300, kMuTerre, false, 0}, 0, -1, {}},
    {"mu_immense", {{kR, 0, 0}, {0, kR, 0}, 1e5, 1e300, false, 3}, 0, -1, {}},
    {"mu_minuscule", {{kR, 0, 0}, {0, kR, 0}, 1e5, 1e-300, false, 3}, 0, -1, {}},
    {"coordonnees_immenses", {{1e200, 0, 0}, {0, 1e200, 0}, 1e5, kMuTerre, false, 0}, 0, -1, {}},
    {"coordonnees_minuscules", {{1e-170, 0, 0}, {0, 1e-170, 0}, 1e5, kMuTerre, false, 0}, 0, -1,
     {}},
    {"points_confondus_a_l_arrondi", {{kR, 0, 0}, {kR, 1e-13, 0}, 1e5, kMuTerre, false, 3}, 0, -1,
     {}},
    {"duree_infinie", {{kR, 0, 0}, {0, kR, 0}, INFINITY, kMuTerre, false, 0}, 0, -1, {}},
    {"position_infinie", {{INFINITY, 0, 0}, {0, kR, 0}, 3000.0, kMuTerre, false, 0}, 0, -1, {}},
    {"position_nan", {{kR, 0, 0}, {0, NAN, 0}, 3000.0, kMuTerre, false, 0}, 0, -1, {}},
};

class LambertCas : public testing::TestWithParam<Cas> {};

TEST_P(LambertCas, ArcsAttendus) {
  const Cas& c = GetParam();
  const std::vector<SolutionLambert> sol =
      resoudre_lambert(c.p.r1, c.p.r2, c.p.duree, c.p.mu, c.p.retrograde, c.p.tours_max);
  ASSERT_EQ(static_cast<int>(sol.size()), c.arcs);
  if (!sol.empty()) {
    EXPECT_EQ(ordre_defaut(sol), "");
  }
  for (const SolutionLambert& s : sol) EXPECT_EQ(defaut(c.p, s), "") << decrire(s);
  if (c.arc_connu >= 0) {
    const SolutionLambert& s = sol[c.arc_connu];
    EXPECT_LT(ecart_relatif(vec(s.v1), vec(c.v1_connu)), c.tolerance_v1) << decrire(s);
  }
}

std::string nom_du_cas(const testing::TestParamInfo<Cas>& i) { return i.param.nom; }
INSTANTIATE_TEST_SUITE_P(Table, LambertCas, testing::ValuesIn(kCas), nom_du_cas);

// ---- Arcs of nearly 0° and nearly 360° -------------------------------------
//
// A tour of planetary flybys meets both: a return to Venus after about two
// of its years is an arc of nearly 360° (with or without a complete
// revolution), a return after a little more than one year an arc of nearly
// 0°. Where r1 and r2 lie on one circle and the time is the circular orbit's
// for that angle, the circular velocity is the known answer; elsewhere every
// arc must close.

constexpr double kRVenus = 1.08e8;  // km, about Venus's distance to the Sun

// Position at the angle phi (rad) along a circle of radius r (km) in the
// plane of unit normal n, from the direction e1 in that plane; the circle is
// run through in the sense of n (angular momentum along n).
Vecteur3 sur_cercle(double r, const Vecteur3& e1, const Vecteur3& n, double phi) {
  const Vecteur3 e2 = astro::vectoriel(n, e1);
  return (r * std::cos(phi)) * e1 + (r * std::sin(phi)) * e2;
}

// Unit normal of a plane inclined by i_deg on the xy plane, its ascending
// node at node_deg from x; and the direction of that node, a unit vector of
// the plane.
Vecteur3 normale_inclinee(double i_deg, double noeud_deg) {
  const double i = i_deg * astro::rad_par_deg, o = noeud_deg * astro::rad_par_deg;
  return {std::sin(i) * std::sin(o), -std::sin(i) * std::cos(o), std::cos(i)};
}
Vecteur3 direction_du_noeud(double noeud_deg) {
  const double o = noeud_deg * astro::rad_par_deg;
  return {std::cos(o), std::sin(o), 0.0};
}

// Time (s) for the angle angle_deg (whole revolutions included) on the
// circular orbit of radius r (km) around mu (km³/s²).
double duree_circulaire(double r, double mu, double angle_deg) {
  return angle_deg / 360.0 * 2.0 * pi * std::sqrt(r * r * r / mu);
}

// A transfer from the node of the plane (i_deg, noeud_deg) at radius r to the
// point angle_deg further along the motion at radius facteur·r, in duree_s
// seconds, or in the time of the circular orbit of radius r for the angle
// and tours_cercle complete revolutions: prograde when the normal of the
// plane points to +z.
struct ArcSurCercle {
  const char* nom;
  double angle_deg;         // transfer angle along the motion, degrees
  int tours_max;            // largest number of complete revolutions tried
  int arcs;                 // number of arcs expected
  int tours_cercle = -1;    // >= 0: the circular orbit's time, not duree_s
  int arc_connu = -1;       // index of the circular arc (tours_cercle >= 0,
                            // facteur 1), or −1
  double duree_s = 0.0;     // time of flight, s
  double facteur = 1.0;     // r2/r1
  double i_deg = 3.39;      // inclination of the plane on xy, degrees
  double noeud_deg = 76.7;  // longitude of its ascending node, degrees
  double r = kRVenus;       // km
  double mu = kMuSoleil;    // km³/s²
  double tolerance_v1 = 1e-10;
};

// The case of the Lambert table for a: the circular velocity √(mu/r) along
// the motion is the known departure velocity of its circular arc.
Cas cas_sur_cercle(const ArcSurCercle& a) {
  const Vecteur3 n = normale_inclinee(a.i_deg, a.noeud_deg), e1 = direction_du_noeud(a.noeud_deg);
  const Vecteur3 r1 = a.r * e1;
  const Vecteur3 r2 = a.facteur * sur_cercle(a.r, e1, n, a.angle_deg * astro::rad_par_deg);
  const Vecteur3 v1 = std::sqrt(a.mu / a.r) * astro::vectoriel(n, e1);
  const double duree = a.tours_cercle >= 0
                           ? duree_circulaire(a.r, a.mu, a.angle_deg + 360.0 * a.tours_cercle)
                           : a.duree_s;
  return {a.nom, {r1, r2, duree, a.mu, n.z < 0.0, a.tours_max}, a.arcs, a.arc_connu, v1,
          a.tolerance_v1};
}

const double k449Jours = 449.0 * secondes_par_jour;
// Where the chord is a few km (10⁻⁶°), the rounding of r2 to doubles moves
// the circular answer by some 10⁻⁹ of itself.
const double kToleranceCordeCourte = 3e-8;
const ArcSurCercle kArcsPresqueUnTour[] = {
    {.nom = "venus_359_99_deg_circulaire", .angle_deg = 359.99, .tours_max = 0, .arcs = 1,
     .tours_cercle = 0, .arc_connu = 0},
    {.nom = "venus_359_99_deg_plus_un_tour_circulaire", .angle_deg = 359.99, .tours_max = 2,
     .arcs = 5, .tours_cercle = 1, .arc_connu = 1},
    {.nom = "venus_359_99_deg_449_jours", .angle_deg = 359.99, .tours_max = 3, .arcs = 7,
     .duree_s = k449Jours},
    {.nom = "venus_359_99_deg_449_jours_equateur", .angle_deg = 359.99, .tours_max = 3, .arcs = 7,
     .duree_s = k449Jours, .facteur = 1.0068, .i_deg = 24.4, .noeud_deg = 8.0},
    {.nom = "venus_359_99_deg_449_jours_retrograde", .angle_deg = 359.99, .tours_max = 3,
     .arcs = 7, .duree_s = k449Jours, .facteur = 0.9932, .i_deg = 176.6},
    {.nom = "venus_0_01_deg_circulaire", .angle_deg = 0.01, .tours_max = 0, .arcs = 1,
     .tours_cercle = 0, .arc_connu = 0},
    {.nom = "venus_0_01_deg_plus_un_tour_circulaire", .angle_deg = 0.01, .tours_max = 1,
     .arcs = 3, .tours_cercle = 1, .arc_connu = 2},
    {.nom = "venus_0_01_deg_449_jours", .angle_deg = 0.01, .tours_max = 3, .arcs = 7,
     .duree_s = k449Jours, .facteur = 1.0068},
    {.nom = "venus_0_01_deg_449_jours_retrograde", .angle_deg = 0.01, .tours_max = 3, .arcs = 7,
     .duree_s = k449Jours, .i_deg = 150.0, .noeud_deg = 200.0},
    {.nom = "venus_0_01_deg_hyperbole_en_100_s", .angle_deg = 0.01, .tours_max = 2, .arcs = 1,
     .duree_s = 100.0},
    {.nom = "venus_un_millionieme_de_degre_circulaire", .angle_deg = 1e-6, .tours_max = 0,
     .arcs = 1, .tours_cercle = 0, .arc_connu = 0, .tolerance_v1 = kToleranceCordeCourte},
    {.nom = "venus_un_millionieme_de_degre_plus_un_tour_circulaire", .angle_deg = 1e-6,
     .tours_max = 1, .arcs = 3, .tours_cercle = 1, .arc_connu = 2,
     .tolerance_v1 = kToleranceCordeCourte},
    {.nom = "venus_359_999999_deg_plus_un_tour_circulaire", .angle_deg = 359.999999,
     .tours_max = 1, .arcs = 3, .tours_cercle = 1, .arc_connu = 1,
     .tolerance_v1 = kToleranceCordeCourte},
    {.nom = "orbite_basse_359_99_deg_plus_deux_tours_circulaire", .angle_deg = 359.99,
     .tours_max = 2, .arcs = 5, .tours_cercle = 2, .arc_connu = 3, .i_deg = 51.6,
     .noeud_deg = 30.0, .r = kR, .mu = kMuTerre},
    {.nom = "orbite_basse_0_01_deg_plus_deux_tours_circulaire", .angle_deg = 0.01,
     .tours_max = 2, .arcs = 5, .tours_cercle = 2, .arc_connu = 4, .i_deg = 97.8,
     .noeud_deg = 300.0, .r = kR, .mu = kMuTerre},
};

std::vector<Cas> cas_presque_un_tour() {
  std::vector<Cas> cas;
  for (const ArcSurCercle& a : kArcsPresqueUnTour) cas.push_back(cas_sur_cercle(a));
  return cas;
}
INSTANTIATE_TEST_SUITE_P(PresqueUnTour, LambertCas, testing::ValuesIn(cas_presque_un_tour()),
                         nom_du_cas);

// The parabola: the departure speed is the escape speed √(2μ/r1).
TEST(LambertParabole, VitesseDeLiberation) {
  const std::vector<SolutionLambert> sol =
      resoudre_lambert({kR, 0, 0}, {0, kR, 0}, kDureeParabolique, kMuTerre, false, 0);
  ASSERT_EQ(sol.size(), 1u);
  EXPECT_NEAR(sol[0].x, 1.0, 1e-12);
  EXPECT_NEAR(astro::norme(sol[0].v1), std::sqrt(2.0 * kMuTerre / kR), 1e-10 * kVc);
}

// ---- The solve in two steps ---------------------------------------------------
//
// A geometry prepared once (preparer_lambert, alone or for a row of arrivals
// from one departure) and then solved must give, to the last bit, the arcs
// of the one-call solve: the same x, velocities and iterations.

bool memes_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool memes_bits(const Vecteur3& a, const Vecteur3& b) {
  return memes_bits(a.x, b.x) && memes_bits(a.y, b.y) && memes_bits(a.z, b.z);
}

// The first quantity in which geometries a and b differ by a bit, or "".
std::string ecart_de_geometrie(const astro::GeometrieLambert& a, const astro::GeometrieLambert& b) {
  if (a.definie != b.definie) return "definie";
  if (!a.definie) return "";  // nothing else of an undefined geometry is used
  const std::pair<const char*, bool> quantites[] = {
      {"lambda", memes_bits(a.lambda, b.lambda)}, {"temps_par_s", memes_bits(a.temps_par_s, b.temps_par_s)},
      {"gamma", memes_bits(a.gamma, b.gamma)},    {"rho", memes_bits(a.rho, b.rho)},
      {"sigma", memes_bits(a.sigma, b.sigma)},    {"r1", memes_bits(a.r1, b.r1)},
      {"r2", memes_bits(a.r2, b.r2)},             {"inv_r1", memes_bits(a.inv_r1, b.inv_r1)},
      {"inv_r2", memes_bits(a.inv_r2, b.inv_r2)}, {"ir1", memes_bits(a.ir1, b.ir1)},
      {"ir2", memes_bits(a.ir2, b.ir2)},          {"it1", memes_bits(a.it1, b.it1)},
      {"it2", memes_bits(a.it2, b.it2)}};
  for (const auto& [nom, memes] : quantites)
    if (!memes) return nom;
  return "";
}

// The first difference between the arcs a and b (x, velocities, revolutions,
// solution, iterations), bit for bit, or "".
std::string ecart_d_arcs(const std::vector<SolutionLambert>& a, const std::vector<SolutionLambert>& b) {
  if (a.size() != b.size()) return std::to_string(a.size()) + " arcs against " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(memes_bits(a[i].x, b[i].x) && memes_bits(a[i].v1, b[i].v1) && memes_bits(a[i].v2, b[i].v2) &&
          a[i].tours == b[i].tours && a[i].solution == b[i].solution && a[i].iterations == b[i].iterations))
      return "arc " + std::to_string(i) + ": " + decrire(a[i]) + " against " + decrire(b[i]);
  return "";
}

// Other arrivals for a row from the same departure: r2 turned about z and
// scaled, so that the arrival of the case sits among different neighbours.
std::vector<Vecteur3> rangee_autour(const Vecteur3& r2) {
  std::vector<Vecteur3> rangee;
  for (int k = 0; k < 7; ++k) {
    const double a = 0.3 * (k + 1), f = 1.0 + 0.05 * k;
    rangee.push_back(
        {f * (std::cos(a) * r2.x - std::sin(a) * r2.y), f * (std::sin(a) * r2.x + std::cos(a) * r2.y), f * r2.z});
  }
  return rangee;
}

// On every case of the tables (short and long way, revolutions, 180°, the
// parabola and hyperbolas, and the inputs without a transfer): the geometry
// prepared alone and solved, with and without the first guesses of a
// neighbouring duration, gives the one-call arcs; so does the geometry
// prepared in a row, the case's arrival at each place of it.
TEST_P(LambertCas, DeuxEtapesMemesBits) {
  const Probleme& p = GetParam().p;
  const std::vector<SolutionLambert> voisin =
      resoudre_lambert(p.r1, p.r2, 1.01 * p.duree, p.mu, p.retrograde, p.tours_max);
  const astro::GeometrieLambert seule = astro::preparer_lambert(p.r1, p.r2, p.mu, p.retrograde);
  for (const std::vector<SolutionLambert>& amorce : {std::vector<SolutionLambert>{}, voisin}) {
    const std::vector<SolutionLambert> attendu =
        resoudre_lambert(p.r1, p.r2, p.duree, p.mu, p.retrograde, p.tours_max, amorce);
    std::vector<SolutionLambert> sol;
    astro::resoudre_lambert(seule, p.duree, p.tours_max, amorce, sol);
    EXPECT_EQ(ecart_d_arcs(sol, attendu), "") << (amorce.empty() ? "cold" : "warm");
  }
  const std::vector<SolutionLambert> attendu = resoudre_lambert(p.r1, p.r2, p.duree, p.mu, p.retrograde, p.tours_max);
  const std::vector<Vecteur3> autres = rangee_autour(p.r2);
  for (std::size_t place = 0; place <= autres.size(); ++place) {
    std::vector<Vecteur3> rangee = autres;
    rangee.insert(rangee.begin() + static_cast<std::ptrdiff_t>(place), p.r2);
    std::vector<astro::GeometrieLambert> geometries(rangee.size());
    astro::preparer_lambert(p.r1, rangee, p.mu, p.retrograde, geometries);
    EXPECT_EQ(ecart_de_geometrie(geometries[place], seule), "") << "at place " << place;
    std::vector<SolutionLambert> sol;
    astro::resoudre_lambert(geometries[place], p.duree, p.tours_max, {}, sol);
    EXPECT_EQ(ecart_d_arcs(sol, attendu), "") << "at place " << place;
  }
}

// A row of arrivals where transfers of every kind sit side by side with
// those that define none (same direction, exactly 180° — defined, by the
// plane nearest to z —, zero, non-finite, too close, too far), in both
// senses, cut at every length: each geometry is the one prepared alone. From
// a departure of zero radius, none is defined.
TEST(LambertRangee, ChaqueGeometrieCommeSeule) {
  const Vecteur3 r1{kUa, 0.2 * kUa, 0.01 * kUa};
  const std::vector<Vecteur3> arrivees = {
      {-1.2 * kUa, 0.9 * kUa, 0.05 * kUa},  {0.3 * kUa, 1.4 * kUa, -0.02 * kUa}, {2.0 * kUa, 0.4 * kUa, 0.02 * kUa},
      {-kUa, -0.2 * kUa, -0.01 * kUa},      {0, 0, 0},                           {NAN, kUa, 0},
      {0.4 * kUa, -1.3 * kUa, 0.03 * kUa},  {kUa, 0.2 * kUa, 0.01 * kUa + 1e-9}, {INFINITY, 0, 0},
      {1e200, 1e200, 0},                    {-0.1 * kUa, -1.5 * kUa, 0.0},       {kUa * 1.5, -0.3 * kUa, 0.015 * kUa}};
  for (bool retrograde : {false, true})
    for (std::size_t n = 0; n <= arrivees.size(); ++n) {
      const std::span<const Vecteur3> rangee(arrivees.data(), n);
      std::vector<astro::GeometrieLambert> geometries(n);
      astro::preparer_lambert(r1, rangee, kMuSoleil, retrograde, geometries);
      for (std::size_t k = 0; k < n; ++k)
        EXPECT_EQ(ecart_de_geometrie(geometries[k], astro::preparer_lambert(r1, arrivees[k], kMuSoleil, retrograde)),
                  "")
            << "arrival " << k << " of " << n << (retrograde ? ", retrograde" : "");
    }
  // Which define a transfer: not twice r1 (same direction), zero, NaN, a
  // point 1e-9 km from r1 (lost in the rounding of 1 au), ∞ or 1e200 (whose
  // product of radii overflows); −r1 (180°) does.
  const bool definies[] = {true, true, false, true, false, false, true, false, false, false, true, true};
  std::vector<astro::GeometrieLambert> geometries(arrivees.size());
  astro::preparer_lambert(r1, arrivees, kMuSoleil, false, geometries);
  for (std::size_t k = 0; k < arrivees.size(); ++k) EXPECT_EQ(geometries[k].definie, definies[k]) << k;
  astro::preparer_lambert({0, 0, 0}, arrivees, kMuSoleil, false, geometries);
  for (std::size_t k = 0; k < arrivees.size(); ++k) EXPECT_FALSE(geometries[k].definie) << k;
}

// Problem p turned about the origin and scaled so that it starts from r0,
// around mu0 in the sense retrograde0, its duration scaled to keep its
// non-dimensional time (t·√(2μ/s³)) and so its kind of transfer. Rodrigues's
// rotation from the direction of p.r1 to that of r0.
Probleme depuis(const Probleme& p, const Vecteur3& r0, double mu0, bool retrograde0) {
  const double f = astro::norme(r0) / astro::norme(p.r1);
  const Vecteur3 a = (1.0 / astro::norme(p.r1)) * p.r1, b = (1.0 / astro::norme(r0)) * r0;
  const Vecteur3 axe = astro::vectoriel(a, b);
  const double sin_t = astro::norme(axe), cos_t = astro::scalaire(a, b);
  Vecteur3 r2 = p.r2;
  if (sin_t > 1e-9) {
    const Vecteur3 k = (1.0 / sin_t) * axe;
    r2 = cos_t * r2 + sin_t * astro::vectoriel(k, r2) + ((1.0 - cos_t) * astro::scalaire(k, r2)) * k;
  }
  return {r0, f * r2, p.duree * std::pow(f, 1.5) * std::sqrt(p.mu / mu0), mu0, retrograde0, p.tours_max};
}

// Random rows of the families of the closure test, each turned to start from
// one departure, prepared together and solved from the geometries: every
// geometry is the one prepared alone, and every arc closes under the
// independent propagator.
TEST(LambertRangee, ProblemesTiresAuHasardFermes) {
  std::mt19937_64 g(4);
  int arcs = 0;
  for (int k = 0; k < 300; ++k) {
    std::vector<Probleme> problemes = {tirer(g, k % 5)};
    for (int j = 1; j < 11; ++j)
      problemes.push_back(depuis(tirer(g, (k + j) % 5), problemes[0].r1, problemes[0].mu, problemes[0].retrograde));
    std::vector<Vecteur3> rangee;
    for (const Probleme& p : problemes) rangee.push_back(p.r2);
    std::vector<astro::GeometrieLambert> geometries(rangee.size());
    astro::preparer_lambert(problemes[0].r1, rangee, problemes[0].mu, problemes[0].retrograde, geometries);
    for (std::size_t j = 0; j < problemes.size(); ++j) {
      const Probleme& p = problemes[j];
      ASSERT_EQ(ecart_de_geometrie(geometries[j], astro::preparer_lambert(p.r1, p.r2, p.mu, p.retrograde)), "")
          << "row " << k << ", arrival " << j << ": " << decrire(p);
      std::vector<SolutionLambert> sol;
      astro::resoudre_lambert(geometries[j], p.duree, p.tours_max, {}, sol);
      for (const SolutionLambert& s : sol) {
        const std::string d = defaut(p, s);
        if (!d.empty()) std::cout << "row " << k << ", arrival " << j << ": " << decrire(p) << "\n  " << decrire(s) << "\n";
        ASSERT_EQ(d, "") << "row " << k << ", arrival " << j;
        ++arcs;
      }
    }
  }
  EXPECT_GT(arcs, 3000);
}

// Programming errors are refused with a message naming the module.
TEST(LambertErreurs, ParametresImpossibles) {
  const Vecteur3 a{kR, 0, 0}, b{0, kR, 0};
  for (double mu : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    try {
      resoudre_lambert(a, b, 3000.0, mu, false, 0);
      ADD_FAILURE() << "mu " << mu << " accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()).rfind("lambert:", 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(resoudre_lambert(a, b, 3000.0, kMuTerre, false, -1), std::invalid_argument);
  // The same from the two steps: mu when the geometry is prepared, alone or
  // for a row (whose geometries must be as many as its arrivals), the
  // revolutions when it is solved.
  const std::vector<Vecteur3> arrivees = {b, b};
  std::vector<astro::GeometrieLambert> geometries(2), trop_peu(1);
  for (double mu : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    EXPECT_THROW(astro::preparer_lambert(a, b, mu, false), std::invalid_argument) << mu;
    EXPECT_THROW(astro::preparer_lambert(a, arrivees, mu, false, geometries), std::invalid_argument) << mu;
  }
  try {
    astro::preparer_lambert(a, arrivees, kMuTerre, false, trop_peu);
    ADD_FAILURE() << "a row with fewer geometries than arrivals accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()).rfind("lambert:", 0), 0u) << e.what();
  }
  std::vector<SolutionLambert> sol;
  EXPECT_THROW(astro::resoudre_lambert(astro::preparer_lambert(a, b, kMuTerre, false), 3000.0, -1, {}, sol),
               std::invalid_argument);
}

}  // namespace

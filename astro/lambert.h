// Lambert's problem: the conic arcs around a central body of gravitational
// parameter mu that join the position r1 to the position r2 in a given time.
//
// Method: D. Izzo, "Revisiting Lambert's problem", Celestial Mechanics and
// Dynamical Astronomy 121 (2015), 1–15. The geometry is reduced to the single
// parameter lambda and the non-dimensional time T; the time-of-flight equation
// T(x) is solved for Izzo's variable x (x² = 1 − a_m/a: x in (−1, 1) for an
// ellipse, x = 1 for the parabola, x > 1 for a hyperbola) by third-order
// Householder iterations; near x = 1 the time is taken from its hypergeometric
// series. With N complete revolutions the minimum time T_min(N) is found by
// Halley iterations on dT/dx = 0, and each of the two branches of T(x) on
// either side of it gives one solution.
#pragma once

#include "astro/vecteur.h"

#include <span>
#include <vector>

namespace astro {

// One transfer arc.
struct SolutionLambert {
  Vecteur3 v1;     // velocity at r1, km/s
  Vecteur3 v2;     // velocity at r2, km/s
  int tours;       // complete revolutions N, 0 to tours_max
  int solution;    // 1 without revolution; with N >= 1, 1 for the arc whose
                   // x is below that of T_min(N) (the Lagrange angle alpha
                   // above its value at T_min), 2 for the arc whose x is above
  int iterations;  // evaluations of T(x) and its derivatives spent on this
                   // arc: its Householder iterations, and for solution 1
                   // with revolutions the Halley iterations of T_min(N)
  double x;        // Izzo's variable x at convergence (non-dimensional)
};

// Step 1 of the solve on its own: Izzo's reduction of the geometry of a
// transfer from r1 to r2 around a body of parameter mu, in a sense of motion,
// to λ and the scales of time and velocity, with the directions the
// velocities are built on. It depends on neither the time of flight nor the
// revolutions: prepared once (preparer_lambert), it is solved for a duration
// (resoudre_lambert below). A grid prepares the geometries of many cells in
// one loop, whose iterations do not wait for one another, before solving
// each cell from the cells before it.
struct GeometrieLambert {
  bool definie = false;   // false when r1, r2 define no transfer: no solution then
  double lambda = 0;      // Izzo's λ = √(r1·r2)·cos(θ/2)/s, in (−1, 1); negative beyond 180°
  double temps_par_s = 0; // √(2μ/s³), 1/s: non-dimensional time per second of flight
  double gamma = 0;       // √(μ·s/2), km²/s: the scale of the velocities
  double rho = 0;         // (r1 − r2)/c, non-dimensional (c the chord)
  double sigma = 0;       // √(1 − ρ²), non-dimensional
  double r1 = 0, r2 = 0;  // radii, km
  double inv_r1 = 0, inv_r2 = 0;  // 1/r1, 1/r2, 1/km
  Vecteur3 ir1{}, ir2{};  // radial unit vectors at r1 and r2
  Vecteur3 it1{}, it2{};  // tangential unit vectors at r1 and r2, in the sense of motion
};

// First guesses: the solutions of a neighbouring problem (for instance the
// cell beside this one on a launch-window grid). For each (tours, solution)
// found there, its x starts the iterations instead of Izzo's initial guess.
// An empty span means no first guess.
using Amorce = std::span<const SolutionLambert>;

// r1, r2: positions in km; duree: time of flight in s; mu: gravitational
// parameter of the central body in km³/s²; retrograde: false for motion
// turning about +z, the sense of the planets (transfer angle below 180° when
// (r1×r2)·z >= 0, above 180° otherwise), true for the opposite sense;
// tours_max >= 0: the largest number of complete revolutions tried.
// Returns every solution found, ordered by tours then solution: the arc
// without revolution, then for each N from 1 to tours_max the two arcs with N
// revolutions when the time allows them (none when duree is below T_min(N)).
// An arc that does not converge within the tolerance is left out, never
// returned approximate. No solution for a duration that is not positive or
// positions that do not define a transfer (a zero radius, r1 and r2 in the
// same direction or closer than rounding tells apart, non-finite input), nor
// where the non-dimensional time overflows or underflows the doubles. A
// transfer of exactly 180° takes the plane through r1 and r2 whose normal is
// nearest to z. The work grows with min(tours_max, T/π), T the
// non-dimensional time (a few units for interplanetary transfers).
// Throws std::invalid_argument, message starting with "lambert:", when mu is
// not positive and finite or tours_max is negative.
std::vector<SolutionLambert> resoudre_lambert(const Vecteur3& r1, const Vecteur3& r2, double duree,
                                              double mu, bool retrograde, int tours_max,
                                              Amorce amorce = {});

// The same, writing into solutions (cleared first), whose memory is reused
// from one call to the next: the form for the inner loop of a grid. amorce
// may be the previous contents of solutions itself.
void resoudre_lambert(const Vecteur3& r1, const Vecteur3& r2, double duree, double mu,
                      bool retrograde, int tours_max, Amorce amorce,
                      std::vector<SolutionLambert>& solutions);

// The geometry of the transfer from r1 to r2 (km) around mu (km³/s²) in the
// sense given by retrograde, as resoudre_lambert takes them; `definie` false
// where resoudre_lambert finds no solution whatever the duration. Throws
// std::invalid_argument, message starting with "lambert:", when mu is not
// positive and finite.
GeometrieLambert preparer_lambert(const Vecteur3& r1, const Vecteur3& r2, double mu, bool retrograde);

// The geometries of the transfers from one departure r1 to each arrival
// r2[k] (km), into geometries[k]: bit for bit those of preparer_lambert, the
// departure's quantities computed once, and on processors with vector units
// (AVX2, AVX-512) four or eight geometries computed side by side. Throws
// std::invalid_argument, message starting with "lambert:", when mu is not
// positive and finite or the two spans differ in size.
void preparer_lambert(const Vecteur3& r1, std::span<const Vecteur3> r2, double mu, bool retrograde,
                      std::span<GeometrieLambert> geometries);

// The solve from a prepared geometry, for a time of flight duree (s), up to
// tours_max revolutions, from the first guesses amorce, into solutions
// (cleared first): exactly the arcs, bit for bit, that resoudre_lambert gives
// for the r1, r2, mu and sense the geometry was prepared from. amorce may be
// the previous contents of solutions itself. Throws std::invalid_argument,
// message starting with "lambert:", when tours_max is negative.
void resoudre_lambert(const GeometrieLambert& geometrie, double duree, int tours_max, Amorce amorce,
                      std::vector<SolutionLambert>& solutions);

// First guesses for the next cell of a row of equal steps (a launch-window
// grid along its flight times), from the cells before it: each arc of
// `precedente` (the cell just before) with its x extrapolated along the row,
// by the parabola through the three cells before, 3·(x1 − x2) + x3, where
// `avant_derniere` (x2) and `troisieme` (x3, the cell before that) both have
// the arc; linearly, 2·x1 − x2, where only `avant_derniere` has it; its own
// x otherwise. Written into amorce, cleared first (no span may lie in it).
// Along a row of flight times a quarter of a day apart, x then starts
// within rounding of the root, and the solver's first step is its last.
void extrapoler_amorce(Amorce precedente, Amorce avant_derniere, std::vector<SolutionLambert>& amorce,
                       Amorce troisieme = {});

// One step of the solver's search on its own, unbracketed, for the
// benchmarks that weigh the solver against its bare arithmetic: from x,
// y(x), the time T(x) with N revolutions for lambda by Lagrange's equation,
// its first three derivatives and Householder's step on T(x) − T
// (non-dimensional); returns the next x.
double iteration_householder(double x, double T, int N, double lambda);

}  // namespace astro

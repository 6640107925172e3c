// Cost of the Lambert solver on an Earth–Mars launch-window grid, and of the
// window program's search on the same transfers, in the same run.
//
// Grid: departures every day from 2026-09-01 to 2027-01-31 (TDB), the Earth
// from eraEpv00 and Mars from eraPlan94 (heliocentric, J2000 equatorial);
// flight times every day (or every quarter of a day) from 100 to 500 days
// without revolution, from 100 to 1500 days with up to 2 revolutions. The
// cells are swept in the order of a grid: along the flight times for each
// departure, each cell starting from the solver's own first guess (cold),
// from the solutions of the cell before it, or from those of the three cells
// before it extrapolated (astro::extrapoler_amorce: linearly from two, by a
// parabola from three); the first cell of a row starts from the first cell
// of the row before, the second from the first. As in the launch-window
// grid, the geometries of each piece of 50 cells of a row are prepared
// together (astro::preparer_lambert for a row) before its cells are solved;
// the first guesses, unlike the grid's, run on from one piece to the next,
// so that iterations/solution stays the figure of a whole row.
//
// Counters: s/solution (time per arc found, shown as 250n for 250 ns), iterations/solution (T(x)
// evaluations per arc, the search of T_min included), solutions/cell.
//
// The floor: one bare Householder iteration (astro::iteration_householder,
// the time equation, its three derivatives and the step, on the grid's own
// x, T and λ), timed in the same run as the solver from extrapolated first
// guesses (BM_Rapport_Amorce_Iteration): the solver's time per solution
// there, geometry and velocities included, is to stay within 1.5 times that
// floor.
//
// The window program's search works on its program-wide mission record; its
// window lines go to /dev/null and the report of the benchmarks goes to the
// original standard output, as in the window program's own benchmark.
#include <benchmark/benchmark.h>
#include <erfa.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "calcul.h"
#include "classification.h"
#include "conique.h"
#include "astro/lambert.h"
#include "mission.h"
#include "recherches.h"
// The window program's elements.h, by its path: the map program has a
// header of the same name, found first.
#include "../../trajecto/elements.h"

namespace {

using astro::SolutionLambert;
using astro::Vecteur3;

constexpr double kUa = 149597870.7;             // km
constexpr double kMuSoleil = 1.32712440018e11;  // km³/s²
constexpr double kJour = 86400.0;               // s

struct Cellule {
  astro::Vecteur3 r1, r2;  // km
  double duree;     // s
};

// Heliocentric positions (km) of the Earth and Mars on Julian date jd (TDB).
astro::Vecteur3 terre(double jd) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(jd, 0.0, pvh, pvb);
  return {pvh[0][0] * kUa, pvh[0][1] * kUa, pvh[0][2] * kUa};
}
astro::Vecteur3 mars(double jd) {
  double pv[2][3];
  eraPlan94(jd, 0.0, 4, pv);
  return {pv[0][0] * kUa, pv[0][1] * kUa, pv[0][2] * kUa};
}

// The cells of the grid, row by row (one row per departure day), flight
// times `pas` days apart; and the number of cells of a row.
std::vector<Cellule> grille(int duree_min, int duree_max, double pas) {
  double jd0, jd1;
  eraCal2jd(2026, 9, 1, &jd0, &jd1);
  const double depart = jd0 + jd1;
  const int largeur = static_cast<int>(std::lround((duree_max - duree_min) / pas)) + 1;
  std::vector<Cellule> cellules;
  for (int j = 0; j <= 152; ++j) {  // 2026-09-01 .. 2027-01-31
    const astro::Vecteur3 r1 = terre(depart + j);
    for (int k = 0; k < largeur; ++k) {
      const double d = duree_min + k * pas;
      cellules.push_back({r1, mars(depart + j + d), d * kJour});
    }
  }
  return cellules;
}

// The grids, by revolutions and step: 0 for a day, 1 for a quarter of a day.
struct Grille {
  std::vector<Cellule> cellules;
  int largeur;  // cells per row
};
const Grille& grille_de(int tours_max, int quart) {
  static const Grille g[2][2] = {{{grille(100, 500, 1.0), 401}, {grille(100, 500, 0.25), 1601}},
                                 {{grille(100, 1500, 1.0), 1401}, {grille(100, 1500, 0.25), 5601}}};
  return g[tours_max > 0][quart];
}
const std::vector<Cellule>& grille_sans_tour() { return grille_de(0, 0).cellules; }

// How each cell starts: from the solver's own guess, from the cell before
// it, or from the two cells before it extrapolated.
enum Depart { froid = 0, voisine = 1, extrapolee = 2 };

// Cells whose geometries are prepared together, as the launch-window
// grid's pieces of rows.
constexpr size_t kCellulesParMorceau = 50;

// One sweep of the grid, each cell started as `depart` says; adds the arcs
// found and their iterations. The solver is used as the launch-window grid
// uses it: the geometries of a piece of cells prepared together from their
// departure (astro::preparer_lambert), then each cell solved from its
// geometry and its first guesses.
void balayer(const std::vector<Cellule>& cellules, int largeur, int tours_max, int depart,
             long& arcs, long& iterations) {
  std::vector<astro::SolutionLambert> courante, precedente, avant_derniere, troisieme, debut_de_ligne, amorce;
  std::vector<astro::Vecteur3> arrivees(kCellulesParMorceau);
  std::vector<astro::GeometrieLambert> geometries(kCellulesParMorceau);
  for (size_t k = 0; k < cellules.size(); ++k) {
    const Cellule& c = cellules[k];
    const size_t colonne = k % largeur;
    if (colonne % kCellulesParMorceau == 0) {
      const size_t n = std::min(kCellulesParMorceau, static_cast<size_t>(largeur) - colonne);
      for (size_t m = 0; m < n; ++m) arrivees[m] = cellules[k + m].r2;
      astro::preparer_lambert(c.r1, std::span(arrivees.data(), n), kMuSoleil, false,
                              std::span(geometries.data(), n));
    }
    astro::Amorce a;
    if (depart != froid) a = colonne == 0 ? debut_de_ligne : precedente;
    if (depart == extrapolee && colonne >= 2) {
      astro::extrapoler_amorce(precedente, avant_derniere, amorce, colonne >= 3 ? astro::Amorce(troisieme) : astro::Amorce());
      a = amorce;
    }
    astro::resoudre_lambert(geometries[colonne % kCellulesParMorceau], c.duree, tours_max, a, courante);
    for (const astro::SolutionLambert& s : courante) iterations += s.iterations;
    arcs += static_cast<long>(courante.size());
    if (colonne == 0) debut_de_ligne = courante;
    std::swap(troisieme, avant_derniere);
    std::swap(avant_derniere, precedente);
    std::swap(courante, precedente);
  }
}

void compter(benchmark::State& etat, long arcs, long iterations, long cellules) {
  etat.counters["s/solution"] = benchmark::Counter(
      static_cast<double>(arcs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  etat.counters["iterations/solution"] = static_cast<double>(iterations) / arcs;
  etat.counters["solutions/cell"] = static_cast<double>(arcs) / cellules;
  etat.SetItemsProcessed(arcs);
}

// Arguments: the greatest number of revolutions; how each cell starts (0
// from the solver's own guess, 1 from its neighbour, 2 from its two
// neighbours extrapolated); the step of the flight times (0 a day, 1 a
// quarter of a day).
void BM_Lambert_GrilleTerreMars(benchmark::State& etat) {
  const int tours_max = static_cast<int>(etat.range(0));
  const Grille& g = grille_de(tours_max, static_cast<int>(etat.range(2)));
  long arcs = 0, iterations = 0, vues = 0;
  for (auto _ : etat) {
    balayer(g.cellules, g.largeur, tours_max, static_cast<int>(etat.range(1)), arcs, iterations);
    vues += static_cast<long>(g.cellules.size());
  }
  compter(etat, arcs, iterations, vues);
}
BENCHMARK(BM_Lambert_GrilleTerreMars)
    ->ArgNames({"tours", "amorce", "quart"})
    ->ArgsProduct({{0, 2}, {froid, voisine, extrapolee}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// ---- The floor: one bare iteration ------------------------------------------

// What one iteration needs of a cell: λ and the non-dimensional time T of
// Izzo's reduction (λ = √(r1·r2)·cos(θ/2)/s, negative beyond 180°,
// T = t·√(2μ/s³)), and a starting x a hair from the root of its arc.
struct Iteration {
  double x, T, lambda;
  int tours;
};

// The iterations of every arc of the quarter-day grid without revolution,
// each x started 1e-7 from the root the solver found.
const std::vector<Iteration>& iterations_de_la_grille() {
  static const std::vector<Iteration> table = [] {
    std::vector<Iteration> t;
    std::vector<astro::SolutionLambert> sol;
    for (const Cellule& c : grille_de(0, 1).cellules) {
      astro::resoudre_lambert(c.r1, c.r2, c.duree, kMuSoleil, false, 0, {}, sol);
      const double r1 = astro::norme(c.r1), r2 = astro::norme(c.r2), corde = astro::norme(c.r2 - c.r1);
      const double s = 0.5 * (r1 + r2 + corde);
      const double cos_theta = astro::scalaire(c.r1, c.r2) / (r1 * r2);
      double lambda = std::sqrt(r1 * r2) * std::sqrt(0.5 * (1.0 + cos_theta)) / s;
      if (astro::vectoriel(c.r1, c.r2).z < 0.0) lambda = -lambda;
      const double T = c.duree * std::sqrt(2.0 * kMuSoleil / (s * s * s));
      for (const astro::SolutionLambert& a : sol) t.push_back({a.x + 1e-7, T, lambda, a.tours});
    }
    return t;
  }();
  return table;
}

// Bare iterations over the table; returns the last x reached, so that none
// is left out by the compiler. Chained (enchainees), each iteration starts
// from its own x plus 0 times the x the one before reached, so that it
// waits for it as the solver's iteration waits for the geometry it starts
// from: the time of one iteration from its input to its result. Unchained,
// successive iterations overlap in the processor, which no solve of one
// arc can do: a throughput, lower.
double iterer(const std::vector<Iteration>& table, bool enchainees) {
  double x = 0.0;
  for (const Iteration& i : table)
    x = astro::iteration_householder(enchainees ? i.x + 0.0 * x : i.x, i.T, i.tours, i.lambda);
  return x;
}

// Argument: 1 chained, 0 unchained.
void BM_IterationHouseholder(benchmark::State& etat) {
  const std::vector<Iteration>& table = iterations_de_la_grille();
  long n = 0;
  for (auto _ : etat) {
    benchmark::DoNotOptimize(iterer(table, etat.range(0) != 0));
    n += static_cast<long>(table.size());
  }
  etat.counters["s/iteration"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IterationHouseholder)->ArgName("enchainees")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Side by side in each iteration: the quarter-day grid without revolution
// swept with extrapolated first guesses, and the bare iteration, chained, on
// the same arcs. solution/iteration is the solver's time per solution over
// the time of one bare iteration, the floor; it is to stay at or below 1.5.
void BM_Rapport_Amorce_Iteration(benchmark::State& etat) {
  const Grille& g = grille_de(0, 1);
  const std::vector<Iteration>& table = iterations_de_la_grille();
  using horloge = std::chrono::steady_clock;
  double t_solveur = 0, t_iteration = 0;  // s
  long arcs = 0, iterations = 0, n = 0;
  for (auto _ : etat) {
    const auto t0 = horloge::now();
    balayer(g.cellules, g.largeur, 0, extrapolee, arcs, iterations);
    const auto t1 = horloge::now();
    benchmark::DoNotOptimize(iterer(table, true));
    const auto t2 = horloge::now();
    n += static_cast<long>(table.size());
    t_solveur += std::chrono::duration<double>(t1 - t0).count();
    t_iteration += std::chrono::duration<double>(t2 - t1).count();
  }
  const double par_solution = t_solveur / arcs, par_iteration = t_iteration / n;
  etat.counters["ns/solution"] = 1e9 * par_solution;
  etat.counters["ns/iteration"] = 1e9 * par_iteration;
  etat.counters["solution/iteration"] = par_solution / par_iteration;
  etat.counters["iterations/solution"] = static_cast<double>(iterations) / arcs;
}
BENCHMARK(BM_Rapport_Amorce_Iteration)->Unit(benchmark::kMillisecond);

// ---- The window program's search on the same transfers ---------------------

// Every 37th cell of the grid without revolution: enough to time the window
// program's search, which is much slower, on the same spread of transfers.
std::vector<Cellule> echantillon() {
  std::vector<Cellule> e;
  const std::vector<Cellule>& g = grille_sans_tour();
  for (size_t k = 0; k < g.size(); k += 37) e.push_back(g[k]);
  return e;
}

// The window program's mission record for one transfer around the Sun,
// prograde (short way when P1×P2 points north, long way otherwise), no
// revolution.
void preparer_trajecto(const Cellule& c) {
  using namespace trajecto;
  const double P1[3] = {c.r1.x, c.r1.y, c.r1.z}, P2[3] = {c.r2.x, c.r2.y, c.r2.z};
  for (int i = 0; i < 3; ++i) {
    RayonVecteurDepart.c[i] = P1[i];
    RayonVecteurArrivee.c[i] = P2[i];
    AxeI.c[i] = i == 0 ? 1.0 : 0.0;
    AxeK.c[i] = i == 2 ? 1.0 : 0.0;
  }
  W12.c[0] = P1[1] * P2[2] - P1[2] * P2[1];
  W12.c[1] = P1[2] * P2[0] - P1[0] * P2[2];
  W12.c[2] = P1[0] * P2[1] - P1[1] * P2[0];
  Helios = 1;
  Mu = kMuSoleil;
  NTour = 0;
  R1 = astro::norme(c.r1);
  R2 = astro::norme(c.r2);
  Angle = std::acos(astro::scalaire(c.r1, c.r2) / R1 / R2);
  D = std::sqrt(R1 * R1 + R2 * R2 - 2.0 * R1 * R2 * std::cos(Angle));
  S = (R1 + R2 + D) / 2.0;
  const bool court = W12.c[2] >= 0.0;
  Choix_Vol_Long_Court = court ? 1 : 2;
  Delta = court ? Angle : 2.0 * M_PI - Angle;
  for (int i = 0; i < 3; ++i) W.c[i] = court ? W12.c[i] : -W12.c[i];
  Lambda = std::sqrt(R1 * R2) * std::cos(Delta / 2.0) / S;
  Delta_T = c.duree / kJour;
}

// The window program's search of one transfer (alpha, or the hyperbola's
// parameter below the parabolic time) and, when complet, the conic, flight
// case and velocities that follow it.
void trajecto_un_transfert(bool complet) {
  using namespace trajecto;
  if (Delta_T > duree_parabolique()) {
    solution_equation_elliptique_0_t();
    if (complet) {
      parametres_principaux_ellipse(excentricite, a, phi1, phi2);
      classification_cas_elliptique(phi1, phi2, Lambda, R1, R2, excentricite, NTour);
      dernier_parametre();
    }
  } else if (solution_equation_hyperbolique() && complet) {
    parametres_principaux_hyperbole(excentricite, a, phi1, phi2);
    classification_cas_hyperbolique(phi1, phi2, Lambda, R1, R2, NTour);
    parametres_hyperbole();
  }
  benchmark::DoNotOptimize(Alpha);
  benchmark::DoNotOptimize(vitesse1);
}

// Argument: 1 for the whole solve (search and velocities), 0 for the search.
void BM_Trajecto_Echantillon(benchmark::State& etat) {
  static const std::vector<Cellule> cellules = echantillon();
  long arcs = 0;
  for (auto _ : etat) {
    for (const Cellule& c : cellules) {
      preparer_trajecto(c);
      trajecto_un_transfert(etat.range(0) != 0);
    }
    arcs += static_cast<long>(cellules.size());
  }
  etat.counters["s/solution"] = benchmark::Counter(
      static_cast<double>(arcs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  etat.SetItemsProcessed(arcs);
}
BENCHMARK(BM_Trajecto_Echantillon)->ArgName("complet")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The solver on the same sample, each transfer from its own first guess (the
// sample's cells are not neighbours).
void BM_Lambert_Echantillon(benchmark::State& etat) {
  static const std::vector<Cellule> cellules = echantillon();
  long arcs = 0, iterations = 0;
  std::vector<astro::SolutionLambert> sol;
  for (auto _ : etat) {
    for (const Cellule& c : cellules) {
      astro::resoudre_lambert(c.r1, c.r2, c.duree, kMuSoleil, false, 0, {}, sol);
      for (const astro::SolutionLambert& s : sol) iterations += s.iterations;
      arcs += static_cast<long>(sol.size());
    }
  }
  compter(etat, arcs, iterations, arcs);
}
BENCHMARK(BM_Lambert_Echantillon)->Unit(benchmark::kMicrosecond);

// The speed ratios measured side by side, each iteration timing in turn the
// window program's search on the sample, the solver on the same sample from
// its own first guess, and the solver over the whole grid without
// revolution from each neighbour: trajecto/froid and trajecto/amorce are the
// window program's time per solution over the solver's.
void BM_Rapport_Trajecto_Lambert(benchmark::State& etat) {
  static const std::vector<Cellule> cellules = echantillon();
  using horloge = std::chrono::steady_clock;
  double t_trajecto = 0, t_froid = 0, t_amorce = 0;  // s
  long n_trajecto = 0, n_froid = 0, n_amorce = 0, iterations = 0;
  std::vector<astro::SolutionLambert> sol;
  for (auto _ : etat) {
    const auto t0 = horloge::now();
    for (const Cellule& c : cellules) {
      preparer_trajecto(c);
      trajecto_un_transfert(false);
    }
    const auto t1 = horloge::now();
    for (const Cellule& c : cellules) {
      astro::resoudre_lambert(c.r1, c.r2, c.duree, kMuSoleil, false, 0, {}, sol);
      n_froid += static_cast<long>(sol.size());
    }
    const auto t2 = horloge::now();
    balayer(grille_sans_tour(), 401, 0, voisine, n_amorce, iterations);
    const auto t3 = horloge::now();
    n_trajecto += static_cast<long>(cellules.size());
    t_trajecto += std::chrono::duration<double>(t1 - t0).count();
    t_froid += std::chrono::duration<double>(t2 - t1).count();
    t_amorce += std::chrono::duration<double>(t3 - t2).count();
  }
  const double par_solution = t_trajecto / n_trajecto;
  etat.counters["trajecto/froid"] = par_solution / (t_froid / n_froid);
  etat.counters["trajecto/amorce"] = par_solution / (t_amorce / n_amorce);
}
BENCHMARK(BM_Rapport_Trajecto_Lambert)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The report goes to the original standard output (a duplicate of it);
  // standard output itself, where the window program writes, to /dev/null.
  std::ofstream rapport("/proc/self/fd/" + std::to_string(::dup(STDOUT_FILENO)));
  if (!rapport || !std::freopen("/dev/null", "w", stdout)) {
    std::fprintf(stderr, "porkchop_bench: no standard output for the report\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::ConsoleReporter console(benchmark::ConsoleReporter::OO_Tabular);
  console.SetOutputStream(&rapport);
  console.SetErrorStream(&rapport);
  benchmark::RunSpecifiedBenchmarks(&console);
  benchmark::Shutdown();
  rapport.flush();
  if (!rapport) {
    std::fprintf(stderr, "porkchop_bench: the report could not be written\n");
    return 1;
  }
  return 0;
}

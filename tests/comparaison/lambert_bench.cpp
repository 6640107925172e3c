// Cost of the Lambert solver on an Earth–Mars launch-window grid, and of the
// window program's search on the same transfers, in the same run.
//
// Grid: departures every day from 2026-09-01 to 2027-01-31 (TDB), the Earth
// from eraEpv00 and Mars from eraPlan94 (heliocentric, J2000 equatorial);
// flight times every day from 100 to 500 days without revolution, from 100 to
// 1500 days with up to 2 revolutions. The cells are swept in the order of a
// grid: along the flight times for each departure, each cell starting from
// the solutions of the cell before it (the first cell of a row from the first
// cell of the row before), or from the solver's own first guess.
//
// Counters: s/solution (time per arc found, shown as 250n for 250 ns), iterations/solution (T(x)
// evaluations per arc, the search of T_min included), solutions/cell.
//
// The window program's search works on its program-wide mission record; its
// window lines go to /dev/null and the report of the benchmarks goes to the
// original standard output, as in the window program's own benchmark.
#include <benchmark/benchmark.h>
#include <erfa.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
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

// The cells of the grid, row by row (one row per departure day).
std::vector<Cellule> grille(int duree_min, int duree_max) {
  double jd0, jd1;
  eraCal2jd(2026, 9, 1, &jd0, &jd1);
  const double depart = jd0 + jd1;
  std::vector<Cellule> cellules;
  for (int j = 0; j <= 152; ++j) {  // 2026-09-01 .. 2027-01-31
    const astro::Vecteur3 r1 = terre(depart + j);
    for (int d = duree_min; d <= duree_max; ++d)
      cellules.push_back({r1, mars(depart + j + d), d * kJour});
  }
  return cellules;
}

const std::vector<Cellule>& grille_sans_tour() {
  static const std::vector<Cellule> g = grille(100, 500);
  return g;
}
const std::vector<Cellule>& grille_avec_tours() {
  static const std::vector<Cellule> g = grille(100, 1500);
  return g;
}

// One sweep of the grid, each cell from its neighbour's solutions when
// amorce; adds the arcs found and their iterations.
void balayer(const std::vector<Cellule>& cellules, int largeur, int tours_max, bool amorce,
             long& arcs, long& iterations) {
  std::vector<astro::SolutionLambert> courante, precedente, debut_de_ligne;
  for (size_t k = 0; k < cellules.size(); ++k) {
    const Cellule& c = cellules[k];
    const bool premiere_colonne = k % largeur == 0;
    const std::vector<astro::SolutionLambert>& voisine = premiere_colonne ? debut_de_ligne : precedente;
    astro::resoudre_lambert(c.r1, c.r2, c.duree, kMuSoleil, false, tours_max,
                               amorce ? astro::Amorce(voisine) : astro::Amorce(),
                               courante);
    for (const astro::SolutionLambert& s : courante) iterations += s.iterations;
    arcs += static_cast<long>(courante.size());
    if (premiere_colonne) debut_de_ligne = courante;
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

// Arguments: the greatest number of revolutions, then 1 to start each cell
// from its neighbour, 0 from the solver's own guess.
void BM_Lambert_GrilleTerreMars(benchmark::State& etat) {
  const int tours_max = static_cast<int>(etat.range(0));
  const bool amorce = etat.range(1) != 0;
  const std::vector<Cellule>& cellules = tours_max == 0 ? grille_sans_tour() : grille_avec_tours();
  const int largeur = tours_max == 0 ? 401 : 1401;
  long arcs = 0, iterations = 0, vues = 0;
  for (auto _ : etat) {
    balayer(cellules, largeur, tours_max, amorce, arcs, iterations);
    vues += static_cast<long>(cellules.size());
  }
  compter(etat, arcs, iterations, vues);
}
BENCHMARK(BM_Lambert_GrilleTerreMars)
    ->ArgNames({"tours", "amorce"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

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
    balayer(grille_sans_tour(), 401, 0, true, n_amorce, iterations);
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

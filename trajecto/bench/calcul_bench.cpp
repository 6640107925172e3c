// Cost of one complete solve of the window program's conic computation, per
// branch: ellipse without revolution, the two ellipses with revolutions
// (minimum-duration search included), hyperbola. Each solve runs from the
// geometry of the two points to the velocities, as a voyage does.
//
// The window lines that the computation writes go to /dev/null; the report
// of the benchmarks goes to the original standard output.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>

#include "calcul.h"
#include "classification.h"
#include "constantes.h"
#include "conique.h"
#include "duree.h"
#include "elements.h"
#include "mission.h"
#include "recherches.h"

namespace {

using namespace trajecto;

// Transfer around the Earth from P1 = (7000, 0, 1000) km to P2 =
// (−3000, 9000, 2500) km, short way, with NTour revolutions.
void preparer(int tours) {
  const double P1[3] = {7000.0, 0.0, 1000.0};
  const double P2[3] = {-3000.0, 9000.0, 2500.0};
  for (int i = 0; i < 3; ++i) {
    RayonVecteurDepart.c[i] = P1[i];
    RayonVecteurArrivee.c[i] = P2[i];
  }
  AxeI.c[0] = 1.0;
  AxeK.c[2] = 1.0;
  W12.c[0] = P1[1] * P2[2] - P1[2] * P2[1];
  W12.c[1] = P1[2] * P2[0] - P1[0] * P2[2];
  W12.c[2] = P1[0] * P2[1] - P1[1] * P2[0];
  W = W12;
  Mu = 398600.64;
  NTour = tours;
  R1 = std::sqrt(P1[0] * P1[0] + P1[1] * P1[1] + P1[2] * P1[2]);
  R2 = std::sqrt(P2[0] * P2[0] + P2[1] * P2[1] + P2[2] * P2[2]);
  Angle = std::acos((P1[0] * P2[0] + P1[1] * P2[1] + P1[2] * P2[2]) / R1 / R2);
  D = std::sqrt(R1 * R1 + R2 * R2 - 2.0 * R1 * R2 * std::cos(Angle));
  S = (R1 + R2 + D) / 2.0;
  Delta = Angle;
  Lambda = std::sqrt(R1 * R2) * std::cos(Delta / 2.0) / S;
}

void ellipse() {
  parametres_principaux_ellipse(excentricite, a, phi1, phi2);
  classification_cas_elliptique(phi1, phi2, Lambda, R1, R2, excentricite, NTour);
  dernier_parametre();
}

// N-revolution minimum (AlphaNmin and DureeMiniN, days), as the duration
// dialogue finds it.
void minimum_n_tours() {
  AlphaNmin = alpha_du_minimum([](double x) { return TempsEllipseN(x, Lambda, NTour); });
  DureeMiniN = en_jours(TempsEllipseN(AlphaNmin, Lambda, NTour) * echelle_de_temps());
}

void BM_EllipseSansTour(benchmark::State& etat) {
  preparer(0);
  Delta_T = duree_parabolique() * 2.5;
  for (auto _ : etat) {
    solution_equation_elliptique_0_t();
    ellipse();
    benchmark::DoNotOptimize(vitesse2);
  }
}
BENCHMARK(BM_EllipseSansTour);

void BM_DeuxEllipsesAvecTours(benchmark::State& etat) {
  preparer(static_cast<int>(etat.range(0)));
  minimum_n_tours();
  Delta_T = DureeMiniN * 1.5;
  for (auto _ : etat) {
    minimum_n_tours();
    premiere_solution_NTour();
    ellipse();
    deuxieme_solution_NTour();
    ellipse();
    benchmark::DoNotOptimize(vitesse2);
  }
}
BENCHMARK(BM_DeuxEllipsesAvecTours)->Arg(1)->Arg(4);

void BM_Hyperbole(benchmark::State& etat) {
  preparer(0);
  Delta_T = duree_parabolique() * 0.4;
  for (auto _ : etat) {
    benchmark::DoNotOptimize(solution_equation_hyperbolique());
    parametres_principaux_hyperbole(excentricite, a, phi1, phi2);
    classification_cas_hyperbolique(phi1, phi2, Lambda, R1, R2, NTour);
    parametres_hyperbole();
    benchmark::DoNotOptimize(vitesse2);
  }
}
BENCHMARK(BM_Hyperbole);

}  // namespace

int main(int argc, char** argv) {
  // The report keeps the original standard output; the window's goes away.
  const int rapport_fd = ::dup(1);
  const int nul = ::open("/dev/null", O_WRONLY);
  if (rapport_fd < 0 || nul < 0 || ::dup2(nul, 1) < 0) return 1;
  std::ofstream rapport("/proc/self/fd/" + std::to_string(rapport_fd));
  benchmark::Initialize(&argc, argv);
  benchmark::ConsoleReporter console(::isatty(rapport_fd) ? benchmark::ConsoleReporter::OO_Defaults
                                                         : benchmark::ConsoleReporter::OO_None);
  console.SetOutputStream(&rapport);
  console.SetErrorStream(&rapport);
  benchmark::RunSpecifiedBenchmarks(&console);
  benchmark::Shutdown();
  return 0;
}

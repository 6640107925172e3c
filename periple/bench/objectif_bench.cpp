// Cost of one evaluation of the objective, ephemerides included, for each
// shipped mission: vectors drawn once with a fixed seed inside the bounds,
// then evaluated in turn (the optimiser's inner loop), on one thread and on
// every core (each thread its own vectors, one shared problem).
//
// Counters: evaluations/s of wall-clock time and fils (the threads used).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <string>
#include <vector>

#include "periple/mission.h"
#include "periple/probleme.h"

namespace {

using periple::Probleme;

// 256 vectors drawn uniformly inside the bounds of the problem.
std::vector<std::vector<double>> vecteurs(const Probleme& p, unsigned graine) {
  std::mt19937_64 alea(graine);
  std::vector<std::vector<double>> x(256, std::vector<double>(p.dimension()));
  for (auto& v : x)
    for (std::size_t k = 0; k < v.size(); ++k)
      v[k] = std::uniform_real_distribution<double>(p.borne_basse()[k], p.borne_haute()[k])(alea);
  return x;
}

// The problem of the shipped mission, read once and shared by every thread.
const Probleme& probleme(const std::string& mission) {
  static std::mutex verrou;
  static std::map<std::string, Probleme> lus;
  const std::lock_guard<std::mutex> garde(verrou);
  auto lu = lus.find(mission);
  if (lu == lus.end())
    lu = lus.emplace(mission, Probleme(periple::lire_mission(std::string(PERIPLE_MISSIONS) + "/" + mission))).first;
  return lu->second;
}

void objectif(benchmark::State& etat, const char* mission) {
  const Probleme& p = probleme(mission);
  const std::vector<std::vector<double>> x = vecteurs(p, 17u + static_cast<unsigned>(etat.thread_index()));
  std::size_t k = 0;
  double somme = 0.0;
  for (auto _ : etat) somme += p.objectif(x[k++ % x.size()]);
  benchmark::DoNotOptimize(somme);
  etat.counters["evaluations/s"] = benchmark::Counter(static_cast<double>(etat.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// Every core of the machine.
const int kCoeurs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

BENCHMARK_CAPTURE(objectif, cassini1, "cassini1.toml")->Threads(1)->Threads(kCoeurs)->UseRealTime();
BENCHMARK_CAPTURE(objectif, cassini2, "cassini2.toml")->Threads(1)->Threads(kCoeurs)->UseRealTime();
BENCHMARK_CAPTURE(objectif, gtoc1, "gtoc1.toml")->Threads(1)->Threads(kCoeurs)->UseRealTime();
BENCHMARK_CAPTURE(objectif, rosetta, "rosetta.toml")->Threads(1)->Threads(kCoeurs)->UseRealTime();
BENCHMARK_CAPTURE(objectif, messenger, "messenger.toml")->Threads(1)->Threads(kCoeurs)->UseRealTime();
BENCHMARK_CAPTURE(objectif, cassini_huygens, "cassini-huygens.toml")->Threads(1)->Threads(kCoeurs)->UseRealTime();
BENCHMARK_CAPTURE(objectif, juno, "juno.toml")->Threads(1)->Threads(kCoeurs)->UseRealTime();

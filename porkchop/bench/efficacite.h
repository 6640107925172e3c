// The parallel efficiency of a piece of work, measured in one benchmark:
// in each iteration the work on a group of 1 thread, then on a group of
// every core; t(1)/(N·t(N)) from the least time of each (the least
// disturbed by other work on the machine).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "porkchop/fils.h"

namespace porkchop {

inline int tous_les_coeurs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// travail(groupe) timed on 1 thread and on every core in each iteration.
// Counters: fils (the threads of the second group), t1_ms, tN_ms (least
// times, ms) and efficacite.
template <class Travail>
void mesurer_efficacite(benchmark::State& etat, Travail travail) {
  GroupeDeFils un(1), tous(tous_les_coeurs());
  using horloge = std::chrono::steady_clock;
  double t1 = 1e300, tn = 1e300;  // least times, s
  for (auto _ : etat) {
    const auto a = horloge::now();
    travail(un);
    const auto b = horloge::now();
    travail(tous);
    const auto c = horloge::now();
    t1 = std::min(t1, std::chrono::duration<double>(b - a).count());
    tn = std::min(tn, std::chrono::duration<double>(c - b).count());
  }
  etat.counters["fils"] = tous.taille();
  etat.counters["t1_ms"] = 1e3 * t1;
  etat.counters["tN_ms"] = 1e3 * tn;
  etat.counters["efficacite"] = t1 / (tous.taille() * tn);
}

}  // namespace porkchop

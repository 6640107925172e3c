// Work shared among threads: indices handed out one at a time from an
// atomic counter, so that which thread does which index never matters to
// the results, each index being computed from the inputs alone.
#pragma once

#include "astro/erreurs.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace porkchop {

// What the threads of one run share: the next index of each phase, the
// count of indices done in the second, and the first failure.
struct EtatParallele {
  EtatParallele(long long n1_, long long n2_) : n1(n1_), n2(n2_) {}
  const long long n1, n2;
  std::atomic<long long> prochain1{0}, prochain2{0}, faits{0};
  std::mutex verrou;
  std::condition_variable fin;
  std::exception_ptr echec;

  // Keeps the exception being handled as the run's failure (the first one
  // only) and ends both phases: no index is handed out any more.
  void arreter() {
    std::lock_guard<std::mutex> l(verrou);
    if (!echec) echec = std::current_exception();
    prochain1 = n1;
    prochain2 = n2;
    faits = n2;
    fin.notify_all();
  }

  // Counts one index of the second phase done; the last one wakes the
  // calling thread.
  void compter_fait() {
    if (++faits == n2) {
      std::lock_guard<std::mutex> l(verrou);
      fin.notify_all();
    }
  }

  // Waits on the calling thread until the second phase is done, calling
  // suivi(done, n2) about ten times a second.
  void attendre(const std::function<void(long long, long long)>& suivi) {
    std::unique_lock<std::mutex> l(verrou);
    while (faits < n2) {
      fin.wait_for(l, std::chrono::milliseconds(100));
      if (suivi) suivi(faits, n2);
    }
  }
};

// One thread's work: indices of the first phase while there are any, then,
// once every thread is past the first phase, those of the second with its
// own scratch state. A failure stops the run, not the barrier.
template <class Tampon, class Premier, class Second>
void travailler(EtatParallele& e, Premier& premier, Second& second, std::barrier<>& premier_fini) {
  Tampon tampon{};
  try {
    for (long long k = e.prochain1++; k < e.n1; k = e.prochain1++) premier(k);
  } catch (...) {
    e.arreter();
  }
  premier_fini.arrive_and_wait();
  try {
    for (long long k = e.prochain2++; k < e.n2; k = e.prochain2++) {
      second(k, tampon);
      e.compter_fait();
    }
  } catch (...) {
    e.arreter();
  }
}

// Starts up to n_fils threads running `ouvrier`. The system may give fewer
// (a limit on processes or memory): those started do all the work, with the
// same results, and the missing ones leave the barrier's count;
// ErreurExecution when it gives none.
template <class Ouvrier>
std::vector<std::thread> lancer_ouvriers(const Ouvrier& ouvrier, long long n_fils, std::barrier<>& premier_fini) {
  std::vector<std::thread> ouvriers;
  ouvriers.reserve(static_cast<std::size_t>(n_fils));
  for (long long k = 0; k < n_fils; ++k) {
    try {
      ouvriers.emplace_back(ouvrier);
    } catch (const std::system_error&) {
      for (long long m = k; m < n_fils; ++m) premier_fini.arrive_and_drop();
      if (ouvriers.empty()) throw astro::ErreurExecution("impossible de lancer un fil de calcul (limite du système)");
      break;
    }
  }
  return ouvriers;
}

// Runs premier(k) for k = 0 .. n1 − 1, then, once all are done, second(k,
// tampon) for k = 0 .. n2 − 1, on the same `fils` threads (started once; as
// many as the system gives when it gives fewer, ErreurExecution when it
// gives none), each index once, each thread with its own scratch state (a
// default-made Tampon). The calling thread calls suivi(done, n2) about ten times a second
// during the second phase. The first exception of a worker stops the others
// and is thrown again here.
template <class Tampon, class Premier, class Second>
void en_parallele(long long n1, Premier premier, long long n2, Second second, int fils,
                  const std::function<void(long long, long long)>& suivi) {
  EtatParallele etat(n1, n2);
  const long long n_fils = std::clamp<long long>(fils, 1, std::max<long long>({1, n1, n2}));
  std::barrier<> premier_fini(static_cast<std::ptrdiff_t>(n_fils));
  auto ouvrier = [&] { travailler<Tampon>(etat, premier, second, premier_fini); };
  std::vector<std::thread> ouvriers = lancer_ouvriers(ouvrier, n_fils, premier_fini);
  etat.attendre(suivi);
  for (std::thread& t : ouvriers) t.join();
  if (etat.echec) std::rethrow_exception(etat.echec);
}

// The same with one phase: travail(k, tampon) for k = 0 .. n − 1.
template <class Tampon, class Travail>
void en_parallele(long long n, Travail travail, int fils,
                  const std::function<void(long long, long long)>& suivi = {}) {
  en_parallele<Tampon>(0, [](long long) {}, n, travail, fils, suivi);
}

}  // namespace porkchop

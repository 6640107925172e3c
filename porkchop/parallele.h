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
  std::atomic<long long> prochain1{0}, prochain2{0}, faits{0};
  std::mutex verrou;
  std::condition_variable fin;
  std::exception_ptr echec;
  const long long n_fils = std::clamp<long long>(fils, 1, std::max<long long>({1, n1, n2}));
  std::barrier<> premier_fini(static_cast<std::ptrdiff_t>(n_fils));
  auto arreter = [&] {
    std::lock_guard<std::mutex> l(verrou);
    if (!echec) echec = std::current_exception();
    prochain1 = n1;
    prochain2 = n2;
    faits = n2;
    fin.notify_all();
  };
  auto ouvrier = [&] {
    Tampon tampon{};
    try {
      for (long long k = prochain1++; k < n1; k = prochain1++) premier(k);
    } catch (...) {
      arreter();
    }
    premier_fini.arrive_and_wait();
    try {
      for (long long k = prochain2++; k < n2; k = prochain2++) {
        second(k, tampon);
        if (++faits == n2) {
          std::lock_guard<std::mutex> l(verrou);
          fin.notify_all();
        }
      }
    } catch (...) {
      arreter();
    }
  };
  std::vector<std::thread> ouvriers;
  ouvriers.reserve(static_cast<std::size_t>(n_fils));
  for (long long k = 0; k < n_fils; ++k) {
    try {
      ouvriers.emplace_back(ouvrier);
    } catch (const std::system_error&) {
      // The system gives fewer threads than asked (a limit on processes or
      // memory): those started do all the work, with the same results. The
      // missing ones leave the barrier's count.
      for (long long m = k; m < n_fils; ++m) premier_fini.arrive_and_drop();
      if (ouvriers.empty()) throw astro::ErreurExecution("impossible de lancer un fil de calcul (limite du système)");
      break;
    }
  }
  {
    std::unique_lock<std::mutex> l(verrou);
    while (faits < n2) {
      fin.wait_for(l, std::chrono::milliseconds(100));
      if (suivi) suivi(faits, n2);
    }
  }
  for (std::thread& t : ouvriers) t.join();
  if (echec) std::rethrow_exception(echec);
}

// The same with one phase: travail(k, tampon) for k = 0 .. n − 1.
template <class Tampon, class Travail>
void en_parallele(long long n, Travail travail, int fils,
                  const std::function<void(long long, long long)>& suivi = {}) {
  en_parallele<Tampon>(0, [](long long) {}, n, travail, fils, suivi);
}

}  // namespace porkchop

#include "periple/fils.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace periple {

unsigned fils_par_defaut() { return std::max(1u, std::thread::hardware_concurrency()); }

void en_parallele(std::size_t taches, unsigned fils, const std::function<void(std::size_t)>& tache) {
  std::atomic<std::size_t> suivante{0};
  std::exception_ptr premiere;
  std::mutex verrou;
  auto travailler = [&] {
    for (std::size_t k; (k = suivante.fetch_add(1)) < taches;) {
      try {
        tache(k);
      } catch (...) {
        const std::lock_guard<std::mutex> garde(verrou);
        if (!premiere) premiere = std::current_exception();
        suivante = taches;  // the other threads take no new island
      }
    }
  };
  const std::size_t autres = std::min<std::size_t>(std::max(1u, fils), taches) - (taches > 0 ? 1 : 0);
  std::vector<std::thread> threads;
  threads.reserve(autres);
  for (std::size_t k = 0; k < autres; ++k) threads.emplace_back(travailler);
  travailler();
  for (std::thread& t : threads) t.join();
  if (premiere) std::rethrow_exception(premiere);
}

}  // namespace periple

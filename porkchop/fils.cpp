// The threads of a run: each waits on a condition variable for the next
// piece of work, takes its indices from the shared atomic counter until none
// is left, then tells the caller it is idle; the caller wakes them all for a
// piece and waits for the last one.
#include "porkchop/fils.h"

#include "astro/erreurs.h"

#include <chrono>
#include <system_error>

namespace porkchop {

GroupeDeFils::GroupeDeFils(int fils) {
  const int voulus = fils < 1 ? 1 : fils;
  fils_.reserve(static_cast<std::size_t>(voulus));
  for (int k = 0; k < voulus; ++k) {
    try {
      fils_.emplace_back([this, k] { vivre(k); });
    } catch (const std::system_error&) {
      break;  // the system gives no more: the threads started do the work
    }
  }
  if (fils_.empty()) throw astro::ErreurExecution("impossible de lancer un fil de calcul (limite du système)");
}

GroupeDeFils::~GroupeDeFils() {
  {
    std::lock_guard<std::mutex> l(verrou_);
    arret_ = true;
  }
  reveil_.notify_all();
  for (std::thread& t : fils_) t.join();
}

// One thread's life: each piece of work given, until the group ends.
void GroupeDeFils::vivre(int numero) {
  std::uint64_t vu = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> l(verrou_);
      reveil_.wait(l, [&] { return arret_ || numero_travail_ != vu; });
      if (arret_) return;
      vu = numero_travail_;
    }
    travailler(numero);
    std::lock_guard<std::mutex> l(verrou_);
    if (--occupes_ == 0) fin_.notify_all();
  }
}

// The indices of the current piece while there are any. A failure keeps the
// first exception and hands out no more indices.
void GroupeDeFils::travailler(int numero) {
  for (long long k = prochain_++; k < n_; k = prochain_++) {
    try {
      (*travail_)(k, numero);
    } catch (...) {
      std::lock_guard<std::mutex> l(verrou_);
      if (!echec_) echec_ = std::current_exception();
      prochain_ = n_;
    }
    ++faits_;
  }
}

void GroupeDeFils::executer(long long n, const std::function<void(long long, int)>& travail, const Suivi& suivi) {
  if (n <= 0) return;
  std::unique_lock<std::mutex> l(verrou_);
  travail_ = &travail;
  n_ = n;
  prochain_ = 0;
  faits_ = 0;
  echec_ = nullptr;
  occupes_ = taille();
  ++numero_travail_;
  reveil_.notify_all();
  while (occupes_ > 0) {
    fin_.wait_for(l, std::chrono::milliseconds(100));
    if (suivi && occupes_ > 0) {
      l.unlock();  // the threads that finish meanwhile need the lock
      suivi(faits_, n);
      l.lock();
    }
  }
  travail_ = nullptr;
  if (echec_) {
    std::exception_ptr e = echec_;
    echec_ = nullptr;
    std::rethrow_exception(e);
  }
}

}  // namespace porkchop

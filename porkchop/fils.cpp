// The threads of a run: the caller and fils − 1 threads started once. Each
// started thread waits on the count of pieces given (a futex) for the next
// piece of work and takes its indices from the piece's atomic counter until
// none is left; the caller wakes them for a piece, takes indices as they do,
// then waits for the last index still being done, not for the threads: on
// a loaded machine a thread woken late finds every index taken and goes
// back to sleep while the caller has moved on.
#include "porkchop/fils.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <system_error>

namespace porkchop {

GroupeDeFils::GroupeDeFils(int fils) {
  const int voulus = fils < 1 ? 1 : fils;
  fils_.reserve(static_cast<std::size_t>(voulus - 1));
  for (int k = 0; k < voulus - 1; ++k) {
    try {
      fils_.emplace_back([this, k] { vivre(k); });
    } catch (const std::system_error&) {
      break;  // the system gives no more: the threads started do the work
    }
  }
}

// One piece of work as the threads share it: the counters on cache lines
// of their own, since every thread writes them.
struct GroupeDeFils::Travail {
  const std::function<void(long long, int)>* travail;
  long long n;
  alignas(64) std::atomic<long long> prochain{0};  // next index handed out
  alignas(64) std::atomic<long long> faits{0};     // indices done, or never to be handed out
  alignas(64) std::exception_ptr echec;            // the first failure, under verrou
  std::mutex* verrou;
  std::condition_variable* fin;
};

GroupeDeFils::~GroupeDeFils() {
  arret_.store(true, std::memory_order_release);
  numero_.fetch_add(1, std::memory_order_release);
  numero_.notify_all();
  for (std::thread& t : fils_) t.join();
}

namespace {

// How long a thread done with a piece watches for the next before it
// sleeps: the pieces of a run follow one another within microseconds (the
// grid's ephemerides, then its rows; the scan, then the refinements), and a
// thread woken from sleep starts tens of microseconds late, more on a busy
// machine. It yields the processor meanwhile, to any other work there is.
constexpr auto veille_avant_sommeil = std::chrono::microseconds(200);

// Time between two reports of progress to the caller's suivi.
constexpr auto periode_du_suivi = std::chrono::milliseconds(100);

// Watches, yielding the processor, until fini() holds or veille_avant_sommeil
// has passed.
template <class Condition>
void guetter(Condition fini) {
  const auto debut = std::chrono::steady_clock::now();
  while (!fini() && std::chrono::steady_clock::now() - debut < veille_avant_sommeil) std::this_thread::yield();
}

}  // namespace

// One thread's life: each piece of work given, until the group ends.
void GroupeDeFils::vivre(int numero) {
  std::uint32_t vu = 0;
  for (;;) {
    guetter([&] { return numero_.load(std::memory_order_acquire) != vu; });
    numero_.wait(vu, std::memory_order_acquire);
    if (arret_.load(std::memory_order_acquire)) return;
    vu = numero_.load(std::memory_order_acquire);
    const std::shared_ptr<Travail> t = courant_.load(std::memory_order_acquire);
    travailler(*t, numero, nullptr);
  }
}

// The indices of piece t while there are any. A failure keeps the first
// exception and hands out no more indices: those never handed out count as
// done. The index that completes the piece wakes the caller. The caller,
// working among the threads, passes its progress function: called between
// its indices about ten times a second, while indices remain.
void GroupeDeFils::travailler(Travail& t, int numero, const Suivi* suivi) {
  using horloge = std::chrono::steady_clock;
  auto prochain_rapport = horloge::now() + periode_du_suivi;
  for (long long k = t.prochain++; k < t.n; k = t.prochain++) {
    long long termines = 1;
    try {
      (*t.travail)(k, numero);
    } catch (...) {
      std::lock_guard<std::mutex> l(*t.verrou);
      if (!t.echec) t.echec = std::current_exception();
      const long long pris = t.prochain.exchange(t.n);
      if (pris < t.n) termines += t.n - pris;
    }
    const long long faits = t.faits.fetch_add(termines) + termines;
    if (faits == t.n) {
      std::lock_guard<std::mutex> l(*t.verrou);
      t.fin->notify_all();
    } else if (suivi && *suivi && horloge::now() >= prochain_rapport) {
      (*suivi)(faits, t.n);
      prochain_rapport = horloge::now() + periode_du_suivi;
    }
  }
}

void GroupeDeFils::executer(long long n, const std::function<void(long long, int)>& travail, const Suivi& suivi) {
  if (n <= 0) return;
  auto t = std::make_shared<Travail>();
  t->travail = &travail;
  t->n = n;
  t->verrou = &verrou_;
  t->fin = &fin_;
  if (!fils_.empty()) {
    courant_.store(t, std::memory_order_release);
    numero_.fetch_add(1, std::memory_order_release);
    numero_.notify_all();
  }
  // The caller takes indices as the threads do, then waits for those still
  // being done elsewhere: first watching (they end within a task's time),
  // then asleep.
  travailler(*t, numero_de_l_appelant(), &suivi);
  guetter([&] { return t->faits >= n; });
  std::unique_lock<std::mutex> l(verrou_);
  while (t->faits < n) {
    fin_.wait_for(l, periode_du_suivi, [&] { return t->faits >= n; });
    if (suivi && t->faits < n) {
      l.unlock();  // the threads that finish meanwhile need the lock
      suivi(t->faits, n);
      l.lock();
    }
  }
  if (t->echec) std::rethrow_exception(t->echec);
}

}  // namespace porkchop

// The threads of one run: the calling thread and threads started once, when
// the run begins, given one piece of work after another (the ephemerides of
// the grid, its rows, the minima), instead of threads started and joined
// for each.
//
// A piece of work is a count n and a function of an index: the indices are
// handed out one at a time, in increasing order, from an atomic counter, so
// that which thread computes which index never matters to the results, each
// index being computed from the inputs alone. The function also receives the
// number of the thread that runs it (0 to taille() − 1), so that each thread
// may keep scratch memory of its own in a table of taille() slots.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace porkchop {

// Progress of a piece of work: suivi(done, total), called from the thread
// that handed the work out.
using Suivi = std::function<void(long long, long long)>;

class GroupeDeFils {
 public:
  // `fils` threads at work (at least one): the calling thread, the one that
  // hands the work out, and fils − 1 started here. The system may give
  // fewer (a limit on processes or memory): those started and the caller do
  // all the work, with the same results; with none, the caller alone.
  explicit GroupeDeFils(int fils);
  // Stops the threads and waits for them.
  ~GroupeDeFils();
  GroupeDeFils(const GroupeDeFils&) = delete;
  GroupeDeFils& operator=(const GroupeDeFils&) = delete;

  // Number of threads at work, the caller included (its number is
  // taille() − 1).
  int taille() const { return static_cast<int>(fils_.size()) + 1; }

  // Runs travail(k, fil) for k = 0 .. n − 1, each index once, fil the number
  // of the thread running it; returns when all are done, without waiting
  // for the threads that found no index left to wake. The calling thread
  // takes indices too, and calls suivi(done, n) about ten times a second,
  // between its own indices and while it waits for the last ones. The first
  // exception thrown by travail stops the handing out of indices and is
  // thrown again here once the indices already taken are done. One piece of
  // work at a time: not to be called from within travail.
  void executer(long long n, const std::function<void(long long, int)>& travail, const Suivi& suivi = {});

 private:
  struct Travail;
  void vivre(int numero);
  static void travailler(Travail& t, int numero, const Suivi* suivi);
  int numero_de_l_appelant() const { return static_cast<int>(fils_.size()); }

  std::vector<std::thread> fils_;
  std::mutex verrou_;             // the caller's wait for the end of a piece
  std::condition_variable fin_;   // the last index of the current piece is done
  // The current piece of work, replaced before numero_ moves on; a thread
  // that wakes late still holds the piece it saw, whose indices are all
  // taken by then.
  std::atomic<std::shared_ptr<Travail>> courant_;
  // Count of the pieces given so far (modulo 2³²), on which the threads
  // wait: a futex of its own, so that waking them takes no lock they would
  // then queue for one after another.
  std::atomic<std::uint32_t> numero_{0};
  std::atomic<bool> arret_{false};
};

}  // namespace porkchop

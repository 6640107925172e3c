// The threads of the search: one round's islands shared among a fixed number
// of threads, each taking the next island not yet taken. Which thread runs
// an island changes nothing to its result (each island's work depends only
// on its own state and seed), so the number of threads changes only the
// speed.
#pragma once

#include <cstddef>
#include <functional>

namespace periple {

// The threads to use by default: those of the machine (at least 1).
unsigned fils_par_defaut();

// Runs tache(k) for k = 0 … taches − 1 on `fils` threads (the caller's
// among them) and returns when all are done. The first exception thrown by a
// task is thrown again here once every thread has stopped.
void en_parallele(std::size_t taches, unsigned fils, const std::function<void(std::size_t)>& tache);

}  // namespace periple

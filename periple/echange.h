// How the processes of a search share their islands between rounds. In one
// process there is nothing to share; under MPI (periple/mpi_echange.h) each
// process runs the islands it owns and every process receives every
// island after each round, so that all of them hold the same archipelago
// and take the same decisions.
#pragma once

#include "periple/ile.h"

#include <cstddef>
#include <vector>

namespace periple {

class Echange {
 public:
  virtual ~Echange() = default;

  // This process's rank and the number of processes.
  virtual int rang() const { return 0; }
  virtual int processus() const { return 1; }

  // Whether island k is run by this process: islands are dealt in turn.
  bool possede(std::size_t k) const { return static_cast<int>(k % static_cast<std::size_t>(processus())) == rang(); }

  // After a round: the islands each process owns sent to all of them.
  virtual void partager(std::vector<Ile>& /*iles*/) {}

  // Rank 0's value, the same on every process.
  virtual unsigned long long diffuser(unsigned long long valeur) { return valeur; }
};

}  // namespace periple

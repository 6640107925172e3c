// The exchange of islands between the processes of an MPI run (Open MPI):
// after each round every process sends the islands it owns (k mod P = its
// rank), as sequences of doubles, to all the others (MPI_Allgatherv), and
// rank 0's decisions (stop and its reason, number of islands) are broadcast. Only the main
// thread calls MPI (MPI_THREAD_FUNNELED).
#pragma once

#include "periple/echange.h"

#include <memory>

namespace periple {

// True when the program was started by an MPI launcher (mpirun, mpiexec,
// srun): Open MPI's, PMI's or PMIx's variables are set.
bool lance_par_mpi();

// Starts MPI (MPI_Init_thread) and ends it (MPI_Finalize) with its life.
class EchangeMpi : public Echange {
 public:
  EchangeMpi(int& argc, char**& argv);
  ~EchangeMpi() override;
  EchangeMpi(const EchangeMpi&) = delete;
  EchangeMpi& operator=(const EchangeMpi&) = delete;

  int rang() const override { return rang_; }
  int processus() const override { return processus_; }
  void partager(std::vector<Ile>& iles) override;
  unsigned long long diffuser(unsigned long long valeur) override;

  // Ends every process of the run with `statut` (after an error on one).
  [[noreturn]] void abandonner(int statut);

 private:
  int rang_ = 0, processus_ = 1;
};

}  // namespace periple

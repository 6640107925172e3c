#include "periple/mpi_echange.h"

#include "astro/erreurs.h"
#include "periple/iles.h"

#include <mpi.h>

#include <cstdlib>
#include <vector>

namespace periple {

bool lance_par_mpi() {
  for (const char* variable : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_RANK"})
    if (std::getenv(variable) != nullptr) return true;
  return false;
}

EchangeMpi::EchangeMpi(int& argc, char**& argv) {
  int fourni = 0;
  if (MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &fourni) != MPI_SUCCESS)
    throw astro::ErreurExecution("MPI ne démarre pas");
  MPI_Comm_rank(MPI_COMM_WORLD, &rang_);
  MPI_Comm_size(MPI_COMM_WORLD, &processus_);
}

EchangeMpi::~EchangeMpi() { MPI_Finalize(); }

void EchangeMpi::partager(std::vector<Ile>& iles) {
  std::vector<double> miennes;
  for (std::size_t k = 0; k < iles.size(); ++k)
    if (possede(k)) serialiser(iles[k], miennes);
  const int taille = static_cast<int>(miennes.size());
  std::vector<int> tailles(static_cast<std::size_t>(processus_)), debuts(static_cast<std::size_t>(processus_));
  MPI_Allgather(&taille, 1, MPI_INT, tailles.data(), 1, MPI_INT, MPI_COMM_WORLD);
  int total = 0;
  for (int r = 0; r < processus_; ++r) {
    debuts[static_cast<std::size_t>(r)] = total;
    total += tailles[static_cast<std::size_t>(r)];
  }
  std::vector<double> toutes(static_cast<std::size_t>(total));
  MPI_Allgatherv(miennes.data(), taille, MPI_DOUBLE, toutes.data(), tailles.data(), debuts.data(), MPI_DOUBLE,
                 MPI_COMM_WORLD);
  // Rank r's islands come in the order of k among those with k mod P = r.
  for (int r = 0; r < processus_; ++r) {
    std::size_t position = static_cast<std::size_t>(debuts[static_cast<std::size_t>(r)]);
    for (std::size_t k = static_cast<std::size_t>(r); k < iles.size(); k += static_cast<std::size_t>(processus_))
      iles[k] = deserialiser(toutes, position);
  }
}

unsigned long long EchangeMpi::diffuser(unsigned long long valeur) {
  MPI_Bcast(&valeur, 1, MPI_UNSIGNED_LONG_LONG, 0, MPI_COMM_WORLD);
  return valeur;
}

void EchangeMpi::abandonner(int statut) {
  MPI_Abort(MPI_COMM_WORLD, statut);
  std::exit(statut);
}

}  // namespace periple

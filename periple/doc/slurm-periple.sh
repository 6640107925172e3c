#!/bin/bash
# A search of periple on a Slurm cluster: 4 nodes, one MPI process per node,
# each with every core of its node; the islands (--iles per sequence) are
# dealt over the processes and meet between rounds through MPI. Rank 0
# prints the result on the job's standard output.
#SBATCH --job-name=periple-gtoc1
#SBATCH --nodes=4
#SBATCH --ntasks-per-node=1
#SBATCH --cpus-per-task=16
#SBATCH --time=00:30:00
#SBATCH --output=periple-%j.txt

# The time limit of the search stays below the job's: Slurm's SIGTERM at the
# end of the job would otherwise end it without a result.
srun periple gtoc1.toml --fils "$SLURM_CPUS_PER_TASK" --iles 64 --graine 1 --duree-max 1500
# or, through Open MPI's launcher:
#   mpirun -np "$SLURM_NTASKS" periple gtoc1.toml --fils "$SLURM_CPUS_PER_TASK" --iles 64 --graine 1 --duree-max 1500

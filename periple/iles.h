// The archipelago of the search and what happens between two rounds: the
// best tours of each group (each candidate sequence) gathered, migration
// along a ring of the evolution islands in an order drawn from the seed,
// and the restart of the islands that stagnate — most of them in a box
// narrowed around one of the best tours found so far, some in the whole
// bounds. Cooperation between islands by migration follows Izzo, Ruciński
// & Ampatzis 2009 ("Parallel global optimisation meta-heuristics using an
// asynchronous island-model", IEEE CEC) and Vinkó & Izzo 2008 ("Global
// optimisation heuristics and test problems for preliminary spacecraft
// trajectory design", ESA ACT technical report GOHTPPSTD), here in
// synchronous rounds so that the result does not depend on timing; the
// narrowed restarts follow the bounds pruning around good regions of Izzo,
// Becerra, Myatt, Nasuto & Bishop 2007 ("Search space pruning and global
// optimisation of multiple gravity assist spacecraft trajectories",
// J. Global Optim. 38).
//
// Everything here is computed from the islands' states and the seed alone,
// in the same order on every process, so each process holding the same
// islands takes the same decisions.
#pragma once

#include "periple/ile.h"

#include <cstdint>
#include <span>
#include <vector>

namespace periple {

// One of the best tours of a group.
struct Elite {
  std::vector<double> x;
  double f = 0.0;
};

// The bounds of a group's problem and what the search knows of it.
struct Groupe {
  std::vector<double> bas, haut;   // the problem's bounds
  std::vector<Elite> elites;       // its best distinct tours, best first
  std::uint64_t evaluations = 0;   // all its islands' evaluations
  bool actif = true;               // still searched
};

struct Archipel {
  std::vector<Groupe> groupes;
  std::vector<Ile> iles;           // iles_par_groupe islands of group 0, then of group 1, …
};

// What the archipelago needs of a group's problem: its bounds, and whether
// half its islands hop between basins (MGA-1DSM tours, whose narrow funnels
// basin hopping finds: Addis et al. 2011) or all evolve (MGA tours, of few
// variables, where differential evolution does best: Vinkó & Izzo 2008).
struct DefinitionGroupe {
  std::vector<double> bas, haut;
  bool avec_bassins = false;
};

// The archipelago at the start: for each group, `iles` islands; the
// evolution islands each in a launch window of its own (t0 restricted to a
// slice of its range, the slices side by side), the hopping ones in the
// whole bounds with hop sizes of 2 to 20 % of the bounds.
Archipel creer_archipel(std::span<const DefinitionGroupe> groupes, std::size_t iles_par_groupe);

// Each group's elites and evaluations brought up to date from its islands.
void recenser(Archipel& a);

// Between rounds `tour` and `tour` + 1: migration, then restarts.
void migrer(Archipel& a, std::uint64_t graine, std::uint64_t tour);
void redemarrer(Archipel& a, std::uint64_t graine, std::uint64_t tour);

// An island as a sequence of doubles (sizes and counts exactly, below 2⁵³),
// and back: for the exchange between processes.
void serialiser(const Ile& ile, std::vector<double>& sortie);
Ile deserialiser(std::span<const double> entree, std::size_t& position);

}  // namespace periple

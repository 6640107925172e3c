// One island of the search and its work in one round.
//
// An island searches one candidate sequence (its group) by one of two
// methods:
//  - evolution: a population evolved by self-adaptive differential
//    evolution, pagmo's sade in its jDE variant (Storn & Price 1997,
//    "Differential evolution — a simple and efficient heuristic for global
//    optimization over continuous spaces", J. Global Optim. 11; Brest,
//    Greiner, Bošković, Mernik & Žumer 2006, "Self-adapting control
//    parameters in differential evolution", IEEE Trans. Evol. Comput. 10),
//    inside the island's box; then its champion refined by SLSQP
//    (periple/raffinement.h) in the whole bounds;
//  - bassins: monotonic basin hopping (Leary 2000, "Global optimization on
//    funneling landscapes", J. Global Optim. 18; for MGA-1DSM tours, Addis,
//    Cassioli, Locatelli & Schoen 2011, "A global optimization method for
//    the design of space trajectories", Comput. Optim. Appl. 48): the
//    current point perturbed in every variable, refined by SLSQP, kept when
//    it is better.
//
// The work of a round depends only on the island's state and on its seed
// graine_de(graine, {island, round}): the same on any thread or process.
#pragma once

#include "periple/raffinement.h"

#include <cstdint>
#include <span>
#include <vector>

namespace periple {

enum class Methode : std::uint8_t { evolution, bassins };

// How hard an island works in one round.
struct ReglagesIle {
  std::size_t population = 20;          // evolution: individuals
  std::uint64_t evaluations_tour = 20000;  // evaluations of one round (the local refinement aside)
  Raffinement raffinement;              // the local refinement
};

// The settings of an island for a problem of `dimension` variables.
ReglagesIle reglages_ile(std::size_t dimension);

struct Ile {
  std::size_t groupe = 0;             // the candidate sequence it searches
  Methode methode = Methode::evolution;
  std::vector<double> bas, haut;      // its box, inside the problem's bounds
  std::vector<double> x;              // population, one vector after another (bassins: the current point)
  std::vector<double> f;              // their objectives
  std::vector<double> meilleur_x;     // best since the island last started
  double meilleur_f = 0.0;            // its objective (kObjectifNonEvaluable while none)
  std::vector<double> immigrant;      // the vector received at migration, empty if none
  double immigrant_f = 0.0;
  double perturbation = 0.05;         // bassins: half-width of a hop, fraction of each side of the bounds
  std::uint32_t stagnation = 0;       // rounds since meilleur_f last improved
  std::uint64_t evaluations = 0;      // all its evaluations
};

// The size of a vector of the island.
inline std::size_t dimension(const Ile& ile) { return ile.bas.size(); }

// One round of the island: fills its population inside its box (or takes
// its first point), takes the immigrant, evolves or hops, refines, and
// updates its best and its stagnation. `bas_probleme`, `haut_probleme`: the
// whole bounds.
void avancer_ile(const Fonction& objectif, std::span<const double> bas_probleme, std::span<const double> haut_probleme,
                 const ReglagesIle& reglages, std::uint64_t graine, Ile& ile);

}  // namespace periple

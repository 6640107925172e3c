// The local refinement of the search: Powell's BOBYQA (Powell 2009, "The
// BOBYQA algorithm for bound constrained optimization without derivatives",
// Cambridge DAMTP 2009/NA06), NLopt's implementation, from a point inside a
// box. It models the objective by quadratics through 2n + 1 points and so
// finds the bottom of a smooth basin in a few hundred evaluations, where an
// evolutionary algorithm would wander for thousands.
//
// The box is mapped onto the unit cube (z = (x − bas)/(haut − bas)) so that
// one trust-region radius suits variables of days, km/s and radians alike.
// The result is deterministic: the same start gives the same point.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace periple {

// A function to minimise of the decision vector.
using Fonction = std::function<double(std::span<const double>)>;

struct Raffinement {
  std::size_t evaluations_max = 0;  // at most this many calls of the function
  double pas_initial = 0.05;        // first trust-region radius, fraction of each side of the box
};

// Refines x (inside [bas, haut]) whose value is f: afterwards x and f are
// the best point met (never worse than the start). Returns the number of
// evaluations made.
std::uint64_t raffiner(const Fonction& objectif, std::span<const double> bas, std::span<const double> haut,
                       const Raffinement& r, std::vector<double>& x, double& f);

}  // namespace periple

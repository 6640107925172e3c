// The local refinement of the search: sequential quadratic programming
// with bounds, SLSQP (Kraft 1988, "A software package for sequential
// quadratic programming", DFVLR-FB 88-28), NLopt's implementation, on
// gradients by forward differences. The objectives of these tours are
// smooth almost everywhere (norms of impulses, Lambert arcs), so a
// quasi-Newton step reaches the bottom of a basin in a few tens of
// gradients, where an evolutionary algorithm would wander for thousands of
// evaluations; it is what makes basin hopping work on MGA-1DSM tours
// (Addis et al. 2011 use SNOPT the same way). SLSQP's own work is small
// beside the n + 1 evaluations of a gradient, unlike that of a
// derivative-free model such as BOBYQA's at 22 variables.
//
// The box is mapped onto the unit cube (z = (x − bas)/(haut − bas)) so that
// one difference step (1e-7 of each side) and one first step suit variables
// of days, km/s and radians alike. The result is deterministic: the same
// start gives the same point.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace periple {

// A function to minimise of the decision vector.
using Fonction = std::function<double(std::span<const double>)>;

struct Raffinement {
  std::size_t evaluations_max = 0;  // at most this many calls of the function (gradients included)
  double pas_initial = 0.05;        // first step, fraction of each side of the box
};

// Refines x (inside [bas, haut]) whose value is f: afterwards x and f are
// the best point met (never worse than the start). Returns the number of
// evaluations made; none when the budget does not hold one gradient (n + 1).
std::uint64_t raffiner(const Fonction& objectif, std::span<const double> bas, std::span<const double> haut,
                       const Raffinement& r, std::vector<double>& x, double& f);

}  // namespace periple

// Bounded minimisation of a function of two variables by the simplex method
// of Nelder and Mead ("A simplex method for function minimization", The
// Computer Journal 7:308–313, 1965), in the steps of Lagarias, Reeds, Wright
// and Wright ("Convergence properties of the Nelder–Mead simplex method in
// low dimensions", SIAM J. Optim. 9:112–147, 1998): 1 order, 2 reflect,
// 3 expand, 4 contract, 5 shrink, with the coefficients ρ = 1, χ = 2,
// γ = 1/2, σ = 1/2.
//
// Notes: every trial point is projected on the box (each coordinate clamped
// to its bounds), so that the simplex never leaves it and a minimum on a
// bound is reached along that bound; step 4 always contracts inside, toward
// the worst vertex (Lagarias et al. contract outside when the reflected point
// beats the worst vertex but not the second); the search ends once every
// vertex lies within a tolerance of the best along both axes, or after a
// bounded number of evaluations.
#pragma once

#include <array>
#include <functional>

namespace porkchop {

// A point of the plane of the two variables.
using Point = std::array<double, 2>;

// The rectangle the search stays in: [x_min, x_max] × [y_min, y_max].
struct Boite {
  double x_min, x_max, y_min, y_max;
  // The point of the box nearest to p, each coordinate clamped.
  Point ramener(const Point& p) const;
};

// When the search ends: the simplex's spread from its best vertex below
// `taille_min` along both axes (the variables' unit), or `evaluations_max`
// evaluations of the function spent.
struct ArretNelderMead {
  double taille_min = 1e-6;
  int evaluations_max = 200;
};

// The best vertex found minimising `objectif` from `debut` in the box, the
// first simplex spanning `pas` along each axis from `debut` (turned back
// where a bound stops it). The function may return +∞ where it is not
// defined; it is called at most evaluations_max + 3 times (the last round
// may reflect, contract and shrink).
Point nelder_mead(const std::function<double(const Point&)>& objectif, const Point& debut, double pas,
                  const Boite& boite, const ArretNelderMead& arret = {});

}  // namespace porkchop

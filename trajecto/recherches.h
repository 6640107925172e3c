// Root searches of Lagrange's time equation T(alpha) = the requested reduced
// time, by bracketing and repeated 11-point sampling: the ellipse with and
// without revolutions, the hyperbola (Battin 1999, ch. 6).
#pragma once

#include <functional>

namespace trajecto {

// Alpha searches: into Alpha (no revolution, rad) or AlphaN (revolutions,
// rad). Each returns false when the alpha it ends on does not take the
// requested duration to 10⁻⁵ of it (a duration beyond what the search can
// reach): no trajectory.
bool solution_equation_elliptique_0_t();
bool premiere_solution_NTour();
bool deuxieme_solution_NTour();
// Lagrange's gamma of the hyperbola (rad) into Alpha. Returns false when
// no hyperbola joins the points in Delta_T (the voyage then says so and skips
// its results).
bool solution_equation_hyperbolique();

// Refinement of a bracket [Xmin, Xmax] (rad) of T(x) = cible (reduced time)
// by 11-point sampling, keeping the last sub-interval whose ends enclose the
// target, until it is narrower than 10⁻⁷; returns its middle. When no sub-interval encloses the target, the
// bracket closes on the sample nearest to it. `encadree`, when given, tells
// whether the final bracket holds the target: false when the target lies
// beyond the values of T over [Xmin, Xmax].
double affiner(const std::function<double(double)>& T, double cible, double Xmin, double Xmax,
               bool* encadree = nullptr);

}  // namespace trajecto

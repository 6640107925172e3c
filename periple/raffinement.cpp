#include "periple/raffinement.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>

namespace periple {

namespace {

// What the function called by NLopt needs: the box, the objective in x and
// the best point met, in z (unit cube).
struct Contexte {
  const Fonction* objectif;
  std::span<const double> bas, haut;
  std::vector<double> x;          // work vector, x of the current z
  std::vector<double> meilleur_z;
  double meilleur_f;
  std::uint64_t evaluations = 0;
};

// Step of the forward differences, in the unit cube.
constexpr double kPasDifferences = 1e-7;

// The objective at z of the unit cube, the best point kept.
double valeur(Contexte& c, unsigned n, const double* z) {
  for (unsigned k = 0; k < n; ++k) c.x[k] = std::clamp(c.bas[k] + z[k] * (c.haut[k] - c.bas[k]), c.bas[k], c.haut[k]);
  const double f = (*c.objectif)(c.x);
  ++c.evaluations;
  if (f < c.meilleur_f) {
    c.meilleur_f = f;
    c.meilleur_z.assign(z, z + n);
  }
  return std::isfinite(f) ? f : 1e300;
}

// NLopt's callback: the value at z and, when asked, its gradient by forward
// differences (backward against the high end of the cube).
double objectif_unitaire(unsigned n, const double* z, double* gradient, void* donnees) {
  Contexte& c = *static_cast<Contexte*>(donnees);
  const double f = valeur(c, n, z);
  if (gradient != nullptr) {
    std::vector<double> y(z, z + n);
    for (unsigned k = 0; k < n; ++k) {
      const double h = z[k] + kPasDifferences <= 1.0 ? kPasDifferences : -kPasDifferences;
      y[k] = z[k] + h;
      gradient[k] = (valeur(c, n, y.data()) - f) / h;
      y[k] = z[k];
    }
  }
  return f;
}

}  // namespace

std::uint64_t raffiner(const Fonction& objectif, std::span<const double> bas, std::span<const double> haut,
                       const Raffinement& r, std::vector<double>& x, double& f) {
  const unsigned n = static_cast<unsigned>(x.size());
  if (n < 1 || r.evaluations_max < static_cast<std::size_t>(n) + 1) return 0;
  Contexte c{&objectif, bas, haut, x, {}, f};
  std::vector<double> z(n);
  for (unsigned k = 0; k < n; ++k) {
    const double cote = haut[k] - bas[k];
    z[k] = cote > 0.0 ? std::clamp((x[k] - bas[k]) / cote, 0.0, 1.0) : 0.0;
  }
  c.meilleur_z = z;
  nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, n);
  if (opt == nullptr) return 0;
  nlopt_set_lower_bounds1(opt, 0.0);
  nlopt_set_upper_bounds1(opt, 1.0);
  nlopt_set_min_objective(opt, objectif_unitaire, &c);
  // NLopt counts calls of the callback, each n + 1 evaluations when it asks
  // a gradient (as SLSQP always does).
  nlopt_set_maxeval(opt, static_cast<int>(r.evaluations_max / (n + 1)));
  nlopt_set_initial_step1(opt, r.pas_initial);
  nlopt_set_xtol_abs1(opt, 1e-10);  // of the unit cube: far below any physical meaning
  nlopt_set_ftol_abs(opt, 1e-12);
  double valeur = 0.0;
  nlopt_optimize(opt, z.data(), &valeur);  // any outcome: the best point met is kept in c
  nlopt_destroy(opt);
  if (c.meilleur_f < f) {
    for (unsigned k = 0; k < n; ++k)
      x[k] = std::clamp(bas[k] + c.meilleur_z[k] * (haut[k] - bas[k]), bas[k], haut[k]);
    f = c.meilleur_f;
  }
  return c.evaluations;
}

}  // namespace periple

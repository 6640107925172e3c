#include "periple/ile.h"

#include "periple/evaluation.h"

#include <pagmo/algorithms/sade.hpp>
#include <pagmo/population.hpp>
#include <pagmo/problem.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace periple {

namespace {

// The problem of one round for pagmo: the objective inside the island's box.
struct ProblemeBoite {
  const Fonction* objectif = nullptr;
  std::vector<double> bas, haut;
  pagmo::vector_double fitness(const pagmo::vector_double& x) const { return {(*objectif)(x)}; }
  std::pair<pagmo::vector_double, pagmo::vector_double> get_bounds() const { return {bas, haut}; }
};

// A uniform draw in [0, 1) from the island's generator.
double uniforme(std::mt19937_64& alea) { return std::uniform_real_distribution<double>(0.0, 1.0)(alea); }

// A vector drawn uniformly in the box.
std::vector<double> tirer(std::span<const double> bas, std::span<const double> haut, std::mt19937_64& alea) {
  std::vector<double> x(bas.size());
  for (std::size_t k = 0; k < x.size(); ++k) x[k] = bas[k] + uniforme(alea) * (haut[k] - bas[k]);
  return x;
}

// x with each value brought inside the box.
std::vector<double> dans_boite(std::span<const double> x, std::span<const double> bas, std::span<const double> haut) {
  std::vector<double> y(x.begin(), x.end());
  for (std::size_t k = 0; k < y.size(); ++k) y[k] = std::clamp(y[k], bas[k], haut[k]);
  return y;
}

// The individuals of the island: vector k of the population.
std::span<const double> individu(const Ile& ile, std::size_t k) {
  const std::size_t n = dimension(ile);
  return std::span<const double>(ile.x).subspan(k * n, n);
}

// Index of the least objective.
std::size_t indice_meilleur(std::span<const double> f) {
  return static_cast<std::size_t>(std::min_element(f.begin(), f.end()) - f.begin());
}

// The population completed up to `taille` by vectors drawn in the box, each
// evaluated.
void completer(const Fonction& objectif, std::size_t taille, std::mt19937_64& alea, Ile& ile) {
  while (ile.f.size() < taille) {
    const std::vector<double> x = tirer(ile.bas, ile.haut, alea);
    ile.x.insert(ile.x.end(), x.begin(), x.end());
    ile.f.push_back(objectif(x));
    ++ile.evaluations;
  }
}

// The immigrant replaces the worst individual when it is better, brought
// into the box (and evaluated again there when it lay outside).
void accueillir(const Fonction& objectif, Ile& ile) {
  if (ile.immigrant.empty()) return;
  std::vector<double> x = dans_boite(ile.immigrant, ile.bas, ile.haut);
  double f = ile.immigrant_f;
  if (x != ile.immigrant) {
    f = objectif(x);
    ++ile.evaluations;
  }
  ile.immigrant.clear();
  const std::size_t pire = static_cast<std::size_t>(std::max_element(ile.f.begin(), ile.f.end()) - ile.f.begin());
  if (!(f < ile.f[pire])) return;
  std::copy(x.begin(), x.end(), ile.x.begin() + static_cast<std::ptrdiff_t>(pire * dimension(ile)));
  ile.f[pire] = f;
}

// One run of jDE (sade's variant rand/1/exp with adaptation 1) in the box
// on the island's population, for at most `generations`; then the
// champion refined in the whole bounds. Returns whether the population
// collapsed onto one point before the end (sade's ftol and xtol, 1e-8).
bool evoluer_population(const Fonction& objectif, std::span<const double> bas_p, std::span<const double> haut_p,
                        const ReglagesIle& r, unsigned generations, std::mt19937_64& alea, Ile& ile) {
  const std::size_t n = dimension(ile);
  pagmo::population pop(pagmo::problem(ProblemeBoite{&objectif, ile.bas, ile.haut}), 0u,
                        static_cast<unsigned>(alea()));
  for (std::size_t k = 0; k < ile.f.size(); ++k) {
    const std::span<const double> x = individu(ile, k);
    pop.push_back(pagmo::vector_double(x.begin(), x.end()), pagmo::vector_double{ile.f[k]});
  }
  pagmo::sade de(generations, 2u, 1u, 1e-8, 1e-8, false, static_cast<unsigned>(alea()));
  pop = de.evolve(pop);
  const auto faites = pop.get_problem().get_fevals();
  ile.evaluations += faites;
  for (std::size_t k = 0; k < ile.f.size(); ++k) {
    std::copy(pop.get_x()[k].begin(), pop.get_x()[k].end(), ile.x.begin() + static_cast<std::ptrdiff_t>(k * n));
    ile.f[k] = pop.get_f()[k][0];
  }
  const std::size_t m = indice_meilleur(ile.f);
  std::vector<double> x(individu(ile, m).begin(), individu(ile, m).end());
  ile.evaluations += raffiner(objectif, bas_p, haut_p, r.raffinement, x, ile.f[m]);
  std::copy(x.begin(), x.end(), ile.x.begin() + static_cast<std::ptrdiff_t>(m * n));
  return faites < static_cast<std::uint64_t>(generations) * ile.f.size();
}

// A round of the evolution island: its population evolved until the
// round's evaluations are spent. A population that collapses before is
// drawn again in the box around its best individual, kept, so that the
// island's thread keeps working the whole round as the others do.
void evoluer(const Fonction& objectif, std::span<const double> bas_p, std::span<const double> haut_p,
             const ReglagesIle& r, std::uint64_t graine, Ile& ile) {
  std::mt19937_64 alea(graine);
  const std::uint64_t debut = ile.evaluations;
  completer(objectif, r.population, alea, ile);
  accueillir(objectif, ile);
  while (ile.evaluations - debut + r.population <= r.evaluations_tour) {
    const std::uint64_t reste = r.evaluations_tour - (ile.evaluations - debut);
    if (!evoluer_population(objectif, bas_p, haut_p, r, static_cast<unsigned>(reste / r.population), alea, ile)) break;
    const std::size_t m = indice_meilleur(ile.f);
    const std::vector<double> meilleur(individu(ile, m).begin(), individu(ile, m).end());
    ile.x = meilleur;
    ile.f = {ile.f[m]};
    completer(objectif, r.population, alea, ile);
  }
}

// A round of monotonic basin hopping from the current point: each hop
// moves every variable by up to ±perturbation of its side (within the
// bounds), refines, and is kept when better.
void sauter(const Fonction& objectif, std::span<const double> bas_p, std::span<const double> haut_p,
            const ReglagesIle& r, std::uint64_t graine, Ile& ile) {
  std::mt19937_64 alea(graine);
  const std::uint64_t debut = ile.evaluations;
  if (ile.f.empty()) {
    completer(objectif, 1, alea, ile);
    ile.evaluations += raffiner(objectif, bas_p, haut_p, r.raffinement, ile.x, ile.f[0]);
  }
  std::vector<double> y(ile.x.size());
  while (ile.evaluations - debut < r.evaluations_tour) {
    for (std::size_t k = 0; k < y.size(); ++k) {
      const double cote = haut_p[k] - bas_p[k];
      y[k] = std::clamp(ile.x[k] + (2.0 * uniforme(alea) - 1.0) * ile.perturbation * cote, bas_p[k], haut_p[k]);
    }
    double fy = objectif(y);
    ++ile.evaluations;
    ile.evaluations += raffiner(objectif, bas_p, haut_p, r.raffinement, y, fy);
    if (fy < ile.f[0]) {
      ile.x = y;
      ile.f[0] = fy;
    }
  }
}

}  // namespace

ReglagesIle reglages_ile(std::size_t dimension) {
  ReglagesIle r;
  r.population = std::max<std::size_t>(20, dimension + dimension / 2);
  r.raffinement.evaluations_max = 50 * dimension + 100;
  return r;
}

void avancer_ile(const Fonction& objectif, std::span<const double> bas_p, std::span<const double> haut_p,
                 const ReglagesIle& reglages, std::uint64_t graine, Ile& ile) {
  if (ile.methode == Methode::evolution)
    evoluer(objectif, bas_p, haut_p, reglages, graine, ile);
  else
    sauter(objectif, bas_p, haut_p, reglages, graine, ile);
  const std::size_t m = indice_meilleur(ile.f);
  // An improvement smaller than this relative share is not progress: the
  // island stagnates and will be restarted.
  if (ile.meilleur_x.empty() || ile.f[m] < ile.meilleur_f - 1e-9 * std::max(1.0, std::abs(ile.meilleur_f))) {
    ile.stagnation = 0;
  } else {
    ++ile.stagnation;
  }
  if (ile.meilleur_x.empty() || ile.f[m] < ile.meilleur_f) {
    const std::span<const double> x = individu(ile, m);
    ile.meilleur_x.assign(x.begin(), x.end());
    ile.meilleur_f = ile.f[m];
  }
}

}  // namespace periple

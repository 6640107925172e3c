// The two-objective search: the front of tours that no other tour beats
// both in total Δv (km/s) and in total duration (days), found by NSGA-II
// (Deb, Pratap, Agarwal & Meyarivan 2002, "A fast and elitist
// multiobjective genetic algorithm: NSGA-II", IEEE Trans. Evol. Comput. 6;
// pagmo's nsga2) on islands in rounds, as the single-objective search.
//
// Between rounds the non-dominated tours of all islands are gathered in an
// archive (in the order of the islands, so the same on every process), and
// each island receives a few archive tours drawn from the seed in place of
// its last ones. The same seed, islands and budget give the same front,
// whatever the threads or processes.
#pragma once

#include "periple/echange.h"
#include "periple/probleme.h"
#include "periple/recherche.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace periple {

// A tour of the front: its vector, total Δv (km/s) and duration (days).
struct PointPareto {
  std::vector<double> x;
  double dv_km_s = 0.0;
  double duree_j = 0.0;
};

// The points that no other dominates (no worse in both, better in one), one
// of each pair of equal ones, sorted by duration (so by decreasing Δv).
std::vector<PointPareto> non_domines(std::vector<PointPareto> points);

// The two objectives of x: total Δv and duration; kObjectifNonEvaluable for
// both when the tour cannot be evaluated.
PointPareto evaluer_point(const Probleme& p, std::span<const double> x);

struct ResultatPareto {
  std::vector<PointPareto> front;
  std::uint64_t tours = 0, evaluations = 0;
  std::size_t iles = 0;
  RaisonArret raison = RaisonArret::evaluations;
};

// Searches the front of `probleme` (the target of `reglages` does not apply).
ResultatPareto rechercher_pareto(const Probleme& probleme, const ReglagesRecherche& reglages, Echange& echange,
                                 const std::function<std::optional<RaisonArret>(const Avancement&)>& suivi);

// The front as printed:
//   Front de Pareto Δv total / durée (N tours) :
//     durée 2345.6 jours, Δv 5.1234 km/s : x1,x2,…
std::string texte_front(const ResultatPareto& r);

// The front as CSV: a header "duree_j,dv_total_km_s,NOM1,…" (the names of
// the variables), then one line per point, values in their shortest exact
// text.
std::string csv_front(const Probleme& p, const ResultatPareto& r);

}  // namespace periple

#include "periple/pareto.h"

#include "astro/texte.h"
#include "periple/evaluation.h"
#include "periple/fils.h"
#include "periple/graine.h"
#include "periple/rapport_recherche.h"

#include <pagmo/algorithms/nsga2.hpp>
#include <pagmo/population.hpp>
#include <pagmo/problem.hpp>

#include <algorithm>
#include <limits>
#include <random>

namespace periple {

namespace {

// Individuals of an island (a multiple of 4, as nsga2 asks), its
// evaluations in one round, archive tours it receives between rounds.
constexpr std::size_t kPopulation = 48;
constexpr std::uint64_t kEvaluationsTour = 20000;
constexpr std::size_t kImmigrants = 4;

// The budget when none is given.
constexpr std::uint64_t kEvaluationsParDefaut = 20'000'000;

// The two objectives for pagmo.
struct ProblemeDeuxObjectifs {
  const Probleme* p = nullptr;
  pagmo::vector_double fitness(const pagmo::vector_double& x) const {
    const PointPareto q = evaluer_point(*p, x);
    return {q.dv_km_s, q.duree_j};
  }
  std::pair<pagmo::vector_double, pagmo::vector_double> get_bounds() const {
    return {{p->borne_basse().begin(), p->borne_basse().end()}, {p->borne_haute().begin(), p->borne_haute().end()}};
  }
  pagmo::vector_double::size_type get_nobj() const { return 2; }
};

// The island's individuals as points.
std::vector<PointPareto> points_de(const Ile& ile) {
  std::vector<PointPareto> p;
  const std::size_t n = dimension(ile);
  for (std::size_t k = 0; 2 * k < ile.f.size(); ++k) {
    PointPareto q;
    q.x.assign(ile.x.begin() + static_cast<std::ptrdiff_t>(k * n), ile.x.begin() + static_cast<std::ptrdiff_t>((k + 1) * n));
    q.dv_km_s = ile.f[2 * k];
    q.duree_j = ile.f[2 * k + 1];
    if (q.dv_km_s < kObjectifNonEvaluable) p.push_back(std::move(q));
  }
  return p;
}

// One round of nsga2 on the island: its population drawn first if empty,
// the immigrants put in place of its last individuals.
void evoluer_pareto(const Probleme& probleme, std::uint64_t graine, Ile& ile) {
  const std::size_t n = dimension(ile);
  std::mt19937_64 alea(graine);
  pagmo::population pop(pagmo::problem(ProblemeDeuxObjectifs{&probleme}), 0u, static_cast<unsigned>(alea()));
  for (std::size_t k = 0; 2 * k < ile.f.size(); ++k)
    pop.push_back(pagmo::vector_double(ile.x.begin() + static_cast<std::ptrdiff_t>(k * n),
                                       ile.x.begin() + static_cast<std::ptrdiff_t>((k + 1) * n)),
                  {ile.f[2 * k], ile.f[2 * k + 1]});
  while (pop.size() < kPopulation) pop.push_back(pop.random_decision_vector());
  for (std::size_t k = 0; k < ile.immigrant.size() / (n + 2); ++k) {
    const double* m = ile.immigrant.data() + k * (n + 2);
    pop.set_xf(kPopulation - 1 - k, pagmo::vector_double(m, m + n), {m[n], m[n + 1]});
  }
  ile.immigrant.clear();
  pagmo::nsga2 algo(static_cast<unsigned>(kEvaluationsTour / kPopulation), 0.95, 10.0, 0.01, 50.0,
                    static_cast<unsigned>(alea()));
  pop = algo.evolve(pop);
  ile.evaluations += pop.get_problem().get_fevals();  // the draws of a new population included
  ile.x.clear();
  ile.f.clear();
  for (std::size_t k = 0; k < pop.size(); ++k) {
    ile.x.insert(ile.x.end(), pop.get_x()[k].begin(), pop.get_x()[k].end());
    ile.f.insert(ile.f.end(), pop.get_f()[k].begin(), pop.get_f()[k].end());
  }
}

// The archive: the non-dominated points of all islands, in island order.
std::vector<PointPareto> archiver(const std::vector<Ile>& iles, std::vector<PointPareto> archive) {
  for (const Ile& ile : iles)
    for (PointPareto& q : points_de(ile)) archive.push_back(std::move(q));
  return non_domines(std::move(archive));
}

// Each island receives kImmigrants archive points drawn from the seed.
void migrer_pareto(const std::vector<PointPareto>& archive, std::uint64_t graine, std::uint64_t tour,
                   std::vector<Ile>& iles) {
  if (archive.empty()) return;
  std::mt19937_64 alea(graine_de(graine, {0x70617265ull, tour}));  // "pare"
  for (Ile& ile : iles) {
    ile.immigrant.clear();
    for (std::size_t k = 0; k < kImmigrants; ++k) {
      const PointPareto& q = archive[std::uniform_int_distribution<std::size_t>(0, archive.size() - 1)(alea)];
      ile.immigrant.insert(ile.immigrant.end(), q.x.begin(), q.x.end());
      ile.immigrant.push_back(q.dv_km_s);
      ile.immigrant.push_back(q.duree_j);
    }
  }
}

}  // namespace

std::vector<PointPareto> non_domines(std::vector<PointPareto> points) {
  std::stable_sort(points.begin(), points.end(), [](const PointPareto& a, const PointPareto& b) {
    return a.duree_j < b.duree_j || (a.duree_j == b.duree_j && a.dv_km_s < b.dv_km_s);
  });
  // Sorted by duration, then Δv: a point is kept when its Δv is below that
  // of every shorter point kept.
  std::vector<PointPareto> front;
  for (PointPareto& q : points)
    if (front.empty() || q.dv_km_s < front.back().dv_km_s) front.push_back(std::move(q));
  return front;
}

PointPareto evaluer_point(const Probleme& p, std::span<const double> x) {
  PointPareto q;
  double dv = 0.0;
  if (p.a_maximiser()) {
    const Tour t = p.tour(x);
    dv = t.evaluable ? t.bilan.dv_total_km_s : kObjectifNonEvaluable;
  } else {
    dv = p.objectif(x);
  }
  const Disposition d = disposition(p.definition().modele, p.definition().sequence.size());
  double duree = 0.0;
  for (std::size_t k = 0; k < d.branches; ++k) duree += x[d.T + k];
  q.dv_km_s = dv < kObjectifNonEvaluable ? dv : kObjectifNonEvaluable;
  q.duree_j = dv < kObjectifNonEvaluable ? duree : kObjectifNonEvaluable;
  return q;
}

ResultatPareto rechercher_pareto(const Probleme& probleme, const ReglagesRecherche& r, Echange& echange,
                                 const std::function<std::optional<RaisonArret>(const Avancement&)>& suivi) {
  const std::size_t nombre = nombre_iles(r, echange);
  std::vector<Ile> iles(nombre);
  for (Ile& ile : iles) {
    ile.bas.assign(probleme.borne_basse().begin(), probleme.borne_basse().end());
    ile.haut.assign(probleme.borne_haute().begin(), probleme.borne_haute().end());
  }
  const std::uint64_t total = r.arret.evaluations ? *r.arret.evaluations
                              : r.arret.duree_max_s ? std::numeric_limits<std::uint64_t>::max()
                                                    : kEvaluationsParDefaut;
  std::vector<PointPareto> archive;
  ResultatPareto res;
  res.iles = nombre;
  while (true) {
    std::vector<std::size_t> miennes;
    for (std::size_t k = 0; k < iles.size(); ++k)
      if (echange.possede(k)) miennes.push_back(k);
    en_parallele(miennes.size(), r.fils, [&](std::size_t j) {
      evoluer_pareto(probleme, graine_de(r.graine, {miennes[j], res.tours}), iles[miennes[j]]);
    });
    echange.partager(iles);
    ++res.tours;
    archive = archiver(iles, std::move(archive));
    res.evaluations = 0;
    for (const Ile& ile : iles) res.evaluations += ile.evaluations;
    if (res.evaluations >= total) break;
    Avancement a{res.tours, res.evaluations, archive.empty() ? 0.0 : archive.back().dv_km_s, !archive.empty()};
    if (const std::optional<RaisonArret> arret = decider_arret(echange, suivi(a))) {
      res.raison = *arret;
      break;
    }
    migrer_pareto(archive, r.graine, res.tours, iles);
  }
  res.front = std::move(archive);
  return res;
}

std::string texte_front(const ResultatPareto& r) {
  std::string t = astro::formater("Front de Pareto Δv total / durée (%zu tours) :\n", r.front.size());
  for (const PointPareto& q : r.front) {
    std::string v;
    for (double x : q.x) v += (v.empty() ? "" : ",") + astro::texte_exact(x);
    t += astro::formater("  durée %.1f jours, Δv %.4f km/s : ", q.duree_j, q.dv_km_s) + v + "\n";
  }
  return t;
}

std::string csv_front(const Probleme& p, const ResultatPareto& r) {
  std::string t = "duree_j,dv_total_km_s";
  for (const std::string& nom : p.noms()) t += "," + nom;
  t += "\n";
  for (const PointPareto& q : r.front) {
    t += astro::texte_exact(q.duree_j) + "," + astro::texte_exact(q.dv_km_s);
    for (double x : q.x) t += "," + astro::texte_exact(x);
    t += "\n";
  }
  return t;
}

}  // namespace periple

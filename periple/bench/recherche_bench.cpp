// Speed of the search (not tests: run by hand, on a quiet machine).
//
// debit/MISSION/F: evaluations per second of the whole search (islands,
// refinement, migration) on F threads with F islands, a fixed budget per
// island; the parallel efficiency is debit/F ÷ (F × debit/1).
//
// record/MISSION/G: the search with its default settings (every core, one
// island per core) and seed G, stopped within 0.5 % of the record of the
// GTOP database or at the time limit (10 s for Cassini 1, 120 s for GTOC1,
// Cassini 2 and Rosetta, 300 s for Messenger). Counters: secondes (to
// within 0.5 %, or the limit), meilleur (the best objective, km/s or
// kg·km²/s²), atteint (1 when within 0.5 %), evaluations.
//
//   periple_bench --benchmark_filter='record/cassini1'
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "periple/fils.h"
#include "periple/mission.h"
#include "periple/recherche.h"

namespace {

using periple::Probleme;

const Probleme& probleme_de(const std::string& mission) {
  static std::map<std::string, Probleme> lus;
  auto lu = lus.find(mission);
  if (lu == lus.end())
    lu = lus.emplace(mission, Probleme(periple::lire_mission(std::string(PERIPLE_MISSIONS) + "/" + mission + ".toml")))
             .first;
  return lu->second;
}

periple::ResultatRecherche chercher(const Probleme& p, const periple::ReglagesRecherche& r) {
  periple::Echange seul;
  const auto debut = std::chrono::steady_clock::now();
  return periple::rechercher(std::span<const Probleme>(&p, 1), r, seul, [&](const periple::Avancement&) {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    return r.arret.duree_max_s && s >= *r.arret.duree_max_s ? std::optional(periple::RaisonArret::duree)
                                                             : std::optional<periple::RaisonArret>();
  });
}

void debit(benchmark::State& etat, const char* mission) {
  const Probleme& p = probleme_de(mission);
  periple::ReglagesRecherche r;
  r.fils = static_cast<unsigned>(etat.range(0));
  r.iles = r.fils;
  r.arret.evaluations = 1'500'000ull * r.fils;
  std::uint64_t evaluations = 0;
  for (auto _ : etat) evaluations += chercher(p, r).evaluations;
  etat.counters["evaluations/s"] = benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsRate);
  etat.counters["fils"] = static_cast<double>(r.fils);
}

// Record of each problem (as the user reads it), and the time allowed.
struct Record {
  double valeur;
  double limite_s;
};
const std::map<std::string, Record> kRecords = {{"cassini1", {4.9307, 10}},   {"gtoc1", {1581950, 120}},
                                                {"cassini2", {8.383, 120}},    {"rosetta", {1.3434, 120}},
                                                {"messenger", {1.958, 300}}};

void record(benchmark::State& etat, const char* mission) {
  const Probleme& p = probleme_de(mission);
  const Record& rec = kRecords.at(mission);
  periple::ReglagesRecherche r;
  r.graine = static_cast<std::uint64_t>(etat.range(0));
  r.fils = periple::fils_par_defaut();
  r.arret.duree_max_s = rec.limite_s;
  r.arret.cible = p.a_maximiser() ? rec.valeur * 0.995 : rec.valeur * 1.005;
  periple::ResultatRecherche res;
  for (auto _ : etat) res = chercher(p, r);
  const double meilleur = p.valeur_affichee(res.sequences.front().objectif);
  etat.counters["meilleur"] = meilleur;
  etat.counters["atteint"] = periple::atteint(p, meilleur, *r.arret.cible) ? 1.0 : 0.0;
  etat.counters["evaluations"] = static_cast<double>(res.evaluations);
}

}  // namespace

const int kFils = static_cast<int>(periple::fils_par_defaut());

BENCHMARK_CAPTURE(debit, cassini1, "cassini1")->Arg(1)->Arg(kFils)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(debit, cassini2, "cassini2")->Arg(1)->Arg(kFils)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

#define PERIPLE_RECORD(mission)                                                                              \
  BENCHMARK_CAPTURE(record, mission, #mission)->DenseRange(1, 5)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond)
PERIPLE_RECORD(cassini1);
PERIPLE_RECORD(gtoc1);
PERIPLE_RECORD(cassini2);
PERIPLE_RECORD(rosetta);
BENCHMARK_CAPTURE(record, messenger, "messenger")->DenseRange(1, 3)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The search for the tour of least objective: an archipelago of islands
// (periple/ile.h, periple/iles.h) run in rounds.
//
// The strategy. Each candidate sequence has its islands; each island's
// round is about 20 000 evaluations.
//  - Evolution islands evolve a population by self-adaptive differential
//    evolution (jDE, Brest et al. 2006, on Storn & Price 1997), then refine
//    their champion by SLSQP on difference gradients (Kraft 1988). Each
//    searches a launch window of its own (t0 kept to a slice of its range,
//    the slices side by side): the planets' phasing is set by the launch
//    date, and islands in different windows fall into different funnels
//    instead of all into the same deceptive one (GTOC1's 1.48 and Cassini
//    1's 5.3034).
//  - Basin-hopping islands, half the islands of an MGA-1DSM tour (none of an
//    MGA tour, where evolution does better): monotonic basin hopping (Leary
//    2000; for MGA-1DSM tours Addis et al. 2011), each hop moving every
//    variable by up to 2, 5, 10 or 20 % of its range, refined by SLSQP and
//    kept when better.
// Between rounds the evolution islands pass their best along a ring in an
// order drawn from the seed (cooperating islands: Izzo et al. 2009; Vinkó
// & Izzo 2008), and the best distinct tours of each sequence are kept (its
// elites). An island that has not improved for a few rounds starts again:
// half the time away from the elites (an evolution island in a new launch
// window of 10 to 40 % of the range, a hopping island anywhere), otherwise
// from an elite — an evolution island in a box narrowed around it (2 to 50
// % of each side: the pruning around good regions of Izzo et al. 2007), a
// hopping island from the elite itself.
//
// Reproducibility. Each island's round depends only on its state and on
// graine_de(graine, {island, round}); migration and restarts depend only on
// the islands and on graine_de(graine, {…, round}), and are computed in the
// same order by every process. So for the same mission, seed, number of
// islands and evaluation budget (or target), the result is the same to the
// last bit whatever the number of threads, and in one process or under MPI.
// A limit of time (or an interruption) stops at the end of a round: when it
// falls depends on the machine, so its result does not repeat.
#pragma once

#include "periple/echange.h"
#include "periple/probleme.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace periple {

// When the search ends (at the end of a round): after `evaluations`
// evaluations in all (shared equally between the sequences), after
// `duree_max_s` seconds, or when the best objective reaches `cible` (as the
// user reads it: a Δv in km/s, or the merit of an impact, maximised).
struct Arret {
  std::optional<std::uint64_t> evaluations;
  std::optional<double> duree_max_s;
  std::optional<double> cible;
};

struct ReglagesRecherche {
  std::uint64_t graine = 1;
  std::size_t iles = 0;   // islands per sequence; 0: those of rank 0's threads times the processes
  unsigned fils = 1;      // threads of this process
  Arret arret;
};

// What the search knows after a round, for the progress line and the
// limits of time.
struct Avancement {
  std::uint64_t tours = 0;
  std::uint64_t evaluations = 0;
  double meilleur = 0.0;   // best objective as the user reads it
  bool trouve = false;     // a tour has been evaluated
};

enum class RaisonArret { evaluations, cible, duree, interruption };

// The best tour of one candidate sequence.
struct Meilleur {
  std::vector<double> x;
  double objectif = 0.0;          // Probleme::objectif(x)
  std::uint64_t evaluations = 0;  // spent on this sequence
};

struct ResultatRecherche {
  std::vector<Meilleur> sequences;  // in the order of the problems
  std::size_t meilleure = 0;        // the sequence of least objective
  std::uint64_t tours = 0, evaluations = 0;
  std::size_t iles = 0;             // per sequence
  RaisonArret raison = RaisonArret::evaluations;
};

// The evaluations the search may make in all for `sequences` candidate
// sequences: those of `arret`, or when no limit at all is given 50 000 000
// per sequence (about ten seconds of a benchmark problem on fifteen
// cores); none (no limit) when only a time or a target is given.
std::optional<std::uint64_t> budget_evaluations(const Arret& arret, std::size_t sequences);

// The islands per sequence: those of the settings, or rank 0's threads
// times the processes — the same on every process.
std::size_t nombre_iles(const ReglagesRecherche& reglages, Echange& echange);

// Rank 0's wish to stop (time, interruption), the same on every process.
std::optional<RaisonArret> decider_arret(Echange& echange, std::optional<RaisonArret> voeu);

// Whether a value (as the user reads it) reaches the target.
bool atteint(const Probleme& p, double valeur, double cible);

// Searches each problem (candidate sequence) of `problemes`. After each
// round, `suivi` is told where the search stands and answers whether this
// process wishes to stop (time, interruption); rank 0's answer holds.
ResultatRecherche rechercher(std::span<const Probleme> problemes, const ReglagesRecherche& reglages, Echange& echange,
                             const std::function<std::optional<RaisonArret>(const Avancement&)>& suivi);

}  // namespace periple

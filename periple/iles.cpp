#include "periple/iles.h"

#include "periple/evaluation.h"
#include "periple/graine.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace periple {

namespace {

// Elites kept per group.
constexpr std::size_t kElites = 8;

// Rounds without progress before an island restarts: an evolution island
// gets longer, as its population needs rounds to converge.
constexpr std::uint32_t kStagnationEvolution = 3;
constexpr std::uint32_t kStagnationBassins = 2;

// Share of restarts away from the elites (in a launch window of the whole
// bounds for an evolution island, anywhere for a hopping one) rather than
// around one.
constexpr double kPartGlobale = 0.5;

// Widths of the launch window of an evolution island started anew, fraction
// of the range of t0: drawn log-uniformly between these.
constexpr double kFenetreMin = 0.1, kFenetreMax = 0.4;

// Widths of a narrowed box, fraction of each side of the bounds: drawn
// log-uniformly between these.
constexpr double kLargeurMin = 0.02, kLargeurMax = 0.5;

double uniforme(std::mt19937_64& alea) { return std::uniform_real_distribution<double>(0.0, 1.0)(alea); }

// Two tours are the same elite when no variable differs by more than this
// fraction of its side of the bounds.
bool proches(const Groupe& g, std::span<const double> x, std::span<const double> y) {
  for (std::size_t k = 0; k < x.size(); ++k)
    if (std::abs(x[k] - y[k]) > 1e-4 * (g.haut[k] - g.bas[k])) return false;
  return true;
}

// Offers a tour to the group's elites: it replaces a close one that is
// worse, or takes its rank among the best kElites.
void proposer(Groupe& g, std::span<const double> x, double f) {
  for (Elite& e : g.elites) {
    if (!proches(g, e.x, x)) continue;
    if (f < e.f) {
      e.x.assign(x.begin(), x.end());
      e.f = f;
    }
    return;
  }
  g.elites.push_back({std::vector<double>(x.begin(), x.end()), f});
}

void trier_elites(Groupe& g) {
  std::stable_sort(g.elites.begin(), g.elites.end(), [](const Elite& a, const Elite& b) { return a.f < b.f; });
  if (g.elites.size() > kElites) g.elites.resize(kElites);
}

// An elite drawn with a bias to the best: index ⌊K·u²⌋.
const Elite& choisir_elite(const Groupe& g, std::mt19937_64& alea) {
  const double u = uniforme(alea);
  return g.elites[std::min(g.elites.size() - 1, static_cast<std::size_t>(static_cast<double>(g.elites.size()) * u * u))];
}

// The island started again in `bas`, `haut`, its population to be drawn
// next round, around `depart` when one is given.
void repartir(Ile& ile, std::vector<double> bas, std::vector<double> haut, const Elite* depart) {
  ile.bas = std::move(bas);
  ile.haut = std::move(haut);
  ile.x.clear();
  ile.f.clear();
  if (depart != nullptr) {
    ile.x = depart->x;
    ile.f = {depart->f};
  }
  ile.meilleur_x.clear();
  ile.meilleur_f = kObjectifNonEvaluable;
  ile.immigrant.clear();
  ile.stagnation = 0;
}

// The box of half-width largeur/2 of each side around x, within the bounds.
void boite_autour(const Groupe& g, std::span<const double> x, double largeur, std::vector<double>& bas,
                  std::vector<double>& haut) {
  bas.resize(x.size());
  haut.resize(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) {
    const double demi = 0.5 * largeur * (g.haut[k] - g.bas[k]);
    bas[k] = std::max(g.bas[k], x[k] - demi);
    haut[k] = std::min(g.haut[k], x[k] + demi);
  }
}

// The whole bounds but for the launch date t0 (variable 0), kept to the
// window of `largeur` (fraction of its range) centred at `centre` (fraction,
// the window kept inside the range): islands searching different launch
// windows converge to different phasings of the planets instead of all to
// the same deceptive one.
void boite_fenetre(const Groupe& g, double centre, double largeur, std::vector<double>& bas,
                   std::vector<double>& haut) {
  bas = g.bas;
  haut = g.haut;
  const double etendue = g.haut[0] - g.bas[0];
  const double debut = std::clamp(centre - 0.5 * largeur, 0.0, 1.0 - largeur);
  bas[0] = g.bas[0] + debut * etendue;
  haut[0] = std::min(g.haut[0], bas[0] + largeur * etendue);
}

// Hop sizes of the basin-hopping islands, fraction of each side.
double perturbation_de(std::size_t rang) {
  constexpr double tailles[] = {0.05, 0.02, 0.1, 0.2};
  return tailles[rang % std::size(tailles)];
}

void ecrire(std::vector<double>& s, std::span<const double> v) {
  s.push_back(static_cast<double>(v.size()));
  s.insert(s.end(), v.begin(), v.end());
}

std::vector<double> lire(std::span<const double> e, std::size_t& p) {
  const std::size_t n = static_cast<std::size_t>(e[p++]);
  std::vector<double> v(e.begin() + static_cast<std::ptrdiff_t>(p), e.begin() + static_cast<std::ptrdiff_t>(p + n));
  p += n;
  return v;
}

}  // namespace

Archipel creer_archipel(std::span<const DefinitionGroupe> groupes, std::size_t iles_par_groupe) {
  Archipel a;
  for (std::size_t g = 0; g < groupes.size(); ++g) {
    const DefinitionGroupe& d = groupes[g];
    a.groupes.push_back({d.bas, d.haut, {}, 0, true});
    const std::size_t pas = d.avec_bassins ? 2 : 1;  // every other island hops, or none
    const std::size_t evolutions = (iles_par_groupe + pas - 1) / pas;
    for (std::size_t k = 0; k < iles_par_groupe; ++k) {
      Ile ile;
      ile.groupe = g;
      ile.methode = k % pas == 0 ? Methode::evolution : Methode::bassins;
      ile.perturbation = perturbation_de(k / pas);
      repartir(ile, d.bas, d.haut, nullptr);
      // The launch windows of the evolution islands side by side, each a
      // fifth of the range at least, overlapping their neighbours'.
      if (ile.methode == Methode::evolution && evolutions > 1)
        boite_fenetre(a.groupes[g], (static_cast<double>(k / pas) + 0.5) / static_cast<double>(evolutions),
                      std::min(1.0, std::max(0.2, 1.5 / static_cast<double>(evolutions))), ile.bas, ile.haut);
      a.iles.push_back(std::move(ile));
    }
  }
  return a;
}

void recenser(Archipel& a) {
  for (Groupe& g : a.groupes) g.evaluations = 0;
  for (const Ile& ile : a.iles) {
    Groupe& g = a.groupes[ile.groupe];
    g.evaluations += ile.evaluations;
    if (!ile.meilleur_x.empty()) proposer(g, ile.meilleur_x, ile.meilleur_f);
  }
  for (Groupe& g : a.groupes) trier_elites(g);
}

void migrer(Archipel& a, std::uint64_t graine, std::uint64_t tour) {
  std::mt19937_64 alea(graine_de(graine, {0x6d696772ull, tour}));  // "migr"
  for (std::size_t g = 0; g < a.groupes.size(); ++g) {
    std::vector<std::size_t> anneau;
    for (std::size_t k = 0; k < a.iles.size(); ++k)
      if (a.iles[k].groupe == g && a.iles[k].methode == Methode::evolution && !a.iles[k].meilleur_x.empty())
        anneau.push_back(k);
    if (anneau.size() < 2) continue;
    std::shuffle(anneau.begin(), anneau.end(), alea);
    for (std::size_t k = 0; k < anneau.size(); ++k) {
      const Ile& source = a.iles[anneau[k]];
      Ile& cible = a.iles[anneau[(k + 1) % anneau.size()]];
      cible.immigrant = source.meilleur_x;
      cible.immigrant_f = source.meilleur_f;
    }
  }
}

void redemarrer(Archipel& a, std::uint64_t graine, std::uint64_t tour) {
  std::mt19937_64 alea(graine_de(graine, {0x72657061ull, tour}));  // "repa"
  for (Ile& ile : a.iles) {
    const Groupe& g = a.groupes[ile.groupe];
    const std::uint32_t seuil = ile.methode == Methode::evolution ? kStagnationEvolution : kStagnationBassins;
    if (ile.stagnation < seuil || !g.actif) continue;
    const double tirage = uniforme(alea);
    const double largeur = kLargeurMin * std::pow(kLargeurMax / kLargeurMin, uniforme(alea));
    if (g.elites.empty() || tirage < kPartGlobale) {
      if (ile.methode == Methode::bassins) {
        repartir(ile, g.bas, g.haut, nullptr);
      } else {
        std::vector<double> bas, haut;
        boite_fenetre(g, uniforme(alea), kFenetreMin * std::pow(kFenetreMax / kFenetreMin, uniforme(alea)), bas, haut);
        repartir(ile, std::move(bas), std::move(haut), nullptr);
      }
      continue;
    }
    const Elite& e = choisir_elite(g, alea);
    if (ile.methode == Methode::bassins) {
      // Hops from the elite, in the whole bounds.
      repartir(ile, g.bas, g.haut, &e);
    } else {
      std::vector<double> bas, haut;
      boite_autour(g, e.x, largeur, bas, haut);
      repartir(ile, std::move(bas), std::move(haut), &e);
    }
  }
}

void serialiser(const Ile& ile, std::vector<double>& s) {
  s.push_back(static_cast<double>(ile.groupe));
  s.push_back(ile.methode == Methode::evolution ? 0.0 : 1.0);
  for (const std::vector<double>* v : {&ile.bas, &ile.haut, &ile.x, &ile.f, &ile.meilleur_x, &ile.immigrant})
    ecrire(s, *v);
  s.push_back(ile.meilleur_f);
  s.push_back(ile.immigrant_f);
  s.push_back(ile.perturbation);
  s.push_back(static_cast<double>(ile.stagnation));
  s.push_back(static_cast<double>(ile.evaluations));
}

Ile deserialiser(std::span<const double> e, std::size_t& p) {
  Ile ile;
  ile.groupe = static_cast<std::size_t>(e[p++]);
  ile.methode = e[p++] == 0.0 ? Methode::evolution : Methode::bassins;
  for (std::vector<double>* v : {&ile.bas, &ile.haut, &ile.x, &ile.f, &ile.meilleur_x, &ile.immigrant}) *v = lire(e, p);
  ile.meilleur_f = e[p++];
  ile.immigrant_f = e[p++];
  ile.perturbation = e[p++];
  ile.stagnation = static_cast<std::uint32_t>(e[p++]);
  ile.evaluations = static_cast<std::uint64_t>(e[p++]);
  return ile;
}

}  // namespace periple

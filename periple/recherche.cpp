#include "periple/recherche.h"

#include "astro/erreurs.h"
#include "periple/evaluation.h"
#include "periple/fils.h"
#include "periple/graine.h"
#include "periple/iles.h"

#include <algorithm>
#include <limits>

namespace periple {

namespace {

// The budget when none is given: evaluations per sequence.
constexpr std::uint64_t kEvaluationsParDefaut = 50'000'000;

// The best of the group's elites, or nothing yet.
const Elite* meilleure_elite(const Groupe& g) { return g.elites.empty() ? nullptr : &g.elites.front(); }

// The index of the problem whose best objective is least (the first among
// equals).
std::size_t meilleur_groupe(const Archipel& a) {
  std::size_t m = 0;
  for (std::size_t g = 1; g < a.groupes.size(); ++g) {
    const Elite* e = meilleure_elite(a.groupes[g]);
    const Elite* b = meilleure_elite(a.groupes[m]);
    if (e != nullptr && (b == nullptr || e->f < b->f)) m = g;
  }
  return m;
}

// One round: each island of an active group that this process owns.
void jouer_tour(std::span<const Probleme> problemes, const std::vector<Fonction>& objectifs,
                const std::vector<ReglagesIle>& reglages, const ReglagesRecherche& r, Echange& echange,
                std::uint64_t tour, Archipel& a) {
  std::vector<std::size_t> miennes;
  for (std::size_t k = 0; k < a.iles.size(); ++k)
    if (a.groupes[a.iles[k].groupe].actif && echange.possede(k)) miennes.push_back(k);
  en_parallele(miennes.size(), r.fils, [&](std::size_t j) {
    const std::size_t k = miennes[j];
    Ile& ile = a.iles[k];
    const Probleme& p = problemes[ile.groupe];
    avancer_ile(objectifs[ile.groupe], p.borne_basse(), p.borne_haute(), reglages[ile.groupe],
                graine_de(r.graine, {k, tour}), ile);
  });
  echange.partager(a.iles);
}

// The groups still searched after a round: those within their share of the
// evaluations. The target, once reached by any, ends the whole search.
bool mettre_a_jour_groupes(std::span<const Probleme> problemes, std::uint64_t part, const Arret& arret, Archipel& a,
                           RaisonArret& raison) {
  bool un_actif = false;
  for (std::size_t g = 0; g < a.groupes.size(); ++g) {
    Groupe& groupe = a.groupes[g];
    if (arret.cible && !groupe.elites.empty() &&
        atteint(problemes[g], problemes[g].valeur_affichee(groupe.elites.front().f), *arret.cible)) {
      raison = RaisonArret::cible;
      return false;
    }
    if (groupe.evaluations >= part) groupe.actif = false;
    un_actif = un_actif || groupe.actif;
  }
  raison = RaisonArret::evaluations;
  return un_actif;
}

Avancement avancement(std::span<const Probleme> problemes, const Archipel& a, std::uint64_t tours) {
  Avancement v;
  v.tours = tours;
  for (const Groupe& g : a.groupes) v.evaluations += g.evaluations;
  const std::size_t m = meilleur_groupe(a);
  if (const Elite* e = meilleure_elite(a.groupes[m])) {
    v.trouve = true;
    v.meilleur = problemes[m].valeur_affichee(e->f);
  }
  return v;
}

ResultatRecherche conclure(const Archipel& a, std::uint64_t tours, std::size_t iles, RaisonArret raison) {
  ResultatRecherche res;
  for (const Groupe& g : a.groupes) {
    Meilleur m;
    m.evaluations = g.evaluations;
    if (const Elite* e = meilleure_elite(g)) {
      m.x = e->x;
      m.objectif = e->f;
    } else {
      m.objectif = kObjectifNonEvaluable;
    }
    res.sequences.push_back(std::move(m));
    res.evaluations += g.evaluations;
  }
  res.meilleure = meilleur_groupe(a);
  res.tours = tours;
  res.iles = iles;
  res.raison = raison;
  return res;
}

}  // namespace

std::optional<std::uint64_t> budget_evaluations(const Arret& arret, std::size_t sequences) {
  if (arret.evaluations) return arret.evaluations;
  if (arret.duree_max_s || arret.cible) return std::nullopt;
  return kEvaluationsParDefaut * sequences;
}

std::size_t nombre_iles(const ReglagesRecherche& r, Echange& echange) {
  if (r.iles != 0) return r.iles;
  return static_cast<std::size_t>(
      echange.diffuser(static_cast<unsigned long long>(std::max(1u, r.fils)) * static_cast<unsigned>(echange.processus())));
}

std::optional<RaisonArret> decider_arret(Echange& echange, std::optional<RaisonArret> voeu) {
  const unsigned long long decision = echange.diffuser(voeu ? static_cast<unsigned long long>(*voeu) + 1 : 0ull);
  if (decision == 0) return std::nullopt;
  return static_cast<RaisonArret>(decision - 1);
}

bool atteint(const Probleme& p, double valeur, double cible) { return p.a_maximiser() ? valeur >= cible : valeur <= cible; }

ResultatRecherche rechercher(std::span<const Probleme> problemes, const ReglagesRecherche& r, Echange& echange,
                             const std::function<std::optional<RaisonArret>(const Avancement&)>& suivi) {
  if (problemes.empty()) throw astro::ErreurUsage("aucune séquence à rechercher");
  const std::size_t iles = nombre_iles(r, echange);
  std::vector<DefinitionGroupe> groupes;
  std::vector<Fonction> objectifs;
  std::vector<ReglagesIle> reglages;
  for (const Probleme& p : problemes) {
    groupes.push_back({{p.borne_basse().begin(), p.borne_basse().end()},
                       {p.borne_haute().begin(), p.borne_haute().end()},
                       p.definition().modele == Modele::mga_1dsm});
    objectifs.emplace_back([&p](std::span<const double> x) { return p.objectif(x); });
    reglages.push_back(reglages_ile(p.dimension()));
  }
  Archipel a = creer_archipel(groupes, iles);
  const std::uint64_t total =
      budget_evaluations(r.arret, problemes.size()).value_or(std::numeric_limits<std::uint64_t>::max());
  const std::uint64_t part = total / problemes.size() + (total % problemes.size() != 0 ? 1 : 0);
  RaisonArret raison = RaisonArret::evaluations;
  std::uint64_t tour = 0;
  while (true) {
    jouer_tour(problemes, objectifs, reglages, r, echange, tour, a);
    ++tour;
    recenser(a);
    if (!mettre_a_jour_groupes(problemes, part, r.arret, a, raison)) break;
    if (const std::optional<RaisonArret> arret = decider_arret(echange, suivi(avancement(problemes, a, tour)))) {
      raison = *arret;
      break;
    }
    migrer(a, r.graine, tour);
    redemarrer(a, r.graine, tour);
  }
  return conclure(a, tour, iles, raison);
}

}  // namespace periple

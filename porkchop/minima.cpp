// The minima of a grid: for each family and criterion, the best cell of the
// study's pass, then from it a bounded Nelder–Mead search over the departure
// and arrival dates (first simplex half a grid step, ending at a tenth of a
// second or 200 evaluations), the arc solved again at each trial's dates.
// One task per family and criterion on the threads, each from the grid
// alone, so that the results do not depend on their number.
#include "porkchop/minima.h"

#include "porkchop/nelder_mead.h"
#include "porkchop/transfert.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace porkchop {

namespace {

constexpr double infini = std::numeric_limits<double>::infinity();

// Points of the plane of the two dates: departure offset from the first
// departure, and arrival offset from the first arrival date or duration,
// days; the refinement stays within the windows as typed.
Boite boite(const DefinitionGrille& def) {
  Boite b{0.0, astro::ecart_jours(def.depart_debut, def.depart_fin), 0.0, 0.0};
  if (def.par_duree) {
    b.y_min = def.duree_min_j;
    b.y_max = def.duree_max_j;
  } else {
    b.y_max = astro::ecart_jours(def.arrivee_debut, def.arrivee_fin);
  }
  return b;
}

astro::DateUtc depart_du_point(const DefinitionGrille& def, const Point& p) { return decaler(def.depart_debut, p[0]); }

astro::DateUtc arrivee_du_point(const DefinitionGrille& def, const Point& p) {
  return def.par_duree ? decaler(def.depart_debut, p[0] + p[1]) : decaler(def.arrivee_debut, p[1]);
}

// The arc of family f between the dates of point p and its quantities; false
// when there is no such arc (or its C3 is above the limit). The dates of a
// point lie between the grid's, so they are converted to TDB here.
bool evaluer(const Etude& e, const Famille& f, const Point& p, Grandeurs& sortie, double& duree_j) {
  const DefinitionGrille& def = e.grille.def;
  const double jj1 = astro::jour_julien_tdb(depart_du_point(def, p));
  const double jj2 = astro::jour_julien_tdb(arrivee_du_point(def, p));
  for (const Arc& arc : arcs_entre(e.depart, e.arrivee, jj1, jj2, f.tours)) {
    if (arc.type != f.type || arc.tours != f.tours || arc.solution != f.solution) continue;
    sortie = grandeurs(e, arc.vinf_depart_eq, arc.vinf_arrivee_km_s);
    duree_j = jj2 - jj1;
    return dans_la_limite(e, sortie) && std::isfinite(valeur(sortie, Critere::dv_total));
  }
  return false;
}

// The family of the stored arc k in a cell of type `type`.
Famille famille_de(int type, int k) { return {type, tours_de_l_arc(k), solution_de_l_arc(k)}; }

// Order of the summary and of the chart: type I and type II without
// revolution, then each revolution count, solution 1 then 2, type I then II.
bool avant(const Famille& a, const Famille& b) {
  if (a.tours != b.tours) return a.tours < b.tours;
  if (a.solution != b.solution) return a.solution < b.solution;
  return a.type < b.type;
}

// The cell of least value of the criterion in family f, as the point of its
// dates (the first such cell in the grid's order); false when the family has
// no arc.
bool meilleure_cellule(const Etude& e, const Famille& f, Critere critere, Point& p) {
  double meilleur = infini;
  pour_chaque_arc(e, Parcours{f, {}, {}}, [&](const ArcDeGrille& arc) {
    const double v = valeur(arc.valeurs, critere);
    if (v < meilleur) {
      meilleur = v;
      p = {arc.depart_j, arc.ordonnee_j};
    }
  });
  return meilleur < infini;
}

}  // namespace

std::vector<Minimum> chercher_minima(const Etude& e, GroupeDeFils& groupe, const Suivi& suivi) {
  const Grille& g = e.grille;
  std::vector<Famille> familles;
  for (int type = 1; type <= 2; ++type)
    for (int k = 0; k < g.arcs_par_cellule; ++k) familles.push_back(famille_de(type, k));
  std::sort(familles.begin(), familles.end(), avant);

  const Boite b = boite(g.def);
  constexpr Critere criteres[] = {Critere::c3, Critere::vinf_arrivee, Critere::dv_total};
  // One task per family and criterion, each from the grid alone: the slots
  // come out in the same order whatever the threads.
  std::vector<std::optional<Minimum>> trouves(familles.size() * 3);
  groupe.executer(static_cast<long long>(trouves.size()), [&](long long t, int) {
    const Famille& f = familles[static_cast<std::size_t>(t / 3)];
    const Critere critere = criteres[t % 3];
    Point p{};
    if (!meilleure_cellule(e, f, critere, p)) return;
    auto objectif = [&](const Point& q) {
      Grandeurs v{};
      double duree = 0;
      return evaluer(e, f, q, v, duree) ? valeur(v, critere) : infini;
    };
    // From the best cell, a first simplex of half a grid step along each
    // date; it ends at 1e-6 day (a tenth of a second) or 200 evaluations.
    const Point meilleur = nelder_mead(objectif, p, g.def.pas_j / 2.0, b, ArretNelderMead{1e-6, 200});
    Minimum m{f, critere, depart_du_point(g.def, meilleur), arrivee_du_point(g.def, meilleur), 0.0, {}};
    if (evaluer(e, f, meilleur, m.valeurs, m.duree_j)) trouves[static_cast<std::size_t>(t)] = m;
  }, suivi);
  if (suivi) suivi(1, 1);
  std::vector<Minimum> minima;
  for (const std::optional<Minimum>& m : trouves)
    if (m) minima.push_back(*m);
  return minima;
}

std::vector<Minimum> chercher_minima(const Etude& e, int fils) {
  GroupeDeFils groupe(fils);
  return chercher_minima(e, groupe);
}

const Minimum* moindre_c3(const std::vector<Minimum>& minima) {
  const Minimum* meilleur = nullptr;
  for (const Minimum& m : minima)
    if (m.critere == Critere::c3 && (meilleur == nullptr || m.valeurs.c3_km2_s2 < meilleur->valeurs.c3_km2_s2))
      meilleur = &m;
  return meilleur;
}

}  // namespace porkchop

#include "porkchop/minima.h"

#include "porkchop/parallele.h"
#include "porkchop/transfert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace porkchop {

namespace {

constexpr double infini = std::numeric_limits<double>::infinity();

// A point of the plane of the two dates: departure offset from the first
// departure, and arrival offset from the first arrival date or duration, days.
using Point = std::array<double, 2>;

// Bounds of the dates the refinement may reach: the windows as typed.
struct Boite {
  double depart_max;                  // days after the first departure
  double second_min, second_max;      // arrival offset or duration, days
  Point ramener(Point p) const {
    return {std::clamp(p[0], 0.0, depart_max), std::clamp(p[1], second_min, second_max)};
  }
};

Boite boite(const DefinitionGrille& def) {
  Boite b{astro::ecart_jours(def.depart_debut, def.depart_fin), 0.0, 0.0};
  if (def.par_duree) {
    b.second_min = def.duree_min_j;
    b.second_max = def.duree_max_j;
  } else {
    b.second_max = astro::ecart_jours(def.arrivee_debut, def.arrivee_fin);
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

// Nelder–Mead minimisation of `objectif` from `debut` in the box, with an
// initial simplex of half a grid step along each date: reflection 1,
// expansion 2, contraction 1/2, shrink 1/2; at most 200 evaluations, ending
// once the simplex is smaller than 1e-6 day (a tenth of a second).
template <class Objectif>
Point nelder_mead(Objectif objectif, Point debut, double pas, const Boite& b) {
  std::array<Point, 3> s{debut, b.ramener({debut[0] + pas, debut[1]}), b.ramener({debut[0], debut[1] + pas})};
  if (s[1] == debut) s[1] = b.ramener({debut[0] - pas, debut[1]});
  if (s[2] == debut) s[2] = b.ramener({debut[0], debut[1] - pas});
  std::array<double, 3> f{objectif(s[0]), objectif(s[1]), objectif(s[2])};
  int evaluations = 3;
  auto point = [&](const Point& c, const Point& w, double t) {
    return b.ramener({c[0] + t * (w[0] - c[0]), c[1] + t * (w[1] - c[1])});
  };
  while (evaluations < 200) {
    std::array<int, 3> o{0, 1, 2};
    std::sort(o.begin(), o.end(), [&](int x, int y) { return f[x] < f[y]; });
    s = {s[o[0]], s[o[1]], s[o[2]]};
    f = {f[o[0]], f[o[1]], f[o[2]]};
    const double taille = std::max({std::fabs(s[1][0] - s[0][0]), std::fabs(s[1][1] - s[0][1]),
                                    std::fabs(s[2][0] - s[0][0]), std::fabs(s[2][1] - s[0][1])});
    if (taille < 1e-6) break;
    const Point c{(s[0][0] + s[1][0]) / 2, (s[0][1] + s[1][1]) / 2};  // centroid of the best two
    const Point r = point(c, s[2], -1.0);
    const double fr = objectif(r);
    ++evaluations;
    if (fr < f[0]) {
      const Point e = point(c, s[2], -2.0);
      const double fe = objectif(e);
      ++evaluations;
      if (fe < fr) { s[2] = e; f[2] = fe; } else { s[2] = r; f[2] = fr; }
    } else if (fr < f[1]) {
      s[2] = r;
      f[2] = fr;
    } else {
      const Point k = point(c, s[2], 0.5);
      const double fk = objectif(k);
      ++evaluations;
      if (fk < f[2]) {
        s[2] = k;
        f[2] = fk;
      } else {
        for (int v = 1; v < 3; ++v) {
          s[v] = point(s[0], s[v], 0.5);
          f[v] = objectif(s[v]);
          ++evaluations;
        }
      }
    }
  }
  const int meilleur = static_cast<int>(std::min_element(f.begin(), f.end()) - f.begin());
  return s[meilleur];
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

std::vector<Minimum> chercher_minima(const Etude& e, int fils) {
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
  struct SansTampon {};
  en_parallele<SansTampon>(static_cast<long long>(trouves.size()), [&](long long t, SansTampon&) {
    const Famille& f = familles[static_cast<std::size_t>(t / 3)];
    const Critere critere = criteres[t % 3];
    Point p{};
    if (!meilleure_cellule(e, f, critere, p)) return;
    auto objectif = [&](const Point& q) {
      Grandeurs v{};
      double duree = 0;
      return evaluer(e, f, q, v, duree) ? valeur(v, critere) : infini;
    };
    const Point meilleur = nelder_mead(objectif, p, g.def.pas_j / 2.0, b);
    Minimum m{f, critere, depart_du_point(g.def, meilleur), arrivee_du_point(g.def, meilleur), 0.0, {}};
    if (evaluer(e, f, meilleur, m.valeurs, m.duree_j)) trouves[static_cast<std::size_t>(t)] = m;
  }, fils);
  std::vector<Minimum> minima;
  for (const std::optional<Minimum>& m : trouves)
    if (m) minima.push_back(*m);
  return minima;
}

const Minimum* moindre_c3(const std::vector<Minimum>& minima) {
  const Minimum* meilleur = nullptr;
  for (const Minimum& m : minima)
    if (m.critere == Critere::c3 && (meilleur == nullptr || m.valeurs.c3_km2_s2 < meilleur->valeurs.c3_km2_s2))
      meilleur = &m;
  return meilleur;
}

}  // namespace porkchop

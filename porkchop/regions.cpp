// Negative regions of a node field, cell by cell: the cell's outline walked
// corner by corner (a, b, c, d counter-clockwise), keeping the negative
// corners and the zero crossings of its edges, which is the exact region of
// the field linear along the edges, and an approximation of the bilinear
// one inside (a saddle gives one hexagon). Lines are cut by reading the
// bilinear field at their points and interpolating the crossing of 0 between
// two points of opposite signs.
#include "porkchop/regions.h"

#include <algorithm>
#include <cmath>

namespace porkchop::graphique {

namespace {

bool coherente(const Grille& g) {
  const std::size_t n = g.x.size() * g.y.size();
  return g.x.size() >= 2 && g.y.size() >= 2 && g.valeurs.size() == n && (g.valide.empty() || g.valide.size() == n);
}

bool tient_une_valeur(const Grille& g, std::size_t k) {
  return std::isfinite(g.valeurs[k]) && (g.valide.empty() || g.valide[k] != 0);
}

// The node of a corner of cell (i, j): 0 a (i, j), 1 b (i+1, j), 2 c
// (i+1, j+1), 3 d (i, j+1).
std::size_t noeud_du_coin(const Grille& g, std::size_t i, std::size_t j, int coin) {
  const std::size_t di = coin == 1 || coin == 2 ? 1 : 0, dj = coin >= 2 ? 1 : 0;
  return (j + dj) * g.x.size() + i + di;
}

trace::Point position(const Grille& g, std::size_t k) { return {g.x[k % g.x.size()], g.y[k / g.x.size()]}; }

// The polygon of cell (i, j) where the field is negative; empty when none
// of it is or a corner holds no value.
std::vector<trace::Point> region_de_cellule(const Grille& g, std::size_t i, std::size_t j) {
  std::size_t n[4];
  for (int c = 0; c < 4; ++c) {
    n[c] = noeud_du_coin(g, i, j, c);
    if (!tient_une_valeur(g, n[c])) return {};
  }
  std::vector<trace::Point> polygone;
  for (int c = 0; c < 4; ++c) {
    const std::size_t k0 = n[c], k1 = n[(c + 1) % 4];
    const double v0 = g.valeurs[k0], v1 = g.valeurs[k1];
    const trace::Point p0 = position(g, k0), p1 = position(g, k1);
    if (v0 < 0.0) polygone.push_back(p0);
    if ((v0 < 0.0) != (v1 < 0.0)) {
      const double t = v0 / (v0 - v1);
      polygone.push_back({p0.x + t * (p1.x - p0.x), p0.y + t * (p1.y - p0.y)});
    }
  }
  return polygone.size() >= 3 ? polygone : std::vector<trace::Point>{};
}

// Index of the cell of an axis holding t: the largest k with v[k] ≤ t, kept
// below the last node; none outside [v.front(), v.back()].
std::optional<std::size_t> cellule_de(const std::vector<double>& v, double t) {
  if (!(t >= v.front() && t <= v.back())) return std::nullopt;
  const std::size_t k = static_cast<std::size_t>(std::upper_bound(v.begin(), v.end(), t) - v.begin());
  return std::min(k == 0 ? 0 : k - 1, v.size() - 2);
}

}  // namespace

std::vector<std::vector<trace::Point>> regions_negatives(const Grille& g) {
  std::vector<std::vector<trace::Point>> regions;
  if (!coherente(g)) return regions;
  for (std::size_t j = 0; j + 1 < g.y.size(); ++j)
    for (std::size_t i = 0; i + 1 < g.x.size(); ++i) {
      std::vector<trace::Point> p = region_de_cellule(g, i, j);
      if (!p.empty()) regions.push_back(std::move(p));
    }
  return regions;
}

std::optional<double> valeur_au_point(const Grille& g, trace::Point p) {
  if (!coherente(g)) return std::nullopt;
  const std::optional<std::size_t> i = cellule_de(g.x, p.x), j = cellule_de(g.y, p.y);
  if (!i || !j) return std::nullopt;
  double v[4];
  for (int c = 0; c < 4; ++c) {
    const std::size_t k = noeud_du_coin(g, *i, *j, c);
    if (!tient_une_valeur(g, k)) return std::nullopt;
    v[c] = g.valeurs[k];
  }
  const double u = (p.x - g.x[*i]) / (g.x[*i + 1] - g.x[*i]), w = (p.y - g.y[*j]) / (g.y[*j + 1] - g.y[*j]);
  return (1 - u) * (1 - w) * v[0] + u * (1 - w) * v[1] + u * w * v[2] + (1 - u) * w * v[3];
}

std::vector<Ligne> hors_des_regions(const std::vector<Ligne>& lignes, const Grille& champ) {
  std::vector<Ligne> morceaux;
  for (const Ligne& l : lignes) {
    Ligne morceau{l.niveau, {}, false};
    auto finir = [&] {
      if (morceau.points.size() >= 2) morceaux.push_back(morceau);
      morceau.points.clear();
    };
    std::optional<double> precedente;
    bool coupee = false;
    for (std::size_t k = 0; k < l.points.size(); ++k) {
      const trace::Point p = l.points[k];
      const std::optional<double> v = valeur_au_point(champ, p);
      const bool dedans = v && *v < 0.0;
      coupee = coupee || dedans;
      if (k > 0 && precedente && v && ((*precedente < 0.0) != dedans)) {
        // The crossing of 0 between the previous point and this one.
        const trace::Point q = l.points[k - 1];
        const double t = *precedente / (*precedente - *v);
        const trace::Point x{q.x + t * (p.x - q.x), q.y + t * (p.y - q.y)};
        morceau.points.push_back(x);
        if (dedans) finir();
      }
      if (!dedans) morceau.points.push_back(p);
      else finir();
      precedente = v;
    }
    // A closed line cut somewhere is no longer closed; one never cut stays so.
    morceau.fermee = l.fermee && !coupee;
    finir();
  }
  return morceaux;
}

}  // namespace porkchop::graphique

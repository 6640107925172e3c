// Contour lines by marching squares (the two-dimensional case of Lorensen
// and Cline's marching cubes, SIGGRAPH 1987) over a grid with a validity
// mask: each cell's crossings interpolated linearly along its edges, a
// saddle decided by the mean of its corners, segments joined into lines by
// pairing their ends edge by edge. Labels go where a line is nearly straight
// over their length, evenly spaced along it, away from one another.
#include "porkchop/contour.h"

#include "astro/constantes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace porkchop::graphique {

namespace {

// The grid's nodes and edges. Edge numbers: the horizontal edge from node
// (i, j) to (i+1, j) is j·(nx-1) + i; the vertical edge from (i, j) to
// (i, j+1) is (nx-1)·ny + j·nx + i.
struct Maillage {
  const Grille& g;
  std::size_t nx, ny;

  std::size_t noeud(std::size_t i, std::size_t j) const { return j * nx + i; }
  bool valide(std::size_t k) const {
    return std::isfinite(g.valeurs[k]) && (g.valide.empty() || g.valide[k] != 0);
  }
  std::size_t arete_h(std::size_t i, std::size_t j) const { return j * (nx - 1) + i; }
  std::size_t arete_v(std::size_t i, std::size_t j) const { return (nx - 1) * ny + j * nx + i; }

  // Point of edge `arete` where the linear interpolation of the field between
  // its two nodes equals `niveau` (one node at or above it, one below).
  trace::Point croisement(std::size_t arete, double niveau) const {
    std::size_t i0, j0, i1, j1;
    std::size_t h = (nx - 1) * ny;
    if (arete < h) {
      j0 = j1 = arete / (nx - 1);
      i0 = arete % (nx - 1);
      i1 = i0 + 1;
    } else {
      j0 = (arete - h) / nx;
      i0 = i1 = (arete - h) % nx;
      j1 = j0 + 1;
    }
    double v0 = g.valeurs[noeud(i0, j0)], v1 = g.valeurs[noeud(i1, j1)];
    double t = (niveau - v0) / (v1 - v0);
    return {g.x[i0] + t * (g.x[i1] - g.x[i0]), g.y[j0] + t * (g.y[j1] - g.y[j0])};
  }
};

bool grille_coherente(const Grille& g) {
  std::size_t n = g.x.size() * g.y.size();
  if (g.x.size() < 2 || g.y.size() < 2 || g.valeurs.size() != n) return false;
  if (!g.valide.empty() && g.valide.size() != n) return false;
  for (std::size_t i = 1; i < g.x.size(); ++i)
    if (!(g.x[i] > g.x[i - 1])) return false;
  for (std::size_t j = 1; j < g.y.size(); ++j)
    if (!(g.y[j] > g.y[j - 1])) return false;
  return true;
}

using Segment = std::array<std::size_t, 2>;  // the two edges it joins

// Segments of one cell whose lower left node is (i, j). Corners: a (i, j),
// b (i+1, j), c (i+1, j+1), d (i, j+1); a corner is "above" at or above the
// level. A saddle (a and c on one side, b and d on the other) joins the pair
// of corners on the side of the cell's mean value.
void segments_de_cellule(const Maillage& m, std::size_t i, std::size_t j, double niveau,
                         std::vector<Segment>& segments) {
  const auto& v = m.g.valeurs;
  double va = v[m.noeud(i, j)], vb = v[m.noeud(i + 1, j)];
  double vc = v[m.noeud(i + 1, j + 1)], vd = v[m.noeud(i, j + 1)];
  int cas = (va >= niveau ? 1 : 0) | (vb >= niveau ? 2 : 0) | (vc >= niveau ? 4 : 0) |
            (vd >= niveau ? 8 : 0);
  std::size_t bas = m.arete_h(i, j), haut = m.arete_h(i, j + 1);
  std::size_t gauche = m.arete_v(i, j), droite = m.arete_v(i + 1, j);
  bool centre_dessus = (va + vb + vc + vd) / 4.0 >= niveau;
  switch (cas) {
    case 1: case 14: segments.push_back({gauche, bas}); break;
    case 2: case 13: segments.push_back({bas, droite}); break;
    case 3: case 12: segments.push_back({gauche, droite}); break;
    case 4: case 11: segments.push_back({droite, haut}); break;
    case 6: case 9: segments.push_back({bas, haut}); break;
    case 7: case 8: segments.push_back({gauche, haut}); break;
    case 5:    // a and c above
    case 10:   // b and d above
      // A saddle: the centre's side decides which corners the lines cut off.
      if ((cas == 5) == centre_dessus) {
        segments.push_back({bas, droite});
        segments.push_back({haut, gauche});
      } else {
        segments.push_back({gauche, bas});
        segments.push_back({droite, haut});
      }
      break;
    default: break;  // 0 and 15: the level does not cross the cell
  }
}

constexpr std::size_t kAucun = static_cast<std::size_t>(-1);

// The ends of the segments paired by edge: end 2·s + b is end b of segment
// s, and voisin[end] the end of the other segment on the same edge (kAucun
// on the grid's border or beside a cell without values). Each crossed edge
// belongs to at most two segments (the two cells beside it); the pairs are
// found by sorting the ends by edge, so that memory follows the number of
// segments, not the size of the grid.
std::vector<std::size_t> voisins(const std::vector<Segment>& segments) {
  std::vector<std::pair<std::size_t, std::size_t>> bouts;
  bouts.reserve(2 * segments.size());
  for (std::size_t s = 0; s < segments.size(); ++s)
    for (std::size_t b = 0; b < 2; ++b) bouts.push_back({segments[s][b], 2 * s + b});
  std::sort(bouts.begin(), bouts.end());
  std::vector<std::size_t> voisin(2 * segments.size(), kAucun);
  for (std::size_t k = 0; k + 1 < bouts.size(); ++k)
    if (bouts[k].first == bouts[k + 1].first) {
      voisin[bouts[k].second] = bouts[k + 1].second;
      voisin[bouts[k + 1].second] = bouts[k].second;
      ++k;
    }
  return voisin;
}

// Joins segments sharing an edge into chains of edges, each followed both
// ways from its first segment; `fermees` tells which chains close.
std::vector<std::vector<std::size_t>> chainer(const std::vector<Segment>& segments, std::vector<bool>& fermees) {
  const std::vector<std::size_t> voisin = voisins(segments);
  std::vector<bool> pris(segments.size(), false);
  // Follows the chain leaving segment `s` through its end `b`, appending the
  // edges met; returns true when it comes back to edge `arret`.
  auto suivre = [&](std::size_t s, std::size_t b, std::size_t arret, std::vector<std::size_t>& chaine) {
    while (true) {
      std::size_t e = segments[s][b];
      chaine.push_back(e);
      if (e == arret) return true;
      std::size_t autre = voisin[2 * s + b];
      if (autre == kAucun || pris[autre / 2]) return false;
      s = autre / 2;
      pris[s] = true;
      b = 1 - autre % 2;  // leave the next segment through its other end
    }
  };
  std::vector<std::vector<std::size_t>> chaines;
  for (std::size_t s = 0; s < segments.size(); ++s) {
    if (pris[s]) continue;
    pris[s] = true;
    std::vector<std::size_t> avant{segments[s][0]};
    bool fermee = suivre(s, 1, segments[s][0], avant);
    if (!fermee) {
      std::vector<std::size_t> arriere;
      suivre(s, 0, kAucun, arriere);
      // arriere starts with segments[s][0], already first in `avant`.
      std::vector<std::size_t> chaine(arriere.rbegin(), arriere.rend());
      chaine.insert(chaine.end(), avant.begin() + 1, avant.end());
      avant.swap(chaine);
    }
    chaines.push_back(std::move(avant));
    fermees.push_back(fermee);
  }
  return chaines;
}

// Turn (radians, 0 to π) between the directions p→q and q→r.
double virage(trace::Point p, trace::Point q, trace::Point r) {
  double a1 = std::atan2(q.y - p.y, q.x - p.x), a2 = std::atan2(r.y - q.y, r.x - q.x);
  double d = std::fabs(a2 - a1);
  return d > astro::pi ? 2 * astro::pi - d : d;
}

// Point of a polyline at arc length `s` from its start (clamped to the line),
// given the cumulative lengths `abscisses`.
trace::Point point_a(const std::vector<trace::Point>& p, const std::vector<double>& abscisses, double s) {
  if (s <= 0) return p.front();
  if (s >= abscisses.back()) return p.back();
  std::size_t k = 1;
  while (abscisses[k] < s) ++k;
  double l = abscisses[k] - abscisses[k - 1];
  double t = l > 0 ? (s - abscisses[k - 1]) / l : 0.0;
  return {p[k - 1].x + t * (p[k].x - p[k - 1].x), p[k - 1].y + t * (p[k].y - p[k - 1].y)};
}

// A line measured for its labels: its points without repeats (a crossing
// exactly at a node gives two), the arc length at each and the line's turn
// at each (radians, 0 at the ends of an open line).
struct LigneMesuree {
  std::vector<trace::Point> p;
  std::vector<double> abscisses, tours;
  bool fermee = false;

  double longueur() const { return abscisses.back(); }

  // Distance along the line between abscissae s and t (the shorter way on a
  // closed line).
  double ecart(double s, double t) const {
    double d = std::fabs(s - t);
    return fermee ? std::min(d, longueur() - d) : d;
  }

  // Total turning of the line under a label of half-length `demi` centred
  // at abscissa s.
  double courbure(double s, double demi) const {
    double total = 0.0;
    for (std::size_t k = 0; k < p.size(); ++k)
      if (ecart(abscisses[k], s) < demi) total += tours[k];
    return total;
  }

  // The point at abscissa t, taken round a closed line.
  trace::Point point(double t) const {
    if (fermee) t = std::fmod(std::fmod(t, longueur()) + longueur(), longueur());
    return point_a(p, abscisses, t);
  }
};

LigneMesuree mesurer(const Ligne& ligne) {
  LigneMesuree m;
  m.fermee = ligne.fermee;
  for (trace::Point q : ligne.points)
    if (m.p.empty() || std::hypot(q.x - m.p.back().x, q.y - m.p.back().y) > 1e-9) m.p.push_back(q);
  const std::vector<trace::Point>& p = m.p;
  m.abscisses.assign(p.size(), 0.0);
  m.tours.assign(p.size(), 0.0);
  for (std::size_t k = 1; k < p.size(); ++k)
    m.abscisses[k] = m.abscisses[k - 1] + std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
  for (std::size_t k = 1; k + 1 < p.size(); ++k) m.tours[k] = virage(p[k - 1], p[k], p[k + 1]);
  if (m.fermee && p.size() > 2) m.tours[0] = virage(p[p.size() - 2], p[0], p[1]);
  return m;
}

// Where a label's centre may go: inside the rectangle by half a label's
// length, and no closer than the least distance to the centres taken.
struct PlacesLibres {
  double xmin, ymin, xmax, ymax, demi, ecart_minimal;
  std::vector<trace::Point> prises;

  bool libre(trace::Point c) const {
    if (c.x < xmin + demi || c.x > xmax - demi || c.y < ymin + demi || c.y > ymax - demi) return false;
    for (trace::Point q : prises)
      if (std::hypot(q.x - c.x, q.y - c.y) < ecart_minimal) return false;
    return true;
  }
};

// The label of line n nearest to abscissa `ideal`, looked for closest first
// by quarter label lengths within half the interval between labels, where
// the line turns less than the rules allow under the label and the place is
// free; its direction kept within ±90° so that the text never reads upside
// down. None when no place fits.
std::optional<Etiquette> etiquette_pres_de(const LigneMesuree& ligne, std::size_t n, double ideal, double intervalle,
                                           const PlacementEtiquettes& regles, const PlacesLibres& places) {
  const double demi = places.demi;
  const double pas = std::max(regles.largeur / 4, 1e-9);
  const int essais = static_cast<int>(intervalle / 2 / pas);
  for (int e = 0; e <= 2 * essais; ++e) {
    const double s = ideal + (e % 2 == 0 ? 1 : -1) * ((e + 1) / 2) * pas;
    if (!ligne.fermee && (s - demi < 0 || s + demi > ligne.longueur())) continue;
    const trace::Point debut = ligne.point(s - demi), centre = ligne.point(s), fin = ligne.point(s + demi);
    if (ligne.courbure(s, demi) > regles.courbure_max || !places.libre(centre)) continue;
    double angle = std::atan2(fin.y - debut.y, fin.x - debut.x);
    if (angle > astro::pi / 2) angle -= astro::pi;
    if (angle <= -astro::pi / 2) angle += astro::pi;
    return Etiquette{centre, angle, n};
  }
  return std::nullopt;
}

}  // namespace

std::vector<Ligne> isolignes(const Grille& grille, double niveau) {
  if (!grille_coherente(grille) || !std::isfinite(niveau)) return {};
  Maillage m{grille, grille.x.size(), grille.y.size()};
  std::vector<Segment> segments;
  for (std::size_t j = 0; j + 1 < m.ny; ++j)
    for (std::size_t i = 0; i + 1 < m.nx; ++i)
      if (m.valide(m.noeud(i, j)) && m.valide(m.noeud(i + 1, j)) && m.valide(m.noeud(i + 1, j + 1)) &&
          m.valide(m.noeud(i, j + 1)))
        segments_de_cellule(m, i, j, niveau, segments);

  std::vector<bool> fermees;
  auto chaines = chainer(segments, fermees);
  std::vector<Ligne> lignes;
  for (std::size_t c = 0; c < chaines.size(); ++c) {
    Ligne ligne{niveau, {}, fermees[c]};
    ligne.points.reserve(chaines[c].size());
    for (std::size_t e : chaines[c]) ligne.points.push_back(m.croisement(e, niveau));
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

std::vector<Ligne> isolignes(const Grille& grille, const std::vector<double>& niveaux) {
  std::vector<Ligne> lignes;
  for (double niveau : niveaux) {
    auto l = isolignes(grille, niveau);
    lignes.insert(lignes.end(), std::make_move_iterator(l.begin()), std::make_move_iterator(l.end()));
  }
  return lignes;
}

std::vector<Etiquette> placer_etiquettes(const std::vector<Ligne>& lignes,
                                         const PlacementEtiquettes& regles, double xmin,
                                         double ymin, double xmax, double ymax,
                                         const std::vector<trace::Point>& occupees) {
  std::vector<Etiquette> etiquettes;
  PlacesLibres places{xmin, ymin, xmax, ymax, regles.largeur / 2, regles.ecart_minimal, occupees};
  for (std::size_t n = 0; n < lignes.size(); ++n) {
    // 1. The line measured; too short to hold a label, none.
    const LigneMesuree ligne = mesurer(lignes[n]);
    if (ligne.p.size() < 2 || ligne.longueur() < 1.5 * regles.largeur) continue;
    // 2. Labels spaced evenly along it; 3. each at the first good place
    // near its ideal one.
    const int nombre = std::max(1, static_cast<int>(ligne.longueur() / regles.espacement));
    const double intervalle = ligne.longueur() / nombre;
    for (int k = 0; k < nombre; ++k)
      if (const auto e = etiquette_pres_de(ligne, n, (k + 0.5) * intervalle, intervalle, regles, places)) {
        etiquettes.push_back(*e);
        places.prises.push_back(e->centre);
      }
  }
  return etiquettes;
}

}  // namespace porkchop::graphique

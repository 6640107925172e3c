// The Nelder–Mead simplex method in two variables, step by step as Lagarias
// et al. (1998) number them, each trial point projected on the box.
#include "porkchop/nelder_mead.h"

#include <algorithm>
#include <cmath>

namespace porkchop {

namespace {

// The simplex: its three vertices and the function's values at them.
struct Simplexe {
  std::array<Point, 3> s;
  std::array<double, 3> f;
};

// The function, with the count of its evaluations.
struct Fonction {
  const std::function<double(const Point&)>& objectif;
  int evaluations = 0;
  double operator()(const Point& p) {
    const double v = objectif(p);
    ++evaluations;
    return v;
  }
};

// The first simplex: `debut` and one step along each axis, turned back when
// a bound leaves the vertex on `debut`.
Simplexe simplexe_initial(Fonction& f, const Point& debut, double pas, const Boite& b) {
  Simplexe x{{debut, b.ramener({debut[0] + pas, debut[1]}), b.ramener({debut[0], debut[1] + pas})}, {}};
  if (x.s[1] == debut) x.s[1] = b.ramener({debut[0] - pas, debut[1]});
  if (x.s[2] == debut) x.s[2] = b.ramener({debut[0], debut[1] - pas});
  x.f = {f(x.s[0]), f(x.s[1]), f(x.s[2])};
  return x;
}

// Step 1, order: the vertices from best to worst, f[0] ≤ f[1] ≤ f[2].
void ordonner(Simplexe& x) {
  std::array<int, 3> o{0, 1, 2};
  std::sort(o.begin(), o.end(), [&](int a, int b) { return x.f[a] < x.f[b]; });
  x.s = {x.s[o[0]], x.s[o[1]], x.s[o[2]]};
  x.f = {x.f[o[0]], x.f[o[1]], x.f[o[2]]};
}

// Largest distance along either axis from the best vertex to another.
double etendue(const Simplexe& x) {
  return std::max({std::fabs(x.s[1][0] - x.s[0][0]), std::fabs(x.s[1][1] - x.s[0][1]),
                   std::fabs(x.s[2][0] - x.s[0][0]), std::fabs(x.s[2][1] - x.s[0][1])});
}

// The point c + t (w − c) of the line through c and w, projected on the box.
Point sur_la_droite(const Boite& b, const Point& c, const Point& w, double t) {
  return b.ramener({c[0] + t * (w[0] - c[0]), c[1] + t * (w[1] - c[1])});
}

void remplacer_le_pire(Simplexe& x, const Point& p, double fp) {
  x.s[2] = p;
  x.f[2] = fp;
}

// Step 3, expand: past the reflected point r (value fr, better than the
// best vertex) to c − 2 (w − c); the better of the two replaces the worst.
void etendre(Simplexe& x, Fonction& f, const Boite& b, const Point& c, const Point& r, double fr) {
  const Point e = sur_la_droite(b, c, x.s[2], -2.0);
  const double fe = f(e);
  if (fe < fr) remplacer_le_pire(x, e, fe);
  else remplacer_le_pire(x, r, fr);
}

// Step 4, contract inside: c + (w − c)/2 replaces the worst vertex when it
// is better; false when it is not.
bool contracter(Simplexe& x, Fonction& f, const Boite& b, const Point& c) {
  const Point k = sur_la_droite(b, c, x.s[2], 0.5);
  const double fk = f(k);
  if (!(fk < x.f[2])) return false;
  remplacer_le_pire(x, k, fk);
  return true;
}

// Step 5, shrink: the two other vertices half-way toward the best.
void retrecir(Simplexe& x, Fonction& f, const Boite& b) {
  for (int v = 1; v < 3; ++v) {
    x.s[v] = sur_la_droite(b, x.s[0], x.s[v], 0.5);
    x.f[v] = f(x.s[v]);
  }
}

}  // namespace

Point Boite::ramener(const Point& p) const { return {std::clamp(p[0], x_min, x_max), std::clamp(p[1], y_min, y_max)}; }

Point nelder_mead(const std::function<double(const Point&)>& objectif, const Point& debut, double pas,
                  const Boite& boite, const ArretNelderMead& arret) {
  Fonction f{objectif};
  Simplexe x = simplexe_initial(f, debut, pas, boite);
  while (f.evaluations < arret.evaluations_max) {
    ordonner(x);
    if (etendue(x) < arret.taille_min) break;
    // Step 2, reflect the worst vertex w through the centroid c of the best
    // two: r = c − (w − c).
    const Point c{(x.s[0][0] + x.s[1][0]) / 2, (x.s[0][1] + x.s[1][1]) / 2};
    const Point r = sur_la_droite(boite, c, x.s[2], -1.0);
    const double fr = f(r);
    if (fr < x.f[0]) etendre(x, f, boite, c, r, fr);
    else if (fr < x.f[1]) remplacer_le_pire(x, r, fr);
    else if (!contracter(x, f, boite, c)) retrecir(x, f, boite);
  }
  const int meilleur = static_cast<int>(std::min_element(x.f.begin(), x.f.end()) - x.f.begin());
  return x.s[static_cast<std::size_t>(meilleur)];
}

}  // namespace porkchop

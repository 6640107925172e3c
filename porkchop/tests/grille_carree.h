// A square grid of an analytic field for the tests of contouring and regions.
#pragma once

#include "porkchop/contour.h"

namespace porkchop::graphique {

// A grid of n × n nodes over [-l, l]² holding f(x, y).
template <class F>
Grille grille_carree(int n, double l, F f) {
  Grille g;
  for (int k = 0; k < n; ++k) {
    g.x.push_back(-l + 2 * l * k / (n - 1));
    g.y.push_back(-l + 2 * l * k / (n - 1));
  }
  for (double y : g.y)
    for (double x : g.x) g.valeurs.push_back(f(x, y));
  return g;
}

}  // namespace porkchop::graphique

// Drawing helpers: text, lines, axes, legend.
#include "trace/graphique.h"

namespace trace {

Point taille_texte(cairo_t*, const std::string&, const Police&) { return {}; }
void ecrire(cairo_t*, const std::string&, double, double, Ancre, const Police&, double) {}
double ecrire_lignes(cairo_t*, const std::string&, double, double, Ancre, const Police&, double) {
  return 0.0;
}
void appliquer(cairo_t*, const Trait&) {}
void tracer_polyligne(cairo_t*, const std::vector<Point>&, const Trait&, bool) {}
Point Repere::page(double x, double y) const { return {x, y}; }
void tracer_axes(cairo_t*, const Repere&, const Axe&, const Axe&) {}
Point taille_legende(cairo_t*, const std::vector<EntreeLegende>&, const Police&) { return {}; }
void tracer_legende(cairo_t*, const std::vector<EntreeLegende>&, double, double, const Police&) {}
void fond_blanc(cairo_t*, double, double) {}

}  // namespace trace

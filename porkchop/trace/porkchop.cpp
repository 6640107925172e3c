// The launch-window chart.
#include "trace/porkchop.h"

namespace trace {

std::vector<double> niveaux_c3_du_graphique(const Porkchop& g) { return g.niveaux_c3; }
std::vector<double> niveaux_vinf_du_graphique(const Porkchop& g) { return g.niveaux_vinf; }
void tracer_porkchop(cairo_t*, const Rectangle&, const Porkchop&) {}
Resultat dessiner_porkchop(const Porkchop&, const std::string&, const Dimensions&) {
  return {false, "tracé indisponible"};
}

}  // namespace trace

// Orbits to scale in one plane.
#include "trace/orbites.h"

namespace trace {

void tracer_orbites(cairo_t*, const Rectangle&, const VueOrbites&) {}
Resultat dessiner_orbites(const VueOrbites&, const std::string&, const Dimensions&) {
  return {false, "tracé indisponible"};
}

}  // namespace trace

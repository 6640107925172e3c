// Drawing targets written to a temporary file and renamed when complete.
#include "trace/surface.h"

namespace trace {

struct Surface::Ecriture {};

bool format_du_nom(const std::string&, Format&) { return false; }

std::unique_ptr<Surface> Surface::ouvrir(const std::string&, const Dimensions&, std::string& erreur) {
  erreur = "tracé indisponible";
  return nullptr;
}

Surface::~Surface() = default;

Resultat Surface::page_suivante() { return {false, "tracé indisponible"}; }
Resultat Surface::terminer() { return {false, "tracé indisponible"}; }

}  // namespace trace

// Marching squares and label placement.
#include "trace/contour.h"

namespace trace {

std::vector<Ligne> isolignes(const Grille&, double) { return {}; }

std::vector<Ligne> isolignes(const Grille& grille, const std::vector<double>& niveaux) {
  std::vector<Ligne> lignes;
  for (double niveau : niveaux) {
    auto l = isolignes(grille, niveau);
    lignes.insert(lignes.end(), l.begin(), l.end());
  }
  return lignes;
}

std::vector<Etiquette> placer_etiquettes(const std::vector<Ligne>&, const PlacementEtiquettes&,
                                         double, double, double, double,
                                         const std::vector<Point>&) {
  return {};
}

}  // namespace trace

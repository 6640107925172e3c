#include "periple/definition.h"

namespace periple {

Disposition disposition(Modele modele, std::size_t corps) {
  Disposition d{};
  d.branches = corps > 0 ? corps - 1 : 0;
  const std::size_t survols = corps > 1 ? corps - 2 : 0;
  if (modele == Modele::mga) {
    d.T = 1;
    d.dimension = 1 + d.branches;
    return d;
  }
  d.vinf = 1;
  d.u = 2;
  d.v = 3;
  d.T = 4;
  d.eta = d.T + d.branches;
  d.rp = d.eta + d.branches;
  d.gamma = d.rp + survols;
  d.dimension = d.gamma + survols;
  return d;
}

std::vector<std::string> noms_variables(Modele modele, std::size_t corps) {
  const Disposition d = disposition(modele, corps);
  std::vector<std::string> noms(d.dimension);
  noms[0] = "t0";
  auto groupe = [&](std::size_t debut, std::size_t nombre, const char* nom) {
    for (std::size_t k = 0; k < nombre; ++k) noms[debut + k] = nom + std::to_string(k + 1);
  };
  groupe(d.T, d.branches, "T");
  if (modele == Modele::mga) return noms;
  noms[d.vinf] = "vinf";
  noms[d.u] = "u";
  noms[d.v] = "v";
  groupe(d.eta, d.branches, "eta");
  groupe(d.rp, d.gamma - d.rp, "rp");
  groupe(d.gamma, d.dimension - d.gamma, "gamma");
  return noms;
}

}  // namespace periple

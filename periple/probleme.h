// The optimisation problem of a mission: its decision vector x with its
// bounds and the names of its variables, the objective to minimise, and the
// full tour of a vector.
//
// For a global optimiser: objectif() is const and keeps no mutable state
// of its own (each thread's Lambert solver reuses a buffer of its own), so
// one Probleme may be shared by every thread; once a thread has evaluated
// one vector it allocates nothing more. A vector the model cannot evaluate
// gets kObjectifNonEvaluable (1e10), finite; tour() gives its reason.
#pragma once

#include "periple/definition.h"
#include "periple/mission.h"
#include "periple/tour.h"

#include <span>
#include <string>
#include <string_view>

namespace periple {

class Probleme {
 public:
  explicit Probleme(Mission mission);

  std::size_t dimension() const { return mission_.bas.size(); }
  std::span<const double> borne_basse() const { return mission_.bas; }
  std::span<const double> borne_haute() const { return mission_.haut; }
  std::span<const std::string> noms() const { return mission_.noms; }
  const DefinitionTour& definition() const { return mission_.tour; }

  // The value to minimise at x: Δv in km/s, or for an impact minus the
  // GTOC1 merit in kg·km²/s². A vector of the wrong size, or one the model
  // cannot evaluate, gives kObjectifNonEvaluable. Fast: no allocation, no
  // shared state.
  double objectif(std::span<const double> x) const;

  // Every event and leg of the tour of x, and the breakdown of objectif(x).
  Tour tour(std::span<const double> x) const;

  // Refuses (astro::ErreurUsage, one French line naming the variable) a
  // vector of the wrong size or with a value outside its bounds.
  void verifier(std::span<const double> x) const;

  // The objective as the user reads it: maximised for an impact (the merit
  // itself, positive), minimised otherwise (the Δv); its unit.
  bool a_maximiser() const { return mission_.tour.arrivee.type == TypeArrivee::impact; }
  double valeur_affichee(double objectif) const { return a_maximiser() ? -objectif : objectif; }
  std::string_view unite_objectif() const { return a_maximiser() ? "kg·km²/s²" : "km/s"; }

 private:
  Mission mission_;
};

}  // namespace periple

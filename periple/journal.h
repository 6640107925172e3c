// The journal of the full tour: what the evaluation of either model tells it
// at each event, written into a Tour (periple/tour.h) with the quantities of
// the summary and of the later outputs (excess speeds, altitudes, turn
// angles, the launch asymptote, the states that draw each leg).
#pragma once

#include "periple/definition.h"
#include "periple/evaluation.h"
#include "periple/tour.h"

#include <optional>

namespace periple {

class JournalTour {
 public:
  static constexpr bool actif = true;

  JournalTour(const DefinitionTour& d, Tour& tour) : d_(d), tour_(tour) {}

  // Launch from body 0 at epoch t: the planet's state and the spacecraft's
  // velocity after launch (km/s), with the Δv counted.
  void depart(double t, const astro::Etat& planete, const astro::Vecteur3& v_sonde, double dv_km_s);

  // A deep-space manoeuvre at epoch t: the spacecraft after the impulse.
  void manoeuvre(double t, const astro::Etat& sonde, double dv_km_s);

  // The flyby of body i at epoch t: v∞ in and out (km/s, planet's frame),
  // pericentre rp (km) and turn (rad); for a powered flyby its impulse and
  // its penalty.
  struct Survol {
    astro::Vecteur3 vinf_entree, vinf_sortie;
    double rp_km, deviation_rad;
    std::optional<double> dv_km_s, penalite_km_s;
  };
  void survol(std::size_t i, double t, const astro::Etat& planete, const Survol& s);

  // Arrival at the last body at epoch t with the spacecraft's heliocentric
  // velocity v_sonde and the Δv counted.
  void arrivee(double t, const astro::Etat& corps, const astro::Vecteur3& v_sonde, double dv_km_s);

  // Leg k, from epoch debut to epoch fin: its Lambert arc (after the
  // impulse, at arrival) of duree_arc_s seconds and, in MGA-1DSM, the coast
  // before it.
  struct Croisiere {
    double t_manoeuvre;
    astro::Etat debut, fin;
    double duree_s;
  };
  void branche(std::size_t k, double debut, double fin, const astro::Etat& arc_debut, const astro::Etat& arc_fin,
               double duree_arc_s, const std::optional<Croisiere>& croisiere = std::nullopt);

  // The vector cannot be evaluated: the reason, naming leg k where it is one.
  void echec(Echec e, std::size_t k);

  void bilan(const Bilan& b) { tour_.bilan = b; }

 private:
  const DefinitionTour& d_;
  Tour& tour_;
};

}  // namespace periple

// A tour evaluated in full: every event with its date, body, impulse and
// hyperbola, every leg with the states that draw it, and the breakdown of
// the objective. Made by Probleme::tour, the slow call; the optimiser's
// Probleme::objectif computes the same objective without any of this.
//
// States are heliocentric, ecliptic J2000 axes, km and km/s; epochs are
// MJD2000 days (UTC calendar in the real model). A quantity that does not
// apply to an event is absent, never a NaN.
#pragma once

#include "astro/etat.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace periple {

enum class TypeEvenement { depart, manoeuvre, survol, arrivee };

struct Evenement {
  TypeEvenement type = TypeEvenement::depart;
  double mjd2000 = 0.0;    // epoch, days
  std::string corps;       // the body; empty for a deep-space manoeuvre
  astro::Etat etat{};      // the spacecraft after the event (at the body's centre for an encounter)
  std::optional<double> dv_km_s;               // impulse counted in the objective
  std::optional<double> vinf_entree_km_s;      // excess speed arriving at the body
  std::optional<double> vinf_sortie_km_s;      // excess speed leaving it
  std::optional<double> altitude_km;           // flyby: pericentre above the body's radius
  std::optional<double> rayon_pericentre_km;   // flyby, insertion: pericentre radius
  std::optional<double> angle_deviation_deg;   // flyby: turn of v∞
  std::optional<double> penalite_km_s;         // MGA flyby below its pericentre limit
  std::optional<double> c3_km2_s2, dla_deg, rla_deg;  // departure: energy and asymptote (J2000 equator)
  bool propulse = false;                       // flyby with an impulse at the pericentre (MGA)
};

// One leg, from a body to the next: in MGA-1DSM a Kepler coast to the
// manoeuvre, then a Lambert arc; in MGA the Lambert arc alone.
struct Branche {
  std::size_t depart = 0, arrivee = 0;  // indices of the bodies in the sequence
  double debut_mjd2000 = 0.0, fin_mjd2000 = 0.0;
  std::optional<double> manoeuvre_mjd2000;   // MGA-1DSM: epoch of the manoeuvre
  std::optional<astro::Etat> croisiere_debut, croisiere_fin;  // MGA-1DSM: the coast, before the impulse
  double duree_croisiere_s = 0.0;
  astro::Etat arc_debut{}, arc_fin{};        // the Lambert arc, after the impulse and at arrival
  double duree_arc_s = 0.0;
  bool retrograde = false;                   // the arc turns against the planets
};

// The objective and its parts, km/s unless stated.
struct Bilan {
  double dv_depart_km_s = 0.0;      // counted part of the launch v∞
  double dv_survols_km_s = 0.0;     // impulses of the powered flybys
  double penalites_km_s = 0.0;      // pericentres below their limits
  double dv_manoeuvres_km_s = 0.0;  // deep-space manoeuvres
  double dv_arrivee_km_s = 0.0;     // arrival v∞ counted, or the insertion
  double dv_total_km_s = 0.0;       // the sum of the above
  double duree_j = 0.0;             // from launch to arrival, days
  std::optional<double> masse_finale_kg;  // impact: mass at arrival
  double objectif = 0.0;            // the value the optimiser minimises
};

struct Tour {
  bool evaluable = true;
  std::string motif;                // why not, in French, when not evaluable
  std::vector<Evenement> evenements;
  std::vector<Branche> branches;
  Bilan bilan;
};

}  // namespace periple

// What defines a tour, once its mission file is read: the model of the
// trajectory, the bodies in order, the rule of each Lambert arc, what the
// launch and the arrival count, and the layout of the decision vector x.
#pragma once

#include "periple/corps_tour.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace periple {

// The most bodies a sequence may hold (the evaluation keeps its states in
// arrays of this size, so that it allocates nothing).
inline constexpr std::size_t kCorpsMax = 16;

enum class Modele {
  mga,       // Lambert arcs between the bodies, a powered flyby at each one
  mga_1dsm,  // one deep-space manoeuvre per leg, unpowered flybys
};

enum class ModeleCorps {
  gtop,  // the benchmark's constants and ephemerides (periple/gtop.h)
  reel,  // ERFA's planets, DE440 GM, IAU radii, dates UTC → TDB
};

enum class TypeArrivee {
  rendez_vous,  // the arrival excess speed is counted
  survol,       // it is not
  insertion,    // capture into an orbit of given pericentre and eccentricity
  impact,       // the GTOC1 objective: m_f·|(v_corps − v_sonde)·v_corps|, maximised
};

// What the launch counts: max(0, |v∞| − vinf_offert) when vinf_compte,
// nothing otherwise. vinf_offert = √C3 of what the launcher gives.
struct Depart {
  bool vinf_compte = true;
  double vinf_offert_km_s = 0.0;
};

struct Arrivee {
  TypeArrivee type = TypeArrivee::rendez_vous;
  double rayon_pericentre_km = 0.0;  // insertion: pericentre of the orbit
  double excentricite = 0.0;         // insertion: eccentricity of the orbit
  double masse_initiale_kg = 0.0;    // impact: mass at launch
  double isp_s = 0.0;                // impact: specific impulse of the engine
};

struct DefinitionTour {
  std::string nom;
  // The best value of the objective known for the problem (the benchmark's
  // record), as the user reads it: km/s, or kg·km²/s² for an impact.
  std::optional<double> record;
  Modele modele = Modele::mga;
  ModeleCorps modele_corps = ModeleCorps::gtop;
  std::vector<CorpsTour> sequence;  // 2 to kCorpsMax bodies
  std::vector<char> retrograde;     // one per leg: 1 takes the other way round than the planets
  Depart depart;
  Arrivee arrivee;
  double mu_soleil_km3_s2 = 0.0;    // of the Lambert arcs and Kepler coasts
};

// Where each variable stands in x. MGA: x = [t0, T1 … T(n−1)]; MGA-1DSM:
// x = [t0, V∞, u, v, T1 … T(n−1), η1 … η(n−1), rp1 … rp(n−2), γ1 … γ(n−2)];
// t0 in MJD2000, T in days, V∞ in km/s, rp in planet radii, γ in rad.
struct Disposition {
  std::size_t branches;    // n − 1 legs
  std::size_t vinf, u, v;  // MGA-1DSM only
  std::size_t T, eta, rp, gamma;  // first index of each group (eta, rp, gamma: MGA-1DSM)
  std::size_t dimension;
};
Disposition disposition(Modele modele, std::size_t corps);

// The names of the variables, in the order of x: t0, T1…, vinf, u, v,
// eta1…, rp1…, gamma1….
std::vector<std::string> noms_variables(Modele modele, std::size_t corps);

}  // namespace periple

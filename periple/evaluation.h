// What the two models of a tour share in their evaluation: the epochs of
// the encounters, one Lambert arc, the terms of the launch and of the
// arrival, the objective, and the way a vector that cannot be evaluated is
// answered. Each model is one function template run with either journal:
// SansJournal for the optimiser (nothing recorded, nothing allocated) or
// JournalTour (periple/journal.h) for the full tour, so that both compute
// the same numbers by the same code.
#pragma once

#include "periple/definition.h"
#include "periple/tour.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace periple {

// The objective of a vector the model cannot evaluate (no Lambert arc, a
// coast that fails, a value that is not finite): finite, and above that of
// any tour (km/s, or kg·km²/s² negated for an impact).
inline constexpr double kObjectifNonEvaluable = 1.0e10;

// Standard gravity, km/s², of the rocket equation (CGPM 1901).
inline constexpr double kG0_km_s2 = 9.80665e-3;

enum class Echec {
  valeur_non_finie,   // a variable is NaN or infinite
  pas_d_arc,          // no Lambert arc on a leg (duration not positive, degenerate geometry)
  croisiere,          // the Kepler coast of a leg does not converge
  resultat_non_fini,  // the objective came out NaN or infinite
};

// The journal of the optimiser: records nothing.
struct SansJournal {
  static constexpr bool actif = false;
};

// The objective of a vector that cannot be evaluated, with its reason given
// to the journal when it records.
template <class Journal>
double non_evaluable(Journal& journal, Echec e, std::size_t branche) {
  if constexpr (Journal::actif) journal.echec(e, branche);
  return kObjectifNonEvaluable;
}

// The n encounters of a tour: their epochs (MJD2000 days) on the tour's
// calendar, t (t0 plus the durations before it), and on the ephemerides'
// time scale, te; and the bodies' heliocentric states there.
struct Rencontres {
  std::array<double, kCorpsMax> t, te;
  std::array<astro::Etat, kCorpsMax> corps;
};
void calculer_rencontres(const DefinitionTour& d, double t0, std::span<const double> durees_j, Rencontres& r);

// Leg duration in seconds from encounter k to k + 1, on the ephemerides' scale.
inline double duree_branche_s(const Rencontres& r, std::size_t k) { return (r.te[k + 1] - r.te[k]) * 86400.0; }

// The Lambert arc without revolution from r1 to r2 (km) in duree_s seconds
// about mu (km³/s²), the way round of the planets unless retrograde: its
// velocities at both ends (km/s). False when there is none.
bool arc_lambert(const astro::Vecteur3& r1, const astro::Vecteur3& r2, double duree_s, double mu,
                 bool retrograde, astro::Vecteur3& v1, astro::Vecteur3& v2);

// The launch's share of the Δv for an excess speed vinf_km_s.
double terme_depart(const Depart& depart, double vinf_km_s);

// The arrival's share of the Δv: the excess speed for a rendezvous, the
// insertion impulse for a capture, nothing for a flyby or an impact.
double terme_arrivee(const DefinitionTour& d, double vinf_km_s);

// Completes the bilan from its parts: the total Δv, and the objective the
// optimiser minimises — the total Δv, or for an impact minus
// m_f·|(v_corps − v_sonde)·v_corps| with m_f = m0·exp(−Δv/(Isp·g0)).
// v_sonde, v_corps: heliocentric velocities at arrival (km/s).
void conclure_bilan(const DefinitionTour& d, const astro::Vecteur3& v_sonde, const astro::Vecteur3& v_corps,
                    Bilan& b);

// True when every value is finite.
bool tout_fini(std::span<const double> x);

// The end of either model: the arrival's term for the spacecraft reaching
// the last body (state `corps`, at epoch t) with heliocentric velocity
// v_fin (km/s), the bilan completed and given to the journal, and the
// objective returned — unless it is not finite.
template <class Journal>
double terminer(const DefinitionTour& d, double t, const astro::Etat& corps, const astro::Vecteur3& v_fin, Bilan& b,
                Journal& journal) {
  b.dv_arrivee_km_s = terme_arrivee(d, astro::norme(v_fin - corps.v));
  conclure_bilan(d, v_fin, corps.v, b);
  if constexpr (Journal::actif) {
    journal.arrivee(t, corps, v_fin, b.dv_arrivee_km_s);
    journal.bilan(b);
  }
  if (!std::isfinite(b.objectif)) return non_evaluable(journal, Echec::resultat_non_fini, 0);
  return b.objectif;
}

}  // namespace periple

// A body of a tour as its evaluation sees it: its name, the constants of its
// flybys and captures, and where its ephemeris comes from — the benchmark's
// polynomials or fixed elements, or ERFA's planets and small bodies by their
// elements in the real model. Every state is heliocentric, on the axes of
// the ecliptic and equinox of J2000 (the benchmark's elements are referred
// to the ecliptic), so that +z is the pole of the planets' motion.
#pragma once

#include "astro/elements.h"
#include "astro/etat.h"
#include "astro/planetes.h"
#include "periple/gtop.h"

#include <string>

namespace periple {

enum class SourceEphemeride {
  planete_gtop,      // benchmark polynomials (gtop::etat_planete)
  petit_corps_gtop,  // benchmark small body (gtop::etat_petit_corps)
  planete_erfa,      // ERFA: eraEpv00 for the Earth, eraPlan94 otherwise
  petit_corps_reel,  // elements at an epoch, astro::etat_elements
};

struct CorpsTour {
  std::string nom;                // as shown in the summary
  double mu_km3_s2 = 0.0;         // GM, km³/s²; 0 for a small body (no flyby, no capture)
  double rayon_km = 0.0;          // radius of altitudes and of the pericentre variables, km
  double rp_min_km = 0.0;         // MGA: smallest pericentre without penalty, km
  double penalite_km_s_par_km = 0.0;  // MGA: penalty per km of pericentre below rp_min
  SourceEphemeride source = SourceEphemeride::planete_gtop;
  const gtop::PlaneteGtop* planete_gtop = nullptr;  // planete_gtop
  gtop::PetitCorpsGtop petit_corps_gtop{};          // petit_corps_gtop
  const astro::Planete* planete = nullptr;          // planete_erfa
  astro::ElementsOrbitaux elements{};               // petit_corps_reel
};

// True for a body with gravity: a planet, where a flyby or a capture is made.
inline bool est_planete(const CorpsTour& c) { return c.mu_km3_s2 > 0.0; }

// Heliocentric state (ecliptic J2000, km, km/s) at t_eph: MJD2000 days on
// the time scale of the ephemerides (the benchmark's own, or TDB).
astro::Etat etat_corps(const CorpsTour& corps, double t_eph);

// A planet of the benchmark: its GM is that of the MGA problems when `mga`,
// of the MGA-1DSM problems otherwise; its pericentre limit and penalty those
// of the MGA problems.
CorpsTour corps_gtop(const gtop::PlaneteGtop& planete, bool mga);

// A small body of the benchmark.
CorpsTour corps_gtop(std::string nom, const gtop::PetitCorpsGtop& corps);

// A planet of the real model (DE440 GM, IAU radius), its MGA pericentre
// limit its radius plus altitude_min_km, with the penalty given.
CorpsTour corps_reel(const astro::Planete& planete, double altitude_min_km, double penalite_km_s_par_km);

// A small body of the real model.
CorpsTour corps_reel(std::string nom, const astro::ElementsOrbitaux& elements);

}  // namespace periple

#include "periple/corps_tour.h"

#include "astro/ephemerides.h"
#include "astro/reperes.h"
#include "periple/calendrier.h"

#include <utility>

namespace periple {

namespace {

// An equatorial state of ERFA's frame on the ecliptic axes.
astro::Etat vers_ecliptique(const astro::Etat& e) {
  return {astro::equateur_vers_ecliptique(e.r), astro::equateur_vers_ecliptique(e.v)};
}

// A planet's constants: name, GM (km³/s²), radius and MGA pericentre limit
// (km), penalty (km/s per km), and where its ephemeris comes from.
CorpsTour planete(std::string_view nom, double mu, double rayon, double rp_min, double penalite,
                  SourceEphemeride source) {
  CorpsTour c;
  c.nom = std::string(nom);
  c.mu_km3_s2 = mu;
  c.rayon_km = rayon;
  c.rp_min_km = rp_min;
  c.penalite_km_s_par_km = penalite;
  c.source = source;
  return c;
}

// A small body: a name and its ephemeris, without gravity of note.
CorpsTour petit_corps(std::string nom, SourceEphemeride source) {
  CorpsTour c;
  c.nom = std::move(nom);
  c.source = source;
  return c;
}

}  // namespace

astro::Etat etat_corps(const CorpsTour& c, double t_eph) {
  switch (c.source) {
    case SourceEphemeride::planete_gtop: return gtop::etat_planete(*c.planete_gtop, t_eph);
    case SourceEphemeride::petit_corps_gtop: return gtop::etat_petit_corps(c.petit_corps_gtop, t_eph);
    case SourceEphemeride::planete_erfa:
      return vers_ecliptique(astro::etat_planete(*c.planete, t_eph + jj_mjd2000_zero));
    case SourceEphemeride::petit_corps_reel:
      return vers_ecliptique(astro::etat_elements(c.elements, t_eph + jj_mjd2000_zero));
  }
  return {};
}

CorpsTour corps_gtop(const gtop::PlaneteGtop& p, bool mga) {
  CorpsTour c = planete(p.nom, mga ? p.mu_mga_km3_s2 : p.mu_1dsm_km3_s2, p.rayon_km, p.rp_min_km,
                        p.penalite_km_s_par_km, SourceEphemeride::planete_gtop);
  c.planete_gtop = &p;
  return c;
}

CorpsTour corps_gtop(std::string nom, const gtop::PetitCorpsGtop& corps) {
  CorpsTour c = petit_corps(std::move(nom), SourceEphemeride::petit_corps_gtop);
  c.petit_corps_gtop = corps;
  return c;
}

CorpsTour corps_reel(const astro::Planete& p, double altitude_min_km, double penalite_km_s_par_km) {
  CorpsTour c = planete(p.nom, p.mu_km3_s2, p.rayon_km, p.rayon_km + altitude_min_km, penalite_km_s_par_km,
                        SourceEphemeride::planete_erfa);
  c.planete = &p;
  return c;
}

CorpsTour corps_reel(std::string nom, const astro::ElementsOrbitaux& elements) {
  CorpsTour c = petit_corps(std::move(nom), SourceEphemeride::petit_corps_reel);
  c.elements = elements;
  return c;
}

}  // namespace periple

// The benchmark model of the tour program: the constants and ephemerides of
// ESA's global trajectory optimisation problems (GTOP database, Advanced
// Concepts Team), used as they stand so that the published records come
// out: planets from Mercury to Saturn on mean elements given as polynomials
// of time, small bodies on fixed Kepler orbits, all about the Sun in the
// ecliptic frame of those elements.
//
// Notes on how it departs from the real model (astro/ephemerides.h):
//  - the astronomical unit (149 597 870.66 km) and the Sun's parameter
//    (1.32712428e11 km³/s²) are older values than those of astro/constantes.h;
//  - the mean elements are taken as fixed osculating elements at each date
//    and their velocity is that of the two-body ellipse of mean motion
//    n = √(μ☉/a³), not the rate of the polynomials;
//  - Saturn's parameter is 3.79e7 km³/s² in the MGA problems and
//    3.793951970883e7 km³/s² in the MGA-1DSM ones.
#pragma once

#include "astro/etat.h"

#include <span>
#include <string_view>

namespace periple::gtop {

// Astronomical unit of the benchmark, km.
inline constexpr double ua_km = 149597870.66;
// Heliocentric gravitational parameter of the benchmark, km³/s², for the
// ephemeris velocities, the Lambert arcs, the Kepler coasts and the small
// bodies alike.
inline constexpr double mu_soleil_km3_s2 = 1.32712428e11;
// Days from MJD2000 0 (2000-01-01 00:00) back to 1900 January 0.5, the
// origin of the polynomials' time, and days in a Julian century.
inline constexpr double jours_depuis_1900 = 36525.0;
inline constexpr double jours_par_siecle = 36525.0;
// MJD of MJD2000 0: MJD = MJD2000 + 51544.
inline constexpr double mjd_de_mjd2000_zero = 51544.0;

// One element as a cubic of T (Julian centuries from 1900 January 0.5):
// c[0] + c[1] T + c[2] T² + c[3] T³.
struct Polynome {
  double c[4];
};

// A planet of the benchmark: its constants and its mean elements.
struct PlaneteGtop {
  std::string_view nom;     // French name, as in astro/planetes.h
  int numero;               // 1 Mercury ... 6 Saturn
  double mu_mga_km3_s2;     // GM in the MGA problems, km³/s²
  double mu_1dsm_km3_s2;    // GM in the MGA-1DSM problems, km³/s²
  double rayon_km;          // radius of the pericentre variables rp (planet radii), km
  double rp_min_km;         // MGA: smallest pericentre without penalty, km (0: none)
  double penalite_km_s_par_km;  // MGA: penalty per km below rp_min, km/s per km
  double a_ua;              // semi-major axis, au (constant)
  Polynome e;               // eccentricity
  Polynome i_deg;           // inclination on the ecliptic, degrees
  Polynome noeud_deg;       // longitude of the ascending node Ω, degrees
  Polynome perihelie_deg;   // argument of perihelion ω, degrees
  Polynome anomalie_deg;    // mean anomaly M, degrees (reduced modulo 360°)
};

// The six planets of the benchmark, Mercury to Saturn.
std::span<const PlaneteGtop> planetes();

// The benchmark planet of ERFA's number `numero` (1 to 6); nullptr beyond.
const PlaneteGtop* planete_numero(int numero);

// Classical elements of a Kepler orbit, angles in radians.
struct ElementsKepleriens {
  double a_km;         // semi-major axis, km
  double e;            // eccentricity, 0 <= e < 1
  double i_rad;        // inclination
  double noeud_rad;    // longitude of the ascending node Ω
  double perihelie_rad;  // argument of pericentre ω
  double anomalie_rad;   // mean anomaly M
};

// State on the ellipse of `el` about a body of parameter mu (km³/s²):
// Kepler's equation E − e sin E = M by Newton's method, then
//   r = a(cos E − e) P + a√(1 − e²) sin E Q,
//   v = n a (−sin E P + √(1 − e²) cos E Q)/(1 − e cos E),   n = √(mu/a³),
// with P, Q the perifocal axes turned by Ω, i, ω. km and km/s, in the frame
// of the elements.
astro::Etat etat_keplerien(const ElementsKepleriens& el, double mu_km3_s2);

// Heliocentric state of the planet at mjd2000 (days), ecliptic frame of the
// benchmark, km and km/s.
astro::Etat etat_planete(const PlaneteGtop& planete, double mjd2000);

// A small body of the benchmark: elements at an epoch (plain MJD), carried
// by its mean motion about the Sun: M(t) = M0 + n (t − epoch).
struct PetitCorpsGtop {
  ElementsKepleriens elements;  // M0 at the epoch
  double epoque_mjd;            // epoch, MJD (not MJD2000)
};

// Heliocentric state of the small body at mjd2000 (days), km and km/s.
astro::Etat etat_petit_corps(const PetitCorpsGtop& corps, double mjd2000);

}  // namespace periple::gtop

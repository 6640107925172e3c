// One transfer between two bodies on given dates: the Lambert arcs that join
// them, and the quantities a mission designer reads off each arc (C3, the
// departure asymptote, the arrival excess speed, the total Δv).
//
// The arcs are solved in the J2000 ecliptic frame, where prograde means the
// sense of the planets' motion and the transfer angle is measured about the
// ecliptic pole: type I below 180°, type II above.
#pragma once

#include "astro/corps.h"
#include "astro/lambert.h"

#include <vector>

namespace porkchop {

// Altitudes of the circular parking orbit at departure and of the circular
// capture orbit at arrival, km above the planet's equatorial radius.
struct OrbitesLocales {
  double altitude_depart_km = 200.0;
  double altitude_arrivee_km = 200.0;
};

// Quantities of one transfer arc, all finite.
struct Grandeurs {
  double c3_km2_s2;          // launch energy C3 = v∞², km²/s²
  double vinf_depart_km_s;   // departure excess speed, km/s
  double dla_deg;            // declination of the departure asymptote, degrees (J2000 equator)
  double rla_deg;            // right ascension of the departure asymptote, degrees in [0, 360)
  double vinf_arrivee_km_s;  // arrival excess speed, km/s
  double dv_total_km_s;      // parking-orbit injection plus capture, km/s
};

// One arc between the bodies, with what the picture of the trajectory needs.
struct Arc {
  int type;                  // 1 (angle below 180°) or 2 (above)
  int tours;                 // complete revolutions
  int solution;              // 1, or 1 and 2 with revolutions
  astro::Etat depart;               // departure body at departure, ecliptic frame
  astro::Etat arrivee;              // arrival body at arrival, ecliptic frame
  astro::Vecteur3 v1, v2;           // heliocentric velocities of the arc, ecliptic frame, km/s
  astro::Vecteur3 vinf_depart_eq;   // v1 minus the body's velocity, J2000 equatorial frame, km/s
  double vinf_arrivee_km_s;  // |v2 minus the body's velocity|, km/s
};

// Heliocentric state of the body at jj_tdb (TDB, days) in the ecliptic frame.
astro::Etat etat_ecliptique(const astro::Corps& corps, double jj_tdb);

// Type of the transfer from r1 to r2 (ecliptic frame) in the planets'
// sense: 1 when (r1 × r2)·z >= 0 (angle up to 180°), 2 otherwise.
int type_transfert(const astro::Vecteur3& r1, const astro::Vecteur3& r2);

// Every prograde arc with 0 to tours_max revolutions from `depart` at jj_tdb1
// to `arrivee` at jj_tdb2 (TDB Julian dates); none when the arrival is not
// after the departure.
std::vector<Arc> arcs_entre(const astro::Corps& depart, const astro::Corps& arrivee, double jj_tdb1,
                            double jj_tdb2, int tours_max);

// Δv (km/s) from a circular orbit of radius r (km) around a body of GM mu
// (km³/s²) to the hyperbola of excess speed vinf (km/s): vis-viva at the
// periapsis, sqrt(v∞² + 2μ/r) − sqrt(μ/r). Without a planet, v∞ itself.
double dv_orbite_circulaire(const astro::Planete* planete, double altitude_km, double vinf_km_s);

// The quantities of an arc from its departure excess velocity (equatorial
// frame, km/s) and arrival excess speed (km/s).
Grandeurs grandeurs(const astro::Vecteur3& vinf_depart_eq, double vinf_arrivee_km_s,
                    const astro::Planete* depart, const astro::Planete* arrivee, const OrbitesLocales& orbites);

}  // namespace porkchop

// One transfer between two bodies on given dates: the Lambert arcs that join
// them, with the states of the bodies and the excess velocities of each arc
// (their quantities, C3, DLA, RLA, Δv, are the study's: porkchop/etude.h).
//
// The arcs are solved in the J2000 ecliptic frame, where prograde means the
// sense of the planets' motion and the transfer angle is measured about the
// ecliptic pole: type I below 180°, type II above.
#pragma once

#include "astro/corps.h"
#include "astro/lambert.h"

#include <vector>

namespace porkchop {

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
  astro::Vecteur3 vinf_arrivee_eq;  // v2 minus the body's velocity, J2000 equatorial frame, km/s
};

// Heliocentric state of the body at jj_tdb (TDB, days) in the ecliptic frame.
astro::Etat etat_ecliptique(const astro::Corps& corps, double jj_tdb);

// Type of the transfer from r1 to r2 (ecliptic frame) in the planets'
// sense: 1 when (r1 × r2)·z >= 0 (angle up to 180°), 2 otherwise.
int type_transfert(const astro::Vecteur3& r1, const astro::Vecteur3& r2);

// Transfer angle (degrees, in [0, 360)) from r1 to r2 of a transfer of that
// type: the angle between the two radii, atan2(|r1 × r2|, r1·r2), for type I,
// 360° less it for type II. It nears 180° where r1 and r2 are opposite: there
// the plane of the arc is not defined by the two radii.
double angle_transfert_deg(const astro::Vecteur3& r1, const astro::Vecteur3& r2, int type);

// Every prograde arc with 0 to tours_max revolutions from `depart` at jj_tdb1
// to `arrivee` at jj_tdb2 (TDB Julian dates); none when the arrival is not
// after the departure. An arc that does not close (astro/fermeture.h) is
// left out.
std::vector<Arc> arcs_entre(const astro::Corps& depart, const astro::Corps& arrivee, double jj_tdb1,
                            double jj_tdb2, int tours_max);

// The same from the bodies' states at those dates (etat_ecliptique), already
// computed.
std::vector<Arc> arcs_entre(const astro::Etat& e1, const astro::Etat& e2, double jj_tdb1, double jj_tdb2,
                            int tours_max);

}  // namespace porkchop

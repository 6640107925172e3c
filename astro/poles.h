// The north poles of rotation of the planets, the axes of the equators in
// which the declination of an arrival asymptote (DAP) is measured: the
// right ascension α0 and declination δ0 of each pole on the ICRF axes, as
// functions of T, Julian centuries of TDB from J2000, in the report 2015 of
// the IAU Working Group on Cartographic Coordinates and Rotational Elements
// (Archinal et al., Celestial Mechanics and Dynamical Astronomy 130:22,
// 2018, table 1 and, for Mars, table 2).
//
// Notes: the linear terms are kept for every planet, and the periodic terms
// that move a pole by more than 0.01°: Mars's two long-period terms (0.42°
// and 1.59°, argument 79.398797° and 166.325722° + 0.5042615° T) and
// Neptune's (0.70° and 0.51°, N = 357.85° + 52.316° T). Mars's four
// nutation terms (0.00024° at most) and Jupiter's five (0.0022° at most) are
// left out: below the hundredth of a degree to which a declination is
// printed. The ICRF axes are taken as those of the J2000 mean equator and
// equinox: they differ by the frame bias, 0.02″.
#pragma once

#include "astro/planetes.h"
#include "astro/vecteur.h"

namespace astro {

// The pole's right ascension α0 and declination δ0, degrees.
struct PoleNord {
  double ascension_droite_deg;
  double declinaison_deg;
};

// The north pole of the planet at the Julian date jj_tdb (TDB, days).
PoleNord pole_nord(const Planete& planete, double jj_tdb);

// The same as a unit vector on the J2000 mean equator and equinox:
// (cos δ0 cos α0, cos δ0 sin α0, sin δ0).
Vecteur3 direction_pole(const Planete& planete, double jj_tdb);

}  // namespace astro

// The constants of the mission-planning programs, each with its role, its
// unit and its source. Every program and library takes its constants from
// here; none writes its own π, degree factor or astronomical unit.
#pragma once

#include <numbers>

namespace astro {

// ---- Mathematics ----------------------------------------------------------

// π, to the precision of a double.
inline constexpr double pi = std::numbers::pi;

// Radians in one degree and degrees in one radian, each written as the
// quotient it stands for, so that a conversion rounds as that quotient does.
inline constexpr double rad_par_deg = pi / 180.0;
inline constexpr double deg_par_rad = 180.0 / pi;

// ---- Time -----------------------------------------------------------------

// Seconds in one day (SI seconds of TDB; the day of the ephemerides).
inline constexpr double secondes_par_jour = 86400.0;

// ---- The Sun and the solar system -----------------------------------------

// The astronomical unit, km: exact by definition (IAU 2012 resolution B2).
inline constexpr double unite_astronomique_km = 149597870.7;

// Heliocentric gravitational constant GM☉, km³/s², TDB-compatible: the value
// of the JPL ephemeris DE405 (Standish, JPL IOM 312.F-98-048, 1998), kept by
// the launch-window program since its first charts so that they come out the
// same. DE440 (Park et al., The Astronomical Journal 161:105, 2021) gives
// 1.32712440041279419e11, 1.7·10⁻¹⁰ larger: below every printed digit of a
// summary, at the last digit of a few rows of a table.
inline constexpr double mu_soleil_km3_s2 = 1.32712440018e11;

// Nominal radius of the Sun, km (IAU 2015 resolution B3).
inline constexpr double rayon_soleil_km = 695700.0;

// ---- The planets ----------------------------------------------------------
//
// Gravitational parameters GM, km³/s², TDB-compatible, of the JPL planetary
// ephemeris DE440 (Park et al., The Astronomical Journal 161:105, 2021): the
// parameter of the planet's system (the planet and its satellites), which is
// what attracts a spacecraft far from the moons, except for the Earth, whose
// parameter is the Earth's alone (a parking orbit circles the Earth well inside
// the Moon's orbit). They set the speed of a parking or capture orbit.
inline constexpr double mu_mercure_km3_s2 = 22031.868551;
inline constexpr double mu_venus_km3_s2 = 324858.592;
inline constexpr double mu_terre_km3_s2 = 398600.435507;  // the Earth alone
inline constexpr double mu_mars_km3_s2 = 42828.375816;
inline constexpr double mu_jupiter_km3_s2 = 126712764.1;
inline constexpr double mu_saturne_km3_s2 = 37940584.8418;
inline constexpr double mu_uranus_km3_s2 = 5794556.4;
inline constexpr double mu_neptune_km3_s2 = 6836527.10058;

// The Moon's gravitational parameter, km³/s², of the same ephemeris DE440
// (Park et al. 2021); with the Earth's alone above, their ratio 81.30056822
// is DE440's Earth–Moon mass ratio. It places the Earth–Moon barycentre
// between the two bodies (astro/barycentre.h).
inline constexpr double mu_lune_km3_s2 = 4902.800118;

// Equatorial radii, km, of the IAU Working Group on Cartographic Coordinates
// and Rotational Elements, report 2015 (Archinal et al., Celestial Mechanics
// and Dynamical Astronomy 130:22, 2018); for the giant planets the radius at
// the 1 bar level. The radius of a circular parking or capture orbit is the
// equatorial radius plus its altitude.
inline constexpr double rayon_equatorial_mercure_km = 2440.53;
inline constexpr double rayon_equatorial_venus_km = 6051.8;
inline constexpr double rayon_equatorial_terre_km = 6378.1366;
inline constexpr double rayon_equatorial_mars_km = 3396.19;
inline constexpr double rayon_equatorial_jupiter_km = 71492.0;
inline constexpr double rayon_equatorial_saturne_km = 60268.0;
inline constexpr double rayon_equatorial_uranus_km = 25559.0;
inline constexpr double rayon_equatorial_neptune_km = 24764.0;

// ---- Frames ---------------------------------------------------------------

// Obliquity of the ecliptic at J2000, rad: 84381.406″ (IAU 2006 precession,
// Capitaine et al., Astronomy & Astrophysics 412, 567, 2003). The angle
// between the J2000 mean equator and the J2000 ecliptic.
inline constexpr double obliquite_j2000_rad = 84381.406 / 3600.0 * rad_par_deg;

}  // namespace astro

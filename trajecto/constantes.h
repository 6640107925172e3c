// Named constants of the window program: each value of π and 2π that the
// computation and the report compare or convert with, and the day with its
// conversions. Keep the digits: the results depend on them (see each constant).
//
// None of the rounded values may be replaced by one of the others, by
// std::numbers::pi, or by a rounder value.
#pragma once

#include <numbers>

namespace trajecto {

// π to double precision, rad: the 2N·π of the revolutions in Lagrange's time
// equation, the half turn of the retrograde-orbit test of the elements and
// the π − y of the arc cosine.
inline constexpr double kPiDouble = std::numbers::pi;
// 2π to double precision, rad: the limit toward which the alpha searches
// widen their brackets (2·π is exact in binary).
inline constexpr double kDeuxPiDouble = 2.0 * kPiDouble;

// π rounded to 12 digits as the program's 6-byte real holds it, rad: the half
// turn of the flight-case tests on the eccentric anomalies. These digits,
// not π: an anomaly between them and π decides the case.
inline constexpr double kPiReel = 3.14159265359;
// 2π rounded to 12 digits in the same way, rad: the full turn of the
// anomaly-pair tests of the conic and of the quadrant tests of the node
// longitude and the argument of the perigee. These digits, not 2π.
inline constexpr double kDeuxPiReel = 6.28318530718;
// 2π − 0.1 written to 12 digits, rad: the upper end of the alpha grid of the
// minimum-duration search and of the starting brackets of the alpha
// searches. These digits, not kDeuxPiReel − 0.1 (which is another double).
inline constexpr double kAlphaMax = 6.18318530718;
// The lower end of the same grid and brackets, rad.
inline constexpr double kAlphaMin = 0.1;
// 2π as the program's real type stored it from the dialogue's arithmetic,
// rad: the transfer angle of a long flight is this minus the angle between
// the points. These 16 digits exactly.
inline constexpr double kDeuxPiTransfert = 6.283185307176609;
// π as the report divides by it, rad: the conversions from radians to
// degrees of the result lines. These 15 digits exactly, not π: the angles
// printed in degrees are computed with them.
inline constexpr double kPiDegres = 3.14159265358830;

// Seconds in a day, s/day: durations are held in days and converted to
// seconds for the reduced time and the screens of the non-solar bodies.
inline constexpr double kSecondesParJour = 86400.0;

// A duration in days (the unit of the record) in seconds, and back. A
// conversion there and back is not always the same double: each duration is
// held in days, and converted where it is printed in seconds or reduced.
inline double en_secondes(double jours) { return jours * kSecondesParJour; }
inline double en_jours(double secondes) { return secondes / kSecondesParJour; }

}  // namespace trajecto

// Maths unit of the window program: arc sine and arc cosine through the arc
// tangent, the hyperbolic functions and their inverses from the exponential
// and the logarithm, and the real power exp(y·ln x).
#pragma once

namespace trajecto {

// Arc sine of x (no unit), rad in [−π/2, π/2]; beyond 1 + 10⁻⁶ in magnitude a
// message on the window and ±π/2.
double arcsin(double x);
// Arc cosine of x (no unit), rad in [0, π]; beyond 1 + 10⁻⁶ in magnitude 0 or
// π without message.
double arccos(double x);
// Hyperbolic cosine and sine of x (no unit, or rad for an anomaly).
double cosinus_hyperbolique(double x);
double sinus_hyperbolique(double x);
// Inverse hyperbolic sine and cosine (no unit); acosh of x < 1 is 0.
double asinh(double x);
double acosh(double x);
// x to the power y (no units), for x > 0; otherwise a message and 0.
double puissance(double x, double y);

}  // namespace trajecto

// Maths unit of the window program.
#pragma once

namespace trajecto {

double arcsin(double x);
double arccos(double x);
double cosinus_hyperbolique(double x);
double sinus_hyperbolique(double x);
double asinh(double x);
double acosh(double x);
// x to the power y, for x > 0.
double puissance(double x, double y);

}  // namespace trajecto

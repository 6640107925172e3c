#include "maths.h"

namespace trajecto {

double arcsin(double) { return 0.0; }
double arccos(double) { return 0.0; }
double cosinus_hyperbolique(double) { return 0.0; }
double sinus_hyperbolique(double) { return 0.0; }
double asinh(double) { return 0.0; }
double acosh(double) { return 0.0; }
double puissance(double, double) { return 0.0; }

}  // namespace trajecto

// The planets' poles of the IAU WGCCRE report 2015 (Archinal et al. 2018):
// α0 and δ0 in degrees, each a constant, a rate per Julian century of TDB
// from J2000 and, for Mars and Neptune, the periodic terms that exceed a
// hundredth of a degree (astro/poles.h says which are left out).
#include "astro/poles.h"

#include "astro/constantes.h"

#include <cmath>
#include <erfam.h>

namespace astro {

namespace {

double sin_deg(double a) { return std::sin(a * rad_par_deg); }
double cos_deg(double a) { return std::cos(a * rad_par_deg); }

}  // namespace

PoleNord pole_nord(const Planete& planete, double jj_tdb) {
  const double T = (jj_tdb - ERFA_DJ00) / ERFA_DJC;
  switch (planete.numero_erfa) {
    case 1: return {281.0103 - 0.0328 * T, 61.4155 - 0.0049 * T};
    case 2: return {272.76, 67.16};
    case 3: return {0.00 - 0.641 * T, 90.00 - 0.557 * T};
    case 4: {
      // Table 2: the long-period terms of Kuchynka et al. (2014).
      const double alpha = 317.269202 - 0.10927547 * T + 0.419057 * sin_deg(79.398797 + 0.5042615 * T);
      const double delta = 54.432516 - 0.05827105 * T + 1.591274 * cos_deg(166.325722 + 0.5042615 * T);
      return {alpha, delta};
    }
    case 5: return {268.056595 - 0.006499 * T, 64.495303 + 0.002413 * T};
    case 6: return {40.589 - 0.036 * T, 83.537 - 0.004 * T};
    case 7: return {257.311, -15.175};
    default: {
      const double N = 357.85 + 52.316 * T;
      return {299.36 + 0.70 * sin_deg(N), 43.46 - 0.51 * cos_deg(N)};
    }
  }
}

Vecteur3 direction_pole(const Planete& planete, double jj_tdb) {
  const PoleNord p = pole_nord(planete, jj_tdb);
  const double cd = cos_deg(p.declinaison_deg);
  return {cd * cos_deg(p.ascension_droite_deg), cd * sin_deg(p.ascension_droite_deg), sin_deg(p.declinaison_deg)};
}

}  // namespace astro

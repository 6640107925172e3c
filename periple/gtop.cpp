#include "periple/gtop.h"

#include "astro/constantes.h"
#include "astro/kepler.h"

#include <array>
#include <cmath>

namespace periple::gtop {

namespace {

// Mean elements of the benchmark (a in au, angles in degrees, polynomials
// in T), its planets' parameters (km³/s²), the radii of its pericentre
// variables (km) and the pericentre limits of its MGA problems (km, with
// the penalty in km/s per km below them).
constexpr std::array<PlaneteGtop, 6> table{{
    {"Mercure", 1, 22321.0, 22321.0, 2440.0, 0.0, 0.0, 0.38709860,
     {{0.205614210, 2.0460e-5, -3.0e-8, 0.0}},
     {{7.00288055555555556, 1.86083333333333333e-3, -1.83333333333333333e-5, 0.0}},
     {{47.1459444444444444, 1.18520833333333333, 1.73888888888888889e-4, 0.0}},
     {{28.7537527777777778, 0.370280555555555556, 1.20833333333333333e-4, 0.0}},
     {{102.279380555555556, 149472.515288888889, 6.38888888888888889e-6, 0.0}}},
    {"Vénus", 2, 324860.0, 324860.0, 6052.0, 6351.8, 0.01, 0.72333160,
     {{0.006820690, -4.7740e-5, 9.10e-8, 0.0}},
     {{3.39363055555555556, 1.00583333333333333e-3, -9.72222222222222222e-7, 0.0}},
     {{75.7796472222222222, 0.89985, 4.1e-4, 0.0}},
     {{54.3841861111111111, 0.508186111111111111, -1.38638888888888889e-3, 0.0}},
     {{212.603219444444444, 58517.803875, 1.28605555555555556e-3, 0.0}}},
    {"Terre", 3, 398601.19, 398601.19, 6378.0, 6778.1, 0.01, 1.000000230,
     {{0.016751040, -4.1800e-5, -1.260e-7, 0.0}},
     {{0.0, 0.0, 0.0, 0.0}},
     {{0.0, 0.0, 0.0, 0.0}},
     {{101.220833333333333, 1.7191750, 4.52777777777777778e-4, 3.33333333333333333e-6}},
     {{358.475844444444444, 35999.04975, -1.50277777777777778e-4, -3.33333333333333333e-6}}},
    {"Mars", 4, 42828.3, 42828.3, 3397.0, 6000.0, 0.01, 1.5236883990,
     {{0.093312900, 9.20640e-5, -7.70e-8, 0.0}},
     {{1.85033333333333333, -6.75e-4, 1.26111111111111111e-5, 0.0}},
     {{48.7864416666666667, 0.770991666666666667, -1.38888888888888889e-6, -5.33333333333333333e-6}},
     {{285.431761111111111, 1.06976666666666667, 1.3125e-4, 4.13888888888888889e-6}},
     {{319.529425, 19139.8585, 1.80805555555555556e-4, 1.19444444444444444e-6}}},
    {"Jupiter", 5, 1.267e8, 1.267e8, 71492.0, 600000.0, 0.001, 5.2025610,
     {{0.048334750, 1.64180e-4, -4.6760e-7, -1.70e-9}},
     {{1.30873611111111111, -5.69611111111111111e-3, 3.88888888888888889e-6, 0.0}},
     {{99.4433861111111111, 1.010530, 3.52222222222222222e-4, -8.51111111111111111e-6}},
     {{273.277541666666667, 0.599431666666666667, 7.0405e-4, 5.07777777777777778e-6}},
     {{225.328327777777778, 3034.69202388888889, -7.21588888888888889e-4, 1.78444444444444444e-6}}},
    {"Saturne", 6, 3.79e7, 3.793951970883e7, 60330.0, 70000.0, 0.01, 9.5547470,
     {{0.055892320, -3.4550e-4, -7.280e-7, 7.40e-10}},
     {{2.49251944444444444, -3.91888888888888889e-3, -1.54888888888888889e-5, 4.44444444444444444e-8}},
     {{112.790388888888889, 0.873195138888888889, -1.52180555555555556e-4, -5.30555555555555556e-6}},
     {{338.307772222222222, 1.08522069444444444, 9.78541666666666667e-4, 9.91666666666666667e-6}},
     {{175.466216666666667, 1221.55146777777778, -5.01819444444444444e-4, -5.19444444444444444e-6}}},
}};

// c[0] + c[1] T + c[2] T² + c[3] T³ by Horner's scheme.
double valeur(const Polynome& p, double T) { return ((p.c[3] * T + p.c[2]) * T + p.c[1]) * T + p.c[0]; }

}  // namespace

std::span<const PlaneteGtop> planetes() { return table; }

const PlaneteGtop* planete_numero(int numero) {
  for (const PlaneteGtop& p : table)
    if (p.numero == numero) return &p;
  return nullptr;
}

astro::Etat etat_keplerien(const ElementsKepleriens& el, double mu_km3_s2) {
  const double a = el.a_km, e = el.e;
  const astro::AnomalieExcentrique E = astro::anomalie_excentrique(el.anomalie_rad, e);
  const double cos_E = E.cos_E, sin_E = E.sin_E;
  const double b_sur_a = std::sqrt(1.0 - e * e);
  const double n = std::sqrt(mu_km3_s2 / (a * a * a));  // mean motion, rad/s
  const double k = n * a / (1.0 - e * cos_E);           // km/s
  // Perifocal components: x towards the pericentre, y along the motion there.
  const double xp = a * (cos_E - e), yp = a * b_sur_a * sin_E;
  const double vxp = -k * sin_E, vyp = k * b_sur_a * cos_E;
  const double cw = std::cos(el.perihelie_rad), sw = std::sin(el.perihelie_rad);
  // An orbit in the ecliptic with its node at the equinox (the Earth's
  // elements): P and Q turned by ω alone.
  const bool dans_le_plan = el.i_rad == 0.0 && el.noeud_rad == 0.0;
  const double co = dans_le_plan ? 1.0 : std::cos(el.noeud_rad), so = dans_le_plan ? 0.0 : std::sin(el.noeud_rad);
  const double ci = dans_le_plan ? 1.0 : std::cos(el.i_rad), si = dans_le_plan ? 0.0 : std::sin(el.i_rad);
  // P and Q, the perifocal axes: columns of R3(−Ω) R1(−i) R3(−ω).
  const astro::Vecteur3 P{co * cw - so * sw * ci, so * cw + co * sw * ci, sw * si};
  const astro::Vecteur3 Q{-co * sw - so * cw * ci, -so * sw + co * cw * ci, cw * si};
  return {xp * P + yp * Q, vxp * P + vyp * Q};
}

astro::Etat etat_planete(const PlaneteGtop& p, double mjd2000) {
  const double T = (mjd2000 + jours_depuis_1900) / jours_par_siecle;
  ElementsKepleriens el;
  el.a_km = p.a_ua * ua_km;
  el.e = valeur(p.e, T);
  el.i_rad = valeur(p.i_deg, T) * astro::rad_par_deg;
  el.noeud_rad = valeur(p.noeud_deg, T) * astro::rad_par_deg;
  el.perihelie_rad = valeur(p.perihelie_deg, T) * astro::rad_par_deg;
  el.anomalie_rad = std::fmod(valeur(p.anomalie_deg, T), 360.0) * astro::rad_par_deg;
  return etat_keplerien(el, mu_soleil_km3_s2);
}

astro::Etat etat_petit_corps(const PetitCorpsGtop& c, double mjd2000) {
  ElementsKepleriens el = c.elements;
  const double a = el.a_km;
  const double n = std::sqrt(mu_soleil_km3_s2 / (a * a * a));  // rad/s
  const double jours = mjd2000 + mjd_de_mjd2000_zero - c.epoque_mjd;
  el.anomalie_rad = std::remainder(el.anomalie_rad + n * jours * astro::secondes_par_jour, 2.0 * astro::pi);
  return etat_keplerien(el, mu_soleil_km3_s2);
}

}  // namespace periple::gtop

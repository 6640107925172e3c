// Small bodies by their orbital elements: the fields read from text, and the
// state on the two-body ellipse against the state computed here from the
// eccentric anomaly, by another road than the library's: the true anomaly
// from the half-angle formula, the velocity from √(μ/p), the frame turned
// by three successive rotations.
#include "astro/constantes.h"
#include "astro/elements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using astro::Vecteur3;

using astro::rad_par_deg;

constexpr double kObliquite = 84381.406 * std::numbers::pi / 648000.0;  // rad

// v turned by the angle a (rad) about the z axis, about the x axis.
Vecteur3 tourner_z(const Vecteur3& v, double a) {
  return {std::cos(a) * v.x - std::sin(a) * v.y, std::sin(a) * v.x + std::cos(a) * v.y, v.z};
}
Vecteur3 tourner_x(const Vecteur3& v, double a) {
  return {v.x, std::cos(a) * v.y - std::sin(a) * v.z, std::sin(a) * v.y + std::cos(a) * v.z};
}

// A perifocal vector (x towards perihelion, y along the motion there) on the
// J2000 equatorial axes: turned by ω, i and Ω onto the ecliptic axes, then
// by the obliquity onto the equator.
Vecteur3 vers_equateur(const Vecteur3& perifocal, const astro::ElementsOrbitaux& el) {
  const Vecteur3 ecliptique = tourner_z(
      tourner_x(tourner_z(perifocal, el.perihelie_deg * rad_par_deg), el.i_deg * rad_par_deg),
      el.noeud_deg * rad_par_deg);
  return tourner_x(ecliptique, kObliquite);
}

// The state (km, km/s) at the eccentric anomaly E (rad): r = a(1 − e·cos E),
// the true anomaly ν from tan(ν/2) = √((1 + e)/(1 − e))·tan(E/2), position
// r(cos ν, sin ν), velocity √(μ/p)(−sin ν, e + cos ν) with p = a(1 − e²).
astro::Etat etat_attendu(const astro::ElementsOrbitaux& el, double E) {
  const double a = el.a_au * astro::unite_astronomique_km, e = el.e;
  const double r = a * (1.0 - e * std::cos(E));
  const double nu = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(0.5 * E));
  const double vp = std::sqrt(astro::mu_soleil_km3_s2 / (a * (1.0 - e * e)));
  return {vers_equateur({r * std::cos(nu), r * std::sin(nu), 0.0}, el),
          vers_equateur({-vp * std::sin(nu), vp * (e + std::cos(nu)), 0.0}, el)};
}

// Mean anomaly (rad) of the eccentric anomaly E: Kepler's equation.
double anomalie_moyenne(double E, double e) { return E - e * std::sin(E); }

double ecart_relatif(const Vecteur3& a, const Vecteur3& b) {
  return astro::norme(a - b) / astro::norme(b);
}

struct CasOrbite {
  const char* nom;
  double a_au, e, i_deg, noeud_deg, perihelie_deg;
  double E0;  // eccentric anomaly at the epoch, rad
  double E1;  // eccentric anomaly at another date, rad (may be a turn on)
};

// Circular, moderately and strongly eccentric (Newton's method started from
// π above e = 0.8), prograde and retrograde; the other date before the
// epoch, after it within one turn, and more than one turn after it.
const CasOrbite kOrbites[] = {
    {"circulaire", 1.5, 0.0, 30.0, 40.0, 50.0, 1.0, 2.5},
    {"excentrique", 2.5, 0.6, 12.0, 250.0, 300.0, 2.0, 4.0},
    {"tres_excentrique_pres_du_perihelie", 17.8, 0.967, 162.2, 58.4, 111.3, 0.3, -0.05},
    {"plus_d_un_tour", 0.9, 0.2, 3.4, 0.0, 0.0, -1.2, 2.0 * std::numbers::pi + 0.7},
};

TEST(Elements, EtatSurLEllipse) {
  for (const CasOrbite& c : kOrbites) {
    SCOPED_TRACE(c.nom);
    astro::ElementsOrbitaux el{};
    el.a_au = c.a_au;
    el.e = c.e;
    el.i_deg = c.i_deg;
    el.noeud_deg = c.noeud_deg;
    el.perihelie_deg = c.perihelie_deg;
    el.anomalie_deg = anomalie_moyenne(c.E0, c.e) / rad_par_deg;
    el.epoque_jj_tdb = 2461041.5;
    const astro::Etat a_l_epoque = astro::etat_elements(el, el.epoque_jj_tdb);
    const astro::Etat attendu0 = etat_attendu(el, c.E0);
    EXPECT_LT(ecart_relatif(a_l_epoque.r, attendu0.r), 1e-13);
    EXPECT_LT(ecart_relatif(a_l_epoque.v, attendu0.v), 1e-13);

    // The date when the mean anomaly, moving by n = √(μ/a³), reaches E1's.
    const double a = c.a_au * astro::unite_astronomique_km;
    const double n = std::sqrt(astro::mu_soleil_km3_s2 / (a * a * a));  // rad/s
    const double jours =
        (anomalie_moyenne(c.E1, c.e) - anomalie_moyenne(c.E0, c.e)) / n / astro::secondes_par_jour;
    const astro::Etat autre_date = astro::etat_elements(el, el.epoque_jj_tdb + jours);
    const astro::Etat attendu1 = etat_attendu(el, c.E1);
    // The date, a double near 2.46·10⁶ days, resolves 40 µs.
    EXPECT_LT(ecart_relatif(autre_date.r, attendu1.r), 1e-10) << jours << " days";
    EXPECT_LT(ecart_relatif(autre_date.v, attendu1.v), 1e-10) << jours << " days";
  }
}

// The seven fields in their units, the epoch converted from UTC to TDB:
// 2026-01-01T00:00 UTC is JD 2461041.5, and TDB is 37 leap seconds + 32.184 s
// ahead (TDB − TT below 2 ms).
TEST(Elements, LectureDesChamps) {
  const astro::ElementsOrbitaux el =
      astro::lire_elements("2.7675,0.0785,10.59,80.31,73.60,60.08,2026-01-01");
  EXPECT_EQ(el.a_au, 2.7675);
  EXPECT_EQ(el.e, 0.0785);
  EXPECT_EQ(el.i_deg, 10.59);
  EXPECT_EQ(el.noeud_deg, 80.31);
  EXPECT_EQ(el.perihelie_deg, 73.60);
  EXPECT_EQ(el.anomalie_deg, 60.08);
  EXPECT_NEAR(el.epoque_jj_tdb, 2461041.5 + 69.184 / astro::secondes_par_jour,
              2e-3 / astro::secondes_par_jour);
}

}  // namespace

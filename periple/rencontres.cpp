#include "periple/rencontres.h"

#include "astro/constantes.h"
#include "astro/reperes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace periple {

namespace {

// Smallest turn taken into account, rad: below it the flyby is straight.
constexpr double kDeviationMin = 1e-10;
// Bound on the steps of the pericentre search, and its convergence: a
// Newton step below this fraction of rp (the root is then exact to
// rounding, the convergence being quadratic).
constexpr int kIterationsPericentre = 60;
constexpr double kPasRelatif = 1e-10;

// a/|a|, or the zero vector for a zero vector.
astro::Vecteur3 unitaire(const astro::Vecteur3& a) {
  const double n = astro::norme(a);
  return n > 0.0 ? (1.0 / n) * a : astro::Vecteur3{};
}

// acos of a cosine that rounding may push just outside [−1, 1].
double acos_borne(double c) { return std::acos(std::clamp(c, -1.0, 1.0)); }

}  // namespace

astro::Vecteur3 vinf_depart(double vinf_km_s, double u, double v, const astro::Etat& planete) {
  const double theta = 2.0 * astro::pi * u;
  const double phi = acos_borne(2.0 * v - 1.0) - 0.5 * astro::pi;
  const astro::Vecteur3 i = unitaire(planete.v);
  const astro::Vecteur3 k = unitaire(astro::vectoriel(planete.r, planete.v));
  const astro::Vecteur3 j = astro::vectoriel(k, i);
  const double c = std::cos(phi);
  return vinf_km_s * ((std::cos(theta) * c) * i + (std::sin(theta) * c) * j + std::sin(phi) * k);
}

Asymptote asymptote_depart(const astro::Vecteur3& vinf_ecliptique) {
  const astro::Vecteur3 eq = astro::ecliptique_vers_equateur(vinf_ecliptique);
  const double v = astro::norme(eq);
  Asymptote a{v * v, 0.0, 0.0};
  if (!(v > 0.0)) return a;
  a.dla_deg = std::asin(std::clamp(eq.z / v, -1.0, 1.0)) * astro::deg_par_rad;
  a.rla_deg = std::atan2(eq.y, eq.x) * astro::deg_par_rad;
  if (a.rla_deg < 0.0) a.rla_deg += 360.0;
  if (a.rla_deg >= 360.0) a.rla_deg = 0.0;  // −0 rounded up by the addition
  return a;
}

double rayon_pericentre(double a_i, double a_o, double c) {
  if (!(c > -1.0)) return 0.0;
  // 1 − cos α no smaller than for the smallest turn: 2 sin²(α_min/2).
  const double un_moins_c = std::max(1.0 - c, 2.0 * std::pow(std::sin(0.5 * kDeviationMin), 2));
  const double w = 0.5 * (1.0 + c), q = 1.0 / std::sqrt(a_i) + 1.0 / std::sqrt(a_o);
  const double a = w * w * 0.5 * (a_i + a_o) + (1.0 - w * w) * 4.0 / (q * q);
  double rp = a * (1.0 / std::sqrt(0.5 * un_moins_c) - 1.0);
  if (!(rp > 0.0)) return 0.0;  // a turn that rounds to π
  double bas = 0.0, haut = std::numeric_limits<double>::infinity();
  const double b_i = 1.0 / a_i, b_o = 1.0 / a_o;  // 1/km
  for (int k = 0; k < kIterationsPericentre; ++k) {
    // e² − 1 = x (2 + x) with x = rp/a, which does not cancel near e = 1.
    const double xi = rp * b_i, xo = rp * b_o, ei = 1.0 + xi, eo = 1.0 + xo;
    const double p_i = xi * (2.0 + xi), p_o = xo * (2.0 + xo), racine = std::sqrt(p_i * p_o);
    const double G = racine - 1.0 - ei * eo * c;
    if (G == 0.0) return rp;
    if (G < 0.0) bas = rp; else haut = rp;
    // dG/drp = (e_i p_o/a_i + e_o p_i/a_o)/√(p_i p_o) − cos α (e_o/a_i + e_i/a_o).
    const double derivee = (ei * b_i * p_o + eo * b_o * p_i) / racine - c * (eo * b_i + ei * b_o);
    // A converged step is taken before the bracket is consulted: it may
    // round onto the end just set.
    const double pas = -G / derivee;
    if (std::fabs(pas) <= kPasRelatif * rp) return rp + pas;
    double suivant = rp + pas;
    if (!(suivant > bas && suivant < haut)) suivant = std::isfinite(haut) ? 0.5 * (bas + haut) : 2.0 * rp;
    if (std::fabs(suivant - rp) <= kPasRelatif * rp) return suivant;
    rp = suivant;
  }
  return rp;
}

SurvolPropulse survol_propulse(const astro::Vecteur3& vinf_entree, const astro::Vecteur3& vinf_sortie,
                               double mu) {
  const double vi2 = astro::scalaire(vinf_entree, vinf_entree), vo2 = astro::scalaire(vinf_sortie, vinf_sortie);
  const double produit = std::sqrt(vi2 * vo2);
  SurvolPropulse s{};
  s.cos_deviation = produit > 0.0 ? std::clamp(astro::scalaire(vinf_entree, vinf_sortie) / produit, -1.0, 1.0) : 1.0;
  // A zero excess speed has an infinite asymptote, which does not turn.
  const double a_i = vi2 > 0.0 ? mu / vi2 : std::numeric_limits<double>::max();
  const double a_o = vo2 > 0.0 ? mu / vo2 : std::numeric_limits<double>::max();
  s.rp_km = rayon_pericentre(a_i, a_o, s.cos_deviation);
  const double deux_mu_rp = s.rp_km > 0.0 ? 2.0 * mu / s.rp_km : std::numeric_limits<double>::max();
  s.dv_km_s = std::fabs(std::sqrt(vo2 + deux_mu_rp) - std::sqrt(vi2 + deux_mu_rp));
  return s;
}

double deviation(const SurvolPropulse& s) { return std::acos(s.cos_deviation); }

SurvolLibre survol_libre(const astro::Vecteur3& vinf_entree, const astro::Vecteur3& v_planete, double rp_km,
                         double gamma_rad, double mu) {
  const double vinf = astro::norme(vinf_entree);
  const double e = 1.0 + rp_km * vinf * vinf / mu;
  SurvolLibre s{};
  s.deviation_rad = 2.0 * std::asin(std::clamp(1.0 / e, -1.0, 1.0));
  const astro::Vecteur3 x = unitaire(vinf_entree);
  const astro::Vecteur3 y = unitaire(astro::vectoriel(x, unitaire(v_planete)));
  const astro::Vecteur3 z = astro::vectoriel(x, y);
  const double sd = std::sin(s.deviation_rad);
  s.vinf_sortie = vinf * (std::cos(s.deviation_rad) * x + (std::cos(gamma_rad) * sd) * y +
                          (std::sin(gamma_rad) * sd) * z);
  return s;
}

double dv_insertion(double vinf_km_s, double mu, double rp_km, double e) {
  return std::fabs(std::sqrt(vinf_km_s * vinf_km_s + 2.0 * mu / rp_km) - std::sqrt(mu * (1.0 + e) / rp_km));
}

}  // namespace periple

// What happens at the bodies of a tour, in the patched-conic approximation
// (the planet's sphere of influence shrunk to a point, the hyperbola about
// it described by its excess velocity v∞ relative to the planet): the
// departure asymptote, powered and unpowered flybys, and the capture into an
// orbit. Velocities in km/s, distances in km, GM in km³/s², angles in rad.
#pragma once

#include "astro/etat.h"

namespace periple {

// Departure excess velocity of magnitude vinf_km_s in the planet's frame:
//   v∞ = vinf (cos θ cos φ î + sin θ cos φ ĵ + sin φ k̂),
//   θ = 2π u, φ = acos(2v − 1) − π/2 (u, v in [0, 1] cover the sphere with
//   uniform density), î = v̂_planet, k̂ = unit(r × v) of the planet, ĵ = k̂ × î.
astro::Vecteur3 vinf_depart(double vinf_km_s, double u, double v, const astro::Etat& planete);

// Launch energy and asymptote of a departure excess velocity given on the
// ecliptic axes: C3 = v∞² (km²/s²), and its declination DLA and right
// ascension RLA (degrees, RLA in [0, 360)) on the J2000 equator.
struct Asymptote {
  double c3_km2_s2, dla_deg, rla_deg;
};
Asymptote asymptote_depart(const astro::Vecteur3& vinf_ecliptique);

// Pericentre radius rp (km) of the flyby hyperbola that turns v∞ by the
// angle α of cosine cos_deviation when the incoming and outgoing asymptotes
// have the semi-major axes a_entree = mu/v∞in² and a_sortie = mu/v∞out²
// (km): the root of
//   asin(a_i/(a_i + rp)) + asin(a_o/(a_o + rp)) = α,
// each term the half-turn asin(1/e) of one asymptote, e = 1 + rp/a. It is
// solved in its cosine form cos(θ_i + θ_o) = cos α, that is
//   G(rp) = √((e_i² − 1)(e_o² − 1)) − 1 − e_i·e_o·cos α = 0,
// (one square root per step, no arc sine), G < 0 below the root and > 0
// above it; by Newton's method kept in a bracket (bisection, or doubling
// while it is open), at most 60 steps, from the root of the symmetric case
// a (1/sin(α/2) − 1) with a between the arithmetic mean of a_i and a_o
// (its limit for small turns) and their power mean of order −1/2 (its limit
// for turns near π), weighted by ((1 + cos α)/2)². A turn of π gives 0; one
// below 10⁻¹⁰ rad is taken as 10⁻¹⁰ rad (rp then some 10¹⁰ asymptote
// lengths: a flyby that does not turn).
double rayon_pericentre(double a_entree_km, double a_sortie_km, double cos_deviation);

// A powered flyby: the impulse at the pericentre that joins the incoming
// to the outgoing hyperbola,
//   Δv = |√(v∞out² + 2mu/rp) − √(v∞in² + 2mu/rp)|,
// with rp from the turn cos α = v̂∞in · v̂∞out (rayon_pericentre).
struct SurvolPropulse {
  double rp_km;          // pericentre radius
  double dv_km_s;        // impulse at the pericentre
  double cos_deviation;  // cosine of the turn α between the asymptotes
};
SurvolPropulse survol_propulse(const astro::Vecteur3& vinf_entree, const astro::Vecteur3& vinf_sortie,
                               double mu_km3_s2);

// The turn α (rad) of a powered flyby.
double deviation(const SurvolPropulse& s);

// An unpowered flyby of pericentre rp_km: eccentricity e = 1 + rp v∞²/mu,
// turn δ = 2 asin(1/e), and with x̂ = v̂∞in, ŷ = unit(x̂ × v̂_planet),
// ẑ = x̂ × ŷ the outgoing excess velocity
//   v∞out = |v∞in| (cos δ x̂ + cos γ sin δ ŷ + sin γ sin δ ẑ),
// γ (rad) the angle of the b-plane.
struct SurvolLibre {
  astro::Vecteur3 vinf_sortie;  // km/s, planet's frame
  double deviation_rad;         // δ
};
SurvolLibre survol_libre(const astro::Vecteur3& vinf_entree, const astro::Vecteur3& v_planete, double rp_km,
                         double gamma_rad, double mu_km3_s2);

// Impulse at pericentre that captures a hyperbola of excess speed vinf_km_s
// into the orbit of pericentre rp_km and eccentricity e (vis-viva at the
// pericentre of both): |√(v∞² + 2mu/rp) − √(mu(1 + e)/rp)|.
double dv_insertion(double vinf_km_s, double mu_km3_s2, double rp_km, double e);

}  // namespace periple

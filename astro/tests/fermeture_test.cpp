// Closure of a two-body arc: arcs carried by the independent Kepler
// propagator of the tests close, whatever their conic; the same arcs with
// one end spoilt (a speed, a direction, a position a millionth off, a NaN)
// do not; a spoiling at the level of rounding does not reject an arc.
#include "astro/constantes.h"
#include "astro/fermeture.h"
#include "kepler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using astro::Vecteur3;

constexpr double mu = astro::mu_soleil_km3_s2;
constexpr double au = astro::unite_astronomique_km;

Vecteur3 vect(const kepler::Vec3& v) { return {v[0], v[1], v[2]}; }

// v turned by the angle a (rad) about the unit axis u (Rodrigues' formula).
Vecteur3 tourner(const Vecteur3& v, const Vecteur3& u, double a) {
  return std::cos(a) * v + std::sin(a) * astro::vectoriel(u, v) +
         (1.0 - std::cos(a)) * astro::scalaire(u, v) * u;
}

// Ways of spoiling the arc after it has been carried: none, v1's speed, v2's
// direction turned in the arc's plane (same speed, so the same energy: only h
// tells), the
// arrival point moved along its radius, v1 a NaN.
enum class Defaut { aucun, vitesse_depart, direction_arrivee, position_arrivee, nan_depart };

struct CasArc {
  const char* nom;
  kepler::Vec3 r1;  // km
  kepler::Vec3 v1;  // km/s
  double duree_s;
  Defaut defaut;
  double taille;    // relative size of the spoiling (rad for a direction)
  bool ferme;
};
void PrintTo(const CasArc& c, std::ostream* os) { *os << c.nom; }

class FermetureDesArcs : public testing::TestWithParam<CasArc> {};

TEST_P(FermetureDesArcs, MomentEtEnergieAuxDeuxBouts) {
  const CasArc& c = GetParam();
  const kepler::Etat arrivee = kepler::propager(c.r1, c.v1, mu, c.duree_s);
  const Vecteur3 r1 = vect(c.r1);
  Vecteur3 v1 = vect(c.v1), r2 = vect(arrivee.r), v2 = vect(arrivee.v);
  switch (c.defaut) {
    case Defaut::aucun: break;
    case Defaut::vitesse_depart: v1 = (1.0 + c.taille) * v1; break;
    case Defaut::direction_arrivee: {
      const Vecteur3 h = astro::vectoriel(r2, v2);
      v2 = tourner(v2, (1.0 / astro::norme(h)) * h, c.taille);
      break;
    }
    case Defaut::position_arrivee: r2 = (1.0 + c.taille) * r2; break;
    case Defaut::nan_depart: v1.y = std::numeric_limits<double>::quiet_NaN(); break;
  }
  EXPECT_EQ(astro::arc_ferme(r1, v1, r2, v2, mu), c.ferme);
}

// Earth-like departure at 1 au, 29.8 km/s circular speed; an ellipse to
// Mars's distance, a fast hyperbola, a near-parabola (energy near 0, judged
// against v²/2 and μ/r), a nearly radial ellipse (h near 0, judged against
// r·v), and a long flight of several turns.
const kepler::Vec3 kR1{au, 0.0, 0.0};
const kepler::Vec3 kEllipse{0.0, 32.7, 0.4};
const kepler::Vec3 kHyperbole{-20.0, 80.0, 10.0};
const double kParabolique = std::sqrt(2.0 * mu / au);
const kepler::Vec3 kParabole{0.0, kParabolique * 0.999999, 0.0};
const kepler::Vec3 kRadiale{25.0, 1e-4, 0.0};
constexpr double kJour = 86400.0;

INSTANTIATE_TEST_SUITE_P(
    Fermeture, FermetureDesArcs,
    testing::Values(
        CasArc{"ellipse", kR1, kEllipse, 250 * kJour, Defaut::aucun, 0.0, true},
        CasArc{"hyperbole", kR1, kHyperbole, 100 * kJour, Defaut::aucun, 0.0, true},
        CasArc{"presque_parabole", kR1, kParabole, 300 * kJour, Defaut::aucun, 0.0, true},
        CasArc{"presque_radiale", kR1, kRadiale, 40 * kJour, Defaut::aucun, 0.0, true},
        CasArc{"plusieurs_tours", kR1, kEllipse, 2000 * kJour, Defaut::aucun, 0.0, true},
        CasArc{"arrondi_de_vitesse", kR1, kEllipse, 250 * kJour, Defaut::vitesse_depart, 1e-12, true},
        CasArc{"vitesse_fausse", kR1, kEllipse, 250 * kJour, Defaut::vitesse_depart, 1e-6, false},
        CasArc{"vitesse_fausse_hyperbole", kR1, kHyperbole, 100 * kJour, Defaut::vitesse_depart, 1e-6, false},
        CasArc{"vitesse_fausse_parabole", kR1, kParabole, 300 * kJour, Defaut::vitesse_depart, 1e-6, false},
        CasArc{"direction_fausse", kR1, kEllipse, 250 * kJour, Defaut::direction_arrivee, 1e-6, false},
        CasArc{"direction_fausse_radiale", kR1, kRadiale, 40 * kJour, Defaut::direction_arrivee, 1e-3, false},
        CasArc{"position_fausse", kR1, kEllipse, 250 * kJour, Defaut::position_arrivee, 1e-6, false},
        CasArc{"nan", kR1, kEllipse, 250 * kJour, Defaut::nan_depart, 0.0, false}),
    [](const testing::TestParamInfo<CasArc>& info) { return std::string(info.param.nom); });

// A zero radius (μ/r infinite) or an infinite velocity closes nothing.
TEST(Fermeture, ExtremitesNonFinies) {
  const Vecteur3 r{au, 0.0, 0.0}, v{0.0, 30.0, 0.0}, zero{0.0, 0.0, 0.0};
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(astro::arc_ferme(zero, v, r, v, mu));
  EXPECT_FALSE(astro::arc_ferme(r, {inf, 0.0, 0.0}, r, {inf, 0.0, 0.0}, mu));
}

}  // namespace

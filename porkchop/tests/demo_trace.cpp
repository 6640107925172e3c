// Demonstration pictures of the drawing library, made from a synthetic
// Earth–Mars launch window: a porkchop chart over arrival dates, one over
// durations, and the orbit view of the least-C3 transfer, in PNG, SVG and
// PDF, written into the folder given as argument.
//
// The field comes from coplanar Keplerian orbits of the Earth and Mars (mean
// elements of J2000 at their mean inclination of 0) and a small Lambert
// solver in universal variables (Bate, Mueller & White, "Fundamentals of
// Astrodynamics", 1971, §5.3: bisection on z), enough for a picture.
#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "astro/constantes.h"
#include "astro/erreurs.h"
#include "kepler.h"
#include "trace/graduations.h"
#include "trace/orbites.h"
#include "porkchop/graduations_dates.h"
#include "porkchop/graphique_porkchop.h"

namespace {

using namespace porkchop::graphique;

constexpr double kMuSoleil = 1.32712440018e11;  // km³/s²
constexpr double kJ2000 = 2451545.0;            // Julian date of J2000.0
constexpr double kDeg = astro::rad_par_deg;

// Mean elements of J2000: a (au), e, longitude of perihelion and mean
// longitude (degrees).
struct Planete {
  double a_ua, e, varpi, L;
};
constexpr Planete kTerre{1.00000261, 0.01671123, 102.93768193, 100.46457166};
constexpr Planete kMars{1.52371034, 0.09339410, -23.94362959, -4.55343205};

// Heliocentric state (km, km/s) in the ecliptic plane at Julian date jd.
kepler::Etat etat(const Planete& p, double jd) {
  double a = p.a_ua * astro::unite_astronomique_km;
  double n = std::sqrt(kMuSoleil / (a * a * a));  // rad/s
  double M = (p.L - p.varpi) * kDeg + n * (jd - kJ2000) * 86400.0;
  double E = M;
  for (int k = 0; k < 30; ++k) E -= (E - p.e * std::sin(E) - M) / (1 - p.e * std::cos(E));
  double x = a * (std::cos(E) - p.e), y = a * std::sqrt(1 - p.e * p.e) * std::sin(E);
  double r = a * (1 - p.e * std::cos(E));
  double vx = -std::sqrt(kMuSoleil * a) / r * std::sin(E);
  double vy = std::sqrt(kMuSoleil * a) / r * std::sqrt(1 - p.e * p.e) * std::cos(E);
  double c = std::cos(p.varpi * kDeg), s = std::sin(p.varpi * kDeg);
  return {{c * x - s * y, s * x + c * y, 0.0}, {c * vx - s * vy, s * vx + c * vy, 0.0}};
}

// Prograde transfer without revolution from r1 to r2 in dt seconds; false
// when none is found. Universal-variable time equation, bisection on z.
bool lambert(const kepler::Vec3& r1, const kepler::Vec3& r2, double dt, kepler::Vec3& v1, kepler::Vec3& v2,
             bool& type2) {
  double n1 = kepler::norm(r1), n2 = kepler::norm(r2);
  double c = kepler::dot(r1, r2) / (n1 * n2);
  double dtheta = std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
  if (kepler::cross(r1, r2)[2] < 0) dtheta = 2 * astro::pi - dtheta;
  type2 = dtheta > astro::pi;
  if (1 - std::cos(dtheta) < 1e-12) return false;  // aligned with the Sun: no plane
  double A = std::sin(dtheta) * std::sqrt(n1 * n2 / (1 - std::cos(dtheta)));
  if (!std::isfinite(A) || std::fabs(A) < 1e-9) return false;
  auto y = [&](double z) {
    return n1 + n2 + A * (z * kepler::stumpff_s(z) - 1) / std::sqrt(kepler::stumpff_c(z));
  };
  auto F = [&](double z) {
    double yz = y(z);
    return std::pow(yz / kepler::stumpff_c(z), 1.5) * kepler::stumpff_s(z) + A * std::sqrt(yz) -
           std::sqrt(kMuSoleil) * dt;
  };
  // z below 4π², where C(z) vanishes (an ellipse of infinite period).
  double lo = -40.0, hi = 4 * astro::pi * astro::pi - 1e-3;
  for (int k = 0; k < 2000 && y(lo) < 0; ++k) lo += 0.05;
  if (y(lo) < 0 || F(lo) > 0 || F(hi) < 0) return false;
  for (int k = 0; k < 200; ++k) {
    double m = (lo + hi) / 2;
    (F(m) < 0 ? lo : hi) = m;
  }
  double yz = y((lo + hi) / 2);
  double f = 1 - yz / n1, g = A * std::sqrt(yz / kMuSoleil), gdot = 1 - yz / n2;
  v1 = kepler::combine(1 / g, r2, -f / g, r1);
  v2 = kepler::combine(gdot / g, r2, -1 / g, r1);
  return true;
}

double jd_de(int annee, int mois, int jour) {
  double a, b;
  eraCal2jd(annee, mois, jour, &a, &b);
  return a + b;
}

// The chart's grid filled with type I and type II transfers; with
// `durees`, the second axis holds durations (days) instead of arrival dates.
porkchop::graphique::Porkchop grille(bool durees) {
  porkchop::graphique::Porkchop g;
  g.titre = "Terre → Mars, fenêtre de 2026";
  for (double jd = jd_de(2026, 9, 1); jd <= jd_de(2027, 1, 31); jd += 2) g.departs_jd.push_back(jd);
  g.axe = durees ? porkchop::graphique::AxeVertical::duree : porkchop::graphique::AxeVertical::arrivee;
  if (durees)
    for (double d = 100; d <= 500; d += 4) g.verticales.push_back(d);
  else
    for (double jd = jd_de(2027, 2, 1); jd <= jd_de(2028, 3, 1); jd += 3) g.verticales.push_back(jd);
  std::size_t nx = g.departs_jd.size(), ny = g.verticales.size();
  g.familles.resize(2);
  g.familles[0].nom = "Type I";
  g.familles[1].nom = "Type II";
  for (auto& f : g.familles) {
    f.c3.valeurs.assign(nx * ny, std::numeric_limits<double>::quiet_NaN());
    f.c3.valide.assign(nx * ny, 0);
    f.vinf_arrivee = f.c3;
  }
  for (std::size_t j = 0; j < ny; ++j)
    for (std::size_t i = 0; i < nx; ++i) {
      double depart = g.departs_jd[i], arrivee = durees ? depart + g.verticales[j] : g.verticales[j];
      if (arrivee - depart < 30) continue;
      auto terre = etat(kTerre, depart), mars = etat(kMars, arrivee);
      kepler::Vec3 v1, v2;
      bool type2;
      if (!lambert(terre.r, mars.r, (arrivee - depart) * 86400, v1, v2, type2)) continue;
      auto& f = g.familles[type2 ? 1 : 0];
      std::size_t k = j * nx + i;
      auto dv1 = kepler::combine(1, v1, -1, terre.v), dv2 = kepler::combine(1, v2, -1, mars.v);
      f.c3.valeurs[k] = kepler::dot(dv1, dv1);
      f.vinf_arrivee.valeurs[k] = kepler::norm(dv2);
      f.c3.valide[k] = f.vinf_arrivee.valide[k] = 1;
    }
  // Least C3 and least arrival speed of each family, at grid nodes.
  for (auto& f : g.familles) {
    for (auto [champ, grandeur] : {std::pair{&f.c3, porkchop::graphique::Grandeur::c3},
                                   std::pair{&f.vinf_arrivee, porkchop::graphique::Grandeur::vinf_arrivee}}) {
      std::size_t meilleur = nx * ny;
      for (std::size_t k = 0; k < nx * ny; ++k)
        if (champ->valide[k] && (meilleur == nx * ny || champ->valeurs[k] < champ->valeurs[meilleur])) meilleur = k;
      if (meilleur < nx * ny)
        f.minima.push_back({grandeur, g.departs_jd[meilleur % nx], g.verticales[meilleur / nx], champ->valeurs[meilleur]});
    }
  }
  return g;
}

// Orbit view of the transfer of least C3 of the type I family.
trace::VueOrbites vue(const porkchop::graphique::Porkchop& g) {
  const porkchop::graphique::Minimum& m = g.familles[0].minima[0];
  double depart = m.depart_jd, arrivee = m.vertical;
  trace::VueOrbites v;
  v.titre = "Transfert Terre → Mars de moindre C3 (type I)";
  trace::Courbe terre{{}, trace::Role::orbite, {0.10, 0.35, 0.80, 1}, "Terre", true};
  trace::Courbe mars{{}, trace::Role::orbite, {0.80, 0.30, 0.15, 1}, "Mars", true};
  for (int k = 0; k < 360; ++k) {
    auto t = etat(kTerre, kJ2000 + 365.256 * k / 360.0), s = etat(kMars, kJ2000 + 686.98 * k / 360.0);
    terre.points_km.push_back({t.r[0], t.r[1]});
    mars.points_km.push_back({s.r[0], s.r[1]});
  }
  auto e1 = etat(kTerre, depart), e2 = etat(kMars, arrivee);
  kepler::Vec3 v1, v2;
  bool type2;
  lambert(e1.r, e2.r, (arrivee - depart) * 86400, v1, v2, type2);
  trace::Courbe arc{{}, trace::Role::transfert, {0.1, 0.1, 0.1, 1}, "", false};
  for (int k = 0; k <= 200; ++k) {
    auto p = kepler::propager(e1.r, v1, kMuSoleil, (arrivee - depart) * 86400 * k / 200.0);
    arc.points_km.push_back({p.r[0], p.r[1]});
  }
  v.courbes = {terre, mars, arc};
  v.marques = {
      {{e1.r[0], e1.r[1]}, "Départ de la Terre\n" + porkchop::graphique::date_francaise(depart), terre.couleur},
      {{e2.r[0], e2.r[1]}, "Arrivée à Mars\n" + porkchop::graphique::date_francaise(arrivee), mars.couleur},
  };
  auto mars_depart = etat(kMars, depart);
  v.marques.push_back({{mars_depart.r[0], mars_depart.r[1]}, "Mars au départ", {0.85, 0.6, 0.5, 1}});
  v.legende = "Vue depuis le pôle de l'écliptique, équinoxe J2000 vers la droite.\n"
              "Durée du vol " + trace::nombre_francais(arrivee - depart, 0) + " jours, C3 = " +
              trace::nombre_francais(m.valeur, 2) + " km²/s².";
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
    return 2;
  }
  std::string dossier = argv[1];
  auto arrivees = grille(false), durees = grille(true);
  auto orbites = vue(arrivees);
  int echecs = 0;
  for (const char* extension : {".png", ".svg", ".pdf"}) {
    const std::function<void()> dessins[] = {
        [&] { porkchop::graphique::dessiner_porkchop(arrivees, dossier + "/porkchop_arrivees" + extension); },
        [&] { porkchop::graphique::dessiner_porkchop(durees, dossier + "/porkchop_durees" + extension); },
        [&] { trace::dessiner_orbites(orbites, dossier + "/orbites" + extension); }};
    for (const auto& dessiner : dessins) {
      try {
        dessiner();
      } catch (const astro::ErreurExecution& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ++echecs;
      }
    }
  }
  return echecs == 0 ? 0 : 1;
}

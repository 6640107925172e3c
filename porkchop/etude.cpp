// The study of a launch window: the quantities of an arc from its excess
// velocities (C3 = v∞², the asymptote's declination and right ascension on
// the J2000 equator, the Δv at each end by vis-viva at the periapsis of a
// hyperbola from a circular orbit), and the pass over the grid's stored
// arcs, cell by cell, that keeps those within the C3 limit.
#include "porkchop/etude.h"

#include "astro/constantes.h"
#include "astro/reperes.h"

#include <algorithm>
#include <cmath>

namespace porkchop {

namespace {

// Calls visiter(i, j, rang_i, rang_j, type) for each cell with a transfer
// among the rows and columns of `p` (of the family's type when it names
// one), in the order of the rows, then of the columns.
template <class Visiteur>
void pour_chaque_cellule(const Grille& g, const Parcours& p, Visiteur visiter) {
  const std::size_t n_i = p.departs.empty() ? static_cast<std::size_t>(g.n_departs) : p.departs.size();
  const std::size_t n_j = p.arrivees.empty() ? static_cast<std::size_t>(g.n_arrivees) : p.arrivees.size();
  for (std::size_t a = 0; a < n_i; ++a) {
    const long long i = p.departs.empty() ? static_cast<long long>(a) : p.departs[a];
    for (std::size_t b = 0; b < n_j; ++b) {
      const long long j = p.arrivees.empty() ? static_cast<long long>(b) : p.arrivees[b];
      const int type = g.types[static_cast<std::size_t>(g.cellule(i, j))];
      if (type == 0 || (p.famille && type != p.famille->type)) continue;
      visiter(i, j, a, b, type);
    }
  }
}

// Calls visiter(k) for each arc computed in cell (i, j): the family's arc
// alone when `p` names one, else every arc by revolutions, then solutions.
template <class Visiteur>
void pour_chaque_arc_stocke(const Grille& g, const Parcours& p, long long i, long long j, Visiteur visiter) {
  if (p.famille) {
    const int k = indice_arc(p.famille->tours, p.famille->solution);
    if (k < g.arcs_par_cellule && g.arc(i, j, k).existe()) visiter(k);
    return;
  }
  for (int k = 0; k < g.arcs_par_cellule; ++k)
    if (g.arc(i, j, k).existe()) visiter(k);
}

}  // namespace

VitessesExces vitesses_exces(const astro::Etat& depart, const astro::Etat& arrivee, const astro::SolutionLambert& s) {
  return {astro::ecliptique_vers_equateur(s.v1 - depart.v), norme(s.v2 - arrivee.v)};
}

double dv_orbite_circulaire(const astro::Planete* planete, double altitude_km, double vinf_km_s) {
  if (planete == nullptr) return vinf_km_s;
  const double r = planete->rayon_km + altitude_km;
  return std::sqrt(vinf_km_s * vinf_km_s + 2.0 * planete->mu_km3_s2 / r) -
         std::sqrt(planete->mu_km3_s2 / r);
}

Grandeurs grandeurs(const astro::Vecteur3& vinf_depart_eq, double vinf_arrivee_km_s,
                    const astro::Planete* depart, const astro::Planete* arrivee, const OrbitesLocales& orbites) {
  Grandeurs g{};
  g.c3_km2_s2 = scalaire(vinf_depart_eq, vinf_depart_eq);
  g.vinf_depart_km_s = std::sqrt(g.c3_km2_s2);
  if (g.vinf_depart_km_s > 0.0) {
    const double sinus = std::clamp(vinf_depart_eq.z / g.vinf_depart_km_s, -1.0, 1.0);
    g.dla_deg = std::asin(sinus) * astro::deg_par_rad;
    g.rla_deg = std::atan2(vinf_depart_eq.y, vinf_depart_eq.x) * astro::deg_par_rad;
    if (g.rla_deg < 0.0) g.rla_deg += 360.0;
    if (g.rla_deg >= 360.0) g.rla_deg = 0.0;  // −0 rounded up by the addition
  }
  g.vinf_arrivee_km_s = vinf_arrivee_km_s;
  g.dv_total_km_s = dv_orbite_circulaire(depart, orbites.altitude_depart_km, g.vinf_depart_km_s) +
                    dv_orbite_circulaire(arrivee, orbites.altitude_arrivee_km, vinf_arrivee_km_s);
  return g;
}

double valeur(const Grandeurs& g, Critere critere) {
  switch (critere) {
    case Critere::c3: return g.c3_km2_s2;
    case Critere::vinf_arrivee: return g.vinf_arrivee_km_s;
    case Critere::dv_total: return g.dv_total_km_s;
  }
  return std::numeric_limits<double>::infinity();
}

Grandeurs grandeurs(const Etude& e, const astro::Vecteur3& vinf_depart_eq, double vinf_arrivee_km_s) {
  return grandeurs(vinf_depart_eq, vinf_arrivee_km_s, e.depart.planete, e.arrivee.planete, e.orbites);
}

Grandeurs grandeurs_stockees(const Etude& e, long long i, long long j, int k) {
  const ArcStocke& a = e.grille.arc(i, j, k);
  return grandeurs(e, {a.vinf_depart_eq[0], a.vinf_depart_eq[1], a.vinf_depart_eq[2]}, a.vinf_arrivee);
}

bool dans_la_limite(const Etude& e, const Grandeurs& q) { return q.c3_km2_s2 <= e.c3_max; }

double ordonnee_j(const DefinitionGrille& def, long long j) {
  return (def.par_duree ? def.duree_min_j : 0.0) + static_cast<double>(j) * def.pas_j;
}

void pour_chaque_arc(const Etude& e, const Parcours& parcours, const std::function<void(const ArcDeGrille&)>& visiter) {
  const Grille& g = e.grille;
  pour_chaque_cellule(g, parcours, [&](long long i, long long j, std::size_t a, std::size_t b, int type) {
    pour_chaque_arc_stocke(g, parcours, i, j, [&](int k) {
      const Grandeurs q = grandeurs_stockees(e, i, j, k);
      if (!dans_la_limite(e, q)) return;
      visiter(ArcDeGrille{i, j, a, b, k, Famille{type, tours_de_l_arc(k), solution_de_l_arc(k)},
                          static_cast<double>(i) * g.def.pas_j, ordonnee_j(g.def, j), g.duree_j(i, j), q});
    });
  });
}

Comptes compter_arcs(const Etude& e) {
  Comptes c;
  const Parcours tout;
  pour_chaque_cellule(e.grille, tout, [&](long long i, long long j, std::size_t, std::size_t, int) {
    ++c.cellules;
    pour_chaque_arc_stocke(e.grille, tout, i, j, [&](int) { ++c.arcs; });
  });
  return c;
}

}  // namespace porkchop

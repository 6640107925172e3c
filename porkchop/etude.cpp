// The study of a launch window: the quantities of an arc from its excess
// velocities (C3 = v∞², the departure asymptote's declination and right
// ascension on the J2000 equator or on the mean equator of the departure
// date, the arrival asymptote's declination on the arrival planet's equator,
// the Δv at each end by vis-viva at the periapsis of a hyperbola from a
// circular orbit, the transfer angle from the bodies' radii), and the pass
// over the grid's stored arcs, cell by cell, that keeps those within the C3
// limit.
#include "porkchop/etude.h"

#include "astro/barycentre.h"
#include "astro/constantes.h"
#include "astro/poles.h"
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

// Declination and right ascension (degrees, the latter in [0, 360)) of the
// direction of v, both 0 for v = 0: asin(v_z/|v|) and atan2(v_y, v_x).
struct Direction {
  double declinaison_deg = 0.0, ascension_droite_deg = 0.0;
};
Direction direction(const astro::Vecteur3& v) {
  Direction d;
  const double n = norme(v);
  if (n > 0.0) {
    d.declinaison_deg = std::asin(std::clamp(v.z / n, -1.0, 1.0)) * astro::deg_par_rad;
    d.ascension_droite_deg = std::atan2(v.y, v.x) * astro::deg_par_rad;
    if (d.ascension_droite_deg < 0.0) d.ascension_droite_deg += 360.0;
    if (d.ascension_droite_deg >= 360.0) d.ascension_droite_deg = 0.0;  // −0 rounded up by the addition
  }
  return d;
}

astro::Vecteur3 vecteur(const float v[3]) { return {v[0], v[1], v[2]}; }

// What the study adds to the quantities of an arc of excess velocities
// vinf_depart_eq and vinf_arrivee_eq (J2000 equator, km/s): DLA and RLA on
// the equator `vers_equateur` turns to (nullptr: J2000's), the DAP on the
// arrival planet's equator of pole `pole` (nullptr: a small body) and the
// transfer angle (degrees).
void completer(Grandeurs& g, const astro::Vecteur3& vinf_depart_eq, const astro::Vecteur3& vinf_arrivee_eq,
               const astro::Rotation* vers_equateur, const astro::Vecteur3* pole, double angle_deg) {
  if (vers_equateur != nullptr) {
    const Direction d = direction(vers_equateur->appliquer(vinf_depart_eq));
    g.dla_deg = d.declinaison_deg;
    g.rla_deg = d.ascension_droite_deg;
  }
  if (pole != nullptr) g.dap_deg = declinaison_sur(vinf_arrivee_eq, *pole);
  g.angle_transfert_deg = angle_deg;
}

}  // namespace

VitessesExces vitesses_exces(const astro::Etat& depart, const astro::Etat& arrivee, const astro::SolutionLambert& s) {
  return {astro::ecliptique_vers_equateur(s.v1 - depart.v), norme(s.v2 - arrivee.v),
          astro::ecliptique_vers_equateur(s.v2 - arrivee.v)};
}

double dv_orbite_circulaire(const astro::Planete* planete, double altitude_km, double vinf_km_s) {
  if (planete == nullptr) return vinf_km_s;
  const double r = planete->rayon_km + altitude_km;
  return std::sqrt(vinf_km_s * vinf_km_s + 2.0 * planete->mu_km3_s2 / r) -
         std::sqrt(planete->mu_km3_s2 / r);
}

namespace {

// The quantities of an arc as grandeurs() below gives them, RLA left 0.
Grandeurs grandeurs_sans_ascension(const astro::Vecteur3& vinf_depart_eq, double vinf_arrivee_km_s,
                                   const astro::Planete* depart, const astro::Planete* arrivee,
                                   const OrbitesLocales& orbites) {
  Grandeurs g{};
  g.c3_km2_s2 = scalaire(vinf_depart_eq, vinf_depart_eq);
  g.vinf_depart_km_s = std::sqrt(g.c3_km2_s2);
  if (g.vinf_depart_km_s > 0.0) {
    const double sinus = std::clamp(vinf_depart_eq.z / g.vinf_depart_km_s, -1.0, 1.0);
    g.dla_deg = std::asin(sinus) * astro::deg_par_rad;
  }
  g.vinf_arrivee_km_s = vinf_arrivee_km_s;
  g.dv_total_km_s = dv_orbite_circulaire(depart, orbites.altitude_depart_km, g.vinf_depart_km_s) +
                    dv_orbite_circulaire(arrivee, orbites.altitude_arrivee_km, vinf_arrivee_km_s);
  return g;
}

}  // namespace

Grandeurs grandeurs(const astro::Vecteur3& vinf_depart_eq, double vinf_arrivee_km_s,
                    const astro::Planete* depart, const astro::Planete* arrivee, const OrbitesLocales& orbites) {
  Grandeurs g = grandeurs_sans_ascension(vinf_depart_eq, vinf_arrivee_km_s, depart, arrivee, orbites);
  if (g.vinf_depart_km_s > 0.0) g.rla_deg = direction(vinf_depart_eq).ascension_droite_deg;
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

bool appliquer_origine(astro::Corps& corps, Origine origine) {
  const bool terre = corps.planete != nullptr && corps.planete->numero_erfa == 3;
  if (terre && origine == Origine::barycentre_terre_lune) corps.etat = astro::etat_barycentre_terre_lune;
  return terre;
}

double declinaison_sur(const astro::Vecteur3& v, const astro::Vecteur3& pole) {
  const double n = norme(v);
  return n > 0.0 ? std::asin(std::clamp(scalaire(v, pole) / n, -1.0, 1.0)) * astro::deg_par_rad : 0.0;
}

Etude::Etude(astro::Corps depart_, astro::Corps arrivee_, Grille grille_, OrbitesLocales orbites_, double c3_max_,
             Exclusions exclusions_, Conventions conventions_)
    : depart(std::move(depart_)),
      arrivee(std::move(arrivee_)),
      grille(std::move(grille_)),
      orbites(orbites_),
      c3_max(c3_max_),
      exclusions(exclusions_),
      conventions(conventions_) {
  if (conventions.angles == EquateurDesAngles::date_de_depart)
    for (double jj : grille.jj_depart) vers_equateur_depart.push_back(astro::precession_depuis_j2000(jj));
  if (arrivee.planete != nullptr)
    for (double jj : grille.jj_arrivee) pole_arrivee.push_back(astro::direction_pole(*arrivee.planete, jj));
}

Grandeurs grandeurs(const Etude& e, const Arc& arc, double jj_tdb1, double jj_tdb2) {
  Grandeurs g = grandeurs(arc.vinf_depart_eq, arc.vinf_arrivee_km_s, e.depart.planete, e.arrivee.planete, e.orbites);
  std::optional<astro::Rotation> vers_equateur;
  if (e.conventions.angles == EquateurDesAngles::date_de_depart) vers_equateur = astro::precession_depuis_j2000(jj_tdb1);
  std::optional<astro::Vecteur3> pole;
  if (e.arrivee.planete != nullptr) pole = astro::direction_pole(*e.arrivee.planete, jj_tdb2);
  completer(g, arc.vinf_depart_eq, arc.vinf_arrivee_eq, vers_equateur ? &*vers_equateur : nullptr,
            pole ? &*pole : nullptr, angle_transfert_deg(arc.depart.r, arc.arrivee.r, arc.type));
  return g;
}

namespace {

// Transfer angle of cell (i, j) of the study's grid, degrees: the same for
// every arc of the cell.
double angle_de_la_cellule(const Etude& e, long long i, long long j) {
  const Grille& g = e.grille;
  const std::size_t arrivee = static_cast<std::size_t>(indice_arrivee(g.def, i, j));
  return angle_transfert_deg(g.etat_depart[static_cast<std::size_t>(i)].r, g.etat_arrivee[arrivee].r,
                             g.types[static_cast<std::size_t>(g.cellule(i, j))]);
}

// The quantities of the stored arc k of cell (i, j), the cell's transfer
// angle given (degrees); pour_les_minima: RLA on the J2000 equator left 0,
// DAP none.
Grandeurs grandeurs_de_l_arc(const Etude& e, long long i, long long j, int k, double angle_deg,
                             bool pour_les_minima = false) {
  const Grille& grille = e.grille;
  const ArcStocke& a = grille.arc(i, j, k);
  const astro::Vecteur3 vinf_depart = vecteur(a.vinf_depart_eq);
  Grandeurs g = pour_les_minima ? grandeurs_sans_ascension(vinf_depart, a.vinf_arrivee, e.depart.planete,
                                                           e.arrivee.planete, e.orbites)
                                : grandeurs(vinf_depart, a.vinf_arrivee, e.depart.planete, e.arrivee.planete,
                                            e.orbites);
  const std::size_t depart = static_cast<std::size_t>(i);
  const std::size_t arrivee = static_cast<std::size_t>(indice_arrivee(grille.def, i, j));
  completer(g, vinf_depart, vecteur(a.vinf_arrivee_eq),
            e.vers_equateur_depart.empty() ? nullptr : &e.vers_equateur_depart[depart],
            e.pole_arrivee.empty() || pour_les_minima ? nullptr : &e.pole_arrivee[arrivee], angle_deg);
  return g;
}

}  // namespace

Grandeurs grandeurs_stockees(const Etude& e, long long i, long long j, int k) {
  return grandeurs_de_l_arc(e, i, j, k, angle_de_la_cellule(e, i, j));
}

bool dans_la_limite(const Etude& e, const Grandeurs& q) { return q.c3_km2_s2 <= e.c3_max; }

Exclusion exclusion(const Etude& e, const Grandeurs& q) {
  if (e.exclusions.bande_180_deg > 0.0 && ecart_a_180_deg(q.angle_transfert_deg) < e.exclusions.bande_180_deg)
    return Exclusion::bande_180;
  if (std::fabs(q.dla_deg) > e.exclusions.dla_max_deg) return Exclusion::dla;
  return Exclusion::aucune;
}

double ordonnee_j(const DefinitionGrille& def, long long j) {
  return (def.par_duree ? def.duree_min_j : 0.0) + static_cast<double>(j) * def.pas_j;
}

void pour_chaque_arc(const Etude& e, const Parcours& parcours, const std::function<void(const ArcDeGrille&)>& visiter) {
  const Grille& g = e.grille;
  pour_chaque_cellule(g, parcours, [&](long long i, long long j, std::size_t a, std::size_t b, int type) {
    double angle_deg = -1.0;  // the cell's, computed at its first arc
    pour_chaque_arc_stocke(g, parcours, i, j, [&](int k) {
      if (angle_deg < 0.0) angle_deg = angle_de_la_cellule(e, i, j);
      const Grandeurs q = grandeurs_de_l_arc(e, i, j, k, angle_deg, parcours.pour_les_minima);
      if (!dans_la_limite(e, q)) return;
      visiter(ArcDeGrille{i, j, a, b, k, Famille{type, tours_de_l_arc(k), solution_de_l_arc(k)},
                          static_cast<double>(i) * g.def.pas_j, ordonnee_j(g.def, j), g.duree_j(i, j), q});
    });
  });
}

namespace {

// The cells with an arc and the arcs of rows i0 to i1 − 1 of the grid.
Comptes compter_lignes(const Grille& g, long long i0, long long i1) {
  Comptes c;
  Parcours lignes;
  for (long long i = i0; i < i1; ++i) lignes.departs.push_back(i);
  pour_chaque_cellule(g, lignes, [&](long long i, long long j, std::size_t, std::size_t, int) {
    ++c.cellules;
    pour_chaque_arc_stocke(g, lignes, i, j, [&](int) { ++c.arcs; });
  });
  return c;
}

}  // namespace

Comptes compter_arcs(const Etude& e) { return compter_lignes(e.grille, 0, e.grille.n_departs); }

Comptes compter_arcs(const Etude& e, GroupeDeFils& groupe) {
  const Grille& g = e.grille;
  // Rows of about 16 384 cells per task (some twenty microseconds), each
  // thread's sums on a cache line of their own, added up at the end: sums
  // of whole numbers, the same for any number of threads.
  const long long lignes = std::max(1LL, 16384 / std::max(1LL, g.n_arrivees));
  struct alignas(64) ComptesDUnFil {
    Comptes c;
  };
  std::vector<ComptesDUnFil> par_fil(static_cast<std::size_t>(groupe.taille()));
  groupe.executer((g.n_departs + lignes - 1) / lignes, [&](long long t, int fil) {
    const Comptes c = compter_lignes(g, t * lignes, std::min(g.n_departs, (t + 1) * lignes));
    par_fil[static_cast<std::size_t>(fil)].c.cellules += c.cellules;
    par_fil[static_cast<std::size_t>(fil)].c.arcs += c.arcs;
  });
  Comptes total;
  for (const ComptesDUnFil& f : par_fil) {
    total.cellules += f.c.cellules;
    total.arcs += f.c.arcs;
  }
  return total;
}

ComptesExclusions compter_exclusions(const Etude& e) {
  ComptesExclusions n;
  pour_chaque_arc(e, Parcours{}, [&](const ArcDeGrille& a) {
    ++n.dans_la_limite;
    switch (exclusion(e, a.valeurs)) {
      case Exclusion::bande_180: ++n.bande_180; break;
      case Exclusion::dla: ++n.dla; break;
      case Exclusion::aucune: break;
    }
  });
  return n;
}

}  // namespace porkchop

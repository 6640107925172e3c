// The minima of a grid: for each family and criterion, the best cell among
// the arcs that count for the minima, then from it a bounded Nelder–Mead
// search over the departure and arrival dates (first simplex half a grid
// step, ending at a tenth of a second or 200 evaluations, started again
// from its result with smaller simplices while that still gains), the arc
// solved again at each trial's dates. The refined dates are then rounded to
// the minute: of the nine pairs of minutes about them (the nearest and one
// minute either side of each date) within the windows (to half a minute,
// for windows that do not start on a whole minute), the best one that
// counts is kept, and every quantity is that of the arc solved at those
// dates, read back from their text as a run on that single cell reads them.
// Last, the edges the minimum lies on: a window within one grid step, and
// the band, the merging of the solutions or a limit within an hour of
// either date.
//
// The best cells of every family and criterion come from one scan of the
// grid's arcs, its rows shared among the threads, each thread keeping its
// best cell per family and criterion, merged at the end with ties going to
// the cell first in the grid's order; then one refinement per best cell on
// the threads, each from the grid alone: the results do not depend on the
// number of threads.
#include "porkchop/minima.h"

#include "astro/texte.h"
#include "porkchop/etats_des_dates.h"
#include "porkchop/nelder_mead.h"
#include "porkchop/transfert.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace porkchop {

namespace {

constexpr double infini = std::numeric_limits<double>::infinity();

// Days in one minute, and the reach of the probes that look for an edge
// beside a minimum: one hour on either date.
constexpr double jours_par_minute = 1.0 / 1440.0;
constexpr double portee_sondes_j = 1.0 / 24.0;

// Points of the plane of the two dates: departure offset from the first
// departure, and arrival offset from the first arrival date or duration,
// days; the refinement stays within the windows as typed.
Boite boite(const DefinitionGrille& def) {
  Boite b{0.0, astro::ecart_jours(def.depart_debut, def.depart_fin), 0.0, 0.0};
  if (def.par_duree) {
    b.y_min = def.duree_min_j;
    b.y_max = def.duree_max_j;
  } else {
    b.y_max = astro::ecart_jours(def.arrivee_debut, def.arrivee_fin);
  }
  return b;
}

astro::DateUtc depart_du_point(const DefinitionGrille& def, const Point& p) { return decaler(def.depart_debut, p[0]); }

astro::DateUtc arrivee_du_point(const DefinitionGrille& def, const Point& p) {
  return def.par_duree ? decaler(def.depart_debut, p[0] + p[1]) : decaler(def.arrivee_debut, p[1]);
}

Point point_des_dates(const DefinitionGrille& def, astro::DateUtc depart, astro::DateUtc arrivee) {
  const double x = astro::ecart_jours(def.depart_debut, depart);
  return {x, def.par_duree ? astro::ecart_jours(depart, arrivee) : astro::ecart_jours(def.arrivee_debut, arrivee)};
}

// True when p lies in the box widened by `marge` days (and a microsecond).
bool dans_la_boite(const Boite& b, const Point& p, double marge = 0.0) {
  marge += 1e-11;
  return p[0] >= b.x_min - marge && p[0] <= b.x_max + marge && p[1] >= b.y_min - marge && p[1] <= b.y_max + marge;
}

// The arc of family f between two dates, as solved there: whether it exists,
// whether the other type is what the dates give, its quantities and flight
// time (days).
struct Essai {
  bool trouve = false;
  bool autre_type = false;
  Grandeurs valeurs{};
  double duree_j = 0.0;
};

Essai essayer(const Etude& e, EtatsDesDates& etats, const Famille& f, astro::DateUtc depart,
              astro::DateUtc arrivee) {
  const EtatALaDate& d = etats.au_depart(depart);
  const EtatALaDate& a = etats.a_l_arrivee(arrivee);
  const double jj1 = d.jj_tdb, jj2 = a.jj_tdb;
  Essai r;
  for (const Arc& arc : arcs_entre(d.etat, a.etat, jj1, jj2, f.tours)) {
    r.autre_type = arc.type != f.type;
    if (arc.type != f.type || arc.tours != f.tours || arc.solution != f.solution) continue;
    r.trouve = true;
    r.valeurs = grandeurs(e, arc, jj1, jj2);
    r.duree_j = jj2 - jj1;
    break;
  }
  return r;
}

// True when the arc tried counts for the minima: it exists, its C3 within
// the limit, no exclusion leaves it out, its Δv finite.
bool compte(const Etude& e, const Essai& r) {
  return r.trouve && dans_la_limite(e, r.valeurs) && exclusion(e, r.valeurs) == Exclusion::aucune &&
         std::isfinite(r.valeurs.dv_total_km_s);
}

// The value of the criterion for the arc of family f at point p, +∞ where
// it does not count.
double objectif(const Etude& e, EtatsDesDates& etats, const Famille& f, Critere critere, const Point& p) {
  const DefinitionGrille& def = e.grille.def;
  const Essai r = essayer(e, etats, f, depart_du_point(def, p), arrivee_du_point(def, p));
  return compte(e, r) ? valeur(r.valeurs, critere) : infini;
}

// The family of the stored arc k in a cell of type `type`.
Famille famille_de(int type, int k) { return {type, tours_de_l_arc(k), solution_de_l_arc(k)}; }

// Order of the summary and of the chart: type I and type II without
// revolution, then each revolution count, solution 1 then 2, type I then II.
bool avant(const Famille& a, const Famille& b) {
  if (a.tours != b.tours) return a.tours < b.tours;
  if (a.solution != b.solution) return a.solution < b.solution;
  return a.type < b.type;
}

// From the best cell, a first simplex of half a grid step along each date,
// ending at 1e-6 day (a tenth of a second) or 200 evaluations; then again
// from the best point with a simplex four times smaller, at most four
// times, while a search still lowers the value: a simplex that collapsed
// against the edge of the arcs that count (the band, a limit, where two
// solutions merge) opens again there.
Point affiner(const Etude& e, EtatsDesDates& etats, const Famille& f, Critere critere, const Point& depart) {
  const DefinitionGrille& def = e.grille.def;
  const Boite b = boite(def);
  auto f_objectif = [&](const Point& q) { return objectif(e, etats, f, critere, q); };
  Point meilleur = depart;
  double valeur_meilleure = f_objectif(depart);
  double pas = def.pas_j / 2.0;
  for (int recherche = 0; recherche < 5; ++recherche, pas /= 4.0) {
    const Point p = nelder_mead(f_objectif, meilleur, pas, b, ArretNelderMead{1e-6, 200});
    const double v = f_objectif(p);
    if (!(v < valeur_meilleure)) break;
    meilleur = p;
    valeur_meilleure = v;
  }
  return meilleur;
}

// The date rounded to the minute as it is printed, and read back from that
// text: the date a run given it on the command line computes with.
astro::DateUtc a_la_minute(astro::DateUtc d) { return astro::lire_date_iso(astro::ecrire_date_minute(d)); }

// The best pair of minutes about point p for the criterion: the nearest
// minute of each date and one minute either side, those within the windows
// (widened by half a minute, which always keeps the nearest pair and, for
// windows of whole minutes, only minutes inside them) whose arc counts; the
// nearest pair first, so that it wins a tie. False when none counts.
bool meilleures_minutes(const Etude& e, EtatsDesDates& etats, const Famille& f, Critere critere, const Point& p,
                        Minimum& m) {
  const DefinitionGrille& def = e.grille.def;
  const Boite b = boite(def);
  const astro::DateUtc d0 = a_la_minute(depart_du_point(def, p)), a0 = a_la_minute(arrivee_du_point(def, p));
  double meilleur = infini;
  for (int dd : {0, -1, 1})
    for (int da : {0, -1, 1}) {
      // Outside the windows before it is read back: a minute before the
      // first date of the ephemerides cannot be read.
      const astro::DateUtc dv = decaler(d0, dd * jours_par_minute), av = decaler(a0, da * jours_par_minute);
      if (!dans_la_boite(b, point_des_dates(def, dv, av), jours_par_minute / 2.0)) continue;
      const astro::DateUtc d = dd == 0 ? d0 : a_la_minute(dv);
      const astro::DateUtc a = da == 0 ? a0 : a_la_minute(av);
      const Essai r = essayer(e, etats, f, d, a);
      if (!compte(e, r) || !(valeur(r.valeurs, critere) < meilleur)) continue;
      meilleur = valeur(r.valeurs, critere);
      m.depart = d;
      m.arrivee = a;
      m.duree_j = r.duree_j;
      m.valeurs = r.valeurs;
    }
  return meilleur < infini;
}

// What lies beside minimum m one probe away (q the probe's point): the
// edges that stop it there, marked in `vus` (indexed by Bord).
void bords_de_la_sonde(const Etude& e, EtatsDesDates& etats, const Minimum& m, const Point& q, bool vus[]) {
  const DefinitionGrille& def = e.grille.def;
  const Essai r = essayer(e, etats, m.famille, depart_du_point(def, q), arrivee_du_point(def, q));
  if (!r.trouve) {
    if (r.autre_type) vus[static_cast<int>(Bord::bande_180)] = true;
    else if (m.famille.tours > 0) vus[static_cast<int>(Bord::fusion_tours)] = true;
    return;
  }
  // Beyond an exclusion or a limit, an edge only when the arcs left out are
  // better: the minimum is held there by it.
  if (!(valeur(r.valeurs, m.critere) < valeur(m.valeurs, m.critere))) return;
  const Exclusions& x = e.exclusions;
  if (!dans_la_limite(e, r.valeurs)) vus[static_cast<int>(Bord::limite_c3)] = true;
  if (x.bande_180_deg > 0.0 && ecart_a_180_deg(r.valeurs.angle_transfert_deg) < x.bande_180_deg)
    vus[static_cast<int>(Bord::bande_180)] = true;
  if (std::fabs(r.valeurs.dla_deg) > x.dla_max_deg) vus[static_cast<int>(Bord::limite_dla)] = true;
}

// The edges minimum m lies on: a window's end within one grid step of its
// dates (a window of more than one date), and what the probes an hour away
// on either date find.
std::vector<Bord> bords_du_minimum(const Etude& e, EtatsDesDates& etats, const Minimum& m) {
  const DefinitionGrille& def = e.grille.def;
  const Boite b = boite(def);
  const Point p = point_des_dates(def, m.depart, m.arrivee);
  bool vus[6] = {};
  // A window of a single date pins the minimum there by choice: no edge.
  auto au_bord = [&](double v, double bas, double haut) {
    return haut > bas && (v - bas < def.pas_j || haut - v < def.pas_j);
  };
  vus[static_cast<int>(Bord::fenetre_depart)] = au_bord(p[0], b.x_min, b.x_max);
  vus[static_cast<int>(Bord::fenetre_arrivee)] = au_bord(p[1], b.y_min, b.y_max);
  const Point sondes[] = {{p[0] - portee_sondes_j, p[1]}, {p[0] + portee_sondes_j, p[1]},
                          {p[0], p[1] - portee_sondes_j}, {p[0], p[1] + portee_sondes_j}};
  for (const Point& q : sondes)
    if (dans_la_boite(b, q)) bords_de_la_sonde(e, etats, m, q, vus);
  std::vector<Bord> bords;
  for (int k = 0; k < 6; ++k)
    if (vus[k]) bords.push_back(static_cast<Bord>(k));
  return bords;
}

// The families of a grid's arcs in the summary's order.
std::vector<Famille> familles_de(const Grille& g) {
  std::vector<Famille> familles;
  for (int type = 1; type <= 2; ++type)
    for (int k = 0; k < g.arcs_par_cellule; ++k) familles.push_back(famille_de(type, k));
  std::sort(familles.begin(), familles.end(), avant);
  return familles;
}

constexpr Critere criteres[] = {Critere::c3, Critere::vinf_arrivee, Critere::dv_total};
constexpr int nombre_criteres = 3;

// The best arc met so far for one family and criterion: its value and its
// cell's rank in the grid's order (i·n_arrivees + j), −1 before any.
struct Candidat {
  double valeur = infini;
  long long cellule = -1;
};

// True when candidate a beats b: a lower value, or the same value in a cell
// earlier in the grid's order, so that the winner never depends on which
// thread met which cell first.
bool meilleur_que(const Candidat& a, const Candidat& b) {
  if (a.cellule < 0) return false;
  if (b.cellule < 0) return true;
  return a.valeur < b.valeur || (a.valeur == b.valeur && a.cellule < b.cellule);
}

// Rows of departures per task of the scan: about 4096 cells.
long long lignes_par_tache(const Grille& g) { return std::max(1LL, 4096 / std::max(1LL, g.n_arrivees)); }

// The scan of rows i0 to i1 − 1: for each arc that counts for the minima,
// its value for each criterion against the candidates of its family
// (candidats[(famille's rank)·3 + criterion]).
void balayer_lignes(const Etude& e, long long i0, long long i1, const std::vector<int>& rang_famille,
                    std::vector<Candidat>& candidats) {
  const Grille& g = e.grille;
  Parcours p;
  p.pour_les_minima = true;
  for (long long i = i0; i < i1; ++i) p.departs.push_back(i);
  pour_chaque_arc(e, p, [&](const ArcDeGrille& arc) {
    if (exclusion(e, arc.valeurs) != Exclusion::aucune) return;
    const int f = rang_famille[static_cast<std::size_t>((arc.famille.type - 1) * g.arcs_par_cellule + arc.k)];
    const long long cellule = g.cellule(arc.i, arc.j);
    for (int c = 0; c < nombre_criteres; ++c) {
      const Candidat essai{valeur(arc.valeurs, criteres[c]), cellule};
      Candidat& actuel = candidats[static_cast<std::size_t>(f * nombre_criteres + c)];
      if (essai.valeur < infini && meilleur_que(essai, actuel)) actuel = essai;
    }
  });
}

// The minimum of family f for the criterion from its best cell (the point
// of its dates): refined, at the best minutes about the refined point (or,
// none counting there, about the best cell), with its edges; none when no
// pair of minutes counts.
std::optional<Minimum> minimum_de(const Etude& e, const Famille& f, Critere critere, const Point& cellule) {
  EtatsDesDates etats(e.depart, e.arrivee);
  Minimum m{f, critere, {}, {}, 0.0, {}, {}};
  if (!meilleures_minutes(e, etats, f, critere, affiner(e, etats, f, critere, cellule), m) &&
      !meilleures_minutes(e, etats, f, critere, cellule, m))
    return std::nullopt;
  m.bords = bords_du_minimum(e, etats, m);
  return m;
}

}  // namespace

std::vector<MeilleureCellule> meilleures_cellules(const Etude& e, GroupeDeFils& groupe, const Suivi& suivi) {
  const Grille& g = e.grille;
  const std::vector<Famille> familles = familles_de(g);
  std::vector<int> rang_famille(familles.size());
  for (std::size_t r = 0; r < familles.size(); ++r)
    rang_famille[static_cast<std::size_t>((familles[r].type - 1) * g.arcs_par_cellule +
                                          indice_arc(familles[r].tours, familles[r].solution))] = static_cast<int>(r);
  // Each thread's candidates, merged at the end. The tables, allocated one
  // after the other, each end with a cache line that is never written, so
  // that no two threads write to one line.
  struct alignas(64) CandidatsDUnFil {
    std::vector<Candidat> c;
  };
  std::vector<CandidatsDUnFil> par_fil(static_cast<std::size_t>(groupe.taille()));
  for (CandidatsDUnFil& f : par_fil) f.c.resize(familles.size() * nombre_criteres + 64 / sizeof(Candidat));
  const long long lignes = lignes_par_tache(g);
  groupe.executer(
      (g.n_departs + lignes - 1) / lignes,
      [&](long long t, int fil) {
        balayer_lignes(e, t * lignes, std::min(g.n_departs, (t + 1) * lignes), rang_famille,
                       par_fil[static_cast<std::size_t>(fil)].c);
      },
      suivi);
  std::vector<MeilleureCellule> cellules;
  for (std::size_t k = 0; k < familles.size() * nombre_criteres; ++k) {
    Candidat meilleur;
    for (const CandidatsDUnFil& f : par_fil)
      if (meilleur_que(f.c[k], meilleur)) meilleur = f.c[k];
    if (meilleur.cellule >= 0)
      cellules.push_back({familles[k / nombre_criteres], criteres[k % nombre_criteres], meilleur.cellule / g.n_arrivees,
                          meilleur.cellule % g.n_arrivees, meilleur.valeur});
  }
  return cellules;
}

std::vector<Minimum> chercher_minima(const Etude& e, GroupeDeFils& groupe, const Suivi& suivi) {
  // The scan reported as the first half of the search, the refinements as
  // the second.
  const std::vector<MeilleureCellule> cellules =
      meilleures_cellules(e, groupe, [&](long long faites, long long total) {
        if (suivi) suivi(faites, 2 * total);
      });
  const long long n = static_cast<long long>(cellules.size());
  // One task per best cell, each from the grid alone: the slots come out in
  // the same order whatever the threads.
  std::vector<std::optional<Minimum>> trouves(cellules.size());
  const DefinitionGrille& def = e.grille.def;
  groupe.executer(
      n,
      [&](long long t, int) {
        const MeilleureCellule& c = cellules[static_cast<std::size_t>(t)];
        trouves[static_cast<std::size_t>(t)] =
            minimum_de(e, c.famille, c.critere, {static_cast<double>(c.i) * def.pas_j, ordonnee_j(def, c.j)});
      },
      [&](long long faites, long long total) {
        if (suivi) suivi(total + faites, 2 * total);
      });
  if (suivi) suivi(1, 1);
  std::vector<Minimum> minima;
  for (const std::optional<Minimum>& m : trouves)
    if (m) minima.push_back(*m);
  return minima;
}

std::vector<Minimum> chercher_minima(const Etude& e, int fils) {
  GroupeDeFils groupe(fils);
  return chercher_minima(e, groupe);
}

const Minimum* moindre_c3(const std::vector<Minimum>& minima) {
  const Minimum* meilleur = nullptr;
  for (const Minimum& m : minima)
    if (m.critere == Critere::c3 && (meilleur == nullptr || m.valeurs.c3_km2_s2 < meilleur->valeurs.c3_km2_s2))
      meilleur = &m;
  return meilleur;
}

std::string nom_bord(Bord bord, const Minimum& m, const Etude& e) {
  switch (bord) {
    case Bord::fenetre_depart: return "fenêtre de départ";
    case Bord::fenetre_arrivee: return e.grille.def.par_duree ? "plage des durées" : "fenêtre d'arrivée";
    case Bord::bande_180: return e.exclusions.bande_180_deg > 0.0 ? "bande des 180°" : "angle de 180°";
    case Bord::fusion_tours:
      return astro::formater("fusion des solutions à %d tour%s", m.famille.tours, m.famille.tours > 1 ? "s" : "");
    case Bord::limite_c3: return "limite de C3";
    case Bord::limite_dla: return "limite de DLA";
  }
  return {};
}

std::string texte_bords(const Minimum& m, const Etude& e) {
  if (m.bords.empty()) return {};
  std::string t = "minimum au bord (";
  for (std::size_t k = 0; k < m.bords.size(); ++k) t += (k == 0 ? "" : ", ") + nom_bord(m.bords[k], m, e);
  return t + ")";
}

}  // namespace porkchop

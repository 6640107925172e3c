// The launch-window grid computed: first the TDB Julian dates and the
// bodies' ephemerides at every departure date and every date of the arrival
// lattice, tabulated on the threads and kept in the grid; then pieces of
// rows of 50 cells, each
// cell's prograde arcs solved by Lambert's problem (Izzo's method,
// astro/lambert) started from the arcs of the cells before it,
// extrapolated; the excess velocities kept in single precision.
#include "porkchop/grille.h"

#include "astro/erreurs.h"
#include "astro/fermeture.h"
#include "astro/lambert.h"
#include "astro/texte.h"
#include "porkchop/etude.h"
#include "porkchop/transfert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace porkchop {

namespace {

// Number of dates from 0 to `etendue` days by steps of `pas` days, the end
// included when it falls on a step (to a microsecond); as a double so that a
// tiny step cannot overflow before the size is checked.
double nombre_de_pas(double etendue, double pas) { return std::floor(etendue / pas + 1e-11) + 1.0; }

// A count for a message: "21 917 478", or "3.65e+301" beyond 10^15.
std::string nombre_lisible(double n) {
  if (!std::isfinite(n)) return "plus de 1e+308";
  return n < 1e15 ? astro::milliers(static_cast<long long>(n)) : astro::formater("%.3g", n);
}

// Days from the first to the last arrival date, or from the shortest to the
// longest duration.
double etendue_arrivee(const DefinitionGrille& def) {
  return def.par_duree ? def.duree_max_j - def.duree_min_j
                       : astro::ecart_jours(def.arrivee_debut, def.arrivee_fin);
}


// Sizes the grid's tables of dates and of the bodies' states alike.
void tables_vides(Grille& g) {
  g.jj_depart.resize(static_cast<std::size_t>(g.n_departs));
  g.jj_arrivee.resize(static_cast<std::size_t>(nombre_dates_arrivee(g.def)));
  g.etat_depart.resize(g.jj_depart.size());
  g.etat_arrivee.resize(g.jj_arrivee.size());
}

// The dates of both tables in one lattice: entry u holds departure date u
// (u < n_departs) and arrival date u − decalage (when within the arrival
// lattice). With durations that are a whole number of steps, most arrival
// dates are departure dates too (an arrival lattice starting the shortest
// duration after the first departure): the date, converted to TDB once,
// serves both tables. A date that is not the same to the last bit is
// converted on its own, so that each Julian date is exactly the one its own
// conversion gives.
struct DatesCommunes {
  long long decalage;  // index of the first arrival date in the common lattice
  long long taille;    // entries of the common lattice
};

DatesCommunes dates_communes(const Grille& g) {
  const long long arrivees = static_cast<long long>(g.jj_arrivee.size());
  long long decalage = g.n_departs;
  if (g.def.par_duree) {
    const double pas = std::round(g.def.duree_min_j / g.def.pas_j);
    if (pas >= 0.0 && pas < static_cast<double>(g.n_departs)) decalage = static_cast<long long>(pas);
  }
  return {decalage, std::max(g.n_departs, decalage + arrivees)};
}

bool meme_date(astro::DateUtc a, astro::DateUtc b) { return a.jj1 == b.jj1 && a.jj2 == b.jj2; }

// Entry u of the common lattice: the departure body's state at departure
// date u and the arrival body's at arrival date u − decalage, where they
// exist, and their TDB Julian dates. The conversion of the date to TDB and
// the Earth's series dominate the cost of a small grid, hence tabulated on
// every thread too.
void tabuler(const astro::Corps& depart, const astro::Corps& arrivee, Grille& g, const DatesCommunes& c,
             long long u) {
  const long long a = u - c.decalage;
  const bool au_depart = u < g.n_departs;
  const bool a_l_arrivee = a >= 0 && a < static_cast<long long>(g.jj_arrivee.size());
  const astro::DateUtc date_d = au_depart ? date_depart(g.def, u) : astro::DateUtc{};
  if (au_depart) {
    const double jj = astro::jour_julien_tdb(date_d);
    g.jj_depart[static_cast<std::size_t>(u)] = jj;
    g.etat_depart[static_cast<std::size_t>(u)] = etat_ecliptique(depart, jj);
  }
  if (a_l_arrivee) {
    const astro::DateUtc date_a = date_arrivee_reseau(g.def, a);
    const double jj = au_depart && meme_date(date_a, date_d) ? g.jj_depart[static_cast<std::size_t>(u)]
                                                             : astro::jour_julien_tdb(date_a);
    g.jj_arrivee[static_cast<std::size_t>(a)] = jj;
    g.etat_arrivee[static_cast<std::size_t>(a)] = etat_ecliptique(arrivee, jj);
  }
}

// Dates of the common lattice per task of the threads: a run of consecutive
// dates, not one date each. ERFA's series cost a thread that takes
// consecutive dates much less than one whose dates lie apart in the lattice
// (measured on 15 threads: TDB − TT 8 µs a date against 13, the Earth's
// state 29 µs against 40); runs of 8 keep the lower cost and still give each
// thread several tasks, the Earth's dearer dates (the first ones) handed out
// first.
constexpr long long dates_par_tache = 8;

// Cells per piece of row: the unit of work of the threads. A piece starts
// from the solver's own first guess and each of its cells from the arcs of
// the one before, so its results depend on the grid alone; pieces shorter
// than rows share the work evenly among threads.
constexpr long long cellules_par_morceau = 50;

// Pieces of a row per task of the threads: up to 8 (about 400 cells, a few
// tenths of a millisecond without revolutions), so that handing the tasks
// out costs little beside them, while each thread still gets at least 16
// tasks, so that the last ones end close together.
long long morceaux_par_tache(long long morceaux, int fils) {
  return std::clamp(morceaux / (16LL * fils), 1LL, 8LL);
}

// Marks every arc of cell c absent: the first write to the cell's memory.
void vider_cellule(Grille& g, long long c) {
  ArcStocke* arcs = g.arcs.data() + c * g.arcs_par_cellule;
  for (int k = 0; k < g.arcs_par_cellule; ++k) arcs[k] = ArcStocke{{0.0f, 0.0f, 0.0f}, -1.0f, {0.0f, 0.0f, 0.0f}};
}

// The solver's scratch memory of one thread: the arrival positions and the
// geometries of the cells of a piece, the arcs of the three cells just
// solved, the first guesses extrapolated from them, and the arcs being
// solved.
struct Tampons {
  std::array<astro::Vecteur3, cellules_par_morceau> arrivees;
  std::array<astro::GeometrieLambert, cellules_par_morceau> geometries;
  std::vector<astro::SolutionLambert> precedente, avant_derniere, troisieme, amorce, solutions;
};

// The geometry of each cell j0 to j1 − 1 of row i, from the row's one
// departure (astro::preparer_lambert): independent computations, done
// together ahead of the solves, whose first guesses chain each cell to the
// ones before.
void preparer_morceau(const Grille& g, long long i, long long j0, long long j1, Tampons& b) {
  const std::size_t n = static_cast<std::size_t>(j1 - j0);
  for (std::size_t m = 0; m < n; ++m)
    b.arrivees[m] = g.etat_arrivee[static_cast<std::size_t>(indice_arrivee(g.def, i, j0 + static_cast<long long>(m)))].r;
  astro::preparer_lambert(g.etat_depart[static_cast<std::size_t>(i)].r, std::span(b.arrivees.data(), n),
                          astro::mu_soleil_km3_s2, false, std::span(b.geometries.data(), n));
}

// Solves cells j0 to j1 − 1 of row i, the first from the solver's own first
// guess, the second from the arcs of the first, the third from those of the
// first two extrapolated linearly, each further one from those of the three
// before it extrapolated by a parabola (astro::extrapoler_amorce), and
// writes every byte of them.
// The cells' types (a byte each) are gathered here and stored together at the
// end: the pieces next to this one, solved at the same time by other threads,
// share their cache lines, which byte-by-byte stores would pass to and fro.
void calculer_morceau(Grille& g, long long i, long long j0, long long j1, Tampons& b) {
  std::array<std::uint8_t, cellules_par_morceau> types{};
  b.precedente.clear();
  b.avant_derniere.clear();
  b.troisieme.clear();
  preparer_morceau(g, i, j0, j1, b);
  const astro::Etat& e1 = g.etat_depart[static_cast<std::size_t>(i)];
  for (long long j = j0; j < j1; ++j) {
    const std::size_t k = static_cast<std::size_t>(indice_arrivee(g.def, i, j));
    const double duree_s = g.duree_j(i, j) * astro::secondes_par_jour;
    astro::Amorce amorce = b.precedente;
    if (j - j0 >= 2) {
      astro::extrapoler_amorce(b.precedente, b.avant_derniere, b.amorce,
                               j - j0 >= 3 ? astro::Amorce(b.troisieme) : astro::Amorce());
      amorce = b.amorce;
    }
    b.solutions.clear();
    if (duree_s > 0.0)
      astro::resoudre_lambert(b.geometries[static_cast<std::size_t>(j - j0)], duree_s, g.def.tours_max, amorce,
                              b.solutions);
    const long long c = g.cellule(i, j);
    vider_cellule(g, c);
    bool un_arc = false;
    for (const astro::SolutionLambert& s : b.solutions) {
      if (s.tours > g.def.tours_max) continue;
      // An arc whose two ends disagree on h or on the energy is no transfer.
      if (!astro::arc_ferme(e1.r, s.v1, g.etat_arrivee[k].r, s.v2, astro::mu_soleil_km3_s2)) continue;
      const auto [vinf, vinf_arrivee, vinf_arrivee_eq] = vitesses_exces(e1, g.etat_arrivee[k], s);
      // Kept in single precision: a speed beyond its range counts as no arc
      // rather than overflowing (the dates' resolution keeps real flights
      // far from it).
      if (!(norme(vinf) < 1e30 && vinf_arrivee < 1e30)) continue;
      ArcStocke& arc = g.arcs[static_cast<std::size_t>(c * g.arcs_par_cellule + indice_arc(s.tours, s.solution))];
      arc = {{static_cast<float>(vinf.x), static_cast<float>(vinf.y), static_cast<float>(vinf.z)},
             static_cast<float>(vinf_arrivee),
             {static_cast<float>(vinf_arrivee_eq.x), static_cast<float>(vinf_arrivee_eq.y),
              static_cast<float>(vinf_arrivee_eq.z)}};
      un_arc = true;
    }
    types[static_cast<std::size_t>(j - j0)] =
        un_arc ? static_cast<std::uint8_t>(type_transfert(e1.r, g.etat_arrivee[k].r)) : 0;
    std::swap(b.troisieme, b.avant_derniere);
    std::swap(b.avant_derniere, b.precedente);
    std::swap(b.precedente, b.solutions);
  }
  std::copy(types.begin(), types.begin() + (j1 - j0), g.types.begin() + g.cellule(i, j0));
}

}  // namespace

namespace {

constexpr std::size_t page_enorme = std::size_t{2} << 20;  // a transparent huge page, bytes

}  // namespace

void* reserver_table(std::size_t octets) {
  if (octets < page_enorme) return ::operator new(octets);
  void* p = ::operator new(octets, std::align_val_t{page_enorme});
#ifdef __linux__
  // Whole huge pages only: the block's last bytes may share a page with
  // other memory.
  ::madvise(p, octets & ~(page_enorme - 1), MADV_HUGEPAGE);
#endif
  return p;
}

void liberer_table(void* p, std::size_t octets) noexcept {
  if (octets < page_enorme) ::operator delete(p);
  else ::operator delete(p, std::align_val_t{page_enorme});
}

long long nombre_departs(const DefinitionGrille& def) {
  return static_cast<long long>(nombre_de_pas(astro::ecart_jours(def.depart_debut, def.depart_fin), def.pas_j));
}

long long nombre_arrivees(const DefinitionGrille& def) {
  return static_cast<long long>(nombre_de_pas(etendue_arrivee(def), def.pas_j));
}

int arcs_par_cellule(const DefinitionGrille& def) { return 1 + 2 * def.tours_max; }

astro::DateUtc date_depart(const DefinitionGrille& def, long long i) {
  return decaler(def.depart_debut, static_cast<double>(i) * def.pas_j);
}

astro::DateUtc date_arrivee(const DefinitionGrille& def, long long i, long long j) {
  if (def.par_duree)
    return decaler(def.depart_debut, def.duree_min_j + static_cast<double>(i + j) * def.pas_j);
  return decaler(def.arrivee_debut, static_cast<double>(j) * def.pas_j);
}

long long nombre_dates_arrivee(const DefinitionGrille& def) {
  return def.par_duree ? nombre_departs(def) + nombre_arrivees(def) - 1 : nombre_arrivees(def);
}

astro::DateUtc date_arrivee_reseau(const DefinitionGrille& def, long long k) {
  return def.par_duree ? date_arrivee(def, k, 0) : date_arrivee(def, 0, k);
}

void verifier_definition(const DefinitionGrille& def) {
  if (!(def.pas_j > 0.0) || !std::isfinite(def.pas_j))
    throw astro::ErreurUsage("le pas doit être un nombre de jours positif");
  if (astro::ecart_jours(def.depart_debut, def.depart_fin) < 0.0)
    throw astro::ErreurUsage("la fenêtre de départ finit avant de commencer");
  if (def.par_duree && !(def.duree_min_j > 0.0))
    throw astro::ErreurUsage("la durée la plus courte doit être un nombre de jours positif");
  if (def.par_duree && def.duree_max_j < def.duree_min_j)
    throw astro::ErreurUsage("la plage de durées finit avant de commencer");
  if (!def.par_duree && astro::ecart_jours(def.arrivee_debut, def.arrivee_fin) < 0.0)
    throw astro::ErreurUsage("la fenêtre d'arrivée finit avant de commencer");
  if (def.tours_max < 0) throw astro::ErreurUsage("le nombre de tours ne peut être négatif");

  const double departs = nombre_de_pas(astro::ecart_jours(def.depart_debut, def.depart_fin), def.pas_j);
  const double arrivees = nombre_de_pas(etendue_arrivee(def), def.pas_j);
  const double taille = departs * arrivees * (1.0 + 2.0 * def.tours_max);
  if (taille > static_cast<double>(taille_maximale_grille)) {
    const std::string demande = nombre_lisible(taille);
    const std::string produit = nombre_lisible(departs) + " départs × " + nombre_lisible(arrivees) + " arrivées";
    throw astro::ErreurUsage("grille trop grande : " + produit +
                      (def.tours_max == 0 ? " = " + demande + " cellules demandées"
                                          : " × " + std::to_string(1 + 2 * def.tours_max) +
                                                " arcs par cellule = " + demande + " arcs demandés") +
                      " (au plus " + astro::milliers(taille_maximale_grille) + ")");
  }
  const astro::DateUtc derniere = def.par_duree ? decaler(def.depart_fin, def.duree_max_j) : def.arrivee_fin;
  // A duration of 10³⁰⁰ days lands beyond any calendar: the date is then
  // left out of the message.
  if (!astro::dans_periode_valide(derniere))
    throw astro::ErreurUsage("la dernière arrivée" +
                      (astro::date_ecrivable(derniere) ? " (" + astro::ecrire_date_minute(derniere) + ")" : std::string()) +
                      " est hors de la période des éphémérides (" + std::string(astro::debut_periode_valide) +
                      " à " + std::string(astro::fin_periode_valide) + ")");
}

Grille calculer_grille(const astro::Corps& depart, const astro::Corps& arrivee, const DefinitionGrille& def,
                       GroupeDeFils& groupe, const Suivi& suivi) {
  Grille g;
  g.def = def;
  g.n_departs = nombre_departs(def);
  g.n_arrivees = nombre_arrivees(def);
  g.arcs_par_cellule = arcs_par_cellule(def);
  const std::size_t cellules = static_cast<std::size_t>(g.n_departs * g.n_arrivees);
  // Sized, not written: every piece writes its own cells.
  g.types.resize(cellules);
  g.arcs.resize(cellules * static_cast<std::size_t>(g.arcs_par_cellule));
  tables_vides(g);
  const DatesCommunes communes = dates_communes(g);
  groupe.executer((communes.taille + dates_par_tache - 1) / dates_par_tache, [&](long long t, int) {
    for (long long u = t * dates_par_tache; u < std::min(communes.taille, (t + 1) * dates_par_tache); ++u)
      tabuler(depart, arrivee, g, communes, u);
  });
  // Each thread's scratch vectors, one cache line apart so that swapping
  // them writes no line another thread reads.
  struct alignas(64) TamponsDUnFil {
    Tampons t;
  };
  std::vector<TamponsDUnFil> tampons(static_cast<std::size_t>(groupe.taille()));
  // The threads take the pieces of a row a few at a time, each piece still
  // solved on its own: the same grid, fewer tasks to hand out.
  const long long morceaux = (g.n_arrivees + cellules_par_morceau - 1) / cellules_par_morceau;
  const long long par_tache = morceaux_par_tache(g.n_departs * morceaux, groupe.taille());
  const long long taches_par_ligne = (morceaux + par_tache - 1) / par_tache;
  groupe.executer(
      g.n_departs * taches_par_ligne,
      [&](long long t, int fil) {
        const long long i = t / taches_par_ligne, premier = (t % taches_par_ligne) * par_tache;
        for (long long m = premier; m < std::min(morceaux, premier + par_tache); ++m) {
          const long long j0 = m * cellules_par_morceau;
          calculer_morceau(g, i, j0, std::min(j0 + cellules_par_morceau, g.n_arrivees),
                           tampons[static_cast<std::size_t>(fil)].t);
        }
      },
      suivi);
  if (suivi) suivi(1, 1);
  return g;
}

Grille calculer_grille(const astro::Corps& depart, const astro::Corps& arrivee, const DefinitionGrille& def,
                       int fils, const Suivi& suivi) {
  GroupeDeFils groupe(fils);
  return calculer_grille(depart, arrivee, def, groupe, suivi);
}

}  // namespace porkchop

// The launch-window grid: every departure date of a window against every
// arrival date of a window (or every duration of a range), one step apart,
// and for each cell the prograde Lambert arcs with 0 to N revolutions that
// close (astro/fermeture.h: the same angular momentum and energy at both
// ends); an arc that does not is left out, like one the solver does not find.
//
// A cell keeps only what its outputs need: per arc, the departure excess
// velocity (3 floats, km/s), the arrival excess speed (1 float) and the
// arrival excess velocity (3 floats), 28 bytes, and one byte for the cell's
// type; everything else (C3, DLA, RLA, DAP, Δv, dates, transfer angle) is
// derived from them and from the grid's definition, the flight times from
// the TDB Julian dates of the grid's dates and the transfer angles from the
// bodies' states at those dates, computed once and kept.
//
// Pieces of rows (one departure date, 50 arrival dates) are shared among
// the threads of the run; within a piece each cell starts the solver from
// the arcs of the cells before it, so that a piece's results depend only on
// the grid, never on which thread took it. Each piece writes every byte of
// its own cells, which are left unwritten when the tables are sized: their
// memory is first touched, and so mapped, by the thread that fills it, all
// threads at once, instead of by one thread before the computation.
#pragma once

#include "astro/corps.h"
#include "astro/dates.h"
#include "porkchop/fils.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace porkchop {

// Memory of the grid's tables (bytes): a block of 2 MiB or more is aligned
// on 2 MiB and, on Linux, offered to the system's transparent huge pages
// (madvise MADV_HUGEPAGE, a hint the system may ignore): a table of tens of
// megabytes then costs tens of page faults instead of tens of thousands,
// and is given back as fast, where its 4 KiB pages take milliseconds to
// free, in one thread. Smaller blocks come from operator new as they are.
void* reserver_table(std::size_t octets);
void liberer_table(void* p, std::size_t octets) noexcept;

// Allocator of the grid's tables: sizing a vector leaves its elements
// default-initialised (unwritten, for these plain types) rather than zeroed,
// so that the first write to each page is the one that fills it; the memory
// from reserver_table.
template <class T>
struct SansValeurInitiale : std::allocator<T> {
  SansValeurInitiale() noexcept = default;
  template <class U>
  SansValeurInitiale(const SansValeurInitiale<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(reserver_table(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { liberer_table(p, n * sizeof(T)); }
  template <class U, class... Arguments>
  void construct(U* p, Arguments&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<Arguments>(a)...);
  }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
};
template <class T>
using TableGrille = std::vector<T, SansValeurInitiale<T>>;

// The largest grid computed: cells times arcs per cell (28 bytes each).
inline constexpr long long taille_maximale_grille = 20'000'000;

struct DefinitionGrille {
  astro::DateUtc depart_debut, depart_fin;  // departure window (UTC, ends included)
  bool par_duree = true;             // arrival given by durations (true) or by dates
  double duree_min_j = 0.0, duree_max_j = 0.0;  // range of durations, days
  astro::DateUtc arrivee_debut, arrivee_fin;           // arrival window (UTC)
  double pas_j = 1.0;                // step of both axes, days
  int tours_max = 0;                 // largest number of complete revolutions
};

// Number of departure dates, of arrival dates (or durations) and of arcs
// kept per cell (1 + 2N).
long long nombre_departs(const DefinitionGrille& def);
long long nombre_arrivees(const DefinitionGrille& def);
int arcs_par_cellule(const DefinitionGrille& def);

// Departure date of row i, arrival date of cell (i, j).
astro::DateUtc date_depart(const DefinitionGrille& def, long long i);
astro::DateUtc date_arrivee(const DefinitionGrille& def, long long i, long long j);

// The arrival dates of a grid form one lattice: with an arrival window, date
// j of the window; with durations, the first departure plus the shortest
// duration plus (i + j) steps. Number of its dates, date k, and the index of
// the arrival of cell (i, j) in it.
long long nombre_dates_arrivee(const DefinitionGrille& def);
astro::DateUtc date_arrivee_reseau(const DefinitionGrille& def, long long k);
inline long long indice_arrivee(const DefinitionGrille& def, long long i, long long j) {
  return def.par_duree ? i + j : j;
}

// Index of the arc with `tours` revolutions and number `solution` in a cell,
// and back: index 0 is the arc without revolution, 2N − 1 and 2N the two arcs
// with N revolutions.
inline int indice_arc(int tours, int solution) { return tours == 0 ? 0 : 2 * tours - 2 + solution; }
inline int tours_de_l_arc(int k) { return (k + 1) / 2; }
inline int solution_de_l_arc(int k) { return k == 0 || k % 2 == 1 ? 1 : 2; }

struct ArcStocke {
  float vinf_depart_eq[3];  // departure excess velocity, J2000 equatorial, km/s
  float vinf_arrivee;       // arrival excess speed, km/s; negative: no such arc
  float vinf_arrivee_eq[3]; // arrival excess velocity, J2000 equatorial, km/s (its asymptote's declination)
  bool existe() const { return vinf_arrivee >= 0.0f; }
};

struct Grille {
  DefinitionGrille def;
  long long n_departs = 0, n_arrivees = 0;
  int arcs_par_cellule = 1;
  TableGrille<std::uint8_t> types;  // per cell: 0 empty, 1 type I, 2 type II
  TableGrille<ArcStocke> arcs;      // per cell, arcs_par_cellule arcs
  std::vector<double> jj_depart;    // TDB Julian date of each departure date, days
  std::vector<double> jj_arrivee;   // TDB Julian date of each date of the arrival lattice, days
  std::vector<astro::Etat> etat_depart;   // departure body at each departure date, ecliptic frame
  std::vector<astro::Etat> etat_arrivee;  // arrival body at each date of the arrival lattice, ecliptic frame

  long long cellule(long long i, long long j) const { return i * n_arrivees + j; }
  const ArcStocke& arc(long long i, long long j, int k) const {
    return arcs[static_cast<std::size_t>(cellule(i, j) * arcs_par_cellule + k)];
  }
  // Flight time of cell (i, j), days (TDB).
  double duree_j(long long i, long long j) const {
    return jj_arrivee[static_cast<std::size_t>(indice_arrivee(def, i, j))] - jj_depart[static_cast<std::size_t>(i)];
  }
};

// Checks the definition (windows in order, positive step, size within the
// bound, every date within the ephemerides); throws ErreurUsage otherwise.
void verifier_definition(const DefinitionGrille& def);

// Computes the grid on the threads of `groupe` (the same grid for any
// number). `suivi(faits, total)` is called from the calling thread about ten
// times a second while the pieces of rows are computed, and once at the end
// with faits = total.
Grille calculer_grille(const astro::Corps& depart, const astro::Corps& arrivee, const DefinitionGrille& def,
                       GroupeDeFils& groupe, const Suivi& suivi = {});

// The same on `fils` threads started for this grid alone.
Grille calculer_grille(const astro::Corps& depart, const astro::Corps& arrivee, const DefinitionGrille& def,
                       int fils, const Suivi& suivi = {});

}  // namespace porkchop

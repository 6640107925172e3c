// The dates one refinement of a minimum has tried, and the bodies' states
// there: Nelder–Mead's trials come back to dates already tried (a vertex
// kept from one simplex to the next, a window's end that stops it, the
// minutes about its result), and the conversion of a date to TDB and the
// Earth's series dominate the cost of a trial. Each date, keyed by its exact
// bits, is converted and its state computed once, by the same functions as
// a fresh computation: the same values to the last bit. One table per
// refinement, used by one thread.
#pragma once

#include "astro/corps.h"
#include "astro/dates.h"
#include "astro/etat.h"

#include <cstdint>
#include <map>
#include <utility>

namespace porkchop {

// The TDB Julian date of a date (days) and a body's state there
// (etat_ecliptique: km, km/s, J2000 ecliptic frame).
struct EtatALaDate {
  double jj_tdb;
  astro::Etat etat;
};

class EtatsDesDates {
 public:
  // The bodies at departure and at arrival, which must outlive the table.
  EtatsDesDates(const astro::Corps& depart, const astro::Corps& arrivee) : depart_(depart), arrivee_(arrivee) {}

  // The departure body at date d, and the arrival body at date d.
  const EtatALaDate& au_depart(astro::DateUtc d) { return chercher(dates_depart_, depart_, d); }
  const EtatALaDate& a_l_arrivee(astro::DateUtc d) { return chercher(dates_arrivee_, arrivee_, d); }

 private:
  using Cle = std::pair<std::uint64_t, std::uint64_t>;  // the bits of jj1 and jj2
  static const EtatALaDate& chercher(std::map<Cle, EtatALaDate>& dates, const astro::Corps& corps,
                                     astro::DateUtc d);

  const astro::Corps& depart_;
  const astro::Corps& arrivee_;
  std::map<Cle, EtatALaDate> dates_depart_, dates_arrivee_;
};

}  // namespace porkchop

// The states of the dates a refinement tries, each computed at its first
// request and kept.
#include "porkchop/etats_des_dates.h"

#include "porkchop/transfert.h"

#include <bit>

namespace porkchop {

const EtatALaDate& EtatsDesDates::chercher(std::map<Cle, EtatALaDate>& dates, const astro::Corps& corps,
                                           astro::DateUtc d) {
  const Cle cle{std::bit_cast<std::uint64_t>(d.jj1), std::bit_cast<std::uint64_t>(d.jj2)};
  auto it = dates.find(cle);
  if (it == dates.end()) {
    const double jj = astro::jour_julien_tdb(d);
    it = dates.emplace(cle, EtatALaDate{jj, etat_ecliptique(corps, jj)}).first;
  }
  return it->second;
}

}  // namespace porkchop

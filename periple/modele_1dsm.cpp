#include "periple/modele_1dsm.h"

#include "astro/kepler.h"
#include "periple/evaluation.h"
#include "periple/journal.h"
#include "periple/rencontres.h"

#include <cmath>
#include <optional>

namespace periple {

// The MGA-1DSM evaluation, run with the optimiser's journal or the full
// tour's. `sonde` is the spacecraft's state as it leaves each body.
template <class Journal>
double evaluer_1dsm(const DefinitionTour& d, std::span<const double> x, Journal& journal) {
  if (!tout_fini(x)) return non_evaluable(journal, Echec::valeur_non_finie, 0);
  const std::size_t n = d.sequence.size();
  const Disposition p = disposition(Modele::mga_1dsm, n);
  Rencontres ep;  // epochs and states of the encounters
  calculer_rencontres(d, x[0], x.subspan(p.T, p.branches), ep);
  const std::array<astro::Etat, kCorpsMax>& corps = ep.corps;

  Bilan b;
  b.duree_j = ep.t[n - 1] - ep.t[0];
  b.dv_depart_km_s = terme_depart(d.depart, x[p.vinf]);
  astro::Etat sonde{corps[0].r, corps[0].v + vinf_depart(x[p.vinf], x[p.u], x[p.v], corps[0])};
  if constexpr (Journal::actif) journal.depart(ep.t[0], corps[0], sonde.v, b.dv_depart_km_s);

  astro::Vecteur3 v_fin;  // heliocentric velocity reaching the last body
  for (std::size_t k = 0; k + 1 < n; ++k) {
    // The coast for η·T, then the Lambert arc for (1 − η)·T.
    const double eta = x[p.eta + k], duree_s = duree_branche_s(ep, k);
    const std::optional<astro::Etat> croisiere = astro::propager_kepler(sonde, eta * duree_s, d.mu_soleil_km3_s2);
    if (!croisiere) return non_evaluable(journal, Echec::croisiere, k);
    astro::Vecteur3 v1, v2;
    if (!arc_lambert(croisiere->r, corps[k + 1].r, (1.0 - eta) * duree_s, d.mu_soleil_km3_s2,
                     d.retrograde[k] != 0, v1, v2))
      return non_evaluable(journal, Echec::pas_d_arc, k);
    const double dv = astro::norme(v1 - croisiere->v);
    b.dv_manoeuvres_km_s += dv;
    if constexpr (Journal::actif) {
      const double t_manoeuvre = ep.t[k] + eta * (ep.t[k + 1] - ep.t[k]);
      journal.manoeuvre(t_manoeuvre, {croisiere->r, v1}, dv);
      journal.branche(k, ep.t[k], ep.t[k + 1], {croisiere->r, v1}, {corps[k + 1].r, v2}, (1.0 - eta) * duree_s,
                      JournalTour::Croisiere{t_manoeuvre, sonde, *croisiere, eta * duree_s});
    }
    if (k + 2 == n) {
      v_fin = v2;
      break;
    }
    // The unpowered flyby of body k + 1 sets the next leg's start.
    const CorpsTour& c = d.sequence[k + 1];
    const astro::Vecteur3 entree = v2 - corps[k + 1].v;
    const double rp_km = x[p.rp + k] * c.rayon_km;
    const SurvolLibre s = survol_libre(entree, corps[k + 1].v, rp_km, x[p.gamma + k], c.mu_km3_s2);
    sonde = {corps[k + 1].r, corps[k + 1].v + s.vinf_sortie};
    if constexpr (Journal::actif)
      journal.survol(k + 1, ep.t[k + 1], corps[k + 1], {entree, s.vinf_sortie, rp_km, s.deviation_rad, {}, {}});
  }

  return terminer(d, ep.t[n - 1], corps[n - 1], v_fin, b, journal);
}

template double evaluer_1dsm(const DefinitionTour&, std::span<const double>, SansJournal&);
template double evaluer_1dsm(const DefinitionTour&, std::span<const double>, JournalTour&);

}  // namespace periple

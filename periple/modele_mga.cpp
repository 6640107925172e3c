#include "periple/modele_mga.h"

#include "periple/evaluation.h"
#include "periple/journal.h"
#include "periple/rencontres.h"

#include <cmath>

namespace periple {

// The MGA evaluation, run with the optimiser's journal or the full tour's.
template <class Journal>
double evaluer_mga(const DefinitionTour& d, std::span<const double> x, Journal& journal) {
  if (!tout_fini(x)) return non_evaluable(journal, Echec::valeur_non_finie, 0);
  const std::size_t n = d.sequence.size();
  Rencontres ep;  // epochs and states of the encounters
  calculer_rencontres(d, x[0], x.subspan(1, n - 1), ep);
  const std::array<astro::Etat, kCorpsMax>& corps = ep.corps;

  // The Lambert arcs: velocity leaving body k and reaching body k + 1.
  std::array<astro::Vecteur3, kCorpsMax> v_depart, v_arrivee;
  for (std::size_t k = 0; k + 1 < n; ++k)
    if (!arc_lambert(corps[k].r, corps[k + 1].r, duree_branche_s(ep, k), d.mu_soleil_km3_s2, d.retrograde[k] != 0,
                     v_depart[k], v_arrivee[k]))
      return non_evaluable(journal, Echec::pas_d_arc, k);
  if constexpr (Journal::actif)
    for (std::size_t k = 0; k + 1 < n; ++k)
      journal.branche(k, ep.t[k], ep.t[k + 1], {corps[k].r, v_depart[k]}, {corps[k + 1].r, v_arrivee[k]},
                      duree_branche_s(ep, k));

  Bilan b;
  b.duree_j = ep.t[n - 1] - ep.t[0];
  b.dv_depart_km_s = terme_depart(d.depart, astro::norme(v_depart[0] - corps[0].v));
  if constexpr (Journal::actif) journal.depart(ep.t[0], corps[0], v_depart[0], b.dv_depart_km_s);

  // The powered flybys, each after the leg that reaches it.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const CorpsTour& c = d.sequence[i];
    const astro::Vecteur3 entree = v_arrivee[i - 1] - corps[i].v, sortie = v_depart[i] - corps[i].v;
    const SurvolPropulse s = survol_propulse(entree, sortie, c.mu_km3_s2);
    const double penalite = s.rp_km < c.rp_min_km ? c.penalite_km_s_par_km * (c.rp_min_km - s.rp_km) : 0.0;
    b.dv_survols_km_s += s.dv_km_s;
    b.penalites_km_s += penalite;
    if constexpr (Journal::actif)
      journal.survol(i, ep.t[i], corps[i], {entree, sortie, s.rp_km, deviation(s), s.dv_km_s, penalite});
  }

  return terminer(d, ep.t[n - 1], corps[n - 1], v_arrivee[n - 2], b, journal);
}

template double evaluer_mga(const DefinitionTour&, std::span<const double>, SansJournal&);
template double evaluer_mga(const DefinitionTour&, std::span<const double>, JournalTour&);

}  // namespace periple

// The table of a grid written as CSV: every arc of the study in the order of
// the pass over the grid, its dates written once per date of the grid, its
// flight time from the grid's TDB dates, its quantities with fixed decimals.
#include "porkchop/csv.h"

#include <string>
#include <vector>

namespace porkchop {

namespace {

// The texts of the grid's dates, written once each: the departure dates and
// the dates of the arrival lattice, to the minute.
struct TextesDates {
  std::vector<std::string> depart, arrivee;
};

TextesDates textes_dates(const Grille& g) {
  TextesDates t;
  for (long long i = 0; i < g.n_departs; ++i) t.depart.push_back(astro::ecrire_date_minute(date_depart(g.def, i)));
  for (long long k = 0; k < nombre_dates_arrivee(g.def); ++k)
    t.arrivee.push_back(astro::ecrire_date_minute(date_arrivee_reseau(g.def, k)));
  return t;
}

const char* nom_type(int type) { return type == 1 ? "I" : "II"; }

}  // namespace

void ecrire_csv(std::FILE* f, const Etude& e) {
  std::fprintf(f, "%.*s\n", static_cast<int>(entete_csv.size()), entete_csv.data());
  const Grille& g = e.grille;
  const TextesDates d = textes_dates(g);
  pour_chaque_arc(e, Parcours{}, [&](const ArcDeGrille& a) {
    const Grandeurs& q = a.valeurs;
    std::fprintf(f, "%s,%s,%.3f,%s,%d,%d,%.4f,%.4f,%.3f,%.3f,%.4f,%.4f\n",
                 d.depart[static_cast<std::size_t>(a.i)].c_str(),
                 d.arrivee[static_cast<std::size_t>(indice_arrivee(g.def, a.i, a.j))].c_str(), a.duree_j,
                 nom_type(a.famille.type), a.famille.tours, a.famille.solution, q.c3_km2_s2, q.vinf_depart_km_s,
                 q.dla_deg, q.rla_deg, q.vinf_arrivee_km_s, q.dv_total_km_s);
  });
}

}  // namespace porkchop

#include "porkchop/csv.h"

#include <vector>

namespace porkchop {

namespace {

// The dates of the grid, converted once each: TDB Julian dates for the
// flight times, texts for the fields.
struct Durees {
  std::vector<double> jj_depart, jj_arrivee;
  std::vector<std::string> texte_depart, texte_arrivee;
};

Durees dates_de(const Grille& g) {
  Durees d;
  for (long long i = 0; i < g.n_departs; ++i) {
    const astro::DateUtc date = date_depart(g.def, i);
    d.jj_depart.push_back(astro::jour_julien_tdb(date));
    d.texte_depart.push_back(astro::ecrire_date_minute(date));
  }
  for (long long k = 0; k < nombre_dates_arrivee(g.def); ++k) {
    const astro::DateUtc date = date_arrivee_reseau(g.def, k);
    d.jj_arrivee.push_back(astro::jour_julien_tdb(date));
    d.texte_arrivee.push_back(astro::ecrire_date_minute(date));
  }
  return d;
}

const char* nom_type(int type) { return type == 1 ? "I" : "II"; }

}  // namespace

void ecrire_csv(std::FILE* f, const Grille& g, const Contexte& ctx) {
  std::fprintf(f, "%.*s\n", static_cast<int>(entete_csv.size()), entete_csv.data());
  const Durees d = dates_de(g);
  for (long long i = 0; i < g.n_departs; ++i)
    for (long long j = 0; j < g.n_arrivees; ++j) {
      const int type = g.types[static_cast<std::size_t>(g.cellule(i, j))];
      if (type == 0) continue;
      const std::size_t k_arr = static_cast<std::size_t>(indice_arrivee(g.def, i, j));
      const double duree = d.jj_arrivee[k_arr] - d.jj_depart[static_cast<std::size_t>(i)];
      for (int k = 0; k < g.arcs_par_cellule; ++k) {
        if (!g.arc(i, j, k).existe()) continue;
        const Grandeurs q = grandeurs_stockees(g, ctx, i, j, k);
        if (q.c3_km2_s2 > ctx.c3_max) continue;
        std::fprintf(f, "%s,%s,%.3f,%s,%d,%d,%.4f,%.4f,%.3f,%.3f,%.4f,%.4f\n",
                     d.texte_depart[static_cast<std::size_t>(i)].c_str(), d.texte_arrivee[k_arr].c_str(),
                     duree, nom_type(type), tours_de_l_arc(k), solution_de_l_arc(k), q.c3_km2_s2, q.vinf_depart_km_s, q.dla_deg,
                     q.rla_deg, q.vinf_arrivee_km_s, q.dv_total_km_s);
      }
    }
}

}  // namespace porkchop

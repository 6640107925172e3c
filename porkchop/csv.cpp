// The tables written as CSV: every arc of the study in the order of the pass
// over the grid, its dates written once per date of the grid, its flight
// time from the grid's TDB dates, its quantities with fixed decimals; the
// minima with the same fields.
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

// The comment line of non-default conventions, if any.
void ecrire_conventions(std::FILE* f, const Etude& e) {
  if (!e.conventions.par_defaut()) std::fprintf(f, "# %s\n", texte_conventions(e.conventions).c_str());
}

// The fields from C3 to the transfer angle, each with its decimals, after a
// comma: C3, the speeds and Δv to 4, the angles to 3, DAP empty without a
// pole.
void ecrire_grandeurs(std::FILE* f, const Grandeurs& q) {
  std::fprintf(f, ",%.4f,%.4f,%.3f,%.3f,%.4f,%.4f,", q.c3_km2_s2, q.vinf_depart_km_s, q.dla_deg, q.rla_deg,
               q.vinf_arrivee_km_s, q.dv_total_km_s);
  if (q.dap_deg) std::fprintf(f, "%.3f", *q.dap_deg);
  std::fprintf(f, ",%.3f", q.angle_transfert_deg);
}

}  // namespace

const char* cle_critere(Critere critere) {
  switch (critere) {
    case Critere::c3: return "c3";
    case Critere::vinf_arrivee: return "vinf_arrivee";
    case Critere::dv_total: return "dv_total";
  }
  return "";
}

const char* cle_bord(Bord bord) {
  switch (bord) {
    case Bord::fenetre_depart: return "fenetre_depart";
    case Bord::fenetre_arrivee: return "fenetre_arrivee";
    case Bord::bande_180: return "bande_180";
    case Bord::fusion_tours: return "fusion_tours";
    case Bord::limite_c3: return "limite_c3";
    case Bord::limite_dla: return "limite_dla";
  }
  return "";
}

std::string texte_conventions(const Conventions& c) {
  return std::string("origine ") + (c.origine == Origine::centre ? "centre" : "barycentre-terre-lune") +
         ", angles " + (c.angles == EquateurDesAngles::j2000 ? "equateur-j2000" : "equateur-de-date");
}

void ecrire_csv(std::FILE* f, const Etude& e) {
  ecrire_conventions(f, e);
  std::fprintf(f, "%.*s\n", static_cast<int>(entete_csv.size()), entete_csv.data());
  const Grille& g = e.grille;
  const TextesDates d = textes_dates(g);
  pour_chaque_arc(e, Parcours{}, [&](const ArcDeGrille& a) {
    std::fprintf(f, "%s,%s,%.3f,%s,%d,%d", d.depart[static_cast<std::size_t>(a.i)].c_str(),
                 d.arrivee[static_cast<std::size_t>(indice_arrivee(g.def, a.i, a.j))].c_str(), a.duree_j,
                 nom_type(a.famille.type), a.famille.tours, a.famille.solution);
    ecrire_grandeurs(f, a.valeurs);
    std::fputc('\n', f);
  });
}

void ecrire_csv_minima(std::FILE* f, const Etude& e, const std::vector<Minimum>& minima) {
  ecrire_conventions(f, e);
  std::fprintf(f, "%.*s\n", static_cast<int>(entete_csv_minima.size()), entete_csv_minima.data());
  for (const Minimum& m : minima) {
    std::fprintf(f, "%s,%d,%d,%s,%s,%s,%.3f", nom_type(m.famille.type), m.famille.tours, m.famille.solution,
                 cle_critere(m.critere), astro::ecrire_date_minute(m.depart).c_str(),
                 astro::ecrire_date_minute(m.arrivee).c_str(), m.duree_j);
    ecrire_grandeurs(f, m.valeurs);
    std::fputc(',', f);
    for (std::size_t k = 0; k < m.bords.size(); ++k) std::fprintf(f, "%s%s", k == 0 ? "" : ";", cle_bord(m.bords[k]));
    std::fputc('\n', f);
  }
}

}  // namespace porkchop

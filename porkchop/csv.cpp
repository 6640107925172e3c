// The tables written as CSV: every arc of the study in the order of the pass
// over the grid, its dates written once per date of the grid, its flight
// time from the grid's TDB dates, its quantities with fixed decimals
// (std::to_chars, printf's rounding); the minima with the same fields. The
// grid's rows are formatted in blocks of about a thousand arcs on the
// threads of the run and written in their order (porkchop/blocs_en_ordre).
#include "porkchop/csv.h"

#include "porkchop/blocs_en_ordre.h"
#include "porkchop/texte_csv.h"

#include <algorithm>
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

// Any type other than 1 reads as II, so callers must drop type 0, the empty cell, first.
const char* nom_type(int type) { return type == 1 ? "I" : "II"; }

// The comment line of non-default conventions, if any.
void ecrire_conventions(std::FILE* f, const Etude& e) {
  if (!e.conventions.par_defaut()) std::fprintf(f, "# %s\n", texte_conventions(e.conventions).c_str());
}

// The fields from C3 to the transfer angle, each with its decimals, after a
// comma: C3, the speeds and Δv to 4, the angles to 3, DAP empty without a
// pole.
void ajouter_grandeurs(TexteCsv& t, const Grandeurs& q) {
  const double a_quatre[] = {q.c3_km2_s2, q.vinf_depart_km_s};
  for (double v : a_quatre) {
    t.ajouter(',');
    t.ajouter_fixe(v, 4);
  }
  t.ajouter(',');
  t.ajouter_fixe(q.dla_deg, 3);
  t.ajouter(',');
  t.ajouter_fixe(q.rla_deg, 3);
  t.ajouter(',');
  t.ajouter_fixe(q.vinf_arrivee_km_s, 4);
  t.ajouter(',');
  t.ajouter_fixe(q.dv_total_km_s, 4);
  t.ajouter(',');
  if (q.dap_deg) t.ajouter_fixe(*q.dap_deg, 3);
  t.ajouter(',');
  t.ajouter_fixe(q.angle_transfert_deg, 3);
}

// The type, revolutions and solution fields of a family, separated by commas.
void ajouter_famille(TexteCsv& t, const Famille& f) {
  t.ajouter(nom_type(f.type));
  t.ajouter(',');
  t.ajouter_entier(f.tours);
  t.ajouter(',');
  t.ajouter_entier(f.solution);
}

// One row of the grid's table.
void ajouter_ligne(TexteCsv& t, const TextesDates& d, const Grille& g, const ArcDeGrille& a) {
  t.ajouter(d.depart[static_cast<std::size_t>(a.i)]);
  t.ajouter(',');
  t.ajouter(d.arrivee[static_cast<std::size_t>(indice_arrivee(g.def, a.i, a.j))]);
  t.ajouter(',');
  t.ajouter_fixe(a.duree_j, 3);
  t.ajouter(',');
  ajouter_famille(t, a.famille);
  ajouter_grandeurs(t, a.valeurs);
  t.ajouter('\n');
}

// Arcs per block of the table (about 130 kB of text): the unit of work of
// the threads that format it. A block is a run of whole rows of departures
// when rows are shorter than that, else a piece of one row.
constexpr long long arcs_par_bloc = 1024;

// How the table is cut into blocks.
struct DecoupageBlocs {
  long long lignes_par_bloc;       // rows of departures per block (>= 1)
  long long cellules_par_morceau;  // cells per piece of a row (the whole row when lignes_par_bloc > 1)
  long long morceaux_par_ligne;
  long long blocs;
};

DecoupageBlocs decoupage(const Grille& g) {
  const long long cellules = std::max(1LL, arcs_par_bloc / g.arcs_par_cellule);
  DecoupageBlocs d{};
  if (g.n_arrivees <= cellules) {
    d.lignes_par_bloc = std::max(1LL, cellules / std::max(1LL, g.n_arrivees));
    d.cellules_par_morceau = g.n_arrivees;
    d.morceaux_par_ligne = 1;
    d.blocs = (g.n_departs + d.lignes_par_bloc - 1) / d.lignes_par_bloc;
  } else {
    d.lignes_par_bloc = 1;
    d.cellules_par_morceau = cellules;
    d.morceaux_par_ligne = (g.n_arrivees + cellules - 1) / cellules;
    d.blocs = g.n_departs * d.morceaux_par_ligne;
  }
  return d;
}

// The pass over block b: its rows, and its columns when it is a piece of a row.
Parcours parcours_du_bloc(const Grille& g, const DecoupageBlocs& d, long long b) {
  Parcours p;
  if (d.morceaux_par_ligne == 1) {
    for (long long i = b * d.lignes_par_bloc; i < std::min(g.n_departs, (b + 1) * d.lignes_par_bloc); ++i)
      p.departs.push_back(i);
    return p;
  }
  p.departs.push_back(b / d.morceaux_par_ligne);
  const long long j0 = (b % d.morceaux_par_ligne) * d.cellules_par_morceau;
  for (long long j = j0; j < std::min(g.n_arrivees, j0 + d.cellules_par_morceau); ++j) p.arrivees.push_back(j);
  return p;
}

// The grid's table after its header, in blocks formatted on the threads of
// `groupe` (nullptr: this thread alone), written to f in order.
void ecrire_lignes(std::FILE* f, const Etude& e, GroupeDeFils* groupe) {
  const Grille& g = e.grille;
  if (g.n_departs <= 0 || g.n_arrivees <= 0) return;
  const TextesDates d = textes_dates(g);
  const DecoupageBlocs blocs = decoupage(g);
  ecrire_blocs_en_ordre(
      blocs.blocs, groupe,
      [&](long long b, TexteCsv& t) {
        pour_chaque_arc(e, parcours_du_bloc(g, blocs, b), [&](const ArcDeGrille& a) { ajouter_ligne(t, d, g, a); });
      },
      [&](std::string_view texte) { return std::fwrite(texte.data(), 1, texte.size(), f) == texte.size(); });
}

// The header, then the rows.
void ecrire_table(std::FILE* f, const Etude& e, GroupeDeFils* groupe) {
  ecrire_conventions(f, e);
  std::fprintf(f, "%.*s\n", static_cast<int>(entete_csv.size()), entete_csv.data());
  ecrire_lignes(f, e, groupe);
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

void ecrire_csv(std::FILE* f, const Etude& e) { ecrire_table(f, e, nullptr); }

void ecrire_csv(std::FILE* f, const Etude& e, GroupeDeFils& groupe) { ecrire_table(f, e, &groupe); }

void ecrire_csv_minima(std::FILE* f, const Etude& e, const std::vector<Minimum>& minima) {
  ecrire_conventions(f, e);
  std::fprintf(f, "%.*s\n", static_cast<int>(entete_csv_minima.size()), entete_csv_minima.data());
  TexteCsv t;
  for (const Minimum& m : minima) {
    t.vider();
    ajouter_famille(t, m.famille);
    t.ajouter(',');
    t.ajouter(cle_critere(m.critere));
    t.ajouter(',');
    t.ajouter(astro::ecrire_date_minute(m.depart));
    t.ajouter(',');
    t.ajouter(astro::ecrire_date_minute(m.arrivee));
    t.ajouter(',');
    t.ajouter_fixe(m.duree_j, 3);
    ajouter_grandeurs(t, m.valeurs);
    t.ajouter(',');
    for (std::size_t k = 0; k < m.bords.size(); ++k) {
      if (k > 0) t.ajouter(';');
      t.ajouter(cle_bord(m.bords[k]));
    }
    t.ajouter('\n');
    std::fwrite(t.texte().data(), 1, t.texte().size(), f);
  }
}

}  // namespace porkchop

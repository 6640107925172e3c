// The terminal map of C3: the grid reduced to at most 68 × 20 blocks, each
// the least C3 of the study's arcs in its cells (those within the
// declination limit; 'x' where none is); ten legend levels from the least C3
// rounded down, their step a round tenth of the span (1, 2, 2.5 or 5 times a
// power of ten), cut at the C3 limit; one digit per block, its dates (or
// durations, in hours under a day) on both axes.
#include "porkchop/carte_terminal.h"

#include "astro/texte.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace porkchop {

namespace {

constexpr int largeur_etiquette = 12;                   // "2027-08-01 |"
constexpr int colonnes_max = 80 - largeur_etiquette;    // map columns
constexpr int lignes_max = 20;                          // map rows
constexpr double infini = std::numeric_limits<double>::infinity();

// Round step of at least `brut`: 1, 2, 2.5 or 5 times a power of ten.
double pas_rond(double brut) {
  // The negated test also catches NaN. Zero arises when the blocks share one C3, and a step of 1
  // keeps the later divisions by the step defined.
  if (!(brut > 0.0)) return 1.0;
  const double p = std::pow(10.0, std::floor(std::log10(brut)));
  for (double m : {1.0, 2.0, 2.5, 5.0})
    if (m * p >= brut) return m * p;
  // Reached above 5 times the power: 0.7 gives p = 0.1, whose largest candidate is 0.5, so the
  // step is 1.
  return 10.0 * p;
}

// Least C3 of each block of the map among the arcs within the declination
// limit, infinity where there is none; and whether the block holds arcs
// all beyond that limit.
struct Blocs {
  int colonnes, lignes;
  std::vector<double> c3;                 // [ligne * colonnes + colonne], ligne 0 = first arrival
  std::vector<unsigned char> hors_dla;    // same index: arcs, none within the declination limit
  std::size_t indice(int l, int c) const { return static_cast<std::size_t>(l * colonnes + c); }
  double at(int l, int c) const { return c3[indice(l, c)]; }
};

Blocs reduire(const Etude& e) {
  const Grille& g = e.grille;
  Blocs b{static_cast<int>(std::min<long long>(g.n_departs, colonnes_max)),
          static_cast<int>(std::min<long long>(g.n_arrivees, lignes_max)), {}, {}};
  b.c3.assign(static_cast<std::size_t>(b.colonnes * b.lignes), infini);
  b.hors_dla.assign(b.c3.size(), 0);
  pour_chaque_arc(e, Parcours{}, [&](const ArcDeGrille& arc) {
    const std::size_t k = b.indice(static_cast<int>(arc.j * b.lignes / g.n_arrivees),
                                   static_cast<int>(arc.i * b.colonnes / g.n_departs));
    if (std::fabs(arc.valeurs.dla_deg) > e.exclusions.dla_max_deg) {
      b.hors_dla[k] = 1;
      return;
    }
    b.c3[k] = std::min(b.c3[k], arc.valeurs.c3_km2_s2);
  });
  for (std::size_t k = 0; k < b.c3.size(); ++k)
    if (b.c3[k] < infini) b.hors_dla[k] = 0;
  return b;
}

// A duration on the map's vertical axis, in 10 columns: in hours below a
// day ("    12.0 h"), else in whole days ("     271 j").
std::string duree_lisible(double jours) {
  return jours < 1.0 ? astro::formater("%8.1f h", jours * 24.0) : astro::formater("%8.0f j", jours);
}

// Label of the vertical axis for map row l: date or duration at its middle.
std::string etiquette_ligne(const Grille& g, const Blocs& b, int l) {
  const long long j = (2 * l + 1) * g.n_arrivees / (2 * b.lignes);
  if (g.def.par_duree) return duree_lisible(ordonnee_j(g.def, j));
  return ecrire_jour(date_arrivee(g.def, 0, j));
}

// The legend's levels: digit d for C3 in [base + d·pas, base + (d+1)·pas),
// from the least C3 of the blocks rounded down to a step, the step a round
// tenth of the span up to the C3 limit (or, without one, the median block).
// With a C3 limit the levels stop at it: as many as begin below it (ten at
// most), the last one ending at the limit.
struct Niveaux {
  double base, pas;  // km²/s²
  int nombre = 10;   // levels shown
  double haut;       // end of the last level, km²/s²
  bool plafond;      // the last level ends at the C3 limit
  double debut(int d) const { return base + d * pas; }
  double fin(int d) const { return d + 1 == nombre ? haut : base + (d + 1) * pas; }
};

std::optional<Niveaux> niveaux_de(const Etude& e, const Blocs& b) {
  std::vector<double> valeurs;
  for (double v : b.c3)
    if (v < infini) valeurs.push_back(v);
  if (valeurs.empty()) return std::nullopt;
  std::sort(valeurs.begin(), valeurs.end());
  const bool plafond = e.c3_max < infini;
  const double haut = plafond ? e.c3_max : valeurs[valeurs.size() / 2];
  const double pas = pas_rond((haut - valeurs.front()) / 10.0);
  Niveaux n{std::floor(valeurs.front() / pas) * pas, pas, 10, 0.0, plafond};
  n.haut = n.base + 10 * pas;
  if (plafond) {
    n.nombre = std::clamp(static_cast<int>(std::ceil((e.c3_max - n.base) / pas)), 1, 10);
    n.haut = e.c3_max;
  }
  return n;
}

// The block (row, column) holding the minimum's dates, clamped to the map;
// (−1, −1) without a minimum.
std::pair<int, int> bloc_du_minimum(const Grille& g, const Blocs& b, const Minimum* minimum) {
  if (minimum == nullptr) return {-1, -1};
  const double i = astro::ecart_jours(g.def.depart_debut, minimum->depart) / g.def.pas_j;
  const double j = (g.def.par_duree ? astro::ecart_jours(minimum->depart, minimum->arrivee) - g.def.duree_min_j
                                    : astro::ecart_jours(g.def.arrivee_debut, minimum->arrivee)) / g.def.pas_j;
  return {std::clamp(static_cast<int>(std::lround(j) * b.lignes / g.n_arrivees), 0, b.lignes - 1),
          std::clamp(static_cast<int>(std::lround(i) * b.colonnes / g.n_departs), 0, b.colonnes - 1)};
}

// Symbol of a block: its level's digit, '.' above the legend, 'x' where
// every transfer is beyond the declination limit, ' ' without a transfer.
// A C3 beyond the legend by more than an int holds is compared as a real,
// and is '.' too.
char symbole(double c3, bool hors_dla, const Niveaux& n) {
  if (hors_dla) return 'x';
  if (!(c3 < infini)) return ' ';
  if (c3 > n.haut || (!n.plafond && c3 == n.haut)) return '.';
  const double niveau = std::min(std::floor((c3 - n.base) / n.pas), static_cast<double>(n.nombre - 1));
  return static_cast<char>('0' + static_cast<int>(std::max(niveau, 0.0)));
}

// The map's rows, latest arrival (or longest duration) at the top, each
// after its label; '*' on the minimum's block.
std::string lignes_de_la_carte(const Grille& g, const Blocs& b, const Niveaux& n, std::pair<int, int> minimum) {
  std::string t;
  for (int l = b.lignes - 1; l >= 0; --l) {
    t += astro::formater("%10s |", etiquette_ligne(g, b, l).c_str());
    for (int c = 0; c < b.colonnes; ++c)
      t += l == minimum.first && c == minimum.second ? '*' : symbole(b.at(l, c), b.hors_dla[b.indice(l, c)], n);
    t += '\n';
  }
  return t;
}

// The departure axis under the map: its line, then the first and last
// departure dates at its ends.
std::string axe_des_departs(const Grille& g, const Blocs& b) {
  std::string t = std::string(largeur_etiquette - 1, ' ') + '+' + std::string(static_cast<std::size_t>(b.colonnes), '-') + '\n';
  const std::string premier = ecrire_jour(g.def.depart_debut);
  const std::string dernier = ecrire_jour(date_depart(g.def, g.n_departs - 1));
  const int blanc = std::max(1, b.colonnes - static_cast<int>(premier.size() + dernier.size()));
  return t + std::string(largeur_etiquette, ' ') + premier + std::string(static_cast<std::size_t>(blanc), ' ') + dernier + '\n';
}

// The legend: the ten levels, or those below the C3 limit with the last
// one ending at it, wrapped before column 80, then the symbols.
std::string legende(const Etude& e, const Niveaux& n) {
  std::string t = "Légende :";
  int colonne = 10;
  for (int d = 0; d < n.nombre; ++d) {
    const std::string entree = astro::formater("  %d : %g–%g", d, n.debut(d), n.fin(d));
    if (colonne + static_cast<int>(entree.size()) > 80) {
      t += "\n         ";
      colonne = 10;
    }
    t += entree;
    colonne += static_cast<int>(entree.size());
  }
  t += n.plafond ? std::string("\n           (blanc) : aucun transfert   * : C3 minimal\n")
                 : astro::formater("\n           . : au-delà de %g   (blanc) : aucun transfert   * : C3 minimal\n", n.haut);
  if (e.exclusions.dla_max_deg < infini)
    t += astro::formater("           x : tous les transferts de |DLA| au-delà de %g°\n", e.exclusions.dla_max_deg);
  return t;
}

}  // namespace

std::string carte_terminal(const Etude& e, const Minimum* minimum) {
  const Grille& g = e.grille;
  const Blocs b = reduire(e);
  const std::optional<Niveaux> niveaux = niveaux_de(e, b);
  if (!niveaux) return {};
  const std::string titre = g.def.par_duree ? "Carte du C3 (km²/s²) : départ en abscisse, durée de vol en ordonnée\n"
                                            : "Carte du C3 (km²/s²) : départ en abscisse, arrivée en ordonnée\n";
  return titre + lignes_de_la_carte(g, b, *niveaux, bloc_du_minimum(g, b, minimum)) + axe_des_departs(g, b) +
         legende(e, *niveaux);
}

}  // namespace porkchop

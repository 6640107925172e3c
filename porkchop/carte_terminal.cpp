#include "porkchop/carte_terminal.h"

#include "astro/texte.h"

#include <algorithm>
#include <cmath>

namespace porkchop {

namespace {

constexpr int largeur_etiquette = 12;                   // "2027-08-01 |"
constexpr int colonnes_max = 80 - largeur_etiquette;    // map columns
constexpr int lignes_max = 20;                          // map rows
constexpr double infini = std::numeric_limits<double>::infinity();

// Round step of at least `brut`: 1, 2, 2.5 or 5 times a power of ten.
double pas_rond(double brut) {
  if (!(brut > 0.0)) return 1.0;
  const double p = std::pow(10.0, std::floor(std::log10(brut)));
  for (double m : {1.0, 2.0, 2.5, 5.0})
    if (m * p >= brut) return m * p;
  return 10.0 * p;
}

// Least C3 of each block of the map, infinity where there is no arc.
struct Blocs {
  int colonnes, lignes;
  std::vector<double> c3;  // [ligne * colonnes + colonne], ligne 0 = first arrival
  double& at(int l, int c) { return c3[static_cast<std::size_t>(l * colonnes + c)]; }
};

Blocs reduire(const Etude& e) {
  const Grille& g = e.grille;
  Blocs b{static_cast<int>(std::min<long long>(g.n_departs, colonnes_max)),
          static_cast<int>(std::min<long long>(g.n_arrivees, lignes_max)), {}};
  b.c3.assign(static_cast<std::size_t>(b.colonnes * b.lignes), infini);
  pour_chaque_arc(e, Parcours{}, [&](const ArcDeGrille& arc) {
    double& bloc = b.at(static_cast<int>(arc.j * b.lignes / g.n_arrivees),
                        static_cast<int>(arc.i * b.colonnes / g.n_departs));
    bloc = std::min(bloc, arc.valeurs.c3_km2_s2);
  });
  return b;
}

// Label of the vertical axis for map row l: date or duration at its middle.
std::string etiquette_ligne(const Grille& g, const Blocs& b, int l) {
  const long long j = (2 * l + 1) * g.n_arrivees / (2 * b.lignes);
  if (g.def.par_duree) return astro::formater("%8.0f j", ordonnee_j(g.def, j));
  return ecrire_jour(date_arrivee(g.def, 0, j));
}

}  // namespace

std::string carte_terminal(const Etude& e, const Minimum* minimum) {
  const Grille& g = e.grille;
  Blocs b = reduire(e);
  std::vector<double> valeurs;
  for (double v : b.c3)
    if (v < infini) valeurs.push_back(v);
  if (valeurs.empty()) return {};
  std::sort(valeurs.begin(), valeurs.end());
  const double haut = e.c3_max < infini ? e.c3_max : valeurs[valeurs.size() / 2];
  const double pas = pas_rond((haut - valeurs.front()) / 10.0);
  const double base = std::floor(valeurs.front() / pas) * pas;

  int ligne_min = -1, colonne_min = -1;
  if (minimum != nullptr) {
    const double i = astro::ecart_jours(g.def.depart_debut, minimum->depart) / g.def.pas_j;
    const double j = (g.def.par_duree ? astro::ecart_jours(minimum->depart, minimum->arrivee) - g.def.duree_min_j
                                      : astro::ecart_jours(g.def.arrivee_debut, minimum->arrivee)) / g.def.pas_j;
    colonne_min = std::clamp(static_cast<int>(std::lround(i) * b.colonnes / g.n_departs), 0, b.colonnes - 1);
    ligne_min = std::clamp(static_cast<int>(std::lround(j) * b.lignes / g.n_arrivees), 0, b.lignes - 1);
  }

  std::string t = g.def.par_duree ? "Carte du C3 (km²/s²) : départ en abscisse, durée de vol en ordonnée\n"
                                  : "Carte du C3 (km²/s²) : départ en abscisse, arrivée en ordonnée\n";
  for (int l = b.lignes - 1; l >= 0; --l) {
    t += astro::formater("%10s |", etiquette_ligne(g, b, l).c_str());
    for (int c = 0; c < b.colonnes; ++c) {
      const double v = b.at(l, c);
      char symbole = ' ';
      if (l == ligne_min && c == colonne_min) symbole = '*';
      else if (v < infini) {
        // Compared as a real: a C3 beyond the legend by more than an int holds
        // is '.' too.
        const double niveau = std::floor((v - base) / pas);
        symbole = niveau < 10.0 ? static_cast<char>('0' + static_cast<int>(std::max(niveau, 0.0))) : '.';
      }
      t += symbole;
    }
    t += '\n';
  }
  t += std::string(largeur_etiquette - 1, ' ') + '+' + std::string(static_cast<std::size_t>(b.colonnes), '-') + '\n';
  const std::string premier = ecrire_jour(g.def.depart_debut);
  const std::string dernier = ecrire_jour(date_depart(g.def, g.n_departs - 1));
  const int blanc = std::max(1, b.colonnes - static_cast<int>(premier.size() + dernier.size()));
  t += std::string(largeur_etiquette, ' ') + premier + std::string(static_cast<std::size_t>(blanc), ' ') + dernier + '\n';

  t += "Légende :";
  int colonne = 10;
  for (int d = 0; d < 10; ++d) {
    const std::string entree = astro::formater("  %d : %g–%g", d, base + d * pas, base + (d + 1) * pas);
    if (colonne + static_cast<int>(entree.size()) > 80) {
      t += "\n         ";
      colonne = 10;
    }
    t += entree;
    colonne += static_cast<int>(entree.size());
  }
  t += astro::formater("\n           . : au-delà de %g   (blanc) : aucun transfert   * : C3 minimal\n", base + 10 * pas);
  return t;
}

}  // namespace porkchop

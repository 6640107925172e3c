// What the drawing library is handed. The chart: each family's C3 and
// arrival speed at no more than 600 × 600 nodes of the grid (every s-th node
// and the last, through the study's pass), its minima as markers. The orbit
// view: each body's osculating conic at its date and the arc flown, points
// of r = p / (1 + e cos ν) in the perifocal frame projected on the ecliptic.
#include "porkchop/images.h"

#include "astro/constantes.h"
#include "astro/erreurs.h"
#include "porkchop/resume.h"
#include "astro/texte.h"

#include <cmath>

namespace porkchop {

namespace {

double jour_julien(astro::DateUtc d) { return d.jj1 + d.jj2; }

// The nodes of the grid the chart uses along one axis: every one up to 600,
// else every s-th (and the last), so that a chart of a huge grid costs no
// more memory than one of 600 × 600 cells and no less detail than its
// picture shows.
std::vector<long long> noeuds(long long n) {
  constexpr long long maximum = 600;
  // Rounded up: n = 600 gives s = 1, n = 1000 gives s = 2, hence nodes 0 to 998 and then 999, 501
  // in all. The last gap can thus be shorter than the others. n must be at least 1, because
  // k.back() needs an element.
  const long long s = (n + maximum - 1) / maximum;
  std::vector<long long> k;
  for (long long i = 0; i < n; i += s) k.push_back(i);
  if (k.back() != n - 1) k.push_back(n - 1);
  return k;
}

// A field of n nodes, none valid yet.
graphique::Champ champ_vide(std::size_t n) { return {std::vector<double>(n, 0.0), std::vector<unsigned char>(n, 0)}; }

void poser(graphique::Champ& c, std::size_t m, double v) {
  c.valeurs[m] = v;
  c.valide[m] = 1;
}

// Fields of family f over the chart's nodes (rows is, columns js),
// valeurs[b·nx + a] for row is[a] and column js[b]; the declination only
// when its lines are drawn.
graphique::Famille champs_famille(const Etude& e, const Famille& f, const std::vector<long long>& is,
                                  const std::vector<long long>& js, bool avec_dla) {
  graphique::Famille t;
  t.nom = nom_famille(f);
  const std::size_t n = is.size() * js.size();
  t.c3 = t.vinf_arrivee = champ_vide(n);
  if (avec_dla) t.dla = champ_vide(n);
  pour_chaque_arc(e, Parcours{f, is, js}, [&](const ArcDeGrille& arc) {
    const std::size_t m = arc.rang_j * is.size() + arc.rang_i;
    poser(t.c3, m, arc.valeurs.c3_km2_s2);
    poser(t.vinf_arrivee, m, arc.valeurs.vinf_arrivee_km_s);
    if (avec_dla) poser(t.dla, m, arc.valeurs.dla_deg);
  });
  return t;
}

// The fields of the nodes whatever the family: the distance of the transfer
// angle from 180° less the band (degrees), and the declination limit less
// the least |DLA| of the node's transfers (degrees), each when the study
// has that exclusion.
void champs_des_exclusions(const Etude& e, const std::vector<long long>& is, const std::vector<long long>& js,
                           graphique::Porkchop& p) {
  const std::size_t n = is.size() * js.size();
  const bool bande = e.exclusions.bande_180_deg > 0.0, dla = std::isfinite(e.exclusions.dla_max_deg);
  if (bande) p.bande = champ_vide(n);
  if (dla) p.marge_dla = champ_vide(n);
  pour_chaque_arc(e, Parcours{std::nullopt, is, js}, [&](const ArcDeGrille& arc) {
    const std::size_t m = arc.rang_j * is.size() + arc.rang_i;
    if (bande) poser(p.bande, m, ecart_a_180_deg(arc.valeurs.angle_transfert_deg) - e.exclusions.bande_180_deg);
    const double marge = e.exclusions.dla_max_deg - std::fabs(arc.valeurs.dla_deg);
    if (dla && (!p.marge_dla.valide[m] || marge > p.marge_dla.valeurs[m])) poser(p.marge_dla, m, marge);
  });
  p.bande_180_deg = e.exclusions.bande_180_deg;
  p.dla_max_deg = e.exclusions.dla_max_deg;
}

// The angle (rad, in [0, 2π)) swept from r1 to r2 about the angular
// momentum h of the arc; 0 when h is not a direction.
double angle_parcouru(const astro::Vecteur3& r1, const astro::Vecteur3& r2, const astro::Vecteur3& h) {
  const double hn = norme(h);
  if (!(hn > 0.0 && std::isfinite(hn))) return 0.0;
  const double angle = std::atan2(scalaire(vectoriel(r1, r2), (1.0 / hn) * h), scalaire(r1, r2));
  return angle < 0.0 ? angle + 2.0 * astro::pi : angle;
}

}  // namespace

graphique::Porkchop graphique_porkchop(const Etude& e, const std::vector<Minimum>& minima,
                                       const graphique::Lignes& lignes) {
  const Grille& g = e.grille;
  graphique::Porkchop p;
  p.titre = "Fenêtres de lancement " + e.depart.nom + " → " + e.arrivee.nom;
  const std::vector<long long> is = noeuds(g.n_departs), js = noeuds(g.n_arrivees);
  for (long long i : is) p.departs_jd.push_back(jour_julien(date_depart(g.def, i)));
  p.axe = g.def.par_duree ? graphique::AxeVertical::duree : graphique::AxeVertical::arrivee;
  for (long long j : js)
    p.verticales.push_back(g.def.par_duree ? ordonnee_j(g.def, j) : jour_julien(date_arrivee(g.def, 0, j)));
  p.c3_max = e.c3_max;
  p.lignes = lignes;
  champs_des_exclusions(e, is, js, p);
  // Type I, then type II, then each revolution count and solution.
  for (int k = 0; k < g.arcs_par_cellule; ++k)
    for (int type = 1; type <= 2; ++type) {
      const Famille f{type, tours_de_l_arc(k), solution_de_l_arc(k)};
      graphique::Famille t = champs_famille(e, f, is, js, lignes.dla);
      bool present = false;
      for (unsigned char v : t.c3.valide) present = present || v;
      if (!present) continue;
      for (const Minimum& m : minima) {
        if (!(m.famille == f)) continue;
        const double vertical = g.def.par_duree ? astro::ecart_jours(m.depart, m.arrivee) : jour_julien(m.arrivee);
        t.minima.push_back({m.critere, jour_julien(m.depart), vertical, valeur(m.valeurs, m.critere), texte_bords(m, e)});
      }
      p.familles.push_back(std::move(t));
    }
  return p;
}

std::vector<trace::Point> conique_projetee(const astro::Etat& e, double angle, int n) {
  const astro::Vecteur3 h = vectoriel(e.r, e.v);
  const double hn = norme(h), rn = norme(e.r);
  // Without angular momentum (a radial motion to the rounding of r × v, a
  // body at rest, or one so far away that the products overflow) there is
  // no plane and no conic.
  if (!(hn > 1e-12 * rn * norme(e.v) && hn > 0.0 && std::isfinite(hn) && std::isfinite(rn))) return {};
  const astro::Vecteur3 ev = (1.0 / astro::mu_soleil_km3_s2) * vectoriel(e.v, h) - (1.0 / rn) * e.r;
  const double ex = norme(ev);
  const astro::Vecteur3 P = ex > 1e-10 ? (1.0 / ex) * ev : (1.0 / rn) * e.r;
  const astro::Vecteur3 Q = (1.0 / hn) * vectoriel(h, P);
  const double p = hn * hn / astro::mu_soleil_km3_s2;  // semi-latus rectum, km
  const double nu0 = std::atan2(scalaire(e.r, Q), scalaire(e.r, P));
  std::vector<trace::Point> points;
  for (int k = 0; k <= n; ++k) {
    const double nu = nu0 + angle * k / n;
    const double r = p / (1.0 + ex * std::cos(nu));
    const astro::Vecteur3 x = (r * std::cos(nu)) * P + (r * std::sin(nu)) * Q;
    points.push_back({x.x, x.y});
  }
  return points;
}

trace::VueOrbites vue_trajectoire(const Etude& e, const Arc& arc, astro::DateUtc d1, astro::DateUtc d2,
                                  const Grandeurs& v) {
  const trace::Couleur bleu{0.1, 0.3, 0.8, 1.0}, rouge{0.8, 0.2, 0.1, 1.0}, vert{0.0, 0.5, 0.2, 1.0};
  trace::VueOrbites vue;
  vue.titre = "Transfert " + e.depart.nom + " → " + e.arrivee.nom + ", " + nom_famille({arc.type, arc.tours, arc.solution}) +
              " (vu du pôle de l'écliptique)";
  vue.legende = "Départ " + astro::ecrire_date_minute(d1) + " UTC, arrivée " + astro::ecrire_date_minute(d2) + " UTC" +
                astro::formater(", durée %.1f jours\n", astro::ecart_jours(d1, d2)) +
                astro::formater("C3 %.3f km²/s², v∞ arrivée %.3f km/s, Δv total %.3f km/s", v.c3_km2_s2,
                         v.vinf_arrivee_km_s, v.dv_total_km_s);
  vue.rayon_corps_km = astro::rayon_soleil_km;
  // A body's orbit: its osculating ellipse at departure, one full turn.
  vue.courbes.push_back({conique_projetee(arc.depart, 2.0 * astro::pi, 360), trace::Role::orbite, bleu, e.depart.nom, true});
  vue.courbes.push_back({conique_projetee(arc.arrivee, 2.0 * astro::pi, 360), trace::Role::orbite, rouge, e.arrivee.nom, true});
  // The arc flown: from r1 to r2 in the sense of motion, plus its revolutions.
  const astro::Vecteur3 h = vectoriel(arc.depart.r, arc.v1);
  const double angle = angle_parcouru(arc.depart.r, arc.arrivee.r, h) + 2.0 * astro::pi * arc.tours;
  vue.courbes.push_back({conique_projetee({arc.depart.r, arc.v1}, angle, 360 * (1 + arc.tours)),
                         trace::Role::transfert, vert, "", false});
  const char* sans_plan[] = {"l'orbite de ", "l'orbite de ", "le transfert vers "};
  for (std::size_t k = 0; k < vue.courbes.size(); ++k)
    if (vue.courbes[k].points_km.empty())
      throw astro::ErreurExecution(std::string(sans_plan[k]) + (k == 0 ? e.depart.nom : e.arrivee.nom) +
                                   " n'a pas de moment cinétique (mouvement radial, ou corps trop lointain) : "
                                   "pas de vue des orbites");
  vue.marques.push_back({{arc.depart.r.x, arc.depart.r.y}, e.depart.nom + " au départ\n" + ecrire_jour(d1), bleu});
  vue.marques.push_back({{arc.arrivee.r.x, arc.arrivee.r.y}, e.arrivee.nom + " à l'arrivée\n" + ecrire_jour(d2), rouge});
  return vue;
}

}  // namespace porkchop

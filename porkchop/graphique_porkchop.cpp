// The launch-window chart drawn with Cairo: C3, arrival-speed and
// declination contours of every transfer family over the calendar
// (marching squares, contour.h), cut where they enter the band about 180°
// (regions.h), lines of equal flight time, the band and the dates beyond
// the declination limit, minima, legend. The frame is laid out from the
// sizes of its texts, then drawn in steps: axes, empty cells, band and
// limit, lines with their labels set into them, markers of the minima,
// legend column.
#include "porkchop/graphique_porkchop.h"

#include "astro/constantes.h"
#include "porkchop/contour.h"
#include "porkchop/graduations_dates.h"
#include "porkchop/regions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace porkchop::graphique {

namespace {

// Target number of C3 levels, of arrival-speed levels and of declination
// levels chosen from data.
constexpr int kNiveauxC3 = 12;
constexpr int kNiveauxVinf = 5;
constexpr int kNiveauxDla = 7;
constexpr double kDlaTracee = 60.0;  // degrees: no declination level chosen beyond

const trace::Couleur kCouleurVinf{0.80, 0.10, 0.15, 1.0};
const trace::Couleur kCouleurDla{0.55, 0.33, 0.05, 1.0};
const trace::Couleur kCouleurBande{0.98, 0.66, 0.30, 0.45};
const trace::Couleur kCouleurHorsDla{0.20, 0.35, 0.70, 0.55};
const trace::Couleur kCouleurDuree{0.45, 0.45, 0.45, 1.0};
const trace::Couleur kSansTransfert{0.93, 0.93, 0.93, 1.0};
const trace::Couleur kTexte{0.1, 0.1, 0.1, 1.0};

// Dash pattern (points) of each transfer family: type I solid, type II
// dashed, the revolution families dotted and dash-dotted in turn.
std::vector<double> tirets_de_famille(std::size_t famille) {
  static const std::array<std::vector<double>, 5> kTirets{
      std::vector<double>{}, std::vector<double>{6.0, 3.0}, std::vector<double>{1.5, 2.5},
      std::vector<double>{8.0, 3.0, 1.5, 3.0}, std::vector<double>{3.0, 2.0}};
  return kTirets[famille % kTirets.size()];
}

// Colour of the C3 level of rank `rang` among `nombre`: from deep violet
// (lowest C3) through blue to green, a perceptually ordered scale that stays
// dark enough to read on white.
trace::Couleur couleur_c3(std::size_t rang, std::size_t nombre) {
  static const std::array<trace::Couleur, 4> kEchelle{trace::Couleur{0.27, 0.00, 0.33, 1}, trace::Couleur{0.19, 0.25, 0.56, 1},
                                               trace::Couleur{0.08, 0.50, 0.52, 1}, trace::Couleur{0.22, 0.62, 0.25, 1}};
  double t = nombre > 1 ? static_cast<double>(rang) / static_cast<double>(nombre - 1) : 0.0;
  double u = t * (kEchelle.size() - 1);
  std::size_t k = std::min(static_cast<std::size_t>(u), kEchelle.size() - 2);
  double f = u - static_cast<double>(k);
  const trace::Couleur &a = kEchelle[k], &b = kEchelle[k + 1];
  return {a.r + f * (b.r - a.r), a.g + f * (b.g - a.g), a.b + f * (b.b - a.b), 1.0};
}

// A level written with as few decimals as it needs (at most 3).
std::string texte_niveau(double v) {
  for (int d = 0; d < 3; ++d) {
    double p = std::pow(10.0, d);
    if (std::fabs(std::round(v * p) - v * p) < 1e-6) return trace::nombre_francais(v, d);
  }
  return trace::nombre_francais(v, 3);
}

// True when cell k of a field holds a finite value marked valid.
bool valeur_valide(const Champ& champ, std::size_t k) {
  return k < champ.valeurs.size() && std::isfinite(champ.valeurs[k]) &&
         (champ.valide.empty() || (k < champ.valide.size() && champ.valide[k] != 0));
}

// Every valid value of one field (C3 or arrival speed) over all families.
std::vector<double> valeurs_valides(const Porkchop& g, Champ Famille::*champ) {
  std::vector<double> v;
  for (const auto& f : g.familles) {
    const Champ& c = f.*champ;
    for (std::size_t k = 0; k < c.valeurs.size(); ++k)
      if (valeur_valide(c, k)) v.push_back(c.valeurs[k]);
  }
  return v;
}

// The contouring grid of a field: departures (JD) across, the vertical axis up.
Grille grille_de(const Porkchop& g, const Champ& champ) {
  return Grille{g.departs_jd, g.verticales, champ.valeurs, champ.valide};
}

// A contour line ready to draw: its points on the page, style and label,
// the family and the kind of lines it belongs to.
struct Trace {
  std::vector<trace::Point> page;
  trace::Trait trait;
  std::string texte;
  trace::Police police;
  std::size_t famille = 0;
  GenreLignes genre = GenreLignes::c3;
};

// The quantities drawn as contour lines.
enum class Nature { c3, vinf, dla };

// The kind of lines, as a page shows or hides them, of a quantity's lines.
GenreLignes genre_de(Nature nature) {
  return nature == Nature::c3 ? GenreLignes::c3 : nature == Nature::vinf ? GenreLignes::vinf_arrivee : GenreLignes::dla;
}

// Contour lines of one field of one family at the given levels, on the page,
// cut where they enter the band about 180°.
void ajouter_contours(const Porkchop& g, const trace::Repere& repere, const Champ& champ,
                      const std::vector<double>& niveaux, std::size_t famille, Nature nature,
                      std::vector<Trace>& traces) {
  if (champ.valeurs.size() != g.departs_jd.size() * g.verticales.size()) return;
  Grille grille = grille_de(g, champ);
  const Grille bande = grille_de(g, g.bande);
  for (std::size_t n = 0; n < niveaux.size(); ++n) {
    const trace::Couleur couleur =
        nature == Nature::c3 ? couleur_c3(n, niveaux.size()) : nature == Nature::vinf ? kCouleurVinf : kCouleurDla;
    trace::Trait trait{couleur, nature == Nature::c3 ? 1.2 : 0.9, tirets_de_famille(famille)};
    std::vector<Ligne> lignes = isolignes(grille, niveaux[n]);
    if (!g.bande.valeurs.empty()) lignes = hors_des_regions(lignes, bande);
    const std::string texte = texte_niveau(niveaux[n]) + (nature == Nature::dla ? "°" : "");
    for (const Ligne& ligne : lignes) {
      Trace t{{}, trait, texte, trace::Police{7.5, false, couleur}, famille, genre_de(nature)};
      t.page.reserve(ligne.points.size());
      for (trace::Point p : ligne.points) t.page.push_back(repere.page(p));
      traces.push_back(std::move(t));
    }
  }
}

// Lines of equal flight time (arrival = departure + T) across the frame, at
// round durations, labelled "200 j".
void ajouter_durees(const trace::Repere& repere, std::vector<Trace>& traces) {
  double x0 = repere.xmin, x1 = repere.xmax, y0 = repere.ymin, y1 = repere.ymax;
  double tmin = std::max(y0 - x1, 1.0), tmax = y1 - x0;
  if (!(tmax > tmin)) return;
  for (const auto& d : trace::graduations_numeriques(tmin, tmax, 7)) {
    double t = d.valeur;
    double debut = std::max(x0, y0 - t), fin = std::min(x1, y1 - t);
    if (!(fin > debut)) continue;
    Trace trace{{repere.page(debut, debut + t), repere.page(fin, fin + t)},
                trace::Trait{kCouleurDuree, 0.6, {1.0, 2.5}}, d.texte + " j",
                trace::Police{7.0, false, kCouleurDuree}, 0, GenreLignes::duree};
    traces.push_back(std::move(trace));
  }
}

// Fills the cells where no family has a C3, so that the empty part of the
// chart reads as such; one rectangle per run of empty nodes along a row.
void griser_sans_transfert(cairo_t* cr, const Porkchop& g, const trace::Repere& repere) {
  std::size_t nx = g.departs_jd.size(), ny = g.verticales.size();
  auto vide = [&](std::size_t i, std::size_t j) {
    for (const auto& f : g.familles)
      if (valeur_valide(f.c3, j * nx + i)) return false;
    return true;
  };
  // Half-way between nodes, and the frame at the ends.
  auto bord_x = [&](std::size_t i) {
    return i == 0 ? g.departs_jd[0] : i >= nx ? g.departs_jd[nx - 1] : (g.departs_jd[i - 1] + g.departs_jd[i]) / 2;
  };
  auto bord_y = [&](std::size_t j) {
    return j == 0 ? g.verticales[0] : j >= ny ? g.verticales[ny - 1] : (g.verticales[j - 1] + g.verticales[j]) / 2;
  };
  cairo_save(cr);
  cairo_set_source_rgba(cr, kSansTransfert.r, kSansTransfert.g, kSansTransfert.b, kSansTransfert.a);
  for (std::size_t j = 0; j < ny; ++j) {
    std::size_t i = 0;
    while (i < nx) {
      if (!vide(i, j)) {
        ++i;
        continue;
      }
      std::size_t debut = i;
      while (i < nx && vide(i, j)) ++i;
      trace::Point a = repere.page(bord_x(debut), bord_y(j + 1)), b = repere.page(bord_x(i), bord_y(j));
      cairo_rectangle(cr, a.x, a.y, b.x - a.x, b.y - a.y);
    }
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// The path of the regions where a field of the chart is negative, on the page.
void chemin_des_regions(cairo_t* cr, const Porkchop& g, const Champ& champ, const trace::Repere& repere) {
  cairo_new_path(cr);
  for (const std::vector<trace::Point>& polygone : regions_negatives(grille_de(g, champ))) {
    for (std::size_t k = 0; k < polygone.size(); ++k) {
      const trace::Point p = repere.page(polygone[k]);
      if (k == 0) cairo_move_to(cr, p.x, p.y);
      else cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
  }
}

// The band about 180°, filled light orange in one path, so that the cells'
// polygons join without seams.
void ombrer_bande(cairo_t* cr, const Porkchop& g, const trace::Repere& repere) {
  if (g.bande.valeurs.empty()) return;
  cairo_save(cr);
  chemin_des_regions(cr, g, g.bande, repere);
  cairo_set_source_rgba(cr, kCouleurBande.r, kCouleurBande.g, kCouleurBande.b, kCouleurBande.a);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The dates where no transfer's |DLA| is within the limit, hatched with
// thin blue diagonals 5 points apart, clipped to those regions.
void hachurer_hors_dla(cairo_t* cr, const Porkchop& g, const trace::Repere& repere) {
  if (g.marge_dla.valeurs.empty()) return;
  cairo_save(cr);
  chemin_des_regions(cr, g, g.marge_dla, repere);
  cairo_clip(cr);
  const trace::Rectangle& c = repere.cadre;
  cairo_set_source_rgba(cr, kCouleurHorsDla.r, kCouleurHorsDla.g, kCouleurHorsDla.b, kCouleurHorsDla.a);
  cairo_set_line_width(cr, 0.6);
  for (double x = c.x - c.hauteur; x < c.x + c.largeur; x += 5.0) {
    cairo_move_to(cr, x, c.y + c.hauteur);
    cairo_line_to(cr, x + c.hauteur, c.y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Labels of the traces: C3 first, then the others, none over another.
struct Place {
  Etiquette etiquette;
  const Trace* trace;
  trace::Point taille;
};

std::vector<Place> placer(cairo_t* cr, const std::vector<Trace>& traces, const trace::Rectangle& cadre,
                          std::vector<trace::Point>& occupees) {
  std::vector<Place> places;
  for (const Trace& t : traces) {
    trace::Point taille = trace::taille_texte(cr, t.texte, t.police);
    PlacementEtiquettes regles;
    regles.largeur = taille.x + 6.0;
    regles.espacement = 260.0;
    regles.ecart_minimal = std::max(34.0, regles.largeur + 4.0);
    Ligne ligne{0.0, t.page, false};
    for (const Etiquette& e : placer_etiquettes({ligne}, regles, cadre.x, cadre.y, cadre.x + cadre.largeur,
                                                cadre.y + cadre.hauteur, occupees)) {
      places.push_back({e, &t, taille});
      occupees.push_back(e.centre);
    }
  }
  return places;
}

// A turned rectangle around a label, added to the current path.
void contour_etiquette(cairo_t* cr, const Place& p) {
  cairo_save(cr);
  cairo_translate(cr, p.etiquette.centre.x, p.etiquette.centre.y);
  cairo_rotate(cr, p.etiquette.angle);
  double w = p.taille.x / 2 + 2.0, h = p.taille.y / 2 + 0.5;
  cairo_move_to(cr, -w, -h);
  cairo_line_to(cr, -w, h);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, w, -h);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// The frame minus the labels' boxes becomes the clip, so that lines stop on
// both sides of their labels.
void decouper_etiquettes(cairo_t* cr, const trace::Rectangle& cadre, const std::vector<Place>& places) {
  cairo_rectangle(cr, cadre.x, cadre.y, cadre.largeur, cadre.hauteur);
  for (const Place& p : places) contour_etiquette(cr, p);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Short name of a quantity in tags and legend.
const char* nom_grandeur(Grandeur g) {
  switch (g) {
    case Grandeur::c3: return "C3";
    case Grandeur::vinf_arrivee: return "V∞ arr.";
    case Grandeur::dv_total: return "Δv total";
  }
  return "";
}

// A minimum's value with its unit: km²/s² for C3, km/s for the speeds.
std::string valeur_unite(const Minimum& m) {
  return m.grandeur == Grandeur::c3 ? trace::nombre_francais(m.valeur, 2) + " km²/s²"
                                    : trace::nombre_francais(m.valeur, 3) + " km/s";
}

// Size of a minimum's marker (points): the square of Δv largest, the
// triangle of the arrival speed smallest, so that markers of one cell stay
// visible stacked.
double taille_marque(Grandeur g) {
  switch (g) {
    case Grandeur::c3: return 4.2;
    case Grandeur::vinf_arrivee: return 3.4;
    case Grandeur::dv_total: return 5.4;
  }
  return 4.2;
}

// Marker of a minimum: a circle for C3, a triangle for the arrival speed, a
// square for the total Δv; white edge so it stands out over the lines.
void marquer(cairo_t* cr, trace::Point p, Grandeur g, const trace::Couleur& couleur) {
  const double r = taille_marque(g);
  cairo_save(cr);
  cairo_new_path(cr);
  switch (g) {
    case Grandeur::c3: cairo_arc(cr, p.x, p.y, r, 0, 2 * astro::pi); break;
    case Grandeur::vinf_arrivee:
      cairo_move_to(cr, p.x, p.y - 1.3 * r);
      cairo_line_to(cr, p.x + 1.15 * r, p.y + 0.75 * r);
      cairo_line_to(cr, p.x - 1.15 * r, p.y + 0.75 * r);
      cairo_close_path(cr);
      break;
    case Grandeur::dv_total: cairo_rectangle(cr, p.x - 0.85 * r, p.y - 0.85 * r, 1.7 * r, 1.7 * r); break;
  }
  cairo_set_source_rgba(cr, couleur.r, couleur.g, couleur.b, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1.2);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Colour of a minimum's marker: black for C3, red for the arrival speed
// (as its lines), orange for the total Δv.
trace::Couleur couleur_minimum(Grandeur g) {
  switch (g) {
    case Grandeur::c3: return trace::Couleur{0.0, 0.0, 0.0, 1};
    case Grandeur::vinf_arrivee: return kCouleurVinf;
    case Grandeur::dv_total: return trace::Couleur{0.85, 0.45, 0.0, 1};
  }
  return {};
}

// A minimum that can be placed: finite dates and value.
bool minimum_fini(const Minimum& m) {
  return std::isfinite(m.depart_jd) && std::isfinite(m.vertical) && std::isfinite(m.valeur);
}

// Minima that fall within one marker of each other on the page, shown with
// one tag: their page point and the tag's lines ("C3 9,18", "V∞ arr. 2,57").
struct Groupe {
  trace::Point page;
  std::vector<const Minimum*> minima;
};

std::vector<Groupe> grouper_minima(const Porkchop& g, const trace::Repere& repere) {
  std::vector<Groupe> groupes;
  const trace::Rectangle& c = repere.cadre;
  for (const auto& famille : g.familles)
    for (const Minimum& m : famille.minima) {
      if (!minimum_fini(m)) continue;
      trace::Point p = repere.page(m.depart_jd, m.vertical);
      if (!(p.x >= c.x && p.x <= c.x + c.largeur && p.y >= c.y && p.y <= c.y + c.hauteur)) continue;
      auto proche = std::find_if(groupes.begin(), groupes.end(),
                                 [&](const Groupe& x) { return std::hypot(x.page.x - p.x, x.page.y - p.y) < 4.0; });
      if (proche == groupes.end()) groupes.push_back({p, {&m}});
      else proche->minima.push_back(&m);
    }
  // Largest markers drawn first within a group.
  for (auto& x : groupes)
    std::stable_sort(x.minima.begin(), x.minima.end(), [](const Minimum* a, const Minimum* b) {
      return taille_marque(a->grandeur) > taille_marque(b->grandeur);
    });
  return groupes;
}

// The minima on the chart, each group of them with a short tag on a white
// box in the first place around it that covers no marker and no other tag
// (none free: the marker alone, the legend column gives the values).
void tracer_minima(cairo_t* cr, const Porkchop& g, const trace::Repere& repere) {
  const trace::Police police{7.5, true, kTexte};
  const trace::Rectangle& c = repere.cadre;
  std::vector<Groupe> groupes = grouper_minima(g, repere);
  std::vector<trace::Rectangle> boites;
  for (const Groupe& x : groupes) {
    for (const Minimum* m : x.minima) marquer(cr, x.page, m->grandeur, couleur_minimum(m->grandeur));
    boites.push_back(trace::Rectangle{x.page.x - 6, x.page.y - 6, 12, 12});
  }
  for (const Groupe& x : groupes) {
    std::string texte;
    for (const Minimum* m : x.minima)
      texte += (texte.empty() ? "" : "\n") + std::string(nom_grandeur(m->grandeur)) + " " + trace::nombre_francais(m->valeur, 2);
    double largeur = 0.0;
    std::size_t debut = 0;
    for (std::size_t fin = 0; fin != std::string::npos; debut = fin + 1) {
      fin = texte.find('\n', debut);
      largeur = std::max(largeur, trace::taille_texte(cr, texte.substr(debut, fin - debut), police).x);
    }
    double hauteur = police.taille * 1.25 * static_cast<double>(x.minima.size() - 1) + trace::taille_texte(cr, "Hg", police).y;
    const std::array<trace::Point, 8> kPlaces{trace::Point{8, -8 - hauteur},          trace::Point{-8 - largeur, -8 - hauteur},
                                       trace::Point{8, 8},                     trace::Point{-8 - largeur, 8},
                                       trace::Point{10, -hauteur / 2},         trace::Point{-10 - largeur, -hauteur / 2},
                                       trace::Point{-largeur / 2, -12 - hauteur}, trace::Point{-largeur / 2, 12}};
    for (trace::Point d : kPlaces) {
      trace::Rectangle r{x.page.x + d.x - 2, x.page.y + d.y - 1, largeur + 4, hauteur + 2};
      bool dedans = r.x >= c.x && r.y >= c.y && r.x + r.largeur <= c.x + c.largeur && r.y + r.hauteur <= c.y + c.hauteur;
      bool libre = std::none_of(boites.begin(), boites.end(), [&](const trace::Rectangle& b) {
        return r.x < b.x + b.largeur && b.x < r.x + r.largeur && r.y < b.y + b.hauteur && b.y < r.y + r.hauteur;
      });
      if (!dedans || !libre) continue;
      boites.push_back(r);
      cairo_save(cr);
      cairo_rectangle(cr, r.x, r.y, r.largeur, r.hauteur);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
      cairo_fill(cr);
      cairo_restore(cr);
      trace::ecrire_lignes(cr, texte, r.x + 2, r.y + 1, trace::Ancre::haut_gauche, police);
      break;
    }
  }
}

// The legend column's entries: the families' line styles, then the kinds of
// lines drawn.
std::vector<trace::EntreeLegende> entrees_legende(const Porkchop& g) {
  std::vector<trace::EntreeLegende> entrees;
  for (std::size_t f = 0; f < g.familles.size(); ++f)
    entrees.push_back({g.familles[f].nom, trace::Trait{kTexte, 1.2, tirets_de_famille(f)}, true, false});
  if (g.lignes.c3) entrees.push_back({"C3 (km²/s²)", trace::Trait{couleur_c3(0, 2), 1.2, {}}, true, false});
  auto present = [&](Champ Famille::*champ) {
    return std::any_of(g.familles.begin(), g.familles.end(), [&](const Famille& f) { return !(f.*champ).valeurs.empty(); });
  };
  if (g.lignes.vinf && present(&Famille::vinf_arrivee))
    entrees.push_back({"V∞ à l'arrivée (km/s)", trace::Trait{kCouleurVinf, 0.9, {}}, true, false});
  if (g.lignes.dla && present(&Famille::dla))
    entrees.push_back({"DLA (degrés)", trace::Trait{kCouleurDla, 0.9, {}}, true, false});
  if (g.axe == AxeVertical::arrivee && g.lignes.duree)
    entrees.push_back({"Durée du vol (jours)", trace::Trait{kCouleurDuree, 0.6, {1.0, 2.5}}, true, false});
  // The shaded regions, each shown as a thick stroke of its colour.
  if (!g.bande.valeurs.empty())
    entrees.push_back({"Bande des 180° (±" + texte_niveau(g.bande_180_deg) + "°)", trace::Trait{kCouleurBande, 7.0, {}},
                       true, false});
  if (!g.marge_dla.valeurs.empty())
    entrees.push_back({"|DLA| > " + texte_niveau(g.dla_max_deg) + "°", trace::Trait{kCouleurHorsDla, 7.0, {1.0, 1.5}},
                       true, false});
  return entrees;
}

// One minimum in the legend column: its value with unit, then its dates.
std::string valeur_du_minimum(const Minimum& m) { return std::string(nom_grandeur(m.grandeur)) + " " + valeur_unite(m); }
std::string dates_du_minimum(const Porkchop& g, const Minimum& m) {
  return date_francaise(m.depart_jd) + (g.axe == AxeVertical::arrivee ? " → " + date_francaise(m.vertical)
                                                                      : ", " + trace::nombre_francais(m.vertical, 1) + " j");
}

const trace::Police kPoliceLegende{8.5, false, kTexte};
const trace::Police kPoliceFamille{8.0, true, kTexte};
const trace::Police kPoliceValeur{8.0, false, kTexte};
const trace::Police kPoliceDates{7.5, false, trace::Couleur{0.3, 0.3, 0.3, 1}};
const trace::Police kPoliceBord{7.5, false, trace::Couleur{0.70, 0.25, 0.05, 1}};

// Width (points) the legend column needs for its widest text.
double largeur_colonne(cairo_t* cr, const Porkchop& g) {
  double largeur = trace::taille_legende(cr, entrees_legende(g), kPoliceLegende).x;
  for (const auto& famille : g.familles) {
    largeur = std::max(largeur, trace::taille_texte(cr, famille.nom, kPoliceFamille).x);
    for (const Minimum& m : famille.minima) {
      if (!minimum_fini(m)) continue;
      largeur = std::max(largeur, 14 + trace::taille_texte(cr, valeur_du_minimum(m), kPoliceValeur).x);
      largeur = std::max(largeur, 14 + trace::taille_texte(cr, dates_du_minimum(g, m), kPoliceDates).x);
      largeur = std::max(largeur, 14 + trace::taille_texte(cr, m.bord, kPoliceBord).x);
    }
  }
  return largeur;
}

// Legend column: the line styles, then the minima of each family with their
// values and dates, as far down as the page allows.
void tracer_colonne(cairo_t* cr, const Porkchop& g, double x, double y, double bas) {
  auto entrees = entrees_legende(g);
  trace::tracer_legende(cr, entrees, x, y, kPoliceLegende);
  double h = y + trace::taille_legende(cr, entrees, kPoliceLegende).y + 14;
  bool entete = false;
  for (const auto& famille : g.familles) {
    bool nom_ecrit = false;
    for (const Minimum& m : famille.minima) {
      if (!minimum_fini(m)) continue;
      if (h + 40 > bas) {
        trace::ecrire(cr, "…", x, h, trace::Ancre::haut_gauche, kPoliceFamille);
        return;
      }
      if (!entete) {
        trace::ecrire(cr, "Minima", x, h, trace::Ancre::haut_gauche, trace::Police{9.0, true, kTexte});
        h += 15;
        entete = true;
      }
      if (!nom_ecrit) {
        trace::ecrire(cr, famille.nom, x, h, trace::Ancre::haut_gauche, kPoliceFamille);
        h += 12;
        nom_ecrit = true;
      }
      marquer(cr, trace::Point{x + 5, h + 5}, m.grandeur, couleur_minimum(m.grandeur));
      trace::ecrire(cr, valeur_du_minimum(m), x + 14, h, trace::Ancre::haut_gauche, kPoliceValeur);
      trace::ecrire(cr, dates_du_minimum(g, m), x + 14, h + 10.5, trace::Ancre::haut_gauche, kPoliceDates);
      if (!m.bord.empty()) {
        trace::ecrire(cr, m.bord, x + 14, h + 20.0, trace::Ancre::haut_gauche, kPoliceBord);
        h += 9.5;
      }
      h += 24;
    }
    if (nom_ecrit) h += 4;
  }
}

// True when an axis has at least two values, strictly increasing, within
// ±1e12 (days or Julian dates), so that its span and the map to the page
// stay finite.
bool axe_croissant(const std::vector<double>& v) {
  if (v.size() < 2) return false;
  for (std::size_t k = 0; k < v.size(); ++k)
    if (!(std::fabs(v[k]) <= 1e12) || (k > 0 && !(v[k] > v[k - 1]))) return false;
  return true;
}

// The chart's two axes: departure dates across; arrival dates or durations
// up, each with its ticks and title.
struct AxesDuGraphique {
  trace::Axe x, y;
};

AxesDuGraphique axes_du_graphique(const Porkchop& g) {
  trace::Axe axe_x{g.departs_jd.front(), g.departs_jd.back(),
                   graduations_dates(g.departs_jd.front(), g.departs_jd.back(), 7), "Date de départ"};
  trace::Axe axe_y{g.verticales.front(), g.verticales.back(), {}, {}};
  if (g.axe == AxeVertical::arrivee) {
    axe_y.graduations = graduations_dates(axe_y.min, axe_y.max, 9);
    axe_y.titre = "Date d'arrivée";
  } else {
    axe_y.graduations = trace::graduations_numeriques(axe_y.min, axe_y.max, 9);
    axe_y.titre = "Durée du vol (jours)";
  }
  return {axe_x, axe_y};
}

// The frame of the chart in the zone (points): left of it the vertical
// axis's widest tick label, above it the title, right of it the legend
// column as wide as its texts within 40 % of the zone, below it the
// departure axis; none when less than 50 points remain either way.
std::optional<trace::Rectangle> cadre_du_graphique(cairo_t* cr, const trace::Rectangle& zone, const Porkchop& g,
                                                   const trace::Axe& axe_y) {
  const trace::Police graduation{9.0, false, kTexte};
  double large_y = 0.0;
  for (const auto& t : axe_y.graduations) large_y = std::max(large_y, trace::taille_texte(cr, t.texte, graduation).x);
  const double colonne = std::min(largeur_colonne(cr, g), 0.4 * zone.largeur);
  const double haut = g.titre.empty() ? 16.0 : 40.0;
  trace::Rectangle cadre{zone.x + large_y + 34.0, zone.y + haut, 0, 0};
  cadre.largeur = zone.x + zone.largeur - 12.0 - colonne - 14.0 - cadre.x;
  cadre.hauteur = zone.y + zone.hauteur - 50.0 - cadre.y;
  if (cadre.largeur < 50 || cadre.hauteur < 50) return std::nullopt;
  return cadre;
}

// The lines of the chart on the page that it draws: the C3 lines of every
// family, then the others (arrival speed and declination of every family,
// equal flight times).
struct LignesDuGraphique {
  std::vector<Trace> c3, autres;
};

LignesDuGraphique lignes_du_graphique(const Porkchop& g, const trace::Repere& repere) {
  const std::vector<double> niveaux_c3 = niveaux_c3_du_graphique(g), niveaux_vinf = niveaux_vinf_du_graphique(g);
  LignesDuGraphique l;
  const std::vector<double> niveaux_dla = g.lignes.dla ? niveaux_dla_du_graphique(g) : std::vector<double>{};
  for (std::size_t f = 0; f < g.familles.size(); ++f) {
    if (g.lignes.c3) ajouter_contours(g, repere, g.familles[f].c3, niveaux_c3, f, Nature::c3, l.c3);
    if (g.lignes.vinf) ajouter_contours(g, repere, g.familles[f].vinf_arrivee, niveaux_vinf, f, Nature::vinf, l.autres);
    if (g.lignes.dla) ajouter_contours(g, repere, g.familles[f].dla, niveaux_dla, f, Nature::dla, l.autres);
  }
  if (g.axe == AxeVertical::arrivee && g.lignes.duree) ajouter_durees(repere, l.autres);
  return l;
}

// The labels of the lines, kept off the minima's markers: the C3 lines'
// first, so that they get the best places.
std::vector<Place> etiqueter_lignes(cairo_t* cr, const Porkchop& g, const trace::Repere& repere,
                                    const LignesDuGraphique& lignes) {
  std::vector<trace::Point> occupees;
  for (const auto& f : g.familles)
    for (const Minimum& m : f.minima)
      if (std::isfinite(m.depart_jd) && std::isfinite(m.vertical)) occupees.push_back(repere.page(m.depart_jd, m.vertical));
  std::vector<Place> places = placer(cr, lignes.c3, repere.cadre, occupees);
  std::vector<Place> autres = placer(cr, lignes.autres, repere.cadre, occupees);
  places.insert(places.end(), autres.begin(), autres.end());
  return places;
}

// True when the part `calque` holds the line t: every line for the whole
// chart, those of its family and kind for a part of lines, none otherwise.
bool dans_le_calque(const Trace& t, const Calque& calque) {
  if (calque.partie == Calque::Partie::tout) return true;
  return calque.partie == Calque::Partie::lignes && t.genre == calque.genre &&
         (t.genre == GenreLignes::duree || t.famille == calque.famille);
}

// The lines of the part within the frame, stopped on both sides of each
// label (the others under the C3 ones), then the labels' texts along them.
void tracer_lignes_et_etiquettes(cairo_t* cr, const trace::Rectangle& cadre, const LignesDuGraphique& lignes,
                                 const std::vector<Place>& places, const Calque& calque) {
  cairo_save(cr);
  decouper_etiquettes(cr, cadre, places);
  for (const std::vector<Trace>* liste : {&lignes.autres, &lignes.c3})
    for (const Trace& t : *liste)
      if (dans_le_calque(t, calque)) trace::tracer_polyligne(cr, t.page, t.trait);
  cairo_restore(cr);
  for (const Place& p : places)
    if (dans_le_calque(*p.trace, calque))
      trace::ecrire(cr, p.trace->texte, p.etiquette.centre.x, p.etiquette.centre.y, trace::Ancre::centre,
                    p.trace->police, p.etiquette.angle);
}

// Levels in increasing order, each once.
std::vector<double> croissants(std::vector<double> niveaux) {
  std::sort(niveaux.begin(), niveaux.end());
  niveaux.erase(std::unique(niveaux.begin(), niveaux.end()), niveaux.end());
  return niveaux;
}

// The levels given that are finite and at most `plafond`, increasing.
std::vector<double> niveaux_donnes(const std::vector<double>& donnes, double plafond) {
  std::vector<double> niveaux;
  for (double v : donnes)
    if (std::isfinite(v) && v <= plafond) niveaux.push_back(v);
  return croissants(niveaux);
}

}  // namespace

std::vector<double> niveaux_c3_du_graphique(const Porkchop& g) {
  if (!g.niveaux_c3.empty()) return niveaux_donnes(g.niveaux_c3, g.c3_max);
  return croissants(trace::niveaux_resserres(valeurs_valides(g, &Famille::c3), kNiveauxC3, g.c3_max));
}

std::vector<double> niveaux_dla_du_graphique(const Porkchop& g) {
  if (!g.niveaux_dla.empty()) return niveaux_donnes(g.niveaux_dla, std::numeric_limits<double>::infinity());
  // Within ±60°: beyond, the declinations met near the 180° ridge, which no
  // launch site reaches, would crowd the chart with lines.
  std::vector<double> niveaux;
  for (double v : trace::niveaux_ronds(valeurs_valides(g, &Famille::dla), kNiveauxDla,
                                       std::numeric_limits<double>::infinity()))
    if (std::fabs(v) <= kDlaTracee) niveaux.push_back(v);
  if (std::isfinite(g.dla_max_deg)) {
    niveaux.push_back(g.dla_max_deg);
    niveaux.push_back(-g.dla_max_deg);
  }
  return croissants(niveaux);
}

std::vector<double> niveaux_vinf_du_graphique(const Porkchop& g) {
  if (!g.niveaux_vinf.empty()) return niveaux_donnes(g.niveaux_vinf, std::numeric_limits<double>::infinity());
  return croissants(trace::niveaux_ronds(valeurs_valides(g, &Famille::vinf_arrivee), kNiveauxVinf,
                                         std::numeric_limits<double>::infinity()));
}

std::optional<trace::Repere> repere_porkchop(cairo_t* cr, const trace::Rectangle& zone, const Porkchop& g) {
  if (!axe_croissant(g.departs_jd) || !axe_croissant(g.verticales)) return std::nullopt;
  const AxesDuGraphique axes = axes_du_graphique(g);
  const std::optional<trace::Rectangle> cadre = cadre_du_graphique(cr, zone, g, axes.y);
  if (!cadre) return std::nullopt;
  return trace::Repere{*cadre, axes.x.min, axes.x.max, axes.y.min, axes.y.max};
}

void tracer_porkchop(cairo_t* cr, const trace::Rectangle& zone, const Porkchop& g, const Calque& calque) {
  // 1. The axes; 2. the frame that their labels and the legend leave.
  const std::optional<trace::Repere> repere_trouve = repere_porkchop(cr, zone, g);
  if (!repere_trouve) return;
  const trace::Repere& repere = *repere_trouve;
  const trace::Rectangle* cadre = &repere.cadre;
  const bool tout = calque.partie == Calque::Partie::tout;
  cairo_save(cr);
  cairo_rectangle(cr, zone.x, zone.y, zone.largeur, zone.hauteur);
  cairo_clip(cr);
  // 3. The title, the empty cells, the band and the dates beyond the
  // declination limit, the axes drawn.
  if (tout || calque.partie == Calque::Partie::fond) {
    const AxesDuGraphique axes = axes_du_graphique(g);
    if (!g.titre.empty())
      trace::ecrire(cr, g.titre, cadre->x + cadre->largeur / 2, zone.y + 12, trace::Ancre::haut,
                    trace::Police{14.0, true, kTexte});
    griser_sans_transfert(cr, g, repere);
    ombrer_bande(cr, g, repere);
    hachurer_hors_dla(cr, g, repere);
    trace::tracer_axes(cr, repere, axes.x, axes.y);
  }
  // 4. Every line; 5. their labels; 6. the lines cut around the labels,
  // then the labels.
  if (tout || calque.partie == Calque::Partie::lignes) {
    const LignesDuGraphique lignes = lignes_du_graphique(g, repere);
    const std::vector<Place> places = etiqueter_lignes(cr, g, repere, lignes);
    tracer_lignes_et_etiquettes(cr, *cadre, lignes, places, calque);
  }
  if (tout || calque.partie == Calque::Partie::dessus) {
    // 7. The minima: markers on the frame's edge show whole.
    cairo_save(cr);
    cairo_rectangle(cr, cadre->x - 7, cadre->y - 7, cadre->largeur + 14, cadre->hauteur + 14);
    cairo_clip(cr);
    tracer_minima(cr, g, repere);
    cairo_restore(cr);
    // 8. The legend column.
    tracer_colonne(cr, g, cadre->x + cadre->largeur + 14.0, cadre->y, zone.y + zone.hauteur - 10);
  }
  cairo_restore(cr);
}

void dessiner_porkchop(const Porkchop& graphique, const std::string& chemin, const trace::Dimensions& dimensions) {
  trace::dessiner_page(chemin, dimensions,
                       [&](cairo_t* cr, const trace::Rectangle& page) { tracer_porkchop(cr, page, graphique); });
}

}  // namespace porkchop::graphique

// The launch-window chart: C3 and arrival-speed contours of every transfer
// family over the calendar, lines of equal flight time, minima, legend.
#include "trace/porkchop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace trace {

namespace {

// Target number of C3 levels and of arrival-speed levels chosen from data.
constexpr int kNiveauxC3 = 8;
constexpr int kNiveauxVinf = 5;

const Couleur kCouleurVinf{0.80, 0.10, 0.15, 1.0};
const Couleur kCouleurDuree{0.45, 0.45, 0.45, 1.0};
const Couleur kSansTransfert{0.93, 0.93, 0.93, 1.0};
const Couleur kTexte{0.1, 0.1, 0.1, 1.0};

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
Couleur couleur_c3(std::size_t rang, std::size_t nombre) {
  static const std::array<Couleur, 4> kEchelle{Couleur{0.27, 0.00, 0.33, 1}, Couleur{0.19, 0.25, 0.56, 1},
                                               Couleur{0.08, 0.50, 0.52, 1}, Couleur{0.22, 0.62, 0.25, 1}};
  double t = nombre > 1 ? static_cast<double>(rang) / static_cast<double>(nombre - 1) : 0.0;
  double u = t * (kEchelle.size() - 1);
  std::size_t k = std::min(static_cast<std::size_t>(u), kEchelle.size() - 2);
  double f = u - static_cast<double>(k);
  const Couleur &a = kEchelle[k], &b = kEchelle[k + 1];
  return {a.r + f * (b.r - a.r), a.g + f * (b.g - a.g), a.b + f * (b.b - a.b), 1.0};
}

// A level written with as few decimals as it needs (at most 3).
std::string texte_niveau(double v) {
  for (int d = 0; d < 3; ++d) {
    double p = std::pow(10.0, d);
    if (std::fabs(std::round(v * p) - v * p) < 1e-6) return nombre_francais(v, d);
  }
  return nombre_francais(v, 3);
}

bool valeur_valide(const Champ& champ, std::size_t k) {
  return k < champ.valeurs.size() && std::isfinite(champ.valeurs[k]) &&
         (champ.valide.empty() || (k < champ.valide.size() && champ.valide[k] != 0));
}

std::vector<double> valeurs_valides(const Porkchop& g, Champ Famille::*champ) {
  std::vector<double> v;
  for (const auto& f : g.familles) {
    const Champ& c = f.*champ;
    for (std::size_t k = 0; k < c.valeurs.size(); ++k)
      if (valeur_valide(c, k)) v.push_back(c.valeurs[k]);
  }
  return v;
}

Grille grille_de(const Porkchop& g, const Champ& champ) {
  return Grille{g.departs_jd, g.verticales, champ.valeurs, champ.valide};
}

// A contour line ready to draw: its points on the page, style and label.
struct Trace {
  std::vector<Point> page;
  Trait trait;
  std::string texte;
  Police police;
};

// Contour lines of one field of one family at the given levels, on the page.
void ajouter_contours(const Porkchop& g, const Repere& repere, const Champ& champ,
                      const std::vector<double>& niveaux, std::size_t famille, bool c3,
                      std::vector<Trace>& traces) {
  if (champ.valeurs.size() != g.departs_jd.size() * g.verticales.size()) return;
  Grille grille = grille_de(g, champ);
  for (std::size_t n = 0; n < niveaux.size(); ++n) {
    Couleur couleur = c3 ? couleur_c3(n, niveaux.size()) : kCouleurVinf;
    Trait trait{couleur, c3 ? 1.2 : 0.9, tirets_de_famille(famille)};
    for (const Ligne& ligne : isolignes(grille, niveaux[n])) {
      Trace t{{}, trait, texte_niveau(niveaux[n]), Police{7.5, false, couleur}};
      t.page.reserve(ligne.points.size());
      for (Point p : ligne.points) t.page.push_back(repere.page(p));
      traces.push_back(std::move(t));
    }
  }
}

// Lines of equal flight time (arrival = departure + T) across the frame, at
// round durations, labelled "200 j".
void ajouter_durees(const Porkchop& g, const Repere& repere, std::vector<Trace>& traces) {
  double x0 = repere.xmin, x1 = repere.xmax, y0 = repere.ymin, y1 = repere.ymax;
  double tmin = std::max(y0 - x1, 1.0), tmax = y1 - x0;
  if (!(tmax > tmin)) return;
  for (const auto& d : graduations_numeriques(tmin, tmax, 7)) {
    double t = d.valeur;
    double debut = std::max(x0, y0 - t), fin = std::min(x1, y1 - t);
    if (!(fin > debut)) continue;
    Trace trace{{repere.page(debut, debut + t), repere.page(fin, fin + t)},
                Trait{kCouleurDuree, 0.6, {1.0, 2.5}}, d.texte + " j",
                Police{7.0, false, kCouleurDuree}};
    traces.push_back(std::move(trace));
  }
  (void)g;
}

// Fills the cells where no family has a C3, so that the empty part of the
// chart reads as such; one rectangle per run of empty nodes along a row.
void griser_sans_transfert(cairo_t* cr, const Porkchop& g, const Repere& repere) {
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
      Point a = repere.page(bord_x(debut), bord_y(j + 1)), b = repere.page(bord_x(i), bord_y(j));
      cairo_rectangle(cr, a.x, a.y, b.x - a.x, b.y - a.y);
    }
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// Labels of the traces: C3 first, then the others, none over another.
struct Place {
  Etiquette etiquette;
  const Trace* trace;
  Point taille;
};

std::vector<Place> placer(cairo_t* cr, const std::vector<Trace>& traces, const Rectangle& cadre,
                          std::vector<Point>& occupees) {
  std::vector<Place> places;
  for (const Trace& t : traces) {
    Point taille = taille_texte(cr, t.texte, t.police);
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
void decouper_etiquettes(cairo_t* cr, const Rectangle& cadre, const std::vector<Place>& places) {
  cairo_rectangle(cr, cadre.x, cadre.y, cadre.largeur, cadre.hauteur);
  for (const Place& p : places) contour_etiquette(cr, p);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

const char* nom_grandeur(Grandeur g) {
  switch (g) {
    case Grandeur::c3: return "C3";
    case Grandeur::vinf_arrivee: return "V∞ arr.";
    case Grandeur::dv_total: return "Δv total";
  }
  return "";
}

std::string valeur_unite(const Minimum& m) {
  return m.grandeur == Grandeur::c3 ? nombre_francais(m.valeur, 2) + " km²/s²"
                                    : nombre_francais(m.valeur, 3) + " km/s";
}

// Marker of a minimum: a circle for C3, a triangle for the arrival speed, a
// square for the total Δv; white edge so it stands out over the lines.
void marquer(cairo_t* cr, Point p, Grandeur g, const Couleur& couleur) {
  const double r = 4.2;
  cairo_save(cr);
  cairo_new_path(cr);
  switch (g) {
    case Grandeur::c3: cairo_arc(cr, p.x, p.y, r, 0, 2 * std::numbers::pi); break;
    case Grandeur::vinf_arrivee:
      cairo_move_to(cr, p.x, p.y - 1.2 * r);
      cairo_line_to(cr, p.x + 1.05 * r, p.y + 0.65 * r);
      cairo_line_to(cr, p.x - 1.05 * r, p.y + 0.65 * r);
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

Couleur couleur_minimum(Grandeur g) {
  switch (g) {
    case Grandeur::c3: return Couleur{0.0, 0.0, 0.0, 1};
    case Grandeur::vinf_arrivee: return kCouleurVinf;
    case Grandeur::dv_total: return Couleur{0.85, 0.45, 0.0, 1};
  }
  return {};
}

// The minima on the chart with a short tag beside each ("C3 9,12"), on a
// white box placed in the first free corner around the marker.
void tracer_minima(cairo_t* cr, const Porkchop& g, const Repere& repere, std::vector<Rectangle>& boites) {
  const Police police{7.5, true, kTexte};
  for (std::size_t f = 0; f < g.familles.size(); ++f) {
    for (const Minimum& m : g.familles[f].minima) {
      if (!std::isfinite(m.depart_jd) || !std::isfinite(m.vertical) || !std::isfinite(m.valeur)) continue;
      Point p = repere.page(m.depart_jd, m.vertical);
      const Rectangle& c = repere.cadre;
      if (p.x < c.x || p.x > c.x + c.largeur || p.y < c.y || p.y > c.y + c.hauteur) continue;
      marquer(cr, p, m.grandeur, couleur_minimum(m.grandeur));
      std::string texte = std::string(nom_grandeur(m.grandeur)) + " " +
                          nombre_francais(m.valeur, m.grandeur == Grandeur::c3 ? 2 : 2);
      Point t = taille_texte(cr, texte, police);
      Rectangle choisie{};
      bool trouvee = false;
      const std::array<Point, 4> kCoins{Point{7, -7 - t.y}, Point{-7 - t.x, -7 - t.y}, Point{7, 7}, Point{-7 - t.x, 7}};
      for (Point d : kCoins) {
        Rectangle r{p.x + d.x - 2, p.y + d.y - 1, t.x + 4, t.y + 2};
        bool dedans = r.x >= c.x && r.y >= c.y && r.x + r.largeur <= c.x + c.largeur && r.y + r.hauteur <= c.y + c.hauteur;
        bool libre = std::none_of(boites.begin(), boites.end(), [&](const Rectangle& b) {
          return r.x < b.x + b.largeur && b.x < r.x + r.largeur && r.y < b.y + b.hauteur && b.y < r.y + r.hauteur;
        });
        if (dedans && libre) {
          choisie = r;
          trouvee = true;
          break;
        }
      }
      if (!trouvee) continue;  // the marker alone; the legend gives the value
      boites.push_back(choisie);
      cairo_save(cr);
      cairo_rectangle(cr, choisie.x, choisie.y, choisie.largeur, choisie.hauteur);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
      cairo_fill(cr);
      cairo_restore(cr);
      ecrire(cr, texte, choisie.x + 2, choisie.y + 1, Ancre::haut_gauche, police);
    }
  }
}

// Legend column: the families' line styles, the three kinds of lines, then
// each minimum with its value and dates.
void tracer_colonne(cairo_t* cr, const Porkchop& g, double x, double y, double largeur, double bas) {
  const Police police{8.5, false, kTexte};
  std::vector<EntreeLegende> entrees;
  for (std::size_t f = 0; f < g.familles.size(); ++f)
    entrees.push_back({g.familles[f].nom, Trait{kTexte, 1.2, tirets_de_famille(f)}, true, false});
  entrees.push_back({"C3 (km²/s²)", Trait{couleur_c3(0, 2), 1.2, {}}, true, false});
  bool vinf = std::any_of(g.familles.begin(), g.familles.end(), [](const Famille& f) { return !f.vinf_arrivee.valeurs.empty(); });
  if (vinf) entrees.push_back({"V∞ à l'arrivée (km/s)", Trait{kCouleurVinf, 0.9, {}}, true, false});
  if (g.axe == AxeVertical::arrivee && g.lignes_duree)
    entrees.push_back({"Durée du vol (jours)", Trait{kCouleurDuree, 0.6, {1.0, 2.5}}, true, false});
  tracer_legende(cr, entrees, x, y, police);
  double h = y + taille_legende(cr, entrees, police).y + 14;

  const Police titre{9.0, true, kTexte};
  const Police detail{8.0, false, kTexte};
  bool entete = false;
  for (const auto& famille : g.familles) {
    for (const Minimum& m : famille.minima) {
      if (!std::isfinite(m.depart_jd) || !std::isfinite(m.vertical) || !std::isfinite(m.valeur)) continue;
      if (h + 44 > bas) return;
      if (!entete) {
        ecrire(cr, "Minima", x, h, Ancre::haut_gauche, titre);
        h += 15;
        entete = true;
      }
      marquer(cr, Point{x + 5, h + 5}, m.grandeur, couleur_minimum(m.grandeur));
      ecrire(cr, std::string(nom_grandeur(m.grandeur)) + " " + valeur_unite(m), x + 14, h, Ancre::haut_gauche,
             Police{8.0, true, kTexte});
      std::string dates = famille.nom + ", départ " + date_francaise(m.depart_jd) + "\n" +
                          (g.axe == AxeVertical::arrivee ? "arrivée " + date_francaise(m.vertical)
                                                         : "durée " + nombre_francais(m.vertical, 1) + " j");
      h += 11 + ecrire_lignes(cr, dates, x + 14, h + 11, Ancre::haut_gauche, detail, 1.2) + 7;
    }
  }
  (void)largeur;
}

// True when an axis has at least two finite values, strictly increasing.
bool axe_croissant(const std::vector<double>& v) {
  if (v.size() < 2) return false;
  for (std::size_t k = 0; k < v.size(); ++k)
    if (!std::isfinite(v[k]) || (k > 0 && !(v[k] > v[k - 1]))) return false;
  return true;
}

}  // namespace

std::vector<double> niveaux_c3_du_graphique(const Porkchop& g) {
  std::vector<double> niveaux;
  if (!g.niveaux_c3.empty()) {
    for (double v : g.niveaux_c3)
      if (std::isfinite(v) && v <= g.c3_max) niveaux.push_back(v);
  } else {
    niveaux = niveaux_ronds(valeurs_valides(g, &Famille::c3), kNiveauxC3, g.c3_max);
  }
  std::sort(niveaux.begin(), niveaux.end());
  niveaux.erase(std::unique(niveaux.begin(), niveaux.end()), niveaux.end());
  return niveaux;
}

std::vector<double> niveaux_vinf_du_graphique(const Porkchop& g) {
  std::vector<double> niveaux;
  if (!g.niveaux_vinf.empty()) {
    for (double v : g.niveaux_vinf)
      if (std::isfinite(v)) niveaux.push_back(v);
  } else {
    niveaux = niveaux_ronds(valeurs_valides(g, &Famille::vinf_arrivee), kNiveauxVinf,
                            std::numeric_limits<double>::infinity());
  }
  std::sort(niveaux.begin(), niveaux.end());
  niveaux.erase(std::unique(niveaux.begin(), niveaux.end()), niveaux.end());
  return niveaux;
}

void tracer_porkchop(cairo_t* cr, const Rectangle& zone, const Porkchop& g) {
  if (!axe_croissant(g.departs_jd) || !axe_croissant(g.verticales)) return;
  cairo_save(cr);
  cairo_rectangle(cr, zone.x, zone.y, zone.largeur, zone.hauteur);
  cairo_clip(cr);

  // Axes and frame: margins sized from the tick labels.
  Axe axe_x{g.departs_jd.front(), g.departs_jd.back(), graduations_dates(g.departs_jd.front(), g.departs_jd.back(), 7),
            "Date de départ"};
  Axe axe_y{g.verticales.front(), g.verticales.back(), {}, {}};
  if (g.axe == AxeVertical::arrivee) {
    axe_y.graduations = graduations_dates(axe_y.min, axe_y.max, 9);
    axe_y.titre = "Date d'arrivée";
  } else {
    axe_y.graduations = graduations_numeriques(axe_y.min, axe_y.max, 9);
    axe_y.titre = "Durée du vol (jours)";
  }
  const Police graduation{9.0, false, kTexte};
  double large_y = 0.0;
  for (const auto& t : axe_y.graduations) large_y = std::max(large_y, taille_texte(cr, t.texte, graduation).x);
  const double colonne = 190.0;
  double haut = g.titre.empty() ? 16.0 : 40.0;
  Rectangle cadre{zone.x + large_y + 34.0, zone.y + haut, 0, 0};
  cadre.largeur = zone.x + zone.largeur - colonne - 14.0 - cadre.x;
  cadre.hauteur = zone.y + zone.hauteur - 50.0 - cadre.y;
  if (cadre.largeur < 50 || cadre.hauteur < 50) {
    cairo_restore(cr);
    return;
  }
  Repere repere{cadre, axe_x.min, axe_x.max, axe_y.min, axe_y.max};
  if (!g.titre.empty())
    ecrire(cr, g.titre, cadre.x + cadre.largeur / 2, zone.y + 12, Ancre::haut, Police{14.0, true, kTexte});

  griser_sans_transfert(cr, g, repere);
  tracer_axes(cr, repere, axe_x, axe_y);

  // Every line with its label; C3 first so that its labels get the best places.
  std::vector<double> niveaux_c3 = niveaux_c3_du_graphique(g), niveaux_vinf = niveaux_vinf_du_graphique(g);
  std::vector<Trace> c3, autres;
  for (std::size_t f = 0; f < g.familles.size(); ++f) {
    ajouter_contours(g, repere, g.familles[f].c3, niveaux_c3, f, true, c3);
    ajouter_contours(g, repere, g.familles[f].vinf_arrivee, niveaux_vinf, f, false, autres);
  }
  if (g.axe == AxeVertical::arrivee && g.lignes_duree) ajouter_durees(g, repere, autres);
  std::vector<Point> occupees;
  for (const auto& f : g.familles)
    for (const Minimum& m : f.minima)
      if (std::isfinite(m.depart_jd) && std::isfinite(m.vertical)) occupees.push_back(repere.page(m.depart_jd, m.vertical));
  std::vector<Place> places = placer(cr, c3, cadre, occupees);
  std::vector<Place> autres_places = placer(cr, autres, cadre, occupees);
  places.insert(places.end(), autres_places.begin(), autres_places.end());

  cairo_save(cr);
  decouper_etiquettes(cr, cadre, places);
  for (auto* liste : {&autres, &c3})
    for (const Trace& t : *liste) tracer_polyligne(cr, t.page, t.trait);
  cairo_restore(cr);
  for (const Place& p : places)
    ecrire(cr, p.trace->texte, p.etiquette.centre.x, p.etiquette.centre.y, Ancre::centre, p.trace->police,
           p.etiquette.angle);

  cairo_save(cr);
  cairo_rectangle(cr, cadre.x, cadre.y, cadre.largeur, cadre.hauteur);
  cairo_clip(cr);
  std::vector<Rectangle> boites;
  tracer_minima(cr, g, repere, boites);
  cairo_restore(cr);

  tracer_colonne(cr, g, cadre.x + cadre.largeur + 14.0, cadre.y, colonne, zone.y + zone.hauteur - 10);
  cairo_restore(cr);
}

Resultat dessiner_porkchop(const Porkchop& graphique, const std::string& chemin, const Dimensions& dimensions) {
  return dessiner_page(chemin, dimensions,
                       [&](cairo_t* cr, const Rectangle& page) { tracer_porkchop(cr, page, graphique); });
}

}  // namespace trace

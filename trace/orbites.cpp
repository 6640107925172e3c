// Orbits to scale in one plane, seen from its pole. The box of every
// drawable point sets one scale (points per km) for both axes, centred in the
// drawing area; the curves are polylines (orbits and construction lines
// first, then the arc flown with arrowheads of its sense of motion), then
// come the central body and the marked points. Labels are placed last, each
// by a greedy search over sixteen directions and three distances around its
// point: the first box that covers no other label and no line wins, the
// lines being sampled every 3 points. A scale bar of a round length (1, 2 or
// 5 times a power of ten, in au or km) and the caption end the picture.
#include "trace/orbites.h"

#include "astro/constantes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace trace {

namespace {

const Couleur kTexte{0.1, 0.1, 0.1, 1.0};

// Map from the plane (km, y upwards) to the page (points, y downwards):
// the same scale on both axes.
struct Echelle {
  double points_par_km = 1.0;
  double cx = 0.0, cy = 0.0;      // page point of the origin
  Point page(Point km) const { return {cx + km.x * points_par_km, cy - km.y * points_par_km}; }
};

// Radius of the central body, km; 0 when not given or not a finite positive
// number.
double rayon_du_corps(const VueOrbites& vue) {
  return vue.rayon_corps_km > 0 && vue.rayon_corps_km <= km_tracable_max ? vue.rayon_corps_km : 0.0;
}

// Box of the plane that the picture shows, km.
struct BoiteKm {
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  // Its sides, km: at least 1 km, so that a picture of nothing but a point
  // still gets a finite scale.
  double dx() const { return std::max(xmax - xmin, 1.0); }
  double dy() const { return std::max(ymax - ymin, 1.0); }
};

// Box of every drawable curve point, every mark and the central body, km.
BoiteKm boite_km(const VueOrbites& vue) {
  BoiteKm b;
  b.xmin = b.ymin = -rayon_du_corps(vue);
  b.xmax = b.ymax = rayon_du_corps(vue);
  auto prendre = [&](Point p) {
    if (!tracable(p)) return;
    b.xmin = std::min(b.xmin, p.x), b.xmax = std::max(b.xmax, p.x);
    b.ymin = std::min(b.ymin, p.y), b.ymax = std::max(b.ymax, p.y);
  };
  for (const auto& c : vue.courbes)
    for (Point p : c.points_km) prendre(p);
  for (const auto& m : vue.marques) prendre(m.position_km);
  return b;
}

// The scale that fits the box into 90 % of the drawing area `dessin`
// (points) on both axes, the box centred in it; the rest is room for labels.
Echelle echelle_de(const BoiteKm& b, const Rectangle& dessin) {
  const double marge = 0.90;  // share of the drawing area the orbits fill
  Echelle e;
  e.points_par_km = marge * std::min(dessin.largeur / b.dx(), dessin.hauteur / b.dy());
  e.cx = dessin.x + dessin.largeur / 2 - (b.xmin + b.xmax) / 2 * e.points_par_km;
  e.cy = dessin.y + dessin.hauteur / 2 + (b.ymin + b.ymax) / 2 * e.points_par_km;
  return e;
}

// The drawable points of a curve on the page, points.
std::vector<Point> sur_la_page(const Echelle& e, const std::vector<Point>& km) {
  std::vector<Point> page;
  page.reserve(km.size());
  for (Point p : km)
    if (tracable(p)) page.push_back(e.page(p));
  return page;
}

// True when two boxes of the page overlap.
bool chevauche(const Rectangle& a, const Rectangle& b) {
  return a.x < b.x + b.largeur && b.x < a.x + a.largeur && a.y < b.y + b.hauteur && b.y < a.y + a.hauteur;
}

// ---- Curves.

// Arrowhead at arc length `s` of a page polyline, pointing along it.
void fleche(cairo_t* cr, const std::vector<Point>& p, double s, const Couleur& couleur, double taille) {
  double parcouru = 0.0;
  for (std::size_t k = 1; k < p.size(); ++k) {
    double l = std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
    if (parcouru + l >= s && l > 0) {
      double t = (s - parcouru) / l;
      Point c{p[k - 1].x + t * (p[k].x - p[k - 1].x), p[k - 1].y + t * (p[k].y - p[k - 1].y)};
      double ux = (p[k].x - p[k - 1].x) / l, uy = (p[k].y - p[k - 1].y) / l;
      cairo_save(cr);
      cairo_set_source_rgba(cr, couleur.r, couleur.g, couleur.b, couleur.a);
      cairo_move_to(cr, c.x + ux * taille * 0.6, c.y + uy * taille * 0.6);
      cairo_line_to(cr, c.x - ux * taille * 0.6 - uy * taille * 0.45, c.y - uy * taille * 0.6 + ux * taille * 0.45);
      cairo_line_to(cr, c.x - ux * taille * 0.6 + uy * taille * 0.45, c.y - uy * taille * 0.6 - ux * taille * 0.45);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_restore(cr);
      return;
    }
    parcouru += l;
  }
}

// Length of a page polyline, points.
double longueur(const std::vector<Point>& p) {
  double l = 0.0;
  for (std::size_t k = 1; k < p.size(); ++k) l += std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
  return l;
}

// One curve on the page in the line of its role: an orbit thin and solid,
// a construction line thin and dashed, the arc flown thick with an
// arrowhead at mid-arc and, beyond 300 points of length, two more at a fifth
// and four fifths of it.
void tracer_courbe(cairo_t* cr, const Courbe& c, const std::vector<Point>& page) {
  Trait trait{c.couleur, 0.9, {}};
  if (c.role == Role::auxiliaire) trait = Trait{c.couleur, 0.7, {4.0, 3.0}};
  if (c.role == Role::transfert) trait.epaisseur = 2.4;
  tracer_polyligne(cr, page, trait, c.fermee);
  if (c.role == Role::transfert && page.size() >= 2) {
    double l = longueur(page);
    fleche(cr, page, 0.5 * l, c.couleur, 11.0);
    if (l > 300) {
      fleche(cr, page, 0.2 * l, c.couleur, 9.0);
      fleche(cr, page, 0.8 * l, c.couleur, 9.0);
    }
  }
}

// Every curve: orbits and construction lines under the arc flown.
void tracer_courbes(cairo_t* cr, const VueOrbites& vue, const Echelle& e) {
  for (int passe = 0; passe < 2; ++passe)
    for (const Courbe& c : vue.courbes) {
      if ((c.role == Role::transfert) != (passe == 1)) continue;
      tracer_courbe(cr, c, sur_la_page(e, c.points_km));
    }
}

// ---- What labels keep off.

// Points along a page polyline (closed back to its start for a closed
// curve), at most 3 points apart, added to `obstacles`.
void echantillonner_courbe(std::vector<Point> page, bool fermee, std::vector<Point>& obstacles) {
  if (fermee && !page.empty()) page.push_back(page.front());
  for (std::size_t k = 0; k + 1 < page.size(); ++k) {
    double l = std::hypot(page[k + 1].x - page[k].x, page[k + 1].y - page[k].y);
    int n = 1 + static_cast<int>(std::min(l / 3.0, 1000.0));
    for (int t = 0; t < n; ++t)
      obstacles.push_back({page[k].x + (page[k + 1].x - page[k].x) * t / n, page[k].y + (page[k + 1].y - page[k].y) * t / n});
  }
  if (!page.empty()) obstacles.push_back(page.back());
}

// Points 3 apart covering a disc of radius r (points) centred at o, added to
// `obstacles` when the disc is drawn to scale (r above 4 points); at most
// 10⁴ points from the centre either way.
void echantillonner_disque(Point o, double r, std::vector<Point>& obstacles) {
  if (r > 4.0)
    for (double y = -std::min(r, 1e4); y <= std::min(r, 1e4); y += 3.0)
      for (double x = -std::min(r, 1e4); x <= std::min(r, 1e4); x += 3.0)
        if (x * x + y * y <= r * r) obstacles.push_back({o.x + x, o.y + y});
}

// The points of the page that labels avoid: along every curve, and over the
// body's disc when labels must keep off it.
std::vector<Point> obstacles_des_etiquettes(const VueOrbites& vue, const Echelle& e) {
  std::vector<Point> obstacles;
  for (const Courbe& c : vue.courbes) echantillonner_courbe(sur_la_page(e, c.points_km), c.fermee, obstacles);
  if (vue.etiquettes_hors_du_corps) echantillonner_disque(e.page({0, 0}), rayon_du_corps(vue) * e.points_par_km, obstacles);
  return obstacles;
}

// ---- Labels.

// Width and height (points) of a block of lines separated by '\n', as
// ecrire_lignes writes them.
Point taille_bloc(cairo_t* cr, const std::string& texte, const Police& police) {
  double largeur = 0.0;
  std::size_t lignes = 0, debut = 0;
  while (true) {
    std::size_t fin = texte.find('\n', debut);
    std::string l = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    largeur = std::max(largeur, taille_texte(cr, l, police).x);
    ++lignes;
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  double hauteur = police.taille * 1.25 * static_cast<double>(lignes - 1) + taille_texte(cr, "Hg", police).y;
  return {largeur, hauteur};
}

// The box of size `taille` (points) whose centre lies in direction `a`
// (rad, page axes) from p, moved out until the box is `d` points away.
Rectangle boite_autour(Point p, double a, double d, Point taille) {
  double dx = std::cos(a), dy = std::sin(a);
  return {p.x + dx * d - taille.x / 2 + dx * taille.x / 2, p.y + dy * d - taille.y / 2 + dy * taille.y / 2, taille.x,
          taille.y};
}

// The labels of a picture, placed one after the other within `zone`
// (points): the boxes already taken (labels, marks, the body) and the points
// of lines they avoid.
struct Etiquettes {
  cairo_t* cr;
  Rectangle zone;
  std::vector<Rectangle> boites;
  std::vector<Point> obstacles;

  // True when a box lies inside the zone and covers no other label.
  bool libre(const Rectangle& r) const {
    bool dedans = r.x >= zone.x && r.y >= zone.y && r.x + r.largeur <= zone.x + zone.largeur &&
                  r.y + r.hauteur <= zone.y + zone.hauteur;
    return dedans && std::none_of(boites.begin(), boites.end(), [&](const Rectangle& b) { return chevauche(r, b); });
  }

  // True when a box, grown by 2 points on each side, covers no point of a line.
  bool loin_des_lignes(const Rectangle& r) const {
    Rectangle large{r.x - 2, r.y - 2, r.largeur + 4, r.hauteur + 4};
    return std::none_of(obstacles.begin(), obstacles.end(), [&](Point q) {
      return q.x >= large.x && q.x <= large.x + large.largeur && q.y >= large.y && q.y <= large.y + large.hauteur;
    });
  }

  // The box of a label of size `taille` near page point p, pushed away from
  // the origin o: sixteen directions, outwards first then turning either way
  // by π/8, at `ecart`, twice and three times `ecart`; the first free box
  // far from the lines wins, else the first free one, else the box to the
  // right of p.
  Rectangle chercher_place(Point p, Point o, Point taille, double ecart) const {
    double base = std::atan2(p.y - o.y, p.x - o.x);
    if (std::hypot(p.x - o.x, p.y - o.y) < 1e-9) base = -astro::pi / 4;
    std::optional<Rectangle> secours;
    for (int distance = 1; distance <= 3; ++distance)
      for (int k = 0; k < 16; ++k) {
        double a = base + (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * astro::pi / 8;
        Rectangle r = boite_autour(p, a, ecart * distance, taille);
        if (!libre(r)) continue;
        if (!secours) secours = r;
        if (loin_des_lignes(r)) return r;
      }
    return secours ? *secours : Rectangle{p.x + ecart, p.y - taille.y / 2, taille.x, taille.y};
  }

  // Places a label near page point `p`, pushed away from the origin `o`,
  // keeps its box, and writes it on a white, slightly transparent ground.
  void placer(const std::string& texte, Point p, Point o, const Police& police, double ecart) {
    Rectangle choisie = chercher_place(p, o, taille_bloc(cr, texte, police), ecart);
    boites.push_back(choisie);
    cairo_save(cr);
    cairo_rectangle(cr, choisie.x - 1.5, choisie.y - 1, choisie.largeur + 3, choisie.hauteur + 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    ecrire_lignes(cr, texte, choisie.x, choisie.y, Ancre::haut_gauche, police);
  }
};

// ---- Bodies, points and names.

// The central body at the origin: a disc to scale when wider than 4 points,
// else a symbol 5 points across; its name beside it.
void tracer_corps_central(Etiquettes& etiquettes, const VueOrbites& vue, const Echelle& e) {
  cairo_t* cr = etiquettes.cr;
  Point o = e.page({0, 0});
  double r = rayon_du_corps(vue) * e.points_par_km;
  bool a_l_echelle = r > 4.0;
  const Couleur& c = vue.couleur_corps;
  disque(cr, o, a_l_echelle ? r : 5.0, c, Couleur{c.r * 0.55, c.g * 0.55, c.b * 0.55, 1}, 0.8);
  etiquettes.boites.push_back(Rectangle{o.x - 6, o.y - 6, 12, 12});
  if (!vue.corps_central.empty())
    etiquettes.placer(vue.corps_central, Point{o.x + 0.5, o.y + 0.5}, o, Police{9.0, false, kTexte},
                      a_l_echelle ? r + 4 : 8.0);
}

// The marked points over the curves, discs 4 points wide edged in white,
// each box kept from the labels.
void tracer_marques(Etiquettes& etiquettes, const VueOrbites& vue, const Echelle& e) {
  for (const Marque& m : vue.marques) {
    if (!tracable(m.position_km)) continue;
    Point p = e.page(m.position_km);
    disque(etiquettes.cr, p, 4.0, m.couleur, Couleur{1, 1, 1, 1}, 1.2);
    etiquettes.boites.push_back(Rectangle{p.x - 5, p.y - 5, 10, 10});
  }
}

// The label of every marked point that has one.
void etiqueter_marques(Etiquettes& etiquettes, const VueOrbites& vue, const Echelle& e) {
  Point o = e.page({0, 0});
  for (const Marque& m : vue.marques) {
    if (!tracable(m.position_km) || m.etiquette.empty()) continue;
    etiquettes.placer(m.etiquette, e.page(m.position_km), o, Police{8.5, false, kTexte}, 7.0);
  }
}

// Where a curve's name goes among its page points: an orbit's point nearest
// to the upper left diagonal through the origin o, the middle point of any
// other curve.
std::size_t point_du_nom(const Courbe& c, const std::vector<Point>& page, Point o) {
  std::size_t k = page.size() / 2;
  if (c.role == Role::orbite) {
    double meilleur = -1e300;
    for (std::size_t n = 0; n < page.size(); ++n) {
      double score = (-(page[n].x - o.x) - (page[n].y - o.y));
      if (score > meilleur) meilleur = score, k = n;
    }
  }
  return k;
}

// Each curve's name, in bold in the curve's colour.
void nommer_courbes(Etiquettes& etiquettes, const VueOrbites& vue, const Echelle& e) {
  Point o = e.page({0, 0});
  for (const Courbe& c : vue.courbes) {
    if (c.nom.empty() || c.points_km.empty()) continue;
    std::vector<Point> page = sur_la_page(e, c.points_km);
    if (page.empty()) continue;
    etiquettes.placer(c.nom, page[point_du_nom(c, page, o)], o, Police{9.5, true, c.couleur}, 5.0);
  }
}

// ---- Scale bar, title and caption.

// A length of the scale bar in km, thousands apart as French writes them:
// "200 000 km", "0,500 km".
std::string texte_km(double rond) {
  std::string chiffres = nombre_francais(rond, rond < 1 ? 3 : 0), groupe;
  std::size_t virgule = chiffres.find(',');
  std::string entier = chiffres.substr(0, virgule), reste = virgule == std::string::npos ? "" : chiffres.substr(virgule);
  for (std::size_t k = 0; k < entier.size(); ++k) {
    if (k > 0 && (entier.size() - k) % 3 == 0) groupe += ' ';
    groupe += entier[k];
  }
  return groupe + reste + " km";
}

// The scale bar: its length, km, and its label.
struct Barre {
  double km;
  std::string texte;
};

// A round length (1, 2 or 5 times a power of ten, in au or km) near a fifth
// of the drawing's width `largeur_km`.
Barre barre_echelle(double largeur_km, bool en_ua) {
  double unite = en_ua ? astro::unite_astronomique_km : 1.0;
  double brut = largeur_km / 5 / unite;
  double puissance = std::pow(10.0, std::floor(std::log10(brut)));
  double f = brut / puissance;
  double rond = (f < 1.5 ? 1.0 : f < 3.5 ? 2.0 : f < 7.5 ? 5.0 : 10.0) * puissance;
  if (!en_ua) return {rond * unite, texte_km(rond)};
  int decimales = std::max(0, -static_cast<int>(std::floor(std::log10(rond) + 1e-9)));
  return {rond * unite, nombre_francais(rond, decimales) + " ua"};
}

// The scale bar at the bottom left of the drawing area `dessin`, in au when
// asked or, by default, when the box spans more than 0.1 au.
void tracer_barre_echelle(cairo_t* cr, const VueOrbites& vue, const BoiteKm& boite, const Echelle& e,
                          const Rectangle& dessin) {
  bool en_ua = vue.unite == UniteEchelle::ua ||
               (vue.unite == UniteEchelle::automatique && std::max(boite.dx(), boite.dy()) > 0.1 * astro::unite_astronomique_km);
  Barre barre = barre_echelle(dessin.largeur / e.points_par_km, en_ua);
  double l = barre.km * e.points_par_km;
  double bx = dessin.x + 4, by = dessin.y + dessin.hauteur - 6;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, bx, by - 4);
  cairo_line_to(cr, bx, by);
  cairo_line_to(cr, bx + l, by);
  cairo_line_to(cr, bx + l, by - 4);
  cairo_stroke(cr);
  cairo_restore(cr);
  ecrire(cr, barre.texte, bx + l / 2, by - 4, Ancre::bas, Police{8.5, false, kTexte});
}

// Writes the title centred at the top of the zone; returns the top of what
// follows it (points).
double ecrire_titre(cairo_t* cr, const Rectangle& zone, const VueOrbites& vue) {
  double haut = zone.y + 10;
  if (!vue.titre.empty()) {
    ecrire(cr, vue.titre, zone.x + zone.largeur / 2, haut, Ancre::haut, Police{14.0, true, kTexte});
    haut += 26;
  }
  return haut;
}

// Height (points) that the caption takes at the foot of the zone.
double hauteur_de_legende(const VueOrbites& vue, const Police& police) {
  if (vue.legende.empty()) return 0.0;
  std::size_t lignes = 1 + static_cast<std::size_t>(std::count(vue.legende.begin(), vue.legende.end(), '\n'));
  return police.taille * 1.25 * static_cast<double>(lignes) + 8;
}

}  // namespace

// The steps, in drawing order: 1. the title, and the drawing area between
// it and the caption (nothing more when under 40 points a side); 2. the box
// of the plane and its scale; 3. the curves; 4. what labels avoid; 5. the
// central body; 6. the marked points; 7. their labels, then the curves'
// names; 8. the scale bar; 9. the caption.
void tracer_orbites(cairo_t* cr, const Rectangle& zone, const VueOrbites& vue) {
  cairo_save(cr);
  cairo_rectangle(cr, zone.x, zone.y, zone.largeur, zone.hauteur);
  cairo_clip(cr);
  const Police police_legende{9.0, false, kTexte};
  const double haut = ecrire_titre(cr, zone, vue);
  const double hauteur_legende = hauteur_de_legende(vue, police_legende);
  const Rectangle dessin{zone.x + 20, haut + 6, zone.largeur - 40, zone.y + zone.hauteur - hauteur_legende - 12 - (haut + 6)};
  if (!(dessin.largeur < 40 || dessin.hauteur < 40)) {
    const BoiteKm boite = boite_km(vue);
    const Echelle e = echelle_de(boite, dessin);
    tracer_courbes(cr, vue, e);
    Etiquettes etiquettes{cr, dessin, {}, obstacles_des_etiquettes(vue, e)};
    tracer_corps_central(etiquettes, vue, e);
    tracer_marques(etiquettes, vue, e);
    etiqueter_marques(etiquettes, vue, e);
    nommer_courbes(etiquettes, vue, e);
    tracer_barre_echelle(cr, vue, boite, e, dessin);
    if (!vue.legende.empty())
      ecrire_lignes(cr, vue.legende, zone.x + 20, zone.y + zone.hauteur - hauteur_legende - 4, Ancre::haut_gauche,
                    police_legende);
  }
  cairo_restore(cr);
}

void dessiner_orbites(const VueOrbites& vue, const std::string& chemin, const Dimensions& dimensions) {
  dessiner_page(chemin, dimensions, [&](cairo_t* cr, const Rectangle& page) { tracer_orbites(cr, page, vue); });
}

}  // namespace trace

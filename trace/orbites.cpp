// Orbits to scale in one plane: equal scales on both axes, the central body
// at the origin, curves, marked points, scale bar and caption.
#include "trace/orbites.h"

#include "astro/constantes.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// Box of every curve point, every mark and the origin, km.
void boite_km(const VueOrbites& vue, double& xmin, double& ymin, double& xmax, double& ymax) {
  xmin = ymin = -rayon_du_corps(vue);
  xmax = ymax = rayon_du_corps(vue);
  auto prendre = [&](Point p) {
    if (!tracable(p)) return;
    xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  };
  for (const auto& c : vue.courbes)
    for (Point p : c.points_km) prendre(p);
  for (const auto& m : vue.marques) prendre(m.position_km);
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

// Length of the scale bar, km: a round value (1, 2 or 5 times a power of
// ten, in au or km) near a fifth of the drawing's width; its label.
double barre_echelle(double largeur_km, bool en_ua, std::string& texte) {
  double unite = en_ua ? astro::unite_astronomique_km : 1.0;
  double brut = largeur_km / 5 / unite;
  double puissance = std::pow(10.0, std::floor(std::log10(brut)));
  double f = brut / puissance;
  double rond = (f < 1.5 ? 1.0 : f < 3.5 ? 2.0 : f < 7.5 ? 5.0 : 10.0) * puissance;
  if (en_ua) {
    int decimales = std::max(0, -static_cast<int>(std::floor(std::log10(rond) + 1e-9)));
    texte = nombre_francais(rond, decimales) + " ua";
  } else {
    // Thousands separated by a space, as French writes them.
    std::string chiffres = nombre_francais(rond, rond < 1 ? 3 : 0), groupe;
    std::size_t virgule = chiffres.find(',');
    std::string entier = chiffres.substr(0, virgule), reste = virgule == std::string::npos ? "" : chiffres.substr(virgule);
    for (std::size_t k = 0; k < entier.size(); ++k) {
      if (k > 0 && (entier.size() - k) % 3 == 0) groupe += ' ';
      groupe += entier[k];
    }
    texte = groupe + reste + " km";
  }
  return rond * unite;
}

// Places a label near page point `p`, pushed away from the origin `o`, in the
// first direction (outwards, then turning either way) where its box touches
// no other; writes it and keeps its box.
void etiqueter(cairo_t* cr, const std::string& texte, Point p, Point o, const Police& police,
               const Rectangle& zone, std::vector<Rectangle>& boites, const std::vector<Point>& obstacles,
               double ecart) {
  std::vector<std::string> lignes;
  double largeur = 0.0;
  std::size_t debut = 0;
  while (true) {
    std::size_t fin = texte.find('\n', debut);
    std::string l = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    largeur = std::max(largeur, taille_texte(cr, l, police).x);
    lignes.push_back(l);
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  double hauteur = police.taille * 1.25 * static_cast<double>(lignes.size() - 1) + taille_texte(cr, "Hg", police).y;
  double base = std::atan2(p.y - o.y, p.x - o.x);
  if (std::hypot(p.x - o.x, p.y - o.y) < 1e-9) base = -astro::pi / 4;
  // Sixteen directions, outwards first, at three distances: the first box
  // inside the zone that covers no other label and no line wins; failing
  // that, the first one inside the zone that covers no other label.
  Rectangle choisie{p.x + ecart, p.y - hauteur / 2, largeur, hauteur};
  bool trouvee = false, repli = false;
  Rectangle secours = choisie;
  for (int distance = 1; distance <= 3 && !trouvee; ++distance) {
    for (int k = 0; k < 16 && !trouvee; ++k) {
      double a = base + (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * astro::pi / 8;
      double dx = std::cos(a), dy = std::sin(a), d = ecart * distance;
      // The box's centre moves out along the direction until the box is `d` away.
      Rectangle r{p.x + dx * d - largeur / 2 + dx * largeur / 2, p.y + dy * d - hauteur / 2 + dy * hauteur / 2,
                  largeur, hauteur};
      bool dedans = r.x >= zone.x && r.y >= zone.y && r.x + r.largeur <= zone.x + zone.largeur &&
                    r.y + r.hauteur <= zone.y + zone.hauteur;
      if (!dedans || std::any_of(boites.begin(), boites.end(), [&](const Rectangle& b) { return chevauche(r, b); }))
        continue;
      if (!repli) secours = r, repli = true;
      Rectangle large{r.x - 2, r.y - 2, r.largeur + 4, r.hauteur + 4};
      if (std::none_of(obstacles.begin(), obstacles.end(), [&](Point q) {
            return q.x >= large.x && q.x <= large.x + large.largeur && q.y >= large.y && q.y <= large.y + large.hauteur;
          })) {
        choisie = r;
        trouvee = true;
      }
    }
  }
  if (!trouvee) choisie = secours;
  boites.push_back(choisie);
  cairo_save(cr);
  cairo_rectangle(cr, choisie.x - 1.5, choisie.y - 1, choisie.largeur + 3, choisie.hauteur + 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
  ecrire_lignes(cr, texte, choisie.x, choisie.y, Ancre::haut_gauche, police);
}

void tracer_corps_central(cairo_t* cr, const VueOrbites& vue, const Echelle& e, const Rectangle& zone,
                          std::vector<Rectangle>& boites, const std::vector<Point>& obstacles) {
  Point o = e.page({0, 0});
  double r = rayon_du_corps(vue) * e.points_par_km;
  bool a_l_echelle = r > 4.0;
  const Couleur& c = vue.couleur_corps;
  disque(cr, o, a_l_echelle ? r : 5.0, c, Couleur{c.r * 0.55, c.g * 0.55, c.b * 0.55, 1}, 0.8);
  boites.push_back(Rectangle{o.x - 6, o.y - 6, 12, 12});
  if (!vue.corps_central.empty())
    etiqueter(cr, vue.corps_central, Point{o.x + 0.5, o.y + 0.5}, o, Police{9.0, false, kTexte}, zone, boites, obstacles,
              a_l_echelle ? r + 4 : 8.0);
}

}  // namespace

void tracer_orbites(cairo_t* cr, const Rectangle& zone, const VueOrbites& vue) {
  cairo_save(cr);
  cairo_rectangle(cr, zone.x, zone.y, zone.largeur, zone.hauteur);
  cairo_clip(cr);
  const Police police_legende{9.0, false, kTexte};
  double haut = zone.y + 10;
  if (!vue.titre.empty()) {
    ecrire(cr, vue.titre, zone.x + zone.largeur / 2, haut, Ancre::haut, Police{14.0, true, kTexte});
    haut += 26;
  }
  double hauteur_legende = 0.0;
  if (!vue.legende.empty()) {
    std::size_t lignes = 1 + static_cast<std::size_t>(std::count(vue.legende.begin(), vue.legende.end(), '\n'));
    hauteur_legende = police_legende.taille * 1.25 * static_cast<double>(lignes) + 8;
  }
  Rectangle dessin{zone.x + 20, haut + 6, zone.largeur - 40, zone.y + zone.hauteur - hauteur_legende - 12 - (haut + 6)};
  if (dessin.largeur < 40 || dessin.hauteur < 40) {
    cairo_restore(cr);
    return;
  }

  double xmin, ymin, xmax, ymax;
  boite_km(vue, xmin, ymin, xmax, ymax);
  // A picture of nothing but a point still gets a finite scale: 1 km across.
  double dx = std::max(xmax - xmin, 1.0), dy = std::max(ymax - ymin, 1.0);
  double marge = 0.90;  // share of the drawing area the orbits fill, leaving room for labels
  Echelle e;
  e.points_par_km = marge * std::min(dessin.largeur / dx, dessin.hauteur / dy);
  e.cx = dessin.x + dessin.largeur / 2 - (xmin + xmax) / 2 * e.points_par_km;
  e.cy = dessin.y + dessin.hauteur / 2 + (ymin + ymax) / 2 * e.points_par_km;

  // Curves: orbits and construction lines under the arc flown.
  std::vector<Rectangle> boites;
  for (int passe = 0; passe < 2; ++passe) {
    for (const Courbe& c : vue.courbes) {
      if ((c.role == Role::transfert) != (passe == 1)) continue;
      std::vector<Point> page = sur_la_page(e, c.points_km);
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
  }
  // Points along every curve, at most 3 points apart, that labels avoid.
  std::vector<Point> obstacles;
  for (const Courbe& c : vue.courbes) {
    std::vector<Point> page = sur_la_page(e, c.points_km);
    if (c.fermee && !page.empty()) page.push_back(page.front());
    for (std::size_t k = 0; k + 1 < page.size(); ++k) {
      double l = std::hypot(page[k + 1].x - page[k].x, page[k + 1].y - page[k].y);
      int n = 1 + static_cast<int>(std::min(l / 3.0, 1000.0));
      for (int t = 0; t < n; ++t)
        obstacles.push_back({page[k].x + (page[k + 1].x - page[k].x) * t / n, page[k].y + (page[k + 1].y - page[k].y) * t / n});
    }
    if (!page.empty()) obstacles.push_back(page.back());
  }
  // The body's disc drawn to scale, as points 3 apart, when labels must keep off it.
  if (vue.etiquettes_hors_du_corps) {
    Point o = e.page({0, 0});
    double r = rayon_du_corps(vue) * e.points_par_km;
    if (r > 4.0)
      for (double y = -std::min(r, 1e4); y <= std::min(r, 1e4); y += 3.0)
        for (double x = -std::min(r, 1e4); x <= std::min(r, 1e4); x += 3.0)
          if (x * x + y * y <= r * r) obstacles.push_back({o.x + x, o.y + y});
  }
  tracer_corps_central(cr, vue, e, dessin, boites, obstacles);

  // Marked points over the curves, then their labels and the curves' names.
  for (const Marque& m : vue.marques) {
    if (!tracable(m.position_km)) continue;
    Point p = e.page(m.position_km);
    disque(cr, p, 4.0, m.couleur, Couleur{1, 1, 1, 1}, 1.2);
    boites.push_back(Rectangle{p.x - 5, p.y - 5, 10, 10});
  }
  Point o = e.page({0, 0});
  for (const Marque& m : vue.marques) {
    if (!tracable(m.position_km) || m.etiquette.empty()) continue;
    etiqueter(cr, m.etiquette, e.page(m.position_km), o, Police{8.5, false, kTexte}, dessin, boites, obstacles, 7.0);
  }
  // Each curve's name at the point of it farthest from the origin within the
  // upper half (orbits), or at mid-arc.
  for (const Courbe& c : vue.courbes) {
    if (c.nom.empty() || c.points_km.empty()) continue;
    std::vector<Point> page = sur_la_page(e, c.points_km);
    if (page.empty()) continue;
    std::size_t k = page.size() / 2;
    if (c.role == Role::orbite) {
      // Name at the orbit's point nearest to the upper left diagonal.
      double meilleur = -1e300;
      for (std::size_t n = 0; n < page.size(); ++n) {
        double score = (-(page[n].x - o.x) - (page[n].y - o.y));
        if (score > meilleur) meilleur = score, k = n;
      }
    }
    etiqueter(cr, c.nom, page[k], o, Police{9.5, true, c.couleur}, dessin, boites, obstacles, 5.0);
  }

  // Scale bar at the bottom left of the drawing.
  bool en_ua = vue.unite == UniteEchelle::ua ||
               (vue.unite == UniteEchelle::automatique && std::max(dx, dy) > 0.1 * astro::unite_astronomique_km);
  std::string texte;
  double km = barre_echelle(dessin.largeur / e.points_par_km, en_ua, texte);
  double l = km * e.points_par_km;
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
  ecrire(cr, texte, bx + l / 2, by - 4, Ancre::bas, Police{8.5, false, kTexte});

  if (!vue.legende.empty())
    ecrire_lignes(cr, vue.legende, zone.x + 20, zone.y + zone.hauteur - hauteur_legende - 4, Ancre::haut_gauche,
                  police_legende);
  cairo_restore(cr);
}

void dessiner_orbites(const VueOrbites& vue, const std::string& chemin, const Dimensions& dimensions) {
  dessiner_page(chemin, dimensions, [&](cairo_t* cr, const Rectangle& page) { tracer_orbites(cr, page, vue); });
}

}  // namespace trace

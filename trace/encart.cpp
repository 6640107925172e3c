// Plane of an orbit against the reference plane, in a parallel projection
// seen from above the reference plane (elevation 25°): the half of the orbit
// above the reference plane solid, the half below dashed.
#include "trace/encart.h"

#include "astro/constantes.h"

#include <cmath>
#include <vector>

namespace trace {

namespace {

// Parallel projection of (x, y, z) (reference frame, radius 1) onto the
// page, seen from azimuth 235° and elevation 25°: X comes towards the
// viewer on the lower left, Y goes to the right, Z up.
struct Projection {
  Point centre;
  double echelle;
  Point page(double x, double y, double z) const {
    const double az = 235 * astro::rad_par_deg, el = 25 * astro::rad_par_deg;
    double droite = -x * std::sin(az) + y * std::cos(az);
    double haut = -x * std::sin(el) * std::cos(az) - y * std::sin(el) * std::sin(az) + z * std::cos(el);
    return {centre.x + echelle * droite, centre.y - echelle * haut};
  }
};

const Couleur kTexte{0.1, 0.1, 0.1, 1.0};
const Couleur kReference{0.35, 0.55, 0.85, 1.0};
const Couleur kOrbite{0.80, 0.20, 0.15, 1.0};

}  // namespace

void tracer_plans(cairo_t* cr, const Rectangle& zone, double inclinaison_deg, double noeud_deg) {
  cairo_save(cr);
  cairo_rectangle(cr, zone.x, zone.y, zone.largeur, zone.hauteur);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  cairo_rectangle(cr, zone.x, zone.y, zone.largeur, zone.hauteur);
  cairo_clip(cr);
  const Police petite{7.5, false, kTexte};
  ecrire(cr, "Plan de l'orbite", zone.x + zone.largeur / 2, zone.y + 4, Ancre::haut, Police{8.5, true, kTexte});

  Projection pr{{zone.x + zone.largeur / 2, zone.y + zone.hauteur * 0.55},
                std::min(zone.largeur, zone.hauteur) * 0.40};
  double i = inclinaison_deg * astro::rad_par_deg, o = noeud_deg * astro::rad_par_deg;
  // Reference plane: the unit disc, filled lightly, and its X axis.
  std::vector<Point> disque_ref;
  for (int k = 0; k < 96; ++k) {
    double t = 2 * astro::pi * k / 96;
    disque_ref.push_back(pr.page(std::cos(t), std::sin(t), 0));
  }
  cairo_move_to(cr, disque_ref[0].x, disque_ref[0].y);
  for (const Point& p : disque_ref) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, kReference.r, kReference.g, kReference.b, 0.15);
  cairo_fill(cr);
  tracer_polyligne(cr, disque_ref, Trait{kReference, 0.8, {}}, true);
  Point centre = pr.page(0, 0, 0), axe_x = pr.page(1.3, 0, 0);
  tracer_polyligne(cr, {centre, axe_x}, Trait{kReference, 0.8, {}});
  ecrire(cr, "X", axe_x.x, axe_x.y, Ancre::haut_droite, petite);

  // Orbit plane: the circle of radius 1 through the node direction N and
  // W × N, W = (sin i·sin Ω, −sin i·cos Ω, cos i).
  double nx = std::cos(o), ny = std::sin(o);
  double mx = -std::cos(i) * std::sin(o), my = std::cos(i) * std::cos(o), mz = std::sin(i);
  std::vector<Point> dessus, dessous;
  for (int k = 0; k <= 96; ++k) {
    double t = astro::pi * k / 96;
    dessus.push_back(pr.page(std::cos(t) * nx + std::sin(t) * mx, std::cos(t) * ny + std::sin(t) * my, std::sin(t) * mz));
    dessous.push_back(pr.page(std::cos(t + astro::pi) * nx + std::sin(t + astro::pi) * mx,
                              std::cos(t + astro::pi) * ny + std::sin(t + astro::pi) * my,
                              std::sin(t + astro::pi) * mz));
  }
  tracer_polyligne(cr, dessous, Trait{kOrbite, 1.0, {3.0, 2.0}});
  tracer_polyligne(cr, dessus, Trait{kOrbite, 1.4, {}});
  // Sense of motion: an arrowhead halfway along the half above the plane
  // (from the ascending node towards the descending one).
  Point a = dessus[46], b = dessus[50];
  double l = std::hypot(b.x - a.x, b.y - a.y);
  if (l > 0) {
    double ux = (b.x - a.x) / l, uy = (b.y - a.y) / l, t = 6.0;
    cairo_move_to(cr, b.x + ux * t * 0.5, b.y + uy * t * 0.5);
    cairo_line_to(cr, b.x - ux * t * 0.5 - uy * t * 0.4, b.y - uy * t * 0.5 + ux * t * 0.4);
    cairo_line_to(cr, b.x - ux * t * 0.5 + uy * t * 0.4, b.y - uy * t * 0.5 - ux * t * 0.4);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, kOrbite.r, kOrbite.g, kOrbite.b, 1.0);
    cairo_fill(cr);
  }
  // Line of nodes and the ascending node.
  Point ascendant = pr.page(nx, ny, 0), descendant = pr.page(-nx, -ny, 0);
  tracer_polyligne(cr, {descendant, ascendant}, Trait{kTexte, 0.7, {2.0, 2.0}});
  disque(cr, ascendant, 2.2, kOrbite, Couleur{1, 1, 1, 1}, 0.6);
  ecrire(cr, "☊", ascendant.x + 3, ascendant.y - 3, Ancre::bas_gauche, Police{9.0, true, kOrbite});

  ecrire(cr, "i = " + nombre_francais(inclinaison_deg, 3) + "°", zone.x + 6, zone.y + zone.hauteur - 16,
         Ancre::gauche, petite);
  ecrire(cr, "Ω = " + nombre_francais(noeud_deg, 3) + "°", zone.x + 6, zone.y + zone.hauteur - 6, Ancre::gauche,
         petite);
  ecrire(cr, "☊ nœud ascendant", zone.x + zone.largeur - 6, zone.y + zone.hauteur - 16, Ancre::droite,
         Police{7.5, false, kOrbite});
  ecrire(cr, "plan de référence", zone.x + zone.largeur - 6, zone.y + zone.hauteur - 6, Ancre::droite,
         Police{7.5, false, kReference});
  cairo_restore(cr);
}

}  // namespace trace

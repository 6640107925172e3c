// Plane of an orbit against the reference plane, in a parallel projection
// seen from above the reference plane (azimuth 235°, elevation 25°): the
// reference plane as the unit disc, the orbit's plane as the unit circle
// through the node direction N = (cos Ω, sin Ω, 0) and W × N, with W the
// pole of the orbit (sin i·sin Ω, −sin i·cos Ω, cos i); the half of that
// circle above the reference plane solid, the half below dashed.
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

// The framed box on a white ground, the drawing clipped to it, and its
// title.
void tracer_cadre(cairo_t* cr, const Rectangle& zone) {
  cairo_rectangle(cr, zone.x, zone.y, zone.largeur, zone.hauteur);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  cairo_rectangle(cr, zone.x, zone.y, zone.largeur, zone.hauteur);
  cairo_clip(cr);
  ecrire(cr, "Plan de l'orbite", zone.x + zone.largeur / 2, zone.y + 4, Ancre::haut, Police{8.5, true, kTexte});
}

// The reference plane: the unit disc in 96 sides, filled lightly and
// outlined, and its X axis to 1.3 with its name.
void tracer_plan_de_reference(cairo_t* cr, const Projection& pr, const Police& police) {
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
  ecrire(cr, "X", axe_x.x, axe_x.y, Ancre::haut_droite, police);
}

// The sense of motion: an arrowhead 6 points long at b, pointing from a to b.
void tracer_sens(cairo_t* cr, Point a, Point b) {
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
}

// The orbit's plane of inclination i and node longitude o (rad): the unit
// circle cos t·N + sin t·(W × N), the half above the reference plane
// (0 ≤ t ≤ π, from the ascending node) solid over the half below dashed, an
// arrowhead halfway along the upper half; then the line of nodes, dotted,
// and the ascending node ☊.
void tracer_plan_de_l_orbite(cairo_t* cr, const Projection& pr, double i, double o) {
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
  tracer_sens(cr, dessus[46], dessus[50]);
  Point ascendant = pr.page(nx, ny, 0), descendant = pr.page(-nx, -ny, 0);
  tracer_polyligne(cr, {descendant, ascendant}, Trait{kTexte, 0.7, {2.0, 2.0}});
  disque(cr, ascendant, 2.2, kOrbite, Couleur{1, 1, 1, 1}, 0.6);
  ecrire(cr, "☊", ascendant.x + 3, ascendant.y - 3, Ancre::bas_gauche, Police{9.0, true, kOrbite});
}

// The values at the foot of the box: i and Ω (degrees) on the left, the key
// of the symbols on the right.
void ecrire_valeurs(cairo_t* cr, const Rectangle& zone, double inclinaison_deg, double noeud_deg,
                    const Police& police) {
  ecrire(cr, "i = " + nombre_francais(inclinaison_deg, 3) + "°", zone.x + 6, zone.y + zone.hauteur - 16,
         Ancre::gauche, police);
  ecrire(cr, "Ω = " + nombre_francais(noeud_deg, 3) + "°", zone.x + 6, zone.y + zone.hauteur - 6, Ancre::gauche,
         police);
  ecrire(cr, "☊ nœud ascendant", zone.x + zone.largeur - 6, zone.y + zone.hauteur - 16, Ancre::droite,
         Police{7.5, false, kOrbite});
  ecrire(cr, "plan de référence", zone.x + zone.largeur - 6, zone.y + zone.hauteur - 6, Ancre::droite,
         Police{7.5, false, kReference});
}

}  // namespace

// The steps, in drawing order: 1. the box and its title; 2. the reference
// plane; 3. the orbit's plane, its sense and its nodes; 4. the values.
void tracer_plans(cairo_t* cr, const Rectangle& zone, double inclinaison_deg, double noeud_deg) {
  cairo_save(cr);
  tracer_cadre(cr, zone);
  const Police petite{7.5, false, kTexte};
  Projection pr{{zone.x + zone.largeur / 2, zone.y + zone.hauteur * 0.55},
                std::min(zone.largeur, zone.hauteur) * 0.40};
  tracer_plan_de_reference(cr, pr, petite);
  tracer_plan_de_l_orbite(cr, pr, inclinaison_deg * astro::rad_par_deg, noeud_deg * astro::rad_par_deg);
  ecrire_valeurs(cr, zone, inclinaison_deg, noeud_deg, petite);
  cairo_restore(cr);
}

}  // namespace trace

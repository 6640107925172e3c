// A picture of orbits to scale in one plane, seen from its pole: the central
// body at the origin, orbits and arcs as polylines in km, marked points with
// labels, a caption and a scale bar; equal scales on both axes.
#pragma once

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "trace/graphique.h"
#include "trace/surface.h"

namespace trace {

// The role of a curve, which sets its default look.
enum class Role {
  orbite,      // a body's orbit: thin, solid
  transfert,   // the arc flown: thick, with arrows of the sense of motion
  auxiliaire,  // construction lines (asymptotes, directions): thin, dashed
};

// A curve of the plane: points in km (already projected by the caller), in
// the order of motion.
struct Courbe {
  std::vector<Point> points_km;
  Role role = Role::orbite;
  Couleur couleur{0.3, 0.3, 0.3, 1.0};
  std::string nom;     // written beside the curve ("Terre", "Mars"); may be empty
  bool fermee = false; // a closed orbit
};

// A marked point: position in km, its label (several lines allowed) and
// colour.
struct Marque {
  Point position_km;
  std::string etiquette;
  Couleur couleur{0.0, 0.0, 0.0, 1.0};
};

// The unit of the scale bar.
enum class UniteEchelle { automatique, ua, km };

// The whole picture.
struct VueOrbites {
  std::string titre;
  std::string legende;              // caption under the picture, lines separated by '\n'
  std::string corps_central = "Soleil";
  double rayon_corps_km = 0.0;      // drawn to scale when larger than a symbol, else a symbol
  std::vector<Courbe> courbes;
  std::vector<Marque> marques;
  UniteEchelle unite = UniteEchelle::automatique;  // au beyond 0.1 au across, km otherwise
  Couleur couleur_corps{0.98, 0.72, 0.10, 1.0};     // the central body's disc (the Sun's yellow)
  bool etiquettes_hors_du_corps = false;  // labels keep off the body's disc when it is drawn to scale
};

// Farthest coordinate drawn, km (about ten million light years): points
// beyond it, or not finite, are left out so that the box and the scale stay
// finite.
inline constexpr double km_tracable_max = 1e20;

// True for a point that can be drawn: finite and within km_tracable_max of
// the origin on both axes.
inline bool tracable(Point p_km) {
  return std::fabs(p_km.x) <= km_tracable_max && std::fabs(p_km.y) <= km_tracable_max;
}

// Draws the picture in the rectangle `zone` of a page (points).
void tracer_orbites(cairo_t* cr, const Rectangle& zone, const VueOrbites& vue);

// Draws the picture alone on a page and writes it to `chemin`; throws
// astro::ErreurExecution when the file cannot be made.
void dessiner_orbites(const VueOrbites& vue, const std::string& chemin, const Dimensions& dimensions = Dimensions{});

}  // namespace trace

// The picture of a Pareto front of total Δv against total duration, as
// periple's other pictures are drawn (trace/graphique.h, trace/surface.h):
// the duration across (days), the Δv up (km/s), each tour of the front
// marked (the Δv on a logarithmic scale when it spans a decade or more),
// joined by the front's staircase (the edge of the region its tours
// dominate, that region lightly shaded), the shortest tour and the tour of
// least Δv labelled with their values, the problem's record as a dashed
// line when the mission gives one in km/s, the mission's name and sequence
// in the title, a caption with the number of tours and the span of
// durations in days and years.
#pragma once

#include "periple/pareto.h"
#include "periple/probleme.h"
#include "trace/graphique.h"
#include "trace/surface.h"

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

namespace periple {

// The fill of every point's marker.
inline constexpr trace::Couleur kCouleurPointFront{0.10, 0.35, 0.80, 1.0};

// What the chart draws, in the units of its axes.
struct GraphiqueFront {
  std::string titre;       // the mission's name
  std::string sous_titre;  // its sequence and models
  std::string legende;     // caption, lines separated by '\n'
  std::vector<trace::Point> points;  // (duration in days, Δv in km/s), by increasing duration
  std::optional<double> record_km_s;  // the record's line, when the objective is the Δv
  std::string etiquette_record;
  // The labels of the shortest tour (first point) and of the tour of least
  // Δv (last point), two lines each; a front of one tour has the first
  // alone.
  std::string etiquette_courte;
  std::string etiquette_econome;
};

// The chart of `front` (non-dominated, by increasing duration, as
// rechercher_pareto gives it) of the problem p.
GraphiqueFront graphique_front(const Probleme& p, const std::vector<PointPareto>& front);

// The frame of the chart on the page and the map of its axes: the
// durations (days) linear, the Δv (km/s) on a logarithmic scale when its
// largest value is at least kRapportLogarithmique times its least (a search's
// front often runs from a few km/s to a hundred and more), linear
// otherwise; `repere` maps the duration and the Δv, or its decimal
// logarithm, to the frame.
inline constexpr double kRapportLogarithmique = 10.0;
struct RepereFront {
  trace::Repere repere;
  bool logarithmique = false;
  // The page point (points) of a point (days, km/s).
  trace::Point page(trace::Point duree_dv) const;
};

// The frame of the chart in `zone` (page points): the durations and Δv of
// the points (and the record) with a margin on every side; a span of zero
// is widened about its value.
RepereFront repere_front(cairo_t* cr, const trace::Rectangle& zone, const GraphiqueFront& g);

// Where the labels are written (page points, each box with its white
// background): that of the record, then those of the shortest tour and of
// the least-Δv tour. Each inside the frame, off the markers, the staircase,
// the record's line and the boxes placed before it whenever a place around
// its point allows.
struct PlacesFront {
  std::optional<trace::Rectangle> record;
  std::vector<trace::Rectangle> points;
  std::vector<trace::Point> reperes;  // the point of each box of `points`, on the page
};
PlacesFront placer_etiquettes_front(cairo_t* cr, const RepereFront& repere, const GraphiqueFront& g);

// Draws the chart in the rectangle `zone` of a page (points).
void tracer_front(cairo_t* cr, const trace::Rectangle& zone, const GraphiqueFront& g);

// Draws the chart alone on a page and writes it to `chemin` (.png, .svg or
// .pdf); throws astro::ErreurExecution when the file cannot be made.
void dessiner_front(const GraphiqueFront& g, const std::string& chemin, const trace::Dimensions& dimensions = {});

}  // namespace periple

// The launch-window ("porkchop") chart: contour lines of C3, of the arrival
// excess speed and of the departure asymptote's declination over departure
// date × arrival date (or duration), lines of equal flight time, each
// transfer family in its own line style, the band about 180° of transfer
// angle shaded (no contour line drawn through it), the dates beyond a
// declination limit hatched, the minima marked; French title, axes and
// legend.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "porkchop/critere.h"
#include "trace/graphique.h"
#include "trace/surface.h"

namespace porkchop::graphique {

// What the second axis of the chart holds.
enum class AxeVertical { arrivee, duree };

// One quantity over the grid: valeurs[j·nx + i] for departure i and arrival
// (or duration) j; a cell with valide 0 or a non-finite value holds nothing
// and is never drawn. An empty `valide` marks every finite value valid.
struct Champ {
  std::vector<double> valeurs;
  std::vector<unsigned char> valide;
};

// Which quantity a minimum is the least of: the program's criteria, named
// on the chart by the quantity they mark.
using Grandeur = Critere;

// A minimum to mark: its dates (continuous, not only grid nodes) and value.
struct Minimum {
  Grandeur grandeur = Grandeur::c3;
  double depart_jd = 0.0;   // Julian date UTC, days
  double vertical = 0.0;    // arrival Julian date UTC, or duration in days, as the chart's axis
  double valeur = 0.0;      // km²/s² for C3, km/s for the speeds
  std::string bord = {};    // "minimum au bord (…)" for the legend; empty inside
};

// One family of transfers: type I, type II, or n revolutions with solution 1
// or 2. Its fields share the chart's grid.
struct Famille {
  std::string nom;          // for the legend: "Type I", "Type II", "1 tour, solution 1"...
  Champ c3;                 // km²/s²
  Champ vinf_arrivee;       // km/s; may be left empty (no lines of arrival speed)
  std::vector<Minimum> minima;
  Champ dla = {};           // degrees; may be left empty (no lines of declination)
};

// Which families of lines the chart draws: C3, the arrival excess speed, the
// departure asymptote's declination, the flight time (arrival axis only).
struct Lignes {
  bool c3 = true, vinf = true, dla = false, duree = true;
};

// The whole chart.
struct Porkchop {
  std::string titre;                   // e.g. "Terre → Mars, départ 2026"
  std::vector<double> departs_jd;      // nx departure dates, Julian dates UTC, increasing
  AxeVertical axe = AxeVertical::arrivee;
  std::vector<double> verticales;      // ny arrival dates (JD UTC) or durations (days), increasing
  std::vector<Famille> familles;       // type I first, then type II, then revolutions
  std::vector<double> niveaux_c3;      // km²/s²; empty: chosen from the data
  std::vector<double> niveaux_vinf;    // km/s; empty: chosen from the data
  std::vector<double> niveaux_dla;     // degrees; empty: chosen from the data
  double c3_max = std::numeric_limits<double>::infinity();  // km²/s²: no C3 level above
  Lignes lignes;                       // the families of lines drawn
  // The band about 180°: its half-width (degrees, 0: none) and, at each
  // node, the distance of the transfer angle from 180° less it (degrees,
  // negative inside the band); empty: no band shown.
  double bande_180_deg = 0.0;
  Champ bande;
  // The declination limit (degrees, infinite: none) and, at each node, that
  // limit less the least |DLA| of the node's transfers (negative where none
  // reaches it); empty: nothing hatched.
  double dla_max_deg = std::numeric_limits<double>::infinity();
  Champ marge_dla;
};

// Levels actually drawn for a chart, increasing: the given ones that are
// finite (C3 ones up to c3_max); when none is given, round values chosen
// from the valid cells of every family (niveaux_resserres: at most 12 C3
// levels, closer near the least C3, capped by c3_max; niveaux_ronds: about
// 5 evenly spaced levels of arrival speed).
std::vector<double> niveaux_c3_du_graphique(const Porkchop& graphique);
std::vector<double> niveaux_vinf_du_graphique(const Porkchop& graphique);

// Declination levels drawn, increasing: the given ones that are finite, or
// about 7 round levels from the valid cells of every family, those within
// ±60°; with a declination limit, ±the limit among them.
std::vector<double> niveaux_dla_du_graphique(const Porkchop& graphique);

// The kinds of lines of the chart.
enum class GenreLignes { c3, vinf_arrivee, dla, duree };

// The part of the chart a drawing holds, for a page that lays the parts over
// one another and shows or hides them: the whole chart (the picture); its
// ground (title, empty cells, axes); the lines of one kind of one family
// with their labels (`famille` is ignored for the lines of equal flight
// time, which belong to none); its top (markers of the minima, legend
// column). The parts are laid out together, so that ground, every line and
// top drawn one over the other give the whole chart.
struct Calque {
  enum class Partie { tout, fond, lignes, dessus } partie = Partie::tout;
  std::size_t famille = 0;
  GenreLignes genre = GenreLignes::c3;
};

// The frame of the chart drawn in `zone` (points, as tracer_porkchop lays it
// out) with the ranges of its axes (Julian dates UTC across; arrival Julian
// dates UTC or durations in days up); none when nothing would be drawn.
std::optional<trace::Repere> repere_porkchop(cairo_t* cr, const trace::Rectangle& zone, const Porkchop& graphique);

// Draws the chart in the rectangle `zone` of a page (points): the frame
// with calendar (or duration) axes, cells where no family has a C3 shaded
// light grey, the band about 180° shaded light orange, the dates beyond the
// declination limit hatched blue, C3 lines coloured from violet (lowest) to
// green, arrival-speed lines in red, declination lines in brown ("20°"),
// equal flight-time lines dotted grey ("200 j"), each family in its dash
// pattern (type I solid, type II dashed, then dotted and dash-dotted), the
// lines of the three fields cut at the band, labels set into the lines, the
// minima as markers (circle C3, triangle V∞, square Δv) with a tag, and a
// legend column on the right that lists the minima with their dates and
// edges. Axes that are not strictly increasing and finite draw nothing.
// The part `calque` alone when it names one.
void tracer_porkchop(cairo_t* cr, const trace::Rectangle& zone, const Porkchop& graphique,
                     const Calque& calque = Calque{});

// Draws the chart alone on a page of the given size and writes it to
// `chemin` (.png, .svg or .pdf); throws astro::ErreurExecution when the file
// cannot be made.
void dessiner_porkchop(const Porkchop& graphique, const std::string& chemin,
                       const trace::Dimensions& dimensions = trace::Dimensions{});

}  // namespace porkchop::graphique

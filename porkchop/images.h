// What the program hands to its drawing library: the launch-window chart
// made from a grid (one family of arcs per type, revolutions and solution;
// C3, arrival excess speed and declination over the grid's dates with their
// validity; the band about 180° and the dates beyond the declination limit;
// the minima with their edges), and the view of one transfer from the ecliptic pole (the
// orbits of both bodies over one period, the arc flown, the bodies at
// departure and arrival).
#pragma once

#include "porkchop/etude.h"
#include "porkchop/graphique_porkchop.h"
#include "porkchop/minima.h"
#include "porkchop/transfert.h"
#include "trace/orbites.h"

#include <string>
#include <vector>

namespace porkchop {

// The chart of the study's grid with its minima, on at most 600 × 600 of its
// nodes: the families of lines `lignes` names, the band about 180° of the
// study's exclusions, the dates beyond its declination limit.
graphique::Porkchop graphique_porkchop(const Etude& etude, const std::vector<Minimum>& minima,
                                       const graphique::Lignes& lignes = {});

// Points of the conic through state e (ecliptic frame, km, km/s) around the
// Sun, projected on the ecliptic (km), from the state onwards over `angle`
// radians of true anomaly, in n + 1 points: r = p / (1 + e cos ν) in the
// orbit's perifocal frame. None when the state has no angular momentum
// (|r × v| within 10⁻¹² of |r| |v|: a radial motion, a body at rest) or its
// products overflow.
std::vector<trace::Point> conique_projetee(const astro::Etat& e, double angle, int n);

// The view of arc `arc` leaving the study's departure body on date d1 and
// reaching its arrival body on date d2, with its quantities for the caption.
// Throws astro::ErreurExecution, naming it, when a body's orbit or the arc
// has no conic to draw (conique_projetee).
trace::VueOrbites vue_trajectoire(const Etude& etude, const Arc& arc, astro::DateUtc d1, astro::DateUtc d2,
                                  const Grandeurs& valeurs);

}  // namespace porkchop

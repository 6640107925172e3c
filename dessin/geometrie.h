// The conic of one transfer in its own plane, seen from its pole, computed
// from the elements a results file prints (a, e, i, Ω, ω, true anomalies)
// and checked against the two points it must join.
#pragma once

#include <vector>

#include "releve.h"
#include "trace/graphique.h"

namespace dessin {

// The conic in the frame of its plane: x along the reference direction of
// the node (the ascending node, or the X axis for an orbit in the reference
// plane), y = W × x with W the angular momentum's direction, so that seen
// from the pole the motion turns counter-clockwise. Lengths km, angles rad.
struct Conique {
  bool hyperbole = false;
  double a = 0.0;          // semi-major axis, km, positive
  double e = 0.0;          // eccentricity
  double p = 0.0;          // parameter a·|1 − e²|, km
  double perigee = 0.0;    // angle of the perigee from x (argument of the perigee), rad
  double theta1 = 0.0;     // true anomaly of P1, rad, in (−π, π]
  double balayage = 0.0;   // angle swept from P1 to P2, complete revolutions included, rad
  int tours = 0;           // complete revolutions
  trace::Point p1, p2;     // the points of the file in the plane, km
  double r1 = 0.0, r2 = 0.0;  // their distances from the focus, km
  double inclinaison = 0.0;   // from P1 × P2 and the sense of motion, deg
  double noeud = 0.0;         // longitude of the ascending node, deg (0 in the reference plane)
  bool dans_le_plan_de_reference = false;  // i within 0.01° of 0° or 180°
};

// Builds the conic of `releve` from its elements and checks that it passes
// through P1 and P2, and that its plane and sense agree with the points,
// within the precision of the printed digits. A value of the file that does
// not agree with the others is refused with astro::ErreurUsage, whose French
// line "FICHIER, ligne N : ..." names it.
Conique construire_conique(const Releve& releve);

// Checks the printed duration: positive (neither program writes results for
// a duration of zero or below), and long enough for the complete
// revolutions of the ellipse: N revolutions of period T = 2π·√(a³/μ) (Kepler's third law,
// with the program's μ of the central body, or vis-viva's at P1 for another
// planet) last N·T, which the flight, N·T plus the arc from P1 to P2, cannot
// be shorter than. Refused with astro::ErreurUsage, naming the duration's
// line and the revolutions', when N·T exceeds the duration beyond the
// printed digits and beyond the 1e-4 of the duration to which either
// program may have reached it.
void verifier_la_duree(const Releve& releve, const Conique& conique);

// Distance from the focus at true anomaly `theta` (rad): p / (1 + e·cos θ), km.
double rayon(const Conique& c, double theta);

// Point of the plane at true anomaly `theta` (rad), km.
trace::Point position(const Conique& c, double theta);

// Eccentric anomaly E of an ellipse at true anomaly `theta`, rad, in (−π, π].
double anomalie_excentrique(const Conique& c, double theta);

// Point of an ellipse at eccentric anomaly E (rad): a·(cos E − e),
// a·√(1 − e²)·sin E along and across its apse line, km.
trace::Point position_excentrique(const Conique& c, double anomalie);

// True anomaly of the asymptotes of a hyperbola, arccos(−1/e), rad.
double anomalie_asymptote(const Conique& c);

// The whole ellipse (closed, `n` points from the apogee, evenly spaced in
// eccentric anomaly so that a long ellipse keeps its far end), or the
// hyperbola's branch where it lies within `rayon_max` km of the focus, in the
// sense of motion.
std::vector<trace::Point> points_conique(const Conique& c, double rayon_max, int n);

// The arc flown from P1 to P2 in the sense of motion, complete revolutions
// included (an ellipse's past the first retrace it and are left out); its
// ends lie on the conic at theta1 and theta1 + balayage. An ellipse's points
// are one a degree of eccentric anomaly, a hyperbola's one a degree of true
// anomaly.
std::vector<trace::Point> points_arc(const Conique& c);

// The two asymptotes of a hyperbola as segments from its centre, each
// `longueur` km long towards the branch's ends.
std::vector<std::vector<trace::Point>> asymptotes(const Conique& c, double longueur);

}  // namespace dessin

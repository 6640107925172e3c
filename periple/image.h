// The picture of a tour, seen from the pole of the ecliptic, as the drawing
// library's orbit view (trace/orbites.h): the Sun at the centre, the whole
// orbit of each body of the sequence, each leg in a colour of its own — its
// Lambert arc solid with arrows of the sense of flight, in MGA-1DSM the
// Kepler coast before its manoeuvre dashed —, the departure, every flyby,
// every manoeuvre and the arrival marked and dated, and a caption with the
// sequence, the totals and the objective. Positions are the x and y of the
// ecliptic J2000 axes, km.
#pragma once

#include "astro/etat.h"
#include "periple/corps_tour.h"
#include "periple/probleme.h"
#include "periple/tour.h"
#include "trace/orbites.h"

#include <string>
#include <vector>

namespace periple {

// The conic flown from `depart` (km, km/s) about mu_km3_s2 (km³/s²) for
// duree_s seconds, projected on the ecliptic (km): n + 1 points at equal
// steps of time (Kepler propagation from `depart` to each), and between two
// of them that turn by more than 1° about the Sun, points at halved steps
// until each turns by 1° at most (8 halvings at most). A point where the
// propagation fails is left out.
std::vector<trace::Point> arc_projete(const astro::Etat& depart, double duree_s, double mu_km3_s2, int n);

// The orbit of `corps` over one period from t_eph (MJD2000 days on the
// ephemerides' scale), in n points of its ephemeris, projected on the
// ecliptic (km); the period 2π√(a³/mu) of the ellipse of its state at t_eph,
// a by vis-viva about mu_soleil_km3_s2. Empty for a state not on an ellipse.
std::vector<trace::Point> orbite_projetee(const CorpsTour& corps, double t_eph, double mu_soleil_km3_s2, int n);

// The bodies of the sequence joined by arrows, then the models: "Terre →
// Vénus → Mars (modèle MGA, corps du banc d'essai GTOP)".
std::string texte_sequence(const DefinitionTour& d);

// The view of an evaluable tour.
trace::VueOrbites vue_tour(const Probleme& probleme, const Tour& tour);

}  // namespace periple

// The study of a launch window between two bodies: the context of one run
// (the bodies, the circular orbits at each end, the launch-energy limit, the
// limits that leave arcs out of the minima, the conventions of origin and
// frame, the grid with its definition, the TDB dates of its nodes and the
// bodies' states there), the quantities a mission designer reads off each
// arc (C3, the departure asymptote, the excess speeds, the arrival
// asymptote's declination, the total Δv, the transfer angle), and the one
// pass over the arcs of the grid, which applies the C3 limit and places each
// cell on the chart's two axes.
//
// Every output of the program (the minima, the summary, the terminal map,
// the CSV, the JSON and the chart) reads the grid through that pass.
#pragma once

#include "astro/corps.h"
#include "astro/etat.h"
#include "astro/lambert.h"
#include "astro/precession.h"
#include "astro/vecteur.h"
#include "porkchop/critere.h"
#include "porkchop/grille.h"
#include "porkchop/transfert.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace porkchop {

// Altitudes of the circular parking orbit at departure and of the circular
// capture orbit at arrival, km above the planet's equatorial radius.
struct OrbitesLocales {
  double altitude_depart_km = 200.0;
  double altitude_arrivee_km = 200.0;
};

// Quantities of one transfer arc, all finite.
struct Grandeurs {
  double c3_km2_s2;          // launch energy C3 = v∞², km²/s²
  double vinf_depart_km_s;   // departure excess speed, km/s
  double dla_deg;            // declination of the departure asymptote, degrees (the study's equator)
  double rla_deg;            // right ascension of the departure asymptote, degrees in [0, 360)
  double vinf_arrivee_km_s;  // arrival excess speed, km/s
  double dv_total_km_s;      // parking-orbit injection plus capture, km/s
  // Declination of the arrival asymptote (DAP) on the arrival planet's
  // equator of the arrival date, degrees; none at a small body, which has
  // no pole.
  std::optional<double> dap_deg;
  double angle_transfert_deg = 0.0;  // from r1 to r2 in the sense of motion, degrees in [0, 360)
};

// The excess velocities of a Lambert arc between the states of the two
// bodies (ecliptic frame, km, km/s): the departure one, v1 minus the body's
// velocity turned to the J2000 equator (km/s), the arrival speed
// |v2 minus the body's velocity| (km/s) and that velocity turned to the
// J2000 equator (km/s).
struct VitessesExces {
  astro::Vecteur3 depart_eq;
  double arrivee_km_s;
  astro::Vecteur3 arrivee_eq;
};
VitessesExces vitesses_exces(const astro::Etat& depart, const astro::Etat& arrivee, const astro::SolutionLambert& s);

// Δv (km/s) from a circular orbit of altitude `altitude_km` (km) around the
// planet to the hyperbola of excess speed vinf (km/s): vis-viva at the
// periapsis of radius r, sqrt(v∞² + 2μ/r) − sqrt(μ/r). Without a planet,
// v∞ itself.
double dv_orbite_circulaire(const astro::Planete* planete, double altitude_km, double vinf_km_s);

// The quantities of an arc from its departure excess velocity (J2000
// equatorial frame, km/s) and arrival excess speed (km/s): C3 = |v∞|², the
// asymptote's declination asin(v∞z/|v∞|) and right ascension atan2(v∞y, v∞x)
// in degrees, and the Δv from the parking orbit plus the Δv into the
// capture orbit.
Grandeurs grandeurs(const astro::Vecteur3& vinf_depart_eq, double vinf_arrivee_km_s,
                    const astro::Planete* depart, const astro::Planete* arrivee, const OrbitesLocales& orbites);

// The value of a criterion among the quantities (km²/s² or km/s).
double valeur(const Grandeurs& g, Critere critere);

// Declination (degrees) of the direction of v on the equator of pole
// `pole` (a unit vector on the same axes): asin(v·pole / |v|); 0 for v = 0.
double declinaison_sur(const astro::Vecteur3& v, const astro::Vecteur3& pole);

// A family of arcs, one line of the summary and one value of the CSV's
// type, tours and solution columns.
struct Famille {
  int type;      // 1 or 2
  int tours;     // complete revolutions
  int solution;  // 1, or 1 and 2 with revolutions
  friend bool operator==(const Famille&, const Famille&) = default;
};

// Width of the band about 180° of transfer angle whose arcs the program
// leaves out of the minima unless told otherwise (--bande-180), degrees.
inline constexpr double bande_180_par_defaut_deg = 1.0;

// What leaves an arc out of the minima while it stays in the grid, the
// table and the chart: a transfer angle within `bande_180_deg` of 180°, where
// the plane of the transfer is ill-defined and C3 changes by km²/s² within
// an hour of the dates (0: no band), and a departure asymptote beyond the
// declination the launch site reaches, |DLA| > dla_max_deg. By default
// nothing is left out.
struct Exclusions {
  double bande_180_deg = 0.0;
  double dla_max_deg = std::numeric_limits<double>::infinity();
};

// The origin of the Earth's states: its centre (ERFA's eraEpv00), or the
// Earth–Moon barycentre, as the handbooks' tables.
enum class Origine { centre, barycentre_terre_lune };

// The equator and equinox of DLA and RLA: those of J2000, or the mean ones
// of the departure date (IAU 2006 precession), as the handbooks' tables.
enum class EquateurDesAngles { j2000, date_de_depart };

struct Conventions {
  Origine origine = Origine::centre;
  EquateurDesAngles angles = EquateurDesAngles::j2000;
  bool par_defaut() const { return origine == Origine::centre && angles == EquateurDesAngles::j2000; }
};

// The body's states taken from `origine`: with the Earth–Moon barycentre,
// the Earth's become the barycentre's (astro/barycentre); other bodies keep
// theirs. True when the body is the Earth.
bool appliquer_origine(astro::Corps& corps, Origine origine);

// One run: the bodies (their states from the chosen origin), the grid
// computed between them, the orbits at each end, the launch-energy limit
// above which an arc does not count at all, what leaves an arc out of the
// minima and the frames of the asymptotes. It keeps, from the grid's dates,
// the rotation to the frame of DLA and RLA at each departure date and the
// arrival planet's pole at each date of the arrival lattice.
struct Etude {
  Etude(astro::Corps depart, astro::Corps arrivee, Grille grille, OrbitesLocales orbites = {},
        double c3_max = std::numeric_limits<double>::infinity(), Exclusions exclusions = {},
        Conventions conventions = {});

  astro::Corps depart, arrivee;
  Grille grille;            // its definition in grille.def
  OrbitesLocales orbites;
  double c3_max;            // km²/s²
  Exclusions exclusions;
  Conventions conventions;
  std::vector<astro::Rotation> vers_equateur_depart;  // per departure date; empty: J2000 equator
  std::vector<astro::Vecteur3> pole_arrivee;          // per arrival date; empty: a small body
};

// The quantities of an arc solved between the study's bodies (its states,
// excess velocities and type) departing at jj_tdb1 and arriving at jj_tdb2
// (TDB Julian dates, days).
Grandeurs grandeurs(const Etude& e, const Arc& arc, double jj_tdb1, double jj_tdb2);

// The quantities of the stored arc k of cell (i, j) of the study's grid.
Grandeurs grandeurs_stockees(const Etude& e, long long i, long long j, int k);

// True when an arc of these quantities counts for the study: its C3 within
// the limit. The grid's arcs, the refined minima and the arc drawn all obey it.
bool dans_la_limite(const Etude& e, const Grandeurs& q);

// Why an arc within the C3 limit is left out of the minima, if it is.
enum class Exclusion { aucune, bande_180, dla };
Exclusion exclusion(const Etude& e, const Grandeurs& q);

// Distance of a transfer angle from 180°, degrees.
inline double ecart_a_180_deg(double angle_deg) { return angle_deg > 180.0 ? angle_deg - 180.0 : 180.0 - angle_deg; }

// Place of column j on the grid's second axis, days: the duration with
// durations, else the days from the first arrival date to the column's.
double ordonnee_j(const DefinitionGrille& def, long long j);

// Which arcs a pass over the grid visits: those of one family or of all, at
// every node or at the rows and columns listed.
struct Parcours {
  std::optional<Famille> famille;   // none: every family
  std::vector<long long> departs;   // rows visited, increasing; empty: every row
  std::vector<long long> arrivees;  // columns visited, increasing; empty: every column
  // Only the quantities the minima read (C3, DLA, the speeds, Δv and the
  // transfer angle) for certain: RLA, on the J2000 equator, is left 0 and
  // DAP none, which spares the search of the minima's cells an arc tangent
  // and an arc sine on every arc.
  bool pour_les_minima = false;
};

// One arc of the grid, as a pass sees it.
struct ArcDeGrille {
  long long i, j;               // its cell: departure row, arrival (or duration) column
  std::size_t rang_i, rang_j;   // ranks of that row and column among those visited
  int k;                        // its index in the cell (indice_arc)
  Famille famille;
  double depart_j;              // days from the first departure to its departure
  double ordonnee_j;            // its place on the second axis, days (ordonnee_j above)
  double duree_j;               // flight time, days (TDB)
  Grandeurs valeurs;
};

// Calls visiter(arc) for every arc of the grid that `parcours` visits and
// that counts for the study (dans_la_limite), cell by cell in the order of
// the departures, then of the arrivals (or durations), then of the arcs in
// a cell (revolutions, then solutions).
void pour_chaque_arc(const Etude& e, const Parcours& parcours, const std::function<void(const ArcDeGrille&)>& visiter);

// What the grid holds: the cells with at least one arc, and the arcs
// computed, whatever their C3.
struct Comptes {
  long long cellules = 0;
  long long arcs = 0;
};
Comptes compter_arcs(const Etude& e);
// The same counted on the threads of `groupe`, the rows shared among them:
// the same counts for any number of threads.
Comptes compter_arcs(const Etude& e, GroupeDeFils& groupe);

// The arcs within the C3 limit, and of them those the band about 180° leaves
// out of the minima and those the declination limit does.
struct ComptesExclusions {
  long long dans_la_limite = 0;
  long long bande_180 = 0;
  long long dla = 0;
};
ComptesExclusions compter_exclusions(const Etude& e);

}  // namespace porkchop

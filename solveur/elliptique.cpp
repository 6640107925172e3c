// Elliptic transfer: feasibility check, alpha searches of Lagrange's time equation (bracket
// widening, then 11-point refinement), the ellipse from alpha, its flight case, and the elements
// from the eccentricity vector and the node vector K × W (Battin 1999; Bate-Mueller-White 1971).
#include "elliptique.h"

#include "constantes.h"
#include "hyperbole.h"
#include "mission.h"
#include "operations.h"
#include "parametres.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace solveur {

namespace {

// Smallest Lagrange angle the zero-revolution search halves its lower end to,
// rad: below it the reduced time differs from the parabolic one by less than
// its own rounding, so a smaller alpha gives no better ellipse.
constexpr double alpha_le_plus_petit = 1e-4;
// Bound on the cycles of each widening loop: far more than any duration
// needs (each cycle halves a gap of at most 2π).
constexpr int cycles_max = 200;

// Alpha returned by a search whose widening cannot bracket the requested
// reduced time within the arithmetic (a duration of millions of years): no
// ellipse is found, and the driver says so instead of showing a report.
constexpr double aucune_solution = std::numeric_limits<double>::quiet_NaN();

// Reduced times searched by the elliptic routines, T0 with no revolution and
// TN with NTour revolutions; each evaluation is counted for the benchmarks.
double T0(double alpha) {
  ++evaluations_temps_reduit;
  return TempsEllipse0(alpha, Lambda);
}
double TN(double alpha) {
  ++evaluations_temps_reduit;
  return TempsEllipseN(alpha, Lambda, NTour);
}

// Widening of one end x (rad) of an N-revolution bracket: x moves halfway
// towards limite (rad), (x + limite)/2, while TN(x) is still at or above the
// target Temps_Reduit (encore_au_dessus) or at or below it (otherwise), at
// most cycles_max times. Returns the number of moves made: cycles_max when
// the target was never passed.
int rapprocher(double& x, double limite, double Temps_Reduit, bool encore_au_dessus) {
  int cycle = 0;
  for (; cycle < cycles_max && (encore_au_dessus ? TN(x) >= Temps_Reduit : TN(x) <= Temps_Reduit);
       ++cycle)
    x = (x + limite) / 2.0;
  return cycle;
}

// Requested duration Delta_T (days) as a reduced time:
// Delta_T·86400 / √(S³/Mu/8).
double temps_reduit_demande() { return Delta_T * secondes_par_jour / echelle_de_temps(S, Mu); }

// Hyperbolic proposal when no ellipse without revolution is fast enough:
// solution, elements and flight case of the hyperbola, and whether its
// report can be shown.
Verdict hyperbole_proposee() {
  if (!solution_equation_hyperbolique()) return Verdict::aucune_trajectoire;
  if (!hyperbole_a_la_duree()) return Verdict::hyperbole_hors_precision;
  parametres_principaux_hyperbole();
  // Two points a few centimetres apart, or a point so far that cosh² − q²
  // loses every digit: the eccentricity rounds to 1 or below and the
  // hyperbola flattens into a segment.
  if (excentriciteh <= 1.0) return Verdict::hyperbole_degeneree;
  // A hyperbola whose elements overflow leaves nothing finite to show.
  const bool calculable = hyperbole_calculable();
  if (calculable) {
    parametres_hyperbole();
    classification_cas_hyperbolique();
  }
  if (!calculable || !resultats_hyperboliques_finis()) return Verdict::hyperbole_non_finie;
  return Verdict::hyperbole;
}

// Feasibility without revolution: the parabolic duration DureeMini (days),
// √(2·S³/Mu)·(1 − Lambda³)/3/86400, bounds every elliptic flight from below;
// a request at or below it gets the hyperbolic proposal.
Verdict faisabilite_0_tour() {
  DureeMini = duree_parabolique(S, Mu, Lambda);
  if (DureeMini < Delta_T) return Verdict::ellipse;
  saisie = 0;
  return hyperbole_proposee();
}

// Feasibility with NTour revolutions: DureeMiniN (days) is the reduced time
// at AlphaNmin times √(S³/Mu/8), over 86400 s per day. A shorter request is
// refused; an accepted one makes it the mission's DureeMini.
Verdict faisabilite_N_tours() {
  recherche_AlphaNmin();
  DureeMiniN = TN(AlphaNmin) * echelle_de_temps(S, Mu) / secondes_par_jour;
  if (DureeMiniN > Delta_T) {
    saisie = 0;
    return Verdict::tours_refuses;
  }
  DureeMini = DureeMiniN;
  return Verdict::ellipse;
}

}  // namespace

// The conic formulas divide by R1, R2 (km), the chord D (km) and S (km),
// by the norm of W (km²) and take S³/Mu (s²): points a few km apart far from
// the centre (the chord lost in the rounding of R1² + R2²) or coordinates
// so large that these overflow leave nothing to compute with.
bool geometrie_calculable() {
  for (double longueur : {R1, R2, D, S})
    if (!(longueur > 0.0) || !std::isfinite(longueur)) return false;
  const double echelle = cube_par_logarithme(S) / Mu;
  return std::isfinite(norme(W12)) && std::isfinite(echelle) && echelle > 0.0 &&
         std::isfinite(Lambda);
}

bool ellipse_a_la_duree(double alpha) {
  return duree_atteinte(NTour == 0 ? T0 : TN, alpha, temps_reduit_demande());
}

// Alpha (rad) of the smallest N-revolution reduced time, by 20 passes of
// 11-point sampling on [0.1, 2π − 0.1]; each pass keeps two sample steps
// around the last local extremum of the samples (ties included). A pass
// without an interior extremum takes the sample of smallest reduced time.
void recherche_AlphaNmin() {
  double X[12] = {};
  double F[12] = {};
  double Xmin = alpha_bas_depart;
  double Xmax = alpha_haut_depart;
  for (int k = 1; k <= 20; ++k) {
    for (int h = 0; h <= 10; ++h) {
      const double dx = (Xmax - Xmin) / 10.0;
      X[h] = static_cast<double>(h) * dx + Xmin;
      F[h] = TN(X[h]);
    }
    bool extremum = false;
    double bas = X[0], haut = X[10];
    for (int y = 1; y <= 9; ++y) {
      const double Prod = (F[y - 1] - F[y]) * (F[y + 1] - F[y]);
      if (Prod >= 0.0) {
        bas = X[y - 1];
        haut = X[y + 1];
        AlphaNmin = (haut + bas) / 2.0;
        extremum = true;
      }
    }
    if (!extremum) {
      int plus_petit = 0;
      for (int h = 1; h <= 10; ++h)
        if (F[h] < F[plus_petit]) plus_petit = h;
      AlphaNmin = X[plus_petit];
      return;  // later passes would repeat the same samples
    }
    Xmin = bas;
    Xmax = haut;
  }
}

// ---------------------------------------------------------------------------
// Feasibility of the elliptic flight.
// ---------------------------------------------------------------------------

// Decides from Delta_T (days), S (km), Mu (km³/s²), Lambda and NTour whether
// an ellipse can take the requested duration, and with no revolution solves
// the hyperbola proposed instead. Prints nothing and reads nothing.
Verdict solution_elliptique() {
  if (!geometrie_calculable()) {
    saisie = 0;
    return Verdict::non_calculable;
  }
  if (NTour == 0) return faisabilite_0_tour();
  return faisabilite_N_tours();
}

// ---------------------------------------------------------------------------
// Alpha root searches of Lagrange's equation T(alpha) = reduced duration.
// ---------------------------------------------------------------------------

// Zero revolution: T increases from the parabolic value (alpha → 0) to
// infinity (alpha → 2π). Returns alpha, rad.
double solution_equation_elliptique_0_t() {
  const double Temps_Reduit = temps_reduit_demande();
  double Xmin = alpha_bas_depart;
  double Xmax = alpha_haut_depart;
  // Lower end halved until it lies below the target, down to the smallest
  // alpha whose reduced time is still meaningful.
  for (int cycle = 0; cycle < cycles_max; ++cycle) {
    if (T0(Xmin) >= Temps_Reduit) {
      if (Xmin < alpha_le_plus_petit) break;
      Xmin = Xmin / 2.0;
    }
    if (T0(Xmin) < Temps_Reduit) break;
  }
  // Upper end moved halfway towards 2π until it lies above the target.
  for (int cycle = 0; cycle < cycles_max; ++cycle) {
    if (T0(Xmax) <= Temps_Reduit) Xmax = (tour_complet + Xmax) / 2.0;
    if (T0(Xmax) > Temps_Reduit) break;
  }
  if (!(T0(Xmax) > Temps_Reduit)) return aucune_solution;
  return affiner_alpha(T0, Temps_Reduit, Xmin, Xmax, false);
}

namespace {

// N-revolution solution on one branch of TN, between AlphaNmin and the end
// bout (rad) of alpha's range: 2π for the first solution, where T increases
// with alpha, 0 for the second, where it decreases. The bracket starts at the
// outer end depart (rad) and the middle between it and AlphaNmin; the inner
// end then moves towards AlphaNmin until its reduced time is below the
// target, the outer end towards bout until its reduced time is above it (the
// first search moves the inner end first, the second the outer end first).
// Returns alpha, rad; AlphaNmin itself when the target does not exceed the
// smallest reduced time (duration at DureeMiniN), NaN when it is out of reach.
double solution_N_tours(double depart, double bout, bool premiere) {
  const double Temps_Reduit = temps_reduit_demande();
  double exterieur = depart;
  double interieur = (AlphaNmin + exterieur) / 2.0;
  if (premiere && rapprocher(interieur, AlphaNmin, Temps_Reduit, true) == cycles_max)
    return AlphaNmin;
  rapprocher(exterieur, bout, Temps_Reduit, false);
  if (!(TN(exterieur) > Temps_Reduit)) return aucune_solution;
  if (!premiere && rapprocher(interieur, AlphaNmin, Temps_Reduit, true) == cycles_max)
    return AlphaNmin;
  // The bracket [Xmin, Xmax] of the refinement; the first search also ends
  // on a width of exactly 1e-7.
  return premiere ? affiner_alpha(TN, Temps_Reduit, interieur, exterieur, true)
                  : affiner_alpha(TN, Temps_Reduit, exterieur, interieur, false);
}

}  // namespace

// First N-revolution solution, on the branch (AlphaNmin, 2π).
double premiere_solution_NTour() { return solution_N_tours(alpha_haut_depart, tour_complet, true); }

// Second N-revolution solution, on the branch (0, AlphaNmin): the outer end
// is halved, moved halfway towards 0 (x + 0 is x for a positive x).
double deuxieme_solution_NTour() { return solution_N_tours(alpha_bas_depart, 0.0, false); }

// ---------------------------------------------------------------------------
// Conic geometry from alpha.
// ---------------------------------------------------------------------------

// From alpha (rad) and beta (sin β/2 = Lambda·sin α/2): semi-major axis
// a = S/(1 − cos α) (km), eccentricity, apsis radii ra, rp (km) and the
// eccentric anomalies phi1, phi2 (rad) of P1 and P2, chosen so that the
// transfer sweeps an eccentric-anomaly difference of 2·psi = α − β (mod 2π).
int Solution_du_probleme(double alpha) {
  const double beta = 2.0 * std::asin(borne(Lambda * std::sin(alpha / 2.0)));
  const double phi = (alpha + beta) / 2.0;
  const double psi = (alpha - beta) / 2.0;
  const double q = std::sin(phi) * (R1 - R2) / D;
  excentricite = std::sqrt(std::cos(phi) * std::cos(phi) + q * q);
  // An alpha within rounding of 0 or 2π (a duration far too long for the
  // arithmetic), or an eccentricity that rounding brings to 1, leaves no
  // ellipse to describe.
  const double un_moins_cos = 1.0 - std::cos(alpha);
  if (!(un_moins_cos > 0.0) || !(excentricite < 1.0)) return 1;
  a = S / un_moins_cos;
  if (!std::isfinite(a)) return 1;
  // r = a·(1 − e·cos E): each radius fixes E up to its mirror image 2π − E.
  const double phi11 = std::acos(borne((1.0 - R1 / a) / excentricite));
  const double phi12 = tour_complet - phi11;
  const double phi21 = std::acos(borne((1.0 - R2 / a) / excentricite));
  const double phi22 = tour_complet - phi21;
  // Candidate pairs in the order tested; the last four allow a passage
  // through the periapsis (E decreasing by a full turn's complement).
  const double depart[8] = {phi11, phi11, phi12, phi12, phi11, phi11, phi12, phi12};
  const double arrivee[8] = {phi21, phi22, phi21, phi22, phi21, phi22, phi21, phi22};
  const double tour[8] = {0.0, 0.0, 0.0, 0.0, tour_complet, tour_complet, tour_complet, tour_complet};
  choisir_anomalies(8, depart, arrivee, tour, psi, 0.001, phi1, phi2);
  ra = (1.0 + excentricite) * a;
  rp = a * (1.0 - excentricite);
  return 0;
}

// ---------------------------------------------------------------------------
// Elliptic flight cases.
// ---------------------------------------------------------------------------

// Flight case 1..10 from which point is nearer (R1, R2, km), the growth of
// the eccentric anomaly, the half of the ellipse of each point and the
// transfer angle Delta (rad); 0 when no case matches.
int classification_des_cas() {
  e1 = R1 < R2 ? 1 : 0;
  e2 = phi1 < phi2 ? 1 : 0;
  e3 = phi1 < demi_tour ? 1 : 0;
  e4 = phi2 < demi_tour ? 1 : 0;
  e5 = Delta < demi_tour ? 1 : 0;
  static const int cas[10][6] = {
      {1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 0, 1}, {3, 1, 1, 1, 0, 0}, {4, 1, 0, 0, 0, 0},
      {5, 1, 0, 0, 1, 0}, {6, 0, 1, 1, 0, 1}, {7, 0, 1, 0, 0, 1}, {8, 0, 0, 1, 1, 0},
      {9, 0, 0, 0, 1, 0}, {10, 0, 0, 0, 1, 1}};
  cas_de_vol = 0;
  for (const auto& ligne : cas)
    if (e1 == ligne[1] && e2 == ligne[2] && e3 == ligne[3] && e4 == ligne[4] && e5 == ligne[5])
      cas_de_vol = ligne[0];
  return 0;
}

// ---------------------------------------------------------------------------
// Orbital elements and velocities of the ellipse.
// ---------------------------------------------------------------------------

// From a (km), e, phi1, phi2 (rad), P1, P2 (km), W and Mu (km³/s²): true
// anomalies teta1, teta2 (degrees, 0..180), velocities vitesse1, vitesse2
// (km/s) split into radial e·sin θ and transverse 1 + e·cos θ parts of
// √(Mu/p), flight-path angles gamma1, gamma2 (rad), inclination (degrees),
// node longitude and argument of periapsis (rad), mean anomaly M at P1 (rad).
void dernier_parametre() {
  const double e = excentricite;
  const double costeta1 = (std::cos(phi1) - e) / (1.0 - std::cos(phi1) * e);
  const double costeta2 = (std::cos(phi2) - e) / (1.0 - std::cos(phi2) * e);
  const double sinteta1 = std::sqrt(1.0 - e * e) * std::sin(phi1) / (1.0 - std::cos(phi1) * e);
  const double sinteta2 = std::sqrt(1.0 - e * e) * std::sin(phi2) / (1.0 - std::cos(phi2) * e);
  teta1 = std::acos(borne(costeta1)) * 180.0 / pi_degres;
  teta2 = std::acos(borne(costeta2)) * 180.0 / pi_degres;

  // Local frames: orbit normal, radial and transverse unit vectors.
  Vector AxeW = {}, radial1 = {}, radial2 = {}, orthoradial1 = {}, orthoradial2 = {};
  unitaire(W, AxeW);
  unitaire(RayonVecteurDepart, radial1);
  unitaire(RayonVecteurArrivee, radial2);
  prodvect(AxeW, radial1, orthoradial1);
  prodvect(AxeW, radial2, orthoradial2);

  const double constante = std::sqrt(Mu / ((1.0 - e * e) * a));  // √(Mu/p), km/s
  vitesse_sur_conique(constante, e, costeta1, sinteta1, radial1, orthoradial1, vitesse1);
  vitesse_sur_conique(constante, e, costeta2, sinteta2, radial2, orthoradial2, vitesse2);
  Nvitesse1 = norme(vitesse1);
  Nvitesse2 = norme(vitesse2);

  const double cosgamma1 =
      std::sqrt((1.0 - e * e) / (1.0 - e * e * std::cos(phi1) * std::cos(phi1)));
  const double cosgamma2 =
      std::sqrt((1.0 - e * e) / (1.0 - e * e * std::cos(phi2) * std::cos(phi2)));
  gamma1 = std::acos(borne(cosgamma1));
  gamma2 = std::acos(borne(cosgamma2));

  inclinaison = std::acos(borne(AxeW[3])) * 180.0 / pi_degres;
  Vector VectNod = {};
  prodvect(AxeK, AxeW, VectNod);  // towards the ascending node, length sin i
  if (inclinaison < 0.001 || 180.0 - inclinaison < 0.001) {
    // Orbit in the reference plane: the node is taken along I.
    longitude = 0.0;
    for (int i = 0; i < 4; ++i) VectNod[i] = AxeI[i];
  } else {
    longitude = std::acos(borne(VectNod[1] / std::sin(inclinaison * pi_degres / 180.0)));
    if (VectNod[2] < 0.0) longitude = tour_complet - longitude;
  }

  // Eccentricity vector (v × h)/Mu − P1/|P1|, pointing to the periapsis.
  Vector VectExc = {};
  vecteur_excentricite(RayonVecteurDepart, vitesse1, Mu, VectExc);

  unitaire(VectNod, VectNod);
  // A nearly circular orbit has no periapsis direction: argument 0.
  const double NExc = norme(VectExc);
  if (NExc < 1e-10) {
    argument = 0.0;
  } else {
    argument = std::acos(borne(prodscal(VectNod, VectExc) / NExc));
    if (VectExc[3] < 0.0) argument = tour_complet - argument;
  }

  M = phi1 - e * std::sin(phi1);  // Kepler's equation, rad
}

// Points a few km apart far from the centre (the chord is lost in the
// rounding of R1² + R2²), coordinates whose squares overflow, or a duration
// so long that alpha reaches 2π leave an ellipse without finite elements;
// the report is then not shown.
bool resultats_elliptiques_finis() {
  const double valeurs[] = {a,     excentricite, inclinaison, ra,          rp,          longitude,
                            argument, M,         Delta_T,     DureeMini,   phi1,        phi2,
                            teta1, teta2,        gamma1,      gamma2,      R1,          R2,
                            vitesse1[1], vitesse1[2], vitesse1[3], vitesse2[1], vitesse2[2],
                            vitesse2[3], Nvitesse1,   Nvitesse2};
  for (double v : valeurs)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace solveur

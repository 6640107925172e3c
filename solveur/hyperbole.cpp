// Hyperbolic transfer: search of Lagrange's parameter gamma (upper end widened by 0.1, then
// 11-point refinement), the hyperbola from gamma, true anomalies by the half-angle formula,
// elements from the eccentricity vector, and the flight cases (Battin 1999).
#include "hyperbole.h"

#include "constantes.h"
#include "mission.h"
#include "operations.h"
#include "parametres.h"

#include <cmath>

namespace solveur {

namespace {

// Largest Lagrange parameter the widening may reach: beyond it cosh² of the
// half-sum (alpha + beta)/2 used by the geometry nears the largest double.
constexpr double alpha_le_plus_grand = 300.0;
// Most negative argument x = Lambda·sinh(alpha/2) of asinh on the long way:
// ln(x + √(x² + 1)) loses about 2·x² units of rounding there, so beta and
// the reduced time are no longer trustworthy beyond it.
constexpr double asinh_le_plus_negatif = -1000.0;

// True when the Lagrange parameter x lies beyond what the arithmetic can
// carry: the duration asked for is too short for any computable hyperbola.
bool hors_de_portee(double x) {
  return x > alpha_le_plus_grand || Lambda * std::sinh(x / 2.0) < asinh_le_plus_negatif;
}

// Reduced time of the hyperbola for the Lagrange parameter x.
double TH(double x) {
  ++evaluations_temps_reduit;
  return TempsHyperbole(x, Lambda);
}

// Requested duration Delta_T (days) as a reduced time for the hyperbolic
// search: Delta_T·86400 / √(S³/8/Mu), with the hyperbola's own order of the
// divisions.
double temps_reduit_hyperbolique() {
  return Delta_T * secondes_par_jour / echelle_de_temps_hyperbolique(S, Mu);
}

}  // namespace

// ---------------------------------------------------------------------------
// Hyperbolic solution.
// ---------------------------------------------------------------------------

// Solves TempsHyperbole(gamma, Lambda) = Delta_T·86400/√(S³/8/Mu) (Delta_T
// in days, S in km, Mu in km³/s²) on a bracket whose lower end stays at
// 0.0001 and whose upper end starts at 5 and grows by 0.1. A target above the
// reduced time at 0.0001 (duration at the parabolic limit) gives the
// near-parabolic solution 0.0001.
bool solution_equation_hyperbolique() {
  const double Temps_Reduit = temps_reduit_hyperbolique();
  double Xmax = 5.0;
  const double Xmin = 0.0001;
  // The reduced time falls as gamma grows: widen until it is below the target.
  for (;;) {
    if (TH(Xmax) >= Temps_Reduit) Xmax = Xmax + 0.1;
    if (hors_de_portee(Xmax)) return false;
    const double T = TH(Xmax);
    if (T < Temps_Reduit) break;
    if (!std::isfinite(T)) return false;
  }
  Sol_O_Tourh = affiner_alpha(TH, Temps_Reduit, Xmin, Xmax, false);
  return true;
}

bool hyperbole_a_la_duree() {
  return duree_atteinte(TH, Sol_O_Tourh, temps_reduit_hyperbolique());
}

// Far points whose chord is nearly R2 − R1 make cosh² − q² lose every digit,
// so rounding may give an eccentricity of 1 or less.
bool hyperbole_calculable() {
  return excentriciteh > 1.0 && std::isfinite(excentriciteh) && ah > 0.0 && std::isfinite(ah);
}

// From gamma = Sol_O_Tourh and sinh β/2 = Lambda·sinh γ/2: eccentricity,
// semi-major axis ah = S/(cosh γ − 1) (km) and the hyperbolic anomalies phi1h,
// phi2h (rad, negative before the periapsis) from r = a·(e·cosh F − 1),
// chosen so that the transfer sweeps F2 − F1 = 2·psi = γ − β.
void parametres_principaux_hyperbole() {
  alphah = Sol_O_Tourh;
  const double beta = 2.0 * asinh(Lambda * std::sinh(alphah / 2.0));
  const double phi = (alphah + beta) / 2.0;
  const double psi = (alphah - beta) / 2.0;
  const double q = std::sinh(phi) * (R1 - R2) / D;
  excentriciteh = std::sqrt(std::cosh(phi) * std::cosh(phi) - q * q);
  ah = S / (std::cosh(alphah) - 1.0);
  if (!hyperbole_calculable()) return;  // the anomalies would divide by e ≤ 1
  // cosh F ≥ 1 on the conic: rounding at the periapsis is brought back to 1.
  const double phi11 = acosh(std::fmax(1.0, (R1 / ah + 1.0) / excentriciteh));
  const double phi12 = -phi11;
  const double phi21 = acosh(std::fmax(1.0, (R2 / ah + 1.0) / excentriciteh));
  const double phi22 = -phi21;
  // Candidate pairs in the order tested. No turn is added: the residual
  // |F2 − F1 − 2·psi + 0| is |F2 − F1 − 2·psi| to the bit (x + 0 is x, and
  // −0 + 0 = +0 has the same absolute value).
  const double depart[4] = {phi11, phi12, phi11, phi12};
  const double arrivee[4] = {phi21, phi21, phi22, phi22};
  const double tour[4] = {0.0, 0.0, 0.0, 0.0};
  choisir_anomalies(4, depart, arrivee, tour, psi, 0.0001, phi1h, phi2h);
}

// True anomalies teta1h, teta2h (rad), velocities vitesse1h, vitesse2h
// (km/s) from √(Mu/p), p = ah·(e² − 1), inclination, node longitude and
// argument of periapsis (rad) of the hyperbola; tour_hyperbole (6.28) stands for a full turn.
void parametres_hyperbole() {
  const double e = excentriciteh;
  // Departure: half-angle formula tan θ/2 = √((e + 1)/(e − 1))·tanh F/2.
  const double tan1 =
      std::sqrt((e + 1.0) / (e - 1.0)) * std::sinh(phi1h / 2.0) / std::cosh(phi1h / 2.0);
  const double Cteta1 = (1.0 - tan1 * tan1) / (tan1 * tan1 + 1.0);
  const double Steta1 = 2.0 * tan1 / (tan1 * tan1 + 1.0);
  teta1h = std::acos(borne(Cteta1));
  if (Cteta1 < 0.0) teta1h = -teta1h;

  const double constante = std::sqrt(Mu / ah / (e * e - 1.0));  // √(Mu/p), km/s
  Vector Radial1 = {}, Orthoradial1 = {}, Radial2 = {}, Orthoradial2 = {};
  unitaire(W, AxeWh);
  unitaire(RayonVecteurDepart, Radial1);
  prodvect(AxeWh, Radial1, Orthoradial1);
  vitesse_sur_conique(constante, e, Cteta1, Steta1, Radial1, Orthoradial1, vitesse1h);
  Nvitesse1h = norme(vitesse1h);

  // Arrival: from the hyperbolic anomaly directly.
  const double Cteta2 = (std::cosh(phi2h) - e) / (1.0 - e * std::cosh(phi2h));
  const double Steta2 = std::sqrt(e * e - 1.0) * (ah / R2) * std::sinh(phi2h);
  teta2h = std::acos(borne(Cteta2));
  if (Cteta2 < 0.0) teta2h = -teta2h;
  unitaire(RayonVecteurArrivee, Radial2);
  prodvect(AxeWh, Radial2, Orthoradial2);
  vitesse_sur_conique(constante, e, Cteta2, Steta2, Radial2, Orthoradial2, vitesse2h);
  Nvitesse2h = norme(vitesse2h);

  inclinaisonh = std::acos(borne(AxeWh[3]));
  Vector VectNod = {};
  prodvect(AxeK, AxeWh, VectNod);  // towards the ascending node
  if (inclinaisonh < 1e-5 || demi_tour - inclinaisonh < 1e-5) {
    // Orbit in the reference plane: the node is taken along I.
    longitudeh = 0.0;
    for (int i = 0; i < 4; ++i) VectNod[i] = AxeI[i];
  } else {
    unitaire(VectNod, VectNod);
    longitudeh = std::acos(borne(VectNod[1]));
    if (VectNod[2] < 0.0) longitudeh = tour_hyperbole - longitudeh;
  }

  // Eccentricity vector (v × h)/Mu − P1/|P1|, pointing to the periapsis.
  Vector VectExc = {};
  vecteur_excentricite(RayonVecteurDepart, vitesse1h, Mu, VectExc);
  const double prod = prodscal(VectExc, VectNod);
  argumenth = std::acos(borne(prod / e));
  if (VectExc[3] < 0.0) argumenth = tour_hyperbole - argumenth;
}

// ---------------------------------------------------------------------------
// Hyperbolic flight cases.
// ---------------------------------------------------------------------------

// Flight case 11..16 from which point is nearer (R1, R2, km), the sense of
// the transfer (Lambda > 0: angle below π) and the side of the periapsis of
// each point (phi1h, phi2h); 0 when no case matches.
int classification_cas_hyperbolique() {
  const int e1 = R1 < R2 ? 1 : 0;
  const int e2 = Lambda > 0.0 ? 1 : 0;
  const int e3 = phi1h > 0.0 ? 1 : 0;
  const int e4 = phi2h > 0.0 ? 1 : 0;
  static const int cas[6][5] = {{11, 1, 1, 1, 1}, {12, 1, 1, 0, 1}, {13, 1, 0, 0, 1},
                                {14, 0, 1, 0, 0}, {15, 0, 1, 1, 1}, {16, 0, 0, 0, 1}};
  cas_de_volh = 0;
  for (const auto& ligne : cas)
    if (e1 == ligne[1] && e2 == ligne[2] && e3 == ligne[3] && e4 == ligne[4])
      cas_de_volh = ligne[0];
  return cas_de_volh;
}

// The hyperbola of points a few km apart far from the centre, or of
// coordinates whose squares overflow, has no finite elements; its report is
// then not shown.
bool resultats_hyperboliques_finis() {
  const double valeurs[] = {ah,           excentriciteh, inclinaisonh, longitudeh,   argumenth,
                            Delta_T,      DureeMini,     phi1h,        phi2h,        teta1h,
                            teta2h,       R1,            R2,           vitesse1h[1], vitesse1h[2],
                            vitesse1h[3], vitesse2h[1],  vitesse2h[2], vitesse2h[3], Nvitesse1h,
                            Nvitesse2h};
  for (double v : valeurs)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace solveur

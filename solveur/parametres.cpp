// Input of the two points; Lagrange's time equation in reduced form for the ellipse with and without
// revolutions and for the hyperbola, the time scale √(S³/(8·Mu)), Euler's parabolic time, and the
// refinement and anomaly choice shared by the elliptic and hyperbolic searches (Battin 1999).
#include "parametres.h"

#include <cstdio>

#include "console.h"
#include "constantes.h"
#include "mission.h"

#include <cmath>

namespace solveur {

// ---------------------------------------------------------------------------
// Input of the two points.
// ---------------------------------------------------------------------------

// Reads the three components X1, X2, X3 (km) of one point into cells 1..3;
// a component that is not a finite number is asked again.
static void lire_point(Vector point) {
  static const char* const composante[4] = {"", "X1:", "X2:", "X3:"};
  for (int k = 1; k <= 3; ++k) {
    do {
      std::printf("%s", composante[k]);
    } while (!lire_reel(point[k]));
  }
}

// Departure point P1 into RayonVecteurDepart and arrival point P2 into
// RayonVecteurArrivee, positions in km from the centre of the central body.
void saisie_coord() {
  std::printf("Vous allez maintenant saisir vos points de départ et d'arrivée.\n");
  std::printf("Point de départ (en km):\n");
  lire_point(RayonVecteurDepart);
  std::printf("\nPoint d'arrivée (en km):\n");
  lire_point(RayonVecteurArrivee);
}

// ---------------------------------------------------------------------------
// Time-of-flight equations.
// ---------------------------------------------------------------------------

// Lagrange's time equation for an ellipse swept with no complete revolution.
// alpha, rad in (0, 2π): Lagrange angle; lambda = √(R1·R2)·cos(Delta/2)/S.
// Returns the reduced time [(α − sin α) − (β − sin β)] / sin³(α/2), where
// sin β/2 = λ·sin α/2 and the cube is taken through the logarithm.
double TempsEllipse0(double alpha, double lambda) {
  const double beta = 2.0 * std::asin(lambda * std::sin(alpha / 2.0));
  const double numerateur = ((alpha - beta) - std::sin(alpha)) + std::sin(beta);
  const double denominateur = cube_par_logarithme(std::sin(alpha / 2.0));
  return numerateur / denominateur;
}

// Lagrange's time equation for an ellipse swept with Ntour complete
// revolutions: each revolution adds 2π to the mean-anomaly difference.
// alpha, rad in (0, 2π); lambda as above. Returns the reduced time.
double TempsEllipseN(double alpha, double lambda, int Ntour) {
  const double beta = 2.0 * std::asin(lambda * std::sin(alpha / 2.0));
  const double numerateur = ((alpha - beta) - std::sin(alpha)) + std::sin(beta) +
                            static_cast<double>(2 * Ntour) * demi_tour;
  const double denominateur = cube_par_logarithme(std::sin(alpha / 2.0));
  return numerateur / denominateur;
}

// Lagrange's time equation for a hyperbola. alpha > 0: hyperbolic Lagrange
// parameter; sinh β/2 = λ·sinh α/2. Returns the reduced time
// [(sinh α − α) − (sinh β − β)] / sinh³(α/2), which falls as alpha grows.
double TempsHyperbole(double alpha, double lambda) {
  const double beta = 2.0 * asinh(lambda * std::sinh(alpha / 2.0));
  const double numerateur = (std::sinh(alpha) + (beta - alpha)) - std::sinh(beta);
  const double denominateur = cube_par_logarithme(std::sinh(alpha / 2.0));
  return numerateur / denominateur;
}

// ---------------------------------------------------------------------------
// Refinement shared by the alpha searches (elliptic and hyperbolic).
// ---------------------------------------------------------------------------

long evaluations_temps_reduit = 0;

namespace {
// Bound on the 11-point refinement passes (8 suffice for a bracket below 10).
constexpr int passes_max = 200;
// Relative gap of reduced times within which a search has reached the
// requested duration: its final bracket of 1e-7 rad in alpha bounds its
// accuracy to about this.
constexpr double ecart_relatif_admis = 1e-5;
}  // namespace

// Narrows the bracket [Xmin, Xmax] (rad) around the root of
// T(alpha) = Temps_Reduit by sampling it at 11 equidistant points and keeping
// the last sub-interval where the target is crossed or met, until the width
// is below 1e-7 (or at 1e-7 too when fin_incluse). Returns the middle of the
// last bracket. A pass that finds no crossing (target outside the bracket)
// ends the search at the bracket end whose reduced time is nearest the target.
double affiner_alpha(double (*T)(double), double Temps_Reduit, double Xmin, double Xmax,
                     bool fin_incluse) {
  double X[12] = {};
  double F[12] = {};
  for (int passe = 0; passe < passes_max; ++passe) {
    const double dx = (Xmax - Xmin) / 10.0;
    for (int i = 1; i <= 11; ++i) {
      X[i] = static_cast<double>(i - 1) * dx + Xmin;
      F[i] = T(X[i]);
    }
    bool croise = false;
    for (int j = 1; j <= 10; ++j) {
      const double produit_test = (Temps_Reduit - F[j]) * (Temps_Reduit - F[j + 1]);
      if (produit_test <= 0.0) {
        Xmin = X[j];
        Xmax = X[j + 1];
        croise = true;
      }
    }
    if (!croise)
      return std::fabs(F[11] - Temps_Reduit) < std::fabs(F[1] - Temps_Reduit) ? X[11] : X[1];
    const double largeur = Xmax - Xmin;
    if (largeur < 1e-7 || (fin_incluse && largeur <= 1e-7)) break;
  }
  return (Xmax + Xmin) / 2.0;
}

bool duree_atteinte(double (*T)(double), double alpha, double Temps_Reduit) {
  const double ecart = std::fabs(T(alpha) - Temps_Reduit);
  return ecart <= ecart_relatif_admis * std::fabs(Temps_Reduit);
}

// ---------------------------------------------------------------------------
// Anomalies of the two points, on either conic.
// ---------------------------------------------------------------------------

void choisir_anomalies(int n, const double depart[], const double arrivee[], const double tour[],
                       double psi, double tolerance, double& phi_depart, double& phi_arrivee) {
  int choisi = -1;
  int meilleur = 0;
  double residu_min = 0.0;
  for (int k = 0; k < n; ++k) {
    const double residu = std::fabs(arrivee[k] - depart[k] - 2.0 * psi + tour[k]);
    if (residu < tolerance) choisi = k;
    if (k == 0 || residu <= residu_min) {
      residu_min = residu;
      meilleur = k;
    }
  }
  if (choisi < 0) choisi = meilleur;
  phi_depart = depart[choisi];
  phi_arrivee = arrivee[choisi];
}

// ---------------------------------------------------------------------------
// Time scale of the reduced times.
// ---------------------------------------------------------------------------

double cube_par_logarithme(double x) { return std::exp(3.0 * std::log(x)); }

double echelle_de_temps(double S, double Mu) {
  return std::sqrt(cube_par_logarithme(S) / Mu / 8.0);
}

double echelle_de_temps_hyperbolique(double S, double Mu) {
  return std::sqrt(cube_par_logarithme(S) / 8.0 / Mu);
}

double duree_parabolique(double S, double Mu, double lambda) {
  return std::sqrt(cube_par_logarithme(S) * 2.0 / Mu) * (1.0 - lambda * lambda * lambda) / 3.0 /
         secondes_par_jour;
}

}  // namespace solveur

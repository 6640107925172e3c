// Lagrange's time equation in reduced form: its parabolic limit at alpha → 0, its growth towards
// 2π, the revolution term and the long way; and the choice of the anomaly pair of a conic.
#include <gtest/gtest.h>

#include <cmath>

#include "parametres.h"

namespace {

using solveur::TempsEllipse0;
using solveur::TempsEllipseN;
using solveur::TempsHyperbole;

// Parabolic reduced time (4/3)·(1 − λ³), the common limit at alpha → 0.
double parabolique(double lambda) { return 4.0 / 3.0 * (1.0 - lambda * lambda * lambda); }

const double lambdas[] = {-0.99, -0.5, 0.0, 0.3, 0.8, 0.99};

TEST(TempsEllipse, SansTourEgaleZeroTourDeLaFormeN) {
  const double alphas[] = {0.001, 0.7, 3.141592654, 5.0, 6.2};
  for (double lambda : lambdas)
    for (double alpha : alphas)
      EXPECT_EQ(TempsEllipseN(alpha, lambda, 0), TempsEllipse0(alpha, lambda))
          << "alpha " << alpha << " lambda " << lambda;
}

TEST(TempsEllipse, DemiTourPourLambdaNulVautPi) {
  // beta = 0 and sin³(π/2) = 1: the reduced time is α − sin α = π.
  EXPECT_NEAR(TempsEllipse0(M_PI, 0.0), M_PI, 1e-12);
  // Each revolution adds 2π (the program's 2·3.141592654).
  EXPECT_NEAR(TempsEllipseN(M_PI, 0.0, 3), M_PI + 6.0 * 3.141592654, 1e-12);
}

TEST(TempsEllipse, TendVersLaParaboleQuandAlphaTendVersZero) {
  for (double lambda : lambdas) {
    const double P = parabolique(lambda);
    // At alpha = 1e-4 the excess over the parabola (relative 1e-9) is below
    // the rounding of the numerator: only closeness is meaningful there.
    EXPECT_NEAR(TempsEllipse0(1e-4, lambda) / P, 1.0, 1e-5) << "lambda " << lambda;
    EXPECT_NEAR(TempsHyperbole(1e-4, lambda) / P, 1.0, 1e-5) << "lambda " << lambda;
    // A little further, the ellipse is slower and the hyperbola faster.
    EXPECT_GT(TempsEllipse0(0.01, lambda), P) << "lambda " << lambda;
    EXPECT_LT(TempsHyperbole(0.01, lambda), P) << "lambda " << lambda;
  }
}

TEST(TempsEllipse, CroitVersLInfiniAuPresDeDeuxPi) {
  for (double lambda : lambdas) {
    double precedent = TempsEllipse0(0.5, lambda);
    for (double alpha : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 6.28}) {
      const double t = TempsEllipse0(alpha, lambda);
      EXPECT_GT(t, precedent) << "alpha " << alpha << " lambda " << lambda;
      precedent = t;
    }
    EXPECT_GT(precedent, 1e6) << "lambda " << lambda;
  }
}

TEST(TempsHyperbole, DecroitVersZero) {
  for (double lambda : lambdas) {
    double precedent = TempsHyperbole(0.01, lambda);
    for (double alpha : {0.5, 1.0, 5.0, 10.0, 20.0}) {
      const double t = TempsHyperbole(alpha, lambda);
      EXPECT_LT(t, precedent) << "alpha " << alpha << " lambda " << lambda;
      EXPECT_GT(t, 0.0) << "alpha " << alpha << " lambda " << lambda;
      precedent = t;
    }
    EXPECT_LT(precedent, 1e-3) << "lambda " << lambda;
  }
}

TEST(TempsEllipse, LeLongChemineEstPlusLent) {
  // Negative lambda (transfer angle above π) makes beta negative: slower.
  for (double lambda : {0.2, 0.6, 0.95})
    for (double alpha : {0.3, 2.0, 5.5}) {
      EXPECT_GT(TempsEllipse0(alpha, -lambda), TempsEllipse0(alpha, lambda))
          << "alpha " << alpha << " lambda " << lambda;
      EXPECT_GT(TempsEllipseN(alpha, -lambda, 2), TempsEllipseN(alpha, lambda, 2))
          << "alpha " << alpha << " lambda " << lambda;
      EXPECT_GT(TempsHyperbole(alpha, -lambda), TempsHyperbole(alpha, lambda))
          << "alpha " << alpha << " lambda " << lambda;
    }
}

// Choice of the anomaly pair: the transfer sweeps 2·psi = 1 rad here.
TEST(ChoisirAnomalies, DernierCoupleValableSinonLePlusProche) {
  const double deux_pi = 6.283185308;
  const struct {
    const char* nom;
    double depart[3], arrivee[3], tour[3];
    double tolerance;
    double phi1, phi2;
  } cas[] = {
      // Two pairs within the tolerance: the later one decides.
      {"dernier_valable", {0.5, 2.0, 3.0}, {1.5, 3.0, 3.2}, {0, 0, 0}, 0.001, 2.0, 3.0},
      // None within it: the smallest residual (0.05, the third pair).
      {"le_plus_proche", {0.5, 2.0, 3.0}, {1.2, 3.3, 4.05}, {0, 0, 0}, 0.001, 3.0, 4.05},
      // Equal residuals and none within it: the later of the two.
      {"egalite_le_dernier", {0.5, 2.0, 3.0}, {1.75, 3.25, 3.0}, {0, 0, 0}, 0.001, 2.0, 3.25},
      // Through the periapsis: E falls from 5.8 to 0.5168..., which only the
      // pair with a turn added sweeps as 1 rad.
      {"passage_au_periastre", {5.8, 1.0, 5.8}, {0.516814692, 4.0, 0.516814692}, {0, 0, deux_pi},
       0.001, 5.8, 0.516814692},
      // The tolerance decides: a residual of 0.0005 passes at 0.001 (and, being
      // later, wins over 0.00005), not at 0.0001.
      {"tolerance_large", {0.5, 2.0, 3.0}, {1.50005, 3.0005, 4.2}, {0, 0, 0}, 0.001, 2.0, 3.0005},
      {"tolerance_fine", {0.5, 2.0, 3.0}, {1.50005, 3.0005, 4.2}, {0, 0, 0}, 0.0001, 0.5, 1.50005},
  };
  for (const auto& c : cas) {
    double phi1 = -1.0, phi2 = -1.0;
    solveur::choisir_anomalies(3, c.depart, c.arrivee, c.tour, 0.5, c.tolerance, phi1, phi2);
    EXPECT_EQ(phi1, c.phi1) << c.nom;
    EXPECT_EQ(phi2, c.phi2) << c.nom;
  }
}

}  // namespace

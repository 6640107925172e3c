// Test fixtures of the conic computation: the mission record as the point
// input and the flight-type choice leave it, from two points and a way.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <string>

#include "mission.h"

namespace calcul_essai {

using Point = std::array<double, 3>;

inline trajecto::vecteur vers_vecteur(const Point& x) {
  trajecto::vecteur v;
  v[1] = x[0];
  v[2] = x[1];
  v[3] = x[2];
  return v;
}

// Geometry of the transfer from P1 to P2 (km) around a body of constant Mu
// (km³/s²): R1, R2, the angle, the chord D, the semi-perimeter S, the
// transfer angle Delta, the normal W (P1 × P2, reversed for the long way)
// and Lambda, computed here with the standard library.
inline void preparer(const Point& P1, const Point& P2, bool long_vol, int NTour, double Mu) {
  using namespace trajecto;
  constexpr double kPi = 3.14159265358979323846;
  trajecto::Mu = Mu;
  trajecto::NTour = NTour;
  RayonVecteurDepart = vers_vecteur(P1);
  RayonVecteurArrivee = vers_vecteur(P2);
  AxeI = vers_vecteur({1.0, 0.0, 0.0});
  AxeK = vers_vecteur({0.0, 0.0, 1.0});
  const Point w12 = {P1[1] * P2[2] - P1[2] * P2[1], P1[2] * P2[0] - P1[0] * P2[2],
                     P1[0] * P2[1] - P1[1] * P2[0]};
  W12 = vers_vecteur(w12);
  R1 = std::sqrt(P1[0] * P1[0] + P1[1] * P1[1] + P1[2] * P1[2]);
  R2 = std::sqrt(P2[0] * P2[0] + P2[1] * P2[1] + P2[2] * P2[2]);
  const double c = (P1[0] * P2[0] + P1[1] * P2[1] + P1[2] * P2[2]) / R1 / R2;
  Angle = std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
  D = std::sqrt(R1 * R1 + R2 * R2 - 2.0 * R1 * R2 * std::cos(Angle));
  S = (R1 + R2 + D) / 2.0;
  Delta = long_vol ? 2.0 * kPi - Angle : Angle;
  W = vers_vecteur(long_vol ? Point{-w12[0], -w12[1], -w12[2]} : w12);
  Lambda = std::sqrt(R1 * R2) * std::cos(Delta / 2.0) / S;
}

// What a computation step writes on the window.
template <class F>
std::string sortie_de(F etape) {
  ::testing::internal::CaptureStdout();
  etape();
  std::cout.flush();
  return ::testing::internal::GetCapturedStdout();
}

}  // namespace calcul_essai

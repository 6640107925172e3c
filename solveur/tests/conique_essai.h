// Test helpers for the conic computation of the console program: a mission
// record filled as the mission dialogue fills it, and a console whose
// keyboard is a scripted text and whose screen is captured.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "mission.h"

namespace essai {

using Vec3 = std::array<double, 3>;

// Fills the mission geometry for points P1, P2 (km): the Sun (helios) or the
// Earth, the long way (W = −P1 × P2, Delta = 2π − angle) or the short way,
// NTour revolutions and a duration of Delta_T days. Distances, chord,
// semi-perimeter and Lambda = √(R1·R2)·cos(Delta/2)/S as the dialogue gives
// them, written here from their definitions.
inline void preparer_mission(const Vec3& p1, const Vec3& p2, bool helios, bool long_chemin,
                             int ntour, double delta_t) {
  using namespace solveur;
  for (int i = 0; i < 4; ++i) {
    RayonVecteurDepart[i] = i ? p1[i - 1] : 0.0;
    RayonVecteurArrivee[i] = i ? p2[i - 1] : 0.0;
    AxeI[i] = i == 1 ? 1.0 : 0.0;
    AxeK[i] = i == 3 ? 1.0 : 0.0;
  }
  const Vec3 w12 = {p1[1] * p2[2] - p1[2] * p2[1], p1[2] * p2[0] - p1[0] * p2[2],
                    p1[0] * p2[1] - p1[1] * p2[0]};
  W12[0] = 0.0;
  for (int i = 0; i < 3; ++i) W12[i + 1] = w12[i];
  Helios = helios ? 1 : 0;
  Mu = helios ? 132712440000.0 : 398600.64;
  R1 = std::sqrt(p1[0] * p1[0] + p1[1] * p1[1] + p1[2] * p1[2]);
  R2 = std::sqrt(p2[0] * p2[0] + p2[1] * p2[1] + p2[2] * p2[2]);
  const double c = (p1[0] * p2[0] + p1[1] * p2[1] + p1[2] * p2[2]) / (R1 * R2);
  Angle = std::acos(c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c));
  D = std::sqrt((R1 * R1 + R2 * R2) - std::cos(Angle) * (2.0 * R1 * R2));
  S = (R1 + R2 + D) / 2.0;
  Delta = long_chemin ? 6.283185308 - Angle : Angle;
  W[0] = 0.0;
  for (int i = 1; i <= 3; ++i) W[i] = long_chemin ? -W12[i] : W12[i];
  Lambda = std::sqrt(R1 * R2) * std::cos(Delta / 2.0) / S;
  NTour = ntour;
  Delta_T = delta_t;
}

// Runs f with `entree` as the keyboard and returns what it printed.
template <class F>
std::string avec_console(const std::string& entree, F f) {
  // One keyboard file per test process: CTest runs tests side by side.
  const std::string chemin =
      testing::TempDir() + "conique_essai_clavier_" + std::to_string(getpid()) + ".txt";
  { std::ofstream(chemin, std::ios::binary) << entree; }
  if (!std::freopen(chemin.c_str(), "r", stdin)) ADD_FAILURE() << "clavier " << chemin;
  testing::internal::CaptureStdout();
  f();
  std::remove(chemin.c_str());  // stdin keeps reading the unlinked file
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

}  // namespace essai

// Test fixtures of the conic computation: the mission record as the point
// input and the flight-type choice leave it, from two points and a way.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>

#include "fenetre.h"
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

// Runs computation steps for their values only; what they write on the
// window is not looked at.
template <class F>
void sans_affichage(F etape) {
  ::testing::internal::CaptureStdout();
  etape();
  std::cout.flush();
  ::testing::internal::GetCapturedStdout();
}

// The results of the computation in the mission record, carried from the
// child process of ecran_de back to the test.
struct Releve {
  double Delta_T, DureeMini, DureeMiniN, AlphaNmin, Alpha, AlphaN;
  double excentricite, a, phi1, phi2;
  double costeta1, sinteta1, costeta2, sinteta2, inclinaison, longitude, argument;
  trajecto::vecteur VectNod, VectExc, AxeW, vitesse1, vitesse2;
  int cas_de_vol;
};

inline Releve relever() {
  using namespace trajecto;
  return {Delta_T,  DureeMini, DureeMiniN, AlphaNmin, Alpha,       AlphaN,    excentricite,
          a,        phi1,      phi2,       costeta1,  sinteta1,    costeta2,  sinteta2,
          inclinaison, longitude, argument, VectNod,  VectExc,     AxeW,      vitesse1,
          vitesse2, cas_de_vol};
}

inline void restituer(const Releve& r) {
  using namespace trajecto;
  Delta_T = r.Delta_T, DureeMini = r.DureeMini, DureeMiniN = r.DureeMiniN;
  AlphaNmin = r.AlphaNmin, Alpha = r.Alpha, AlphaN = r.AlphaN;
  excentricite = r.excentricite, a = r.a, phi1 = r.phi1, phi2 = r.phi2;
  costeta1 = r.costeta1, sinteta1 = r.sinteta1, costeta2 = r.costeta2, sinteta2 = r.sinteta2;
  inclinaison = r.inclinaison, longitude = r.longitude, argument = r.argument;
  VectNod = r.VectNod, VectExc = r.VectExc, AxeW = r.AxeW;
  vitesse1 = r.vitesse1, vitesse2 = r.vitesse2;
  cas_de_vol = r.cas_de_vol;
}

inline std::string lire_tout(int fd) {
  std::string texte;
  char tampon[4096];
  ssize_t n;
  while ((n = ::read(fd, tampon, sizeof tampon)) > 0) texte.append(tampon, static_cast<size_t>(n));
  return texte;
}

// What computation steps write on the window, the user typing `saisie`.
// They run in a child process whose window is bound to pipes, as when a
// script drives the program; the mission record they leave comes back
// here. `statut` receives the child's exit status (1 at end of input).
inline std::string ecran_de(const std::function<void()>& etape, const std::string& saisie = "",
                            int* statut = nullptr) {
  int entree[2], sortie[2], valeurs[2];
  if (::pipe(entree) != 0 || ::pipe(sortie) != 0 || ::pipe(valeurs) != 0) return "pipe?";
  std::fflush(nullptr);
  std::cout.flush();
  const pid_t fils = ::fork();
  if (fils == 0) {
    ::dup2(entree[0], 0);
    ::dup2(sortie[1], 1);
    ::close(entree[1]);
    ::close(sortie[0]);
    ::close(valeurs[0]);
    trajecto::ouvrir_fenetre();
    etape();
    const Releve r = relever();
    if (::write(valeurs[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) {
      trajecto::fermer_fenetre(2);
    }
    trajecto::fermer_fenetre(0);
  }
  ::close(entree[0]);
  ::close(sortie[1]);
  ::close(valeurs[1]);
  const bool ecrit =
      ::write(entree[1], saisie.data(), saisie.size()) == static_cast<ssize_t>(saisie.size());
  ::close(entree[1]);
  const std::string ecran = lire_tout(sortie[0]);
  const std::string octets = lire_tout(valeurs[0]);
  ::close(sortie[0]);
  ::close(valeurs[0]);
  int etat = 0;
  ::waitpid(fils, &etat, 0);
  if (statut) *statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  if (octets.size() == sizeof(Releve)) {
    Releve r;
    std::memcpy(&r, octets.data(), sizeof r);
    restituer(r);
  }
  return ecrit ? ecran : "saisie?";
}

}  // namespace calcul_essai

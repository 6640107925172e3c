// Independent two-body propagator for the physics checks of the tests.
//
// Universal-variable formulation of Kepler's problem (Stumpff functions C and
// S, Lagrange coefficients f, g, f', g'), solved for the universal anomaly chi
// by Newton's method safeguarded with bisection, so that it converges for any
// conic and any duration. Units: km, km/s, km³/s², s, rad.
//
// It shares nothing with either program: a Lambert solution is checked by
// carrying P1 with the computed departure velocity for the requested duration
// and comparing the arrival with P2 and the computed arrival velocity.
#pragma once

#include <array>
#include <cmath>

namespace kepler {

using Vec3 = std::array<double, 3>;

struct Etat {
  Vec3 r;  // position, km
  Vec3 v;  // velocity, km/s
};

struct Elements {
  double a;        // semi-major axis, km (negative for a hyperbola)
  double e;        // eccentricity
  double i;        // inclination, rad in [0, π]
  double Omega;    // longitude of the ascending node, rad in [0, 2π)
  double omega;    // argument of periapsis, rad in [0, 2π)
  double nu;       // true anomaly, rad in [0, 2π)
  double periode;  // orbital period, s (0 for an open orbit)
};

inline double dot(const Vec3& x, const Vec3& y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; }
inline double norm(const Vec3& x) { return std::sqrt(dot(x, x)); }
inline Vec3 cross(const Vec3& x, const Vec3& y) {
  return {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
}
inline Vec3 combine(double p, const Vec3& x, double q, const Vec3& y) {
  return {p * x[0] + q * y[0], p * x[1] + q * y[1], p * x[2] + q * y[2]};
}

// Stumpff functions C(z) and S(z), with their series near z = 0.
inline double stumpff_c(double z) {
  if (z > 1e-6) return (1.0 - std::cos(std::sqrt(z))) / z;
  if (z < -1e-6) return (std::cosh(std::sqrt(-z)) - 1.0) / (-z);
  return 0.5 - z / 24.0 + z * z / 720.0;
}
inline double stumpff_s(double z) {
  if (z > 1e-6) {
    double s = std::sqrt(z);
    return (s - std::sin(s)) / (s * s * s);
  }
  if (z < -1e-6) {
    double s = std::sqrt(-z);
    return (std::sinh(s) - s) / (s * s * s);
  }
  return 1.0 / 6.0 - z / 120.0 + z * z / 5040.0;
}

// State reached from (r0, v0) after dt seconds around a body of parameter mu.
inline Etat propager(const Vec3& r0, const Vec3& v0, double mu, double dt) {
  const double r0n = norm(r0);
  const double vr0 = dot(r0, v0) / r0n;  // radial velocity, km/s
  const double sqmu = std::sqrt(mu);
  const double alpha = 2.0 / r0n - dot(v0, v0) / mu;  // 1/a, 1/km

  // Whole periods of an ellipse change nothing: keep the remainder only.
  if (alpha > 0.0) {
    const double periode = 2.0 * M_PI / (sqmu * std::pow(alpha, 1.5));
    dt = std::fmod(dt, periode);
    if (dt < 0.0) dt += periode;
  }

  // Universal Kepler equation F(chi) = 0, increasing in chi (F' = r > 0).
  auto F = [&](double chi) {
    const double z = alpha * chi * chi;
    return r0n * vr0 / sqmu * chi * chi * stumpff_c(z) +
           (1.0 - alpha * r0n) * chi * chi * chi * stumpff_s(z) + r0n * chi - sqmu * dt;
  };
  auto dF = [&](double chi) {
    const double z = alpha * chi * chi;
    return r0n * vr0 / sqmu * chi * (1.0 - z * stumpff_s(z)) +
           (1.0 - alpha * r0n) * chi * chi * stumpff_c(z) + r0n;
  };

  // Bracket the root, then safeguarded Newton iterations.
  double lo = 0.0, hi = sqmu * std::fabs(dt) / r0n + 1.0;
  if (dt < 0.0) { lo = -hi; hi = 0.0; }
  for (int k = 0; k < 200 && F(hi) < 0.0; ++k) hi = hi * 2.0 + 1.0;
  for (int k = 0; k < 200 && F(lo) > 0.0; ++k) lo = lo * 2.0 - 1.0;
  double chi = 0.5 * (lo + hi);
  for (int k = 0; k < 500; ++k) {
    const double f = F(chi);
    if (f < 0.0) lo = chi; else hi = chi;
    double next = chi - f / dF(chi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - chi) <= 1e-15 * (1.0 + std::fabs(chi))) { chi = next; break; }
    chi = next;
  }

  const double z = alpha * chi * chi;
  const double f = 1.0 - chi * chi / r0n * stumpff_c(z);
  const double g = dt - chi * chi * chi / sqmu * stumpff_s(z);
  const Vec3 r = combine(f, r0, g, v0);
  const double rn = norm(r);
  const double fdot = sqmu / (rn * r0n) * chi * (z * stumpff_s(z) - 1.0);
  const double gdot = 1.0 - chi * chi / rn * stumpff_c(z);
  return {r, combine(fdot, r0, gdot, v0)};
}

// Classical elements of the orbit through state (r, v), reference axes I, K.
inline Elements elements(const Vec3& r, const Vec3& v, double mu) {
  const double rn = norm(r);
  const Vec3 h = cross(r, v);
  const double hn = norm(h);
  const Vec3 n = cross(Vec3{0.0, 0.0, 1.0}, h);  // towards the ascending node
  const double nn = norm(n);
  const Vec3 ev = combine((dot(v, v) - mu / rn) / mu, r, -dot(r, v) / mu, v);
  const double e = norm(ev);
  const double a = 1.0 / (2.0 / rn - dot(v, v) / mu);
  auto angle = [](const Vec3& x, const Vec3& y) {
    double c = dot(x, y) / (norm(x) * norm(y));
    return std::acos(c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c));
  };
  Elements el{};
  el.a = a;
  el.e = e;
  el.i = std::acos(std::fmax(-1.0, std::fmin(1.0, h[2] / hn)));
  el.Omega = nn > 1e-12 * hn ? std::atan2(n[1], n[0]) : 0.0;
  if (el.Omega < 0.0) el.Omega += 2.0 * M_PI;
  const Vec3 noeud = nn > 1e-12 * hn ? n : Vec3{1.0, 0.0, 0.0};
  el.omega = e > 1e-12 ? angle(noeud, ev) : 0.0;
  if (e > 1e-12 && dot(cross(noeud, ev), h) < 0.0) el.omega = 2.0 * M_PI - el.omega;
  const Vec3 ref = e > 1e-12 ? ev : noeud;
  el.nu = angle(ref, r);
  if (dot(cross(ref, r), h) < 0.0) el.nu = 2.0 * M_PI - el.nu;
  el.periode = a > 0.0 ? 2.0 * M_PI * std::sqrt(a * a * a / mu) : 0.0;
  return el;
}

}  // namespace kepler

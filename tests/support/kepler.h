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

// Stumpff functions C(z) = (1 − cos √z)/z and S(z) = (√z − sin √z)/z^(3/2)
// (and their hyperbolic forms for z < 0), in the precision of R. C is taken
// from the half-angle form 2·sin²(√z/2)/z, which does not cancel; S from its
// series Σ (−z)^k/(2k + 3)! for |z| < 1, where the closed form cancels.
template <class R>
R stumpff_c(R z) {
  using std::sin, std::sinh, std::sqrt;
  if (z > 0) {
    const R d = sin(sqrt(z) / 2);
    return 2 * d * d / z;
  }
  if (z < 0) {
    const R d = sinh(sqrt(-z) / 2);
    return 2 * d * d / (-z);
  }
  return R(0.5);
}
template <class R>
R stumpff_s(R z) {
  using std::sin, std::sinh, std::sqrt, std::fabs;
  if (fabs(z) < 1) {
    R terme = R(1) / 6, somme = terme;
    for (int k = 1; k < 30 && terme != 0; ++k) {
      terme *= -z / ((2 * k + 2) * (2 * k + 3));
      somme += terme;
    }
    return somme;
  }
  if (z > 0) {
    const R s = sqrt(z);
    return (s - sin(s)) / (s * s * s);
  }
  const R s = sqrt(-z);
  return (sinh(s) - s) / (s * s * s);
}

// State reached from (r0, v0) after dt seconds around a body of parameter mu.
// Computed in long double, so that the miss it reports is the solution's and
// not its own (a strong hyperbola loses several digits in double).
inline Etat propager(const Vec3& r0_, const Vec3& v0_, double mu_, double dt_) {
  using R = long double;
  using std::sqrt, std::fabs, std::pow, std::fmod;
  const R r0[3] = {r0_[0], r0_[1], r0_[2]}, v0[3] = {v0_[0], v0_[1], v0_[2]};
  const R mu = mu_;
  R dt = dt_;
  const R r0n = sqrt(r0[0] * r0[0] + r0[1] * r0[1] + r0[2] * r0[2]);
  const R v0v0 = v0[0] * v0[0] + v0[1] * v0[1] + v0[2] * v0[2];
  const R vr0 = (r0[0] * v0[0] + r0[1] * v0[1] + r0[2] * v0[2]) / r0n;  // radial velocity, km/s
  const R sqmu = sqrt(mu);
  const R alpha = 2 / r0n - v0v0 / mu;  // 1/a, 1/km
  const R pi = 3.141592653589793238462643383279502884L;

  // Whole periods of an ellipse change nothing: keep the remainder only.
  if (alpha > 0) {
    const R periode = 2 * pi / (sqmu * pow(alpha, R(1.5)));
    dt = fmod(dt, periode);
    if (dt < 0) dt += periode;
  }

  // Universal Kepler equation F(chi) = 0, increasing in chi (F' = r > 0).
  auto F = [&](R chi) {
    const R z = alpha * chi * chi;
    return r0n * vr0 / sqmu * chi * chi * stumpff_c(z) +
           (1 - alpha * r0n) * chi * chi * chi * stumpff_s(z) + r0n * chi - sqmu * dt;
  };
  auto dF = [&](R chi) {
    const R z = alpha * chi * chi;
    return r0n * vr0 / sqmu * chi * (1 - z * stumpff_s(z)) +
           (1 - alpha * r0n) * chi * chi * stumpff_c(z) + r0n;
  };

  // Bracket the root, then Newton iterations safeguarded with bisection: a
  // Newton step that leaves the bracket, or that does not halve the step
  // before it (as on the steep exponential side of a fast hyperbola), is
  // replaced by a bisection.
  R lo = 0, hi = sqmu * fabs(dt) / r0n + 1;
  if (dt < 0) { lo = -hi; hi = 0; }
  for (int k = 0; k < 200 && F(hi) < 0; ++k) hi = hi * 2 + 1;
  for (int k = 0; k < 200 && F(lo) > 0; ++k) lo = lo * 2 - 1;
  R chi = (lo + hi) / 2, pas_avant = hi - lo;
  for (int k = 0; k < 500; ++k) {
    const R f = F(chi);
    if (f < 0) lo = chi; else hi = chi;
    R next = chi - f / dF(chi);
    if (!(next > lo && next < hi) || 2 * fabs(next - chi) > pas_avant) next = (lo + hi) / 2;
    pas_avant = fabs(next - chi);
    if (pas_avant <= 1e-18L * (1 + fabs(chi))) { chi = next; break; }
    chi = next;
  }

  // Lagrange coefficients; g = t − chi³S/√mu written without the difference.
  const R z = alpha * chi * chi;
  const R f = 1 - chi * chi / r0n * stumpff_c(z);
  const R g = (r0n * vr0 / sqmu * chi * chi * stumpff_c(z) + r0n * chi * (1 - z * stumpff_s(z))) /
              sqmu;
  R r[3];
  for (int i = 0; i < 3; ++i) r[i] = f * r0[i] + g * v0[i];
  const R rn = sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  const R fdot = sqmu / (rn * r0n) * chi * (z * stumpff_s(z) - 1);
  const R gdot = 1 - chi * chi / rn * stumpff_c(z);
  Etat e;
  for (int i = 0; i < 3; ++i) {
    e.r[i] = static_cast<double>(r[i]);
    e.v[i] = static_cast<double>(fdot * r0[i] + gdot * v0[i]);
  }
  return e;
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

// The conic of a transfer from the printed elements, checked against the two
// points: the plane and the sense of motion from P1 × P2, the inclination and
// the node; the perigee direction from the argument of the perigee; the true
// anomalies; the distances of P1 and P2 from the focus on the conic.
//
// Each comparison allows the printed digits' precision (half a unit of the
// last decimal of every value involved, propagated to first order), doubled.
#include "geometrie.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace dessin {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double deg = pi / 180.0;

struct V3 {
  double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
double scalaire(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 vectoriel(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// Without overflow for coordinates beyond 1e154 km.
double norme(V3 a) { return std::hypot(a.x, a.y, a.z); }
V3 unitaire(V3 a) { return (1.0 / norme(a)) * a; }

V3 vecteur(const Vecteur& v) { return {v.x.v, v.y.v, v.z.v}; }

// Half a unit of the last printed decimal of `v`, in the unit of the file.
double demi_unite(const Valeur& v) { return 0.5 * std::pow(10.0, -std::clamp(v.decimales, 0, 15)); }

// Largest half unit of a point's three coordinates, times √3: the
// uncertainty of the point's position, km.
double incertitude_point(const Vecteur& v) {
  return std::sqrt(3.0) * std::max({demi_unite(v.x), demi_unite(v.y), demi_unite(v.z)});
}

// An angle brought into (−π, π], rad.
double ramener(double a) {
  a = std::remainder(a, 2 * pi);
  return a <= -pi ? a + 2 * pi : a;
}

// A number as the message shows it: with the decimals it was printed with.
std::string texte(double v, int decimales) {
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%.*f", std::clamp(decimales, 0, 9), v);
  return tampon;
}

std::string message(const Releve& r, int ligne, const std::string& quoi) {
  return r.fichier + ", ligne " + std::to_string(ligne) + " : " + quoi;
}

// What the checks need besides the conic: the precision of each printed
// value (rad for angles, km for lengths).
struct Precision {
  double a, e, perigee, point1, point2, plan;
};

// Uncertainty of r(θ) from those of a, e and θ (first order), km.
double tolerance_rayon(const Conique& c, const Precision& d, double theta, double d_theta) {
  double q = 1 + c.e * std::cos(theta);
  double r = c.p / q;
  double dp_de = 2 * c.a * c.e;  // |d(a·|1 − e²|)/de|
  double dr_de = std::fabs((c.hyperbole ? dp_de : -dp_de) * q - c.p * std::cos(theta)) / (q * q);
  double dr_dtheta = std::fabs(c.p * c.e * std::sin(theta)) / (q * q);
  return 2 * (r / c.a * d.a + dr_de * d.e + dr_dtheta * d_theta) + 1e-9 * r;
}

// Miss of the conic at a point of true anomaly θ and distance r, in units of
// its tolerance (infinite beyond a hyperbola's asymptotes).
double ecart_rayon(const Conique& c, const Precision& d, double theta, double r, double d_point) {
  if (1 + c.e * std::cos(theta) <= 0) return std::numeric_limits<double>::infinity();
  double d_theta = d.perigee + d_point / r + d.plan;
  return std::fabs(rayon(c, theta) - r) / (tolerance_rayon(c, d, theta, d_theta) + 2 * d_point);
}

// Difference of a printed true anomaly with the computed one, in units of
// its tolerance: signed for trajecto (which prints the anomaly's sign),
// magnitudes for solveur (which prints arccos of its cosine).
double ecart_anomalie(const Releve& r, const Valeur& imprimee, double theta, double tolerance) {
  double difference = r.programme == Programme::trajecto
                          ? ramener(imprimee.v * deg - theta)
                          : std::fabs(ramener(imprimee.v * deg)) - std::fabs(theta);
  return std::fabs(difference) / tolerance;
}

// The sense of motion: W = ±(P1 × P2)/|P1 × P2| chosen by the printed
// inclination and node; sets the inclination and node of the conic, or
// returns the message naming the value that fits neither sense.
std::string choisir_le_sens(const Releve& r, V3 n, double d_plan, V3& w, Conique& c) {
  const double d_i = 2 * (demi_unite(r.i) + d_plan / deg);
  bool inclinaison_trouvee = false;
  int retenus = 0;
  V3 choisi{0, 0, 1};
  for (double signe : {1.0, -1.0}) {
    V3 candidat = signe * n;
    double i = std::acos(std::clamp(candidat.z, -1.0, 1.0)) / deg;
    if (std::fabs(i - r.i.v) > d_i) continue;
    inclinaison_trouvee = true;
    // The node is checked where the plane is tilted enough to define it
    // beyond the points' precision.
    double sin_i = std::sin(i * deg);
    if (sin_i > 1e-3) {
      double noeud = std::atan2(candidat.x, -candidat.y) / deg;
      double d_noeud = 2 * (demi_unite(r.noeud) + d_plan / sin_i / deg);
      // solveur's hyperbola carries angles into the second half-turn with
      // 6.28 for 2π: a printed value beyond 180° may lie 0.18° short.
      if (r.programme == Programme::solveur && r.hyperbolique) d_noeud += 0.1826;
      if (std::fabs(ramener((r.noeud.v - noeud) * deg)) / deg > d_noeud) continue;
    }
    if (retenus == 0 || (signe > 0) != r.vol_long) choisi = candidat;
    ++retenus;
  }
  if (!inclinaison_trouvee) {
    double i_plus = std::acos(std::clamp(n.z, -1.0, 1.0)) / deg;
    return message(r, r.i.ligne,
                   "l'inclinaison " + texte(r.i.v, r.i.decimales) + "° ne s'accorde pas avec le plan des points P1 et P2 (" +
                       texte(i_plus, 3) + "° ou " + texte(180 - i_plus, 3) + "°)");
  }
  if (retenus == 0)
    return message(r, r.noeud.ligne,
                   "la longitude du nœud " + texte(r.noeud.v, r.noeud.decimales) +
                       "° ne s'accorde pas avec le plan des points P1 et P2");
  // The way round: the short way (less than 180° swept) turns about P1 × P2.
  bool sens_connu = r.programme == Programme::trajecto || !r.hyperbolique;
  bool court = scalaire(choisi, n) > 0;
  if (sens_connu && court == r.vol_long)
    return message(r, r.i.ligne,
                   std::string("le vol ") + (r.vol_long ? "long" : "court") +
                       " ne s'accorde pas avec l'inclinaison " + texte(r.i.v, r.i.decimales) + "° et les points P1 et P2");
  w = choisi;
  c.inclinaison = std::acos(std::clamp(w.z, -1.0, 1.0)) / deg;
  c.dans_le_plan_de_reference = std::sin(c.inclinaison * deg) < std::sin(0.01 * deg);
  c.noeud = c.dans_le_plan_de_reference ? 0.0 : std::fmod(std::atan2(w.x, -w.y) / deg + 360.0, 360.0);
  return {};
}

// Shape of the conic from the printed a and e; the message naming the one
// that cannot be a conic of this kind.
std::string forme(const Releve& r, Conique& c) {
  c.hyperbole = r.hyperbolique;
  c.a = std::fabs(r.a.v);
  c.e = r.e.v;
  // An eccentricity printed as 1.00000 may be that of an ellipse or of a
  // hyperbola within its last digit.
  const double d_e = demi_unite(r.e);
  bool e_valable = std::isfinite(c.e) && (c.hyperbole ? c.e + d_e > 1 : c.e >= 0 && c.e - d_e < 1);
  if (!e_valable)
    return message(r, r.e.ligne,
                   "l'excentricité " + texte(r.e.v, r.e.decimales) +
                       (c.hyperbole ? " n'est pas celle d'une hyperbole (plus grande que 1)"
                                    : " n'est pas celle d'une ellipse (de 0 à 1)"));
  if (!(c.a > 0) || !std::isfinite(c.a))
    return message(r, r.a.ligne, "le demi-grand axe " + texte(r.a.v, r.a.decimales) + " km n'est pas celui d'une conique");
  // On the wrong side of 1 by rounding: the eccentricity the perigee
  // radius gives, rp = a·|1 − e|, or half the last digit away from 1.
  if (c.hyperbole ? c.e <= 1 : c.e >= 1) {
    double ecart = r.rayon_perigee && r.rayon_perigee->v > 0 && r.rayon_perigee->v < c.a ? r.rayon_perigee->v / c.a
                                                                                          : d_e / 2;
    c.e = c.hyperbole ? 1 + ecart : 1 - ecart;
  }
  c.p = c.a * std::fabs(1 - c.e * c.e);
  return {};
}

// Score of a perigee direction: the worst miss, in units of tolerance, of
// the conic at both points and of the printed anomalies.
struct Ajustement {
  double perigee = 0.0;
  double ecart_r1 = 0.0, ecart_r2 = 0.0, ecart_t1 = 0.0, ecart_t2 = 0.0;
  // The distances at the printed anomalies themselves, known to their own
  // decimals rather than to the argument of the perigee's.
  double ecart_i1 = 0.0, ecart_i2 = 0.0;
  double pire() const { return std::max({ecart_r1, ecart_r2, ecart_t1, ecart_t2, ecart_i1, ecart_i2}); }
};

Ajustement ajuster(const Releve& r, const Conique& c, const Precision& d, double u1, double delta, double perigee) {
  Ajustement j;
  j.perigee = perigee;
  double t1 = ramener(u1 - perigee), t2 = t1 + delta;
  if (!c.hyperbole) t2 = ramener(t2);
  j.ecart_r1 = ecart_rayon(c, d, t1, c.r1, d.point1);
  j.ecart_r2 = ecart_rayon(c, d, t2, c.r2, d.point2);
  auto tol = [&](const Valeur& v, double d_point, double rr) {
    return 2 * (demi_unite(v) * deg + d.perigee + d_point / rr + d.plan);
  };
  Precision propre = d;
  if (r.anomalie_vraie_1) {
    j.ecart_t1 = ecart_anomalie(r, *r.anomalie_vraie_1, t1, tol(*r.anomalie_vraie_1, d.point1, c.r1));
    propre.perigee = demi_unite(*r.anomalie_vraie_1) * deg, propre.plan = 0;
    j.ecart_i1 = ecart_rayon(c, propre, r.anomalie_vraie_1->v * deg, c.r1, d.point1);
  }
  if (r.anomalie_vraie_2) {
    j.ecart_t2 = ecart_anomalie(r, *r.anomalie_vraie_2, t2, tol(*r.anomalie_vraie_2, d.point2, c.r2));
    propre.perigee = demi_unite(*r.anomalie_vraie_2) * deg, propre.plan = 0;
    j.ecart_i2 = ecart_rayon(c, propre, r.anomalie_vraie_2->v * deg, c.r2, d.point2);
  }
  return j;
}

// The perigee direction that fits best among the printed argument and the
// readings it may stand for: its mirror image when the plane is (almost) the
// reference plane, where the printed quadrant rests on a component that is
// zero up to rounding; 0.18° more for solveur's hyperbola (6.28 for 2π).
Ajustement meilleur_perigee(const Releve& r, const Conique& c, const Precision& d, double u1, double delta) {
  std::vector<double> lectures{r.argument_perigee.v * deg};
  if (r.programme == Programme::solveur && r.hyperbolique && r.argument_perigee.v > 180.0)
    lectures.push_back((r.argument_perigee.v + 360.0 - 6.28 / deg) * deg);
  if (std::sin(c.inclinaison * deg) < 1e-3) {
    std::size_t n = lectures.size();
    for (std::size_t k = 0; k < n; ++k) lectures.push_back(-lectures[k]);
  }
  Ajustement meilleur;
  bool premier = true;
  for (double w : lectures) {
    Ajustement j = ajuster(r, c, d, u1, delta, w);
    if (premier || j.pire() < meilleur.pire()) meilleur = j, premier = false;
  }
  return meilleur;
}

// The perigee direction from the printed true anomalies, where they are
// printed with more decimals than the argument of the perigee (solveur
// prints ω to 0.1°, its anomalies to 0.001°): the mean of u − θ at the
// points whose anomaly is printed, each anomaly with the sign the fit
// found. Kept only when the conic still agrees with every value.
double affiner_perigee(const Releve& r, const Conique& c, const Precision& d, double u1, double delta,
                       const Ajustement& j) {
  double t1 = ramener(u1 - j.perigee), t2 = t1 + delta;
  double sx = 0, sy = 0;
  auto ajouter = [&](const std::optional<Valeur>& v, double u, double t) {
    if (!v || demi_unite(*v) >= demi_unite(r.argument_perigee)) return;
    double theta = r.programme == Programme::trajecto ? v->v * deg : std::copysign(std::fabs(ramener(v->v * deg)), t);
    sx += std::cos(u - theta), sy += std::sin(u - theta);
  };
  ajouter(r.anomalie_vraie_1, u1, t1);
  ajouter(r.anomalie_vraie_2, u1 + delta, c.hyperbole ? t2 : ramener(t2));
  if (sx == 0 && sy == 0) return j.perigee;
  double affine = std::atan2(sy, sx);
  return ajuster(r, c, d, u1, delta, affine).pire() <= 1 ? affine : j.perigee;
}

// Which value a miss points to, once plane and distances are right: a
// printed anomaly alone wrong; the argument of the perigee when the
// anomalies and the distances are all off; the semi-major axis or the
// eccentricity when only the distances are, whichever is farther from the
// conic that the two points fix with this perigee.
std::string nommer_la_valeur(const Releve& r, const Conique& c, const Ajustement& j, double u1, double delta) {
  bool rayons = j.ecart_r1 <= 1 && j.ecart_r2 <= 1;
  bool t1 = j.ecart_t1 <= 1, t2 = j.ecart_t2 <= 1;
  auto anomalie = [&](const Valeur& v, const char* point) {
    return message(r, v.ligne, "l'anomalie vraie " + texte(v.v, v.decimales) + "° ne place pas " + point +
                                   " sur la conique des autres valeurs");
  };
  bool deux_anomalies = r.anomalie_vraie_1 && r.anomalie_vraie_2;
  bool i1 = j.ecart_i1 <= 1, i2 = j.ecart_i2 <= 1;
  if (rayons && t1 && t2) {
    // Only the distances at the printed anomalies miss: one anomaly, or a or e.
    if (deux_anomalies && i1 != i2) return !i1 ? anomalie(*r.anomalie_vraie_1, "P1") : anomalie(*r.anomalie_vraie_2, "P2");
    if (!deux_anomalies && !i1) return anomalie(*r.anomalie_vraie_1, "P1");
  } else if (rayons) {
    return !t1 ? anomalie(*r.anomalie_vraie_1, "P1") : anomalie(*r.anomalie_vraie_2, "P2");
  } else if ((deux_anomalies && !t1 && !t2) || (!deux_anomalies && (!t1 || !t2))) {
    return message(r, r.argument_perigee.ligne,
                   "l'argument du périgée " + texte(r.argument_perigee.v, r.argument_perigee.decimales) +
                       "° ne fait pas passer la conique par P1 et P2");
  }
  // 1/r = (1 + e·cos θ)/p at both points: two equations for 1/p and e/p,
  // with the printed anomalies when there are both (the cosine needs no sign).
  double th1 = ramener(u1 - j.perigee), th2 = th1 + delta;
  if (deux_anomalies) th1 = r.anomalie_vraie_1->v * deg, th2 = r.anomalie_vraie_2->v * deg;
  double det = std::cos(th2) - std::cos(th1);
  double a_ajuste = c.a, e_ajuste = c.e;
  if (std::fabs(det) > 1e-6) {
    double b = (1 / c.r2 - 1 / c.r1) / det, a0 = 1 / c.r1 - b * std::cos(th1);
    if (a0 > 0) {
      e_ajuste = b / a0;
      a_ajuste = 1 / a0 / std::fabs(1 - e_ajuste * e_ajuste);
    }
  }
  double ecart_a = std::fabs(a_ajuste / c.a - 1), ecart_e = std::fabs(e_ajuste - c.e) / std::max(c.e, 1e-3);
  bool manque1 = j.ecart_r1 > 1 || j.ecart_i1 > 1, manque2 = j.ecart_r2 > 1 || j.ecart_i2 > 1;
  std::string quoi = " : la conique ne passe pas par ";
  quoi += manque1 && manque2 ? "P1 et P2" : manque1 ? "P1" : "P2";
  if (ecart_e > ecart_a)
    return message(r, r.e.ligne, "l'excentricité " + texte(r.e.v, r.e.decimales) + quoi);
  return message(r, r.a.ligne, "le demi-grand axe " + texte(r.a.v, r.a.decimales) + " km" + quoi);
}

// A printed distance from the focus that differs from the point's own.
std::string verifier_distance(const Releve& r, const std::optional<Valeur>& imprimee, double vraie, double d_point,
                              const char* point, int ligne_point) {
  if (!imprimee) return {};
  if (std::fabs(imprimee->v - vraie) <= 2 * (demi_unite(*imprimee) + d_point) + 1e-9 * vraie) return {};
  return message(r, imprimee->ligne,
                 std::string("la distance de ") + point + " au foyer, " + texte(imprimee->v, imprimee->decimales) +
                     " km, n'est pas celle du point " + point + " de la ligne " + std::to_string(ligne_point) + " (" +
                     texte(vraie, imprimee->decimales) + " km)");
}

// Perigee and apogee radii printed against a and e.
std::string verifier_apsides(const Releve& r, const Conique& c, const Precision& d) {
  struct Apside {
    const std::optional<Valeur>& v;
    double calcul;
    const char* nom;
  };
  double s = c.hyperbole ? c.e - 1 : 1 - c.e;
  for (const Apside& x : {Apside{r.rayon_perigee, c.a * s, "le rayon au périgée"},
                          Apside{r.rayon_apogee, c.a * (1 + c.e), "le rayon à l'apogée"}}) {
    if (!x.v || (c.hyperbole && &x.v == &r.rayon_apogee)) continue;
    double tol = 2 * (demi_unite(*x.v) + x.calcul / c.a * d.a + c.a * d.e) + 1e-9 * x.calcul;
    if (std::fabs(x.v->v - x.calcul) > tol)
      return message(r, x.v->ligne, std::string(x.nom) + " " + texte(x.v->v, x.v->decimales) +
                                        " km ne s'accorde pas avec le demi-grand axe et l'excentricité (" +
                                        texte(x.calcul, x.v->decimales) + " km)");
  }
  return {};
}

}  // namespace

double rayon(const Conique& c, double theta) { return c.p / (1 + c.e * std::cos(theta)); }

Point2 position(const Conique& c, double theta) {
  double r = rayon(c, theta), u = c.perigee + theta;
  return {r * std::cos(u), r * std::sin(u)};
}

double anomalie_excentrique(const Conique& c, double theta) {
  // sin E = √(1 − e²)·sin θ / (1 + e·cos θ), cos E = (e + cos θ) / (1 + e·cos θ).
  return std::atan2(std::sqrt(1 - c.e * c.e) * std::sin(theta), c.e + std::cos(theta));
}

Point2 position_excentrique(const Conique& c, double anomalie) {
  double x = c.a * (std::cos(anomalie) - c.e), y = c.a * std::sqrt(1 - c.e * c.e) * std::sin(anomalie);
  double cw = std::cos(c.perigee), sw = std::sin(c.perigee);
  return {x * cw - y * sw, x * sw + y * cw};
}

double anomalie_asymptote(const Conique& c) { return std::acos(std::clamp(-1 / c.e, -1.0, 1.0)); }

std::vector<Point2> points_conique(const Conique& c, double rayon_max, int n) {
  std::vector<Point2> points;
  n = std::max(n, 8);
  double debut = -pi, fin = pi;
  if (c.hyperbole) {
    // r(θ) = rayon_max at cos θ = (p/rayon_max − 1)/e.
    double limite = std::acos(std::clamp((c.p / std::max(rayon_max, c.a * (c.e - 1)) - 1) / c.e, -1.0, 1.0));
    limite = std::min(limite, anomalie_asymptote(c) * (1 - 1e-9));
    debut = -limite, fin = limite;
  }
  for (int k = 0; k < n; ++k) {
    if (c.hyperbole)
      points.push_back(position(c, debut + (fin - debut) * k / (n - 1)));
    else
      points.push_back(position_excentrique(c, -pi + 2 * pi * k / n));
  }
  return points;
}

std::vector<Point2> points_arc(const Conique& c) {
  std::vector<Point2> points;
  if (c.hyperbole) {
    int n = 2 + static_cast<int>(std::ceil(c.balayage / (pi / 180)));
    for (int k = 0; k < n; ++k) points.push_back(position(c, c.theta1 + c.balayage * k / (n - 1)));
    return points;
  }
  // Past its first revolution an ellipse's arc only retraces itself: the
  // later revolutions add no point to the drawing, and leaving them out keeps
  // the count of points (one a degree of E) bounded whatever the file's
  // number of revolutions. E grows by 2π each revolution, as θ does.
  double balayage = c.balayage;
  if (c.tours > 1) balayage -= 2 * pi * (c.tours - 1);
  const double revolutions = std::floor(balayage / (2 * pi));
  const double e1 = anomalie_excentrique(c, c.theta1);
  double reste = anomalie_excentrique(c, c.theta1 + balayage - 2 * pi * revolutions) - e1;
  reste -= 2 * pi * std::floor(reste / (2 * pi));
  const double delta_e = 2 * pi * revolutions + reste;
  int n = 2 + static_cast<int>(std::ceil(delta_e / (pi / 180)));
  for (int k = 0; k < n; ++k) points.push_back(position_excentrique(c, e1 + delta_e * k / (n - 1)));
  return points;
}

std::vector<std::vector<Point2>> asymptotes(const Conique& c, double longueur) {
  if (!c.hyperbole) return {};
  // Centre at a·e from the focus, beyond the perigee; the asymptotes leave
  // it parallel to the directions θ = ±arccos(−1/e) seen from the focus.
  Point2 centre{c.a * c.e * std::cos(c.perigee), c.a * c.e * std::sin(c.perigee)};
  std::vector<std::vector<Point2>> lignes;
  for (double signe : {-1.0, 1.0}) {
    double u = c.perigee + signe * anomalie_asymptote(c);
    lignes.push_back({centre, {centre.x + longueur * std::cos(u), centre.y + longueur * std::sin(u)}});
  }
  return lignes;
}

Geometrie construire_conique(const Releve& r) {
  Geometrie g;
  Conique c;
  c.tours = std::max(r.tours, 0);
  V3 p1 = vecteur(r.p1), p2 = vecteur(r.p2);
  c.r1 = norme(p1), c.r2 = norme(p2);
  Precision d{};
  d.point1 = incertitude_point(r.p1), d.point2 = incertitude_point(r.p2);
  if (!(c.r1 > d.point1) || !std::isfinite(c.r1)) {
    g.erreur = message(r, r.p1.x.ligne, "le point de départ P1 est au foyer");
    return g;
  }
  if (!(c.r2 > d.point2) || !std::isfinite(c.r2)) {
    g.erreur = message(r, r.p2.x.ligne, "le point d'arrivée P2 est au foyer");
    return g;
  }
  if ((g.erreur = verifier_distance(r, r.r1, c.r1, d.point1, "P1", r.p1.x.ligne)).size() ||
      (g.erreur = verifier_distance(r, r.r2, c.r2, d.point2, "P2", r.p2.x.ligne)).size())
    return g;
  // Plane: P1 × P2, known to the angle the points' precision allows; from
  // the unit vectors, so that the product of two large distances cannot
  // overflow.
  V3 n = vectoriel((1 / c.r1) * p1, (1 / c.r2) * p2);
  double sinus = norme(n);
  d.plan = (d.point1 / c.r1 + d.point2 / c.r2) / std::max(sinus, 1e-300);
  if (d.plan > 0.1) {
    g.erreur = message(r, r.p2.x.ligne, "les points P1 et P2 sont alignés avec le foyer : ils ne fixent pas le plan de l'orbite");
    return g;
  }
  n = unitaire(n);
  V3 w{0, 0, 1};
  if ((g.erreur = choisir_le_sens(r, n, d.plan, w, c)).size() || (g.erreur = forme(r, c)).size()) return g;
  d.a = demi_unite(r.a), d.e = demi_unite(r.e), d.perigee = demi_unite(r.argument_perigee) * deg;

  // Frame of the plane: x towards the ascending node, or in the reference
  // plane towards the printed node direction (the X axis when it is 0).
  V3 x;
  if (!c.dans_le_plan_de_reference) {
    x = unitaire(vectoriel(V3{0, 0, 1}, w));
  } else {
    V3 direction{std::cos(r.noeud.v * deg), std::sin(r.noeud.v * deg), 0};
    x = unitaire(direction - scalaire(direction, w) * w);
  }
  V3 y = vectoriel(w, x);
  c.p1 = {scalaire(p1, x), scalaire(p1, y)};
  c.p2 = {scalaire(p2, x), scalaire(p2, y)};
  double u1 = std::atan2(c.p1.y, c.p1.x), u2 = std::atan2(c.p2.y, c.p2.x);
  double delta = std::fmod(u2 - u1 + 4 * pi, 2 * pi);
  if (c.hyperbole && c.tours > 0) {
    g.erreur = message(r, r.e.ligne, "une hyperbole ne fait pas de tour complet");
    return g;
  }

  Ajustement j = meilleur_perigee(r, c, d, u1, delta);
  if (j.pire() > 1) {
    g.erreur = nommer_la_valeur(r, c, j, u1, delta);
    return g;
  }
  c.perigee = affiner_perigee(r, c, d, u1, delta, j);
  c.theta1 = ramener(u1 - c.perigee);
  c.balayage = delta + 2 * pi * c.tours;
  if ((g.erreur = verifier_apsides(r, c, d)).size()) return g;
  g.conique = c;
  return g;
}

}  // namespace dessin

// The conic of a transfer from the elements a results file prints, checked
// against the two points it must join, in seven steps:
//   1. the points: their distances from the focus, against the printed ones;
//   2. the plane: its pole from P1 × P2, known to the angle the points'
//      precision allows;
//   3. the sense of motion: ±P1 × P2, chosen by the printed inclination and
//      node and by the way round, which give the conic's i and Ω;
//   4. the shape: a, e and the parameter p = a·|1 − e²| from the printed a
//      and e;
//   5. the frame of the plane: x towards the ascending node, and the
//      arguments of P1 and P2 from it;
//   6. the perigee: the reading of the printed argument of the perigee that
//      best puts the conic r(θ) = p / (1 + e·cos θ) through both points,
//      refined by the printed true anomalies;
//   7. the apsides: the printed perigee and apogee radii against a and e.
// A value that fails its step is refused with astro::ErreurUsage, whose line
// "FICHIER, ligne N : ..." names it.
//
// Each comparison allows the printed digits' precision (half a unit of the
// last decimal of every value involved, propagated to first order), doubled.
#include "geometrie.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "astro/constantes.h"
#include "astro/erreurs.h"
#include "astro/vecteur.h"

namespace dessin {

namespace {

using astro::pi;
using astro::rad_par_deg;
using astro::Vecteur3;

// a/|a|, with the norm that does not overflow for coordinates beyond 1e154 km.
Vecteur3 unitaire(const Vecteur3& a) { return (1.0 / astro::norme_sans_debordement(a)) * a; }

// A point of the file as a vector of the reference frame, km.
Vecteur3 position_km(const Vecteur& v) { return {v.x.v, v.y.v, v.z.v}; }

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

// The French line "FICHIER, ligne N : QUOI" naming line `ligne` of the file.
std::string message(const Releve& r, int ligne, const std::string& quoi) {
  return nom_affichable(r.fichier) + ", ligne " + std::to_string(ligne) + " : " + quoi;
}

// Refuses the file: the value of line `ligne` does not agree with the others.
[[noreturn]] void refuser(const Releve& r, int ligne, const std::string& quoi) {
  throw astro::ErreurUsage(message(r, ligne, quoi));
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
                          ? ramener(imprimee.v * rad_par_deg - theta)
                          : std::fabs(ramener(imprimee.v * rad_par_deg)) - std::fabs(theta);
  return std::fabs(difference) / tolerance;
}

// A printed distance from the focus that differs from the point's own
// (km, within the printed digits and the point's uncertainty) is refused.
void verifier_distance(const Releve& r, const std::optional<Valeur>& imprimee, double vraie, double d_point,
                       const char* point, int ligne_point) {
  if (!imprimee) return;
  if (std::fabs(imprimee->v - vraie) <= 2 * (demi_unite(*imprimee) + d_point) + 1e-9 * vraie) return;
  refuser(r, imprimee->ligne,
          std::string("la distance de ") + point + " au foyer, " + texte(imprimee->v, imprimee->decimales) +
              " km, n'est pas celle du point " + point + " de la ligne " + std::to_string(ligne_point) + " (" +
              texte(vraie, imprimee->decimales) + " km)");
}

// Step 1, the points P1, P2 (km): their distances r1, r2 from the focus
// (km, without overflow) and the uncertainty of each position (km). A point
// at the focus, or a printed distance that is not the point's own, is
// refused.
void mesurer_les_points(const Releve& r, const Vecteur3& p1, const Vecteur3& p2, Conique& c, Precision& d) {
  c.r1 = astro::norme_sans_debordement(p1), c.r2 = astro::norme_sans_debordement(p2);
  d.point1 = incertitude_point(r.p1), d.point2 = incertitude_point(r.p2);
  if (!(c.r1 > d.point1) || !std::isfinite(c.r1)) refuser(r, r.p1.x.ligne, "le point de départ P1 est au foyer");
  if (!(c.r2 > d.point2) || !std::isfinite(c.r2)) refuser(r, r.p2.x.ligne, "le point d'arrivée P2 est au foyer");
  verifier_distance(r, r.r1, c.r1, d.point1, "P1", r.p1.x.ligne);
  verifier_distance(r, r.r2, c.r2, d.point2, "P2", r.p2.x.ligne);
}

// Step 2, the plane: its unit pole n = P1 × P2 / |P1 × P2|, and in d.plan
// the angle (rad) to which the points' precision fixes it. From the unit
// vectors, so that the product of two large distances cannot overflow.
// Points aligned with the focus fix no plane and are refused.
Vecteur3 pole_des_points(const Releve& r, const Vecteur3& p1, const Vecteur3& p2, const Conique& c, Precision& d) {
  Vecteur3 n = astro::vectoriel((1 / c.r1) * p1, (1 / c.r2) * p2);
  double sinus = astro::norme_sans_debordement(n);
  d.plan = (d.point1 / c.r1 + d.point2 / c.r2) / std::max(sinus, 1e-300);
  if (d.plan > 0.1)
    refuser(r, r.p2.x.ligne, "les points P1 et P2 sont alignés avec le foyer : ils ne fixent pas le plan de l'orbite");
  return unitaire(n);
}

// Whether the pole `candidat`, of inclination `i` (deg), has the printed
// node within its digits and the plane's uncertainty `d_plan` (rad). The
// node is checked where the plane is tilted enough to define it beyond the
// points' precision.
bool noeud_accorde(const Releve& r, const Vecteur3& candidat, double i, double d_plan) {
  double sin_i = std::sin(i * rad_par_deg);
  if (!(sin_i > 1e-3)) return true;
  double noeud = std::atan2(candidat.x, -candidat.y) / rad_par_deg;
  double d_noeud = 2 * (demi_unite(r.noeud) + d_plan / sin_i / rad_par_deg);
  // solveur's hyperbola carries angles into the second half-turn with
  // 6.28 for 2π: a printed value beyond 180° may lie 0.18° short.
  if (r.programme == Programme::solveur && r.hyperbolique) d_noeud += 0.1826;
  return !(std::fabs(ramener((r.noeud.v - noeud) * rad_par_deg)) / rad_par_deg > d_noeud);
}

// The poles ±n that agree with the printed inclination and node.
struct Poles {
  bool inclinaison_trouvee = false;  // one of them has the printed inclination
  int retenus = 0;                   // how many have both the inclination and the node
  Vecteur3 choisi{0, 0, 1};          // the one kept: the first, or the one of the printed way round
};

// The poles ±n (unit) that agree with the printed inclination and node,
// within the plane's uncertainty `d_plan` (rad).
Poles poles_possibles(const Releve& r, const Vecteur3& n, double d_plan) {
  const double d_i = 2 * (demi_unite(r.i) + d_plan / rad_par_deg);
  Poles poles;
  for (double signe : {1.0, -1.0}) {
    Vecteur3 candidat = signe * n;
    double i = std::acos(std::clamp(candidat.z, -1.0, 1.0)) / rad_par_deg;
    if (std::fabs(i - r.i.v) > d_i) continue;
    poles.inclinaison_trouvee = true;
    if (!noeud_accorde(r, candidat, i, d_plan)) continue;
    if (poles.retenus == 0 || (signe > 0) != r.vol_long) poles.choisi = candidat;
    ++poles.retenus;
  }
  return poles;
}

// The orientation of the conic from its pole W (unit): the inclination
// (deg), whether it lies in the reference plane (i within 0.01° of 0° or
// 180°), and the longitude of the ascending node (deg in [0, 360), 0 in the
// reference plane).
void orienter(Conique& c, const Vecteur3& w) {
  c.inclinaison = std::acos(std::clamp(w.z, -1.0, 1.0)) / rad_par_deg;
  c.dans_le_plan_de_reference = std::sin(c.inclinaison * rad_par_deg) < std::sin(0.01 * rad_par_deg);
  c.noeud = c.dans_le_plan_de_reference ? 0.0 : std::fmod(std::atan2(w.x, -w.y) / rad_par_deg + 360.0, 360.0);
}

// Step 3, the sense of motion: the pole W = ±n (unit) chosen by the printed
// inclination and node; sets the inclination and node of the conic. Refused
// when neither sense fits them, or when the way round (the short way, less
// than 180° swept, turns about P1 × P2) is not the printed one.
Vecteur3 choisir_le_sens(const Releve& r, const Vecteur3& n, double d_plan, Conique& c) {
  const Poles poles = poles_possibles(r, n, d_plan);
  if (!poles.inclinaison_trouvee) {
    double i_plus = std::acos(std::clamp(n.z, -1.0, 1.0)) / rad_par_deg;
    refuser(r, r.i.ligne,
            "l'inclinaison " + texte(r.i.v, r.i.decimales) + "° ne s'accorde pas avec le plan des points P1 et P2 (" +
                texte(i_plus, 3) + "° ou " + texte(180 - i_plus, 3) + "°)");
  }
  if (poles.retenus == 0)
    refuser(r, r.noeud.ligne,
            "la longitude du nœud " + texte(r.noeud.v, r.noeud.decimales) +
                "° ne s'accorde pas avec le plan des points P1 et P2");
  bool sens_connu = r.programme == Programme::trajecto || !r.hyperbolique;
  bool court = astro::scalaire(poles.choisi, n) > 0;
  if (sens_connu && court == r.vol_long)
    refuser(r, r.i.ligne,
            std::string("le vol ") + (r.vol_long ? "long" : "court") + " ne s'accorde pas avec l'inclinaison " +
                texte(r.i.v, r.i.decimales) + "° et les points P1 et P2");
  orienter(c, poles.choisi);
  return poles.choisi;
}

// Step 4, the shape of the conic: a (km), e and p = a·|1 − e²| (km) from the
// printed a and e; refuses the one that cannot be a conic of this kind.
// Both programs print a positive semi-major axis, a hyperbola's included
// (its absolute value): a printed a ≤ 0 is no conic of theirs.
void forme(const Releve& r, Conique& c) {
  c.hyperbole = r.hyperbolique;
  c.a = r.a.v;
  c.e = r.e.v;
  // An eccentricity printed as 1.00000 may be that of an ellipse or of a
  // hyperbola within its last digit.
  const double d_e = demi_unite(r.e);
  bool e_valable = std::isfinite(c.e) && (c.hyperbole ? c.e + d_e > 1 : c.e >= 0 && c.e - d_e < 1);
  if (!e_valable)
    refuser(r, r.e.ligne,
            "l'excentricité " + texte(r.e.v, r.e.decimales) +
                (c.hyperbole ? " n'est pas celle d'une hyperbole (plus grande que 1)"
                             : " n'est pas celle d'une ellipse (de 0 à 1)"));
  if (!std::isfinite(c.a) || c.a == 0)
    refuser(r, r.a.ligne, "le demi-grand axe " + texte(r.a.v, r.a.decimales) + " km n'est pas celui d'une conique");
  if (c.a < 0)
    refuser(r, r.a.ligne,
            "le demi-grand axe " + texte(r.a.v, r.a.decimales) + " km n'est pas celui d'une " +
                (c.hyperbole ? "hyperbole (solveur et trajecto l'impriment positif)" : "ellipse (positif attendu)"));
  // On the wrong side of 1 by rounding: the eccentricity the perigee
  // radius gives, rp = a·|1 − e|, or half the last digit away from 1.
  if (c.hyperbole ? c.e <= 1 : c.e >= 1) {
    double ecart = r.rayon_perigee && r.rayon_perigee->v > 0 && r.rayon_perigee->v < c.a ? r.rayon_perigee->v / c.a
                                                                                          : d_e / 2;
    c.e = c.hyperbole ? 1 + ecart : 1 - ecart;
  }
  c.p = c.a * std::fabs(1 - c.e * c.e);
}

// The unit axes x, y of the plane's frame in the reference frame.
struct RepereDuPlan {
  Vecteur3 x, y;
};

// Step 5, the frame of the plane of pole W: x towards the ascending node,
// or in the reference plane towards the printed node direction (the X axis
// when it is 0); y = W × x.
RepereDuPlan repere_du_plan(const Releve& r, const Conique& c, const Vecteur3& w) {
  Vecteur3 x;
  if (!c.dans_le_plan_de_reference) {
    x = unitaire(astro::vectoriel(Vecteur3{0, 0, 1}, w));
  } else {
    Vecteur3 direction{std::cos(r.noeud.v * rad_par_deg), std::sin(r.noeud.v * rad_par_deg), 0};
    x = unitaire(direction - astro::scalaire(direction, w) * w);
  }
  return {x, astro::vectoriel(w, x)};
}

// A point of space (km) in the frame of the plane, km.
trace::Point dans_le_plan(const RepereDuPlan& repere, const Vecteur3& p) {
  return {astro::scalaire(p, repere.x), astro::scalaire(p, repere.y)};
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

// The misses of the conic with its perigee at `perigee` (rad from x), P1 at
// argument u1 and P2 `delta` further (rad).
Ajustement ajuster(const Releve& r, const Conique& c, const Precision& d, double u1, double delta, double perigee) {
  Ajustement j;
  j.perigee = perigee;
  double t1 = ramener(u1 - perigee), t2 = t1 + delta;
  if (!c.hyperbole) t2 = ramener(t2);
  j.ecart_r1 = ecart_rayon(c, d, t1, c.r1, d.point1);
  j.ecart_r2 = ecart_rayon(c, d, t2, c.r2, d.point2);
  auto tol = [&](const Valeur& v, double d_point, double rr) {
    return 2 * (demi_unite(v) * rad_par_deg + d.perigee + d_point / rr + d.plan);
  };
  Precision propre = d;
  if (r.anomalie_vraie_1) {
    j.ecart_t1 = ecart_anomalie(r, *r.anomalie_vraie_1, t1, tol(*r.anomalie_vraie_1, d.point1, c.r1));
    propre.perigee = demi_unite(*r.anomalie_vraie_1) * rad_par_deg, propre.plan = 0;
    j.ecart_i1 = ecart_rayon(c, propre, r.anomalie_vraie_1->v * rad_par_deg, c.r1, d.point1);
  }
  if (r.anomalie_vraie_2) {
    j.ecart_t2 = ecart_anomalie(r, *r.anomalie_vraie_2, t2, tol(*r.anomalie_vraie_2, d.point2, c.r2));
    propre.perigee = demi_unite(*r.anomalie_vraie_2) * rad_par_deg, propre.plan = 0;
    j.ecart_i2 = ecart_rayon(c, propre, r.anomalie_vraie_2->v * rad_par_deg, c.r2, d.point2);
  }
  return j;
}

// The perigee direction that fits best among the printed argument and the
// readings it may stand for: its mirror image when the plane is (almost) the
// reference plane, where the printed quadrant rests on a component that is
// zero up to rounding; 0.18° more for solveur's hyperbola (6.28 for 2π).
Ajustement meilleur_perigee(const Releve& r, const Conique& c, const Precision& d, double u1, double delta) {
  std::vector<double> lectures{r.argument_perigee.v * rad_par_deg};
  if (r.programme == Programme::solveur && r.hyperbolique && r.argument_perigee.v > 180.0)
    lectures.push_back((r.argument_perigee.v + 360.0 - 6.28 / rad_par_deg) * rad_par_deg);
  if (std::sin(c.inclinaison * rad_par_deg) < 1e-3) {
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
    double theta = r.programme == Programme::trajecto ? v->v * rad_par_deg
                                                      : std::copysign(std::fabs(ramener(v->v * rad_par_deg)), t);
    sx += std::cos(u - theta), sy += std::sin(u - theta);
  };
  ajouter(r.anomalie_vraie_1, u1, t1);
  ajouter(r.anomalie_vraie_2, u1 + delta, c.hyperbole ? t2 : ramener(t2));
  if (sx == 0 && sy == 0) return j.perigee;
  double affine = std::atan2(sy, sx);
  return ajuster(r, c, d, u1, delta, affine).pire() <= 1 ? affine : j.perigee;
}

// The semi-major axis (km) and eccentricity of the conic about the focus
// through P1 and P2 at true anomalies th1, th2 (rad): 1/r = (1 + e·cos θ)/p
// at both points, two linear equations for 1/p and e/p. Those of `c` where
// the two points do not fix it (equal cosines, or 1/p not positive).
std::pair<double, double> conique_par_les_deux_points(const Conique& c, double th1, double th2) {
  double det = std::cos(th2) - std::cos(th1);
  double a_ajuste = c.a, e_ajuste = c.e;
  if (std::fabs(det) > 1e-6) {
    double b = (1 / c.r2 - 1 / c.r1) / det, a0 = 1 / c.r1 - b * std::cos(th1);
    if (a0 > 0) {
      e_ajuste = b / a0;
      a_ajuste = 1 / a0 / std::fabs(1 - e_ajuste * e_ajuste);
    }
  }
  return {a_ajuste, e_ajuste};
}

// The semi-major axis or the eccentricity, when the distances alone miss:
// whichever is farther from the conic that the two points fix with this
// perigee, with the printed anomalies when there are both (the cosine needs
// no sign).
std::string nommer_a_ou_e(const Releve& r, const Conique& c, const Ajustement& j, double u1, double delta) {
  double th1 = ramener(u1 - j.perigee), th2 = th1 + delta;
  if (r.anomalie_vraie_1 && r.anomalie_vraie_2)
    th1 = r.anomalie_vraie_1->v * rad_par_deg, th2 = r.anomalie_vraie_2->v * rad_par_deg;
  const auto [a_ajuste, e_ajuste] = conique_par_les_deux_points(c, th1, th2);
  double ecart_a = std::fabs(a_ajuste / c.a - 1), ecart_e = std::fabs(e_ajuste - c.e) / std::max(c.e, 1e-3);
  bool manque1 = j.ecart_r1 > 1 || j.ecart_i1 > 1, manque2 = j.ecart_r2 > 1 || j.ecart_i2 > 1;
  std::string quoi = " : la conique ne passe pas par ";
  quoi += manque1 && manque2 ? "P1 et P2" : manque1 ? "P1" : "P2";
  if (ecart_e > ecart_a) return message(r, r.e.ligne, "l'excentricité " + texte(r.e.v, r.e.decimales) + quoi);
  return message(r, r.a.ligne, "le demi-grand axe " + texte(r.a.v, r.a.decimales) + " km" + quoi);
}

// The line naming the value a miss points to, once plane and distances are
// right: a printed anomaly alone wrong; the argument of the perigee when the
// anomalies and the distances are all off; else the semi-major axis or the
// eccentricity.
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
  return nommer_a_ou_e(r, c, j, u1, delta);
}

// Step 6, the perigee: its direction (rad from x) from the printed argument
// of the perigee and true anomalies, P1's true anomaly θ1 (rad) and the angle
// swept (rad) with the complete revolutions; P1 at argument u1 and P2
// `delta` further (rad). Refused, naming the value, when no reading puts the
// conic through both points.
void placer_le_perigee(const Releve& r, Conique& c, const Precision& d, double u1, double delta) {
  Ajustement j = meilleur_perigee(r, c, d, u1, delta);
  if (j.pire() > 1) throw astro::ErreurUsage(nommer_la_valeur(r, c, j, u1, delta));
  c.perigee = affiner_perigee(r, c, d, u1, delta, j);
  c.theta1 = ramener(u1 - c.perigee);
  c.balayage = delta + 2 * pi * c.tours;
}

// Step 7, the apsides: the printed perigee and apogee radii (km) against a
// and e, within their digits and those of a and e.
void verifier_apsides(const Releve& r, const Conique& c, const Precision& d) {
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
      refuser(r, x.v->ligne, std::string(x.nom) + " " + texte(x.v->v, x.v->decimales) +
                                 " km ne s'accorde pas avec le demi-grand axe et l'excentricité (" +
                                 texte(x.calcul, x.v->decimales) + " km)");
  }
}

// The gravitational parameter of the central body (km³/s²) and its
// relative uncertainty.
struct Attraction {
  double mu, incertitude;
};

// The gravitational parameter the program that wrote the file used: its
// constant for the Sun, the Earth and Mars (132712440000, 398600.64, 43050
// km³/s²); for another planet, whose constant trajecto asks for, vis-viva
// at P1, μ = v1² / (2/r1 − 1/a), known to the printed speed's and a's
// digits. None without a printed speed.
std::optional<Attraction> attraction(const Releve& r, const Conique& c) {
  if (r.corps_central == "Soleil") return Attraction{132712440000.0, 0.0};
  if (r.corps_central == "Terre") return Attraction{398600.64, 0.0};
  if (r.corps_central == "Mars") return Attraction{43050.0, 0.0};
  if (!r.norme_v1 || !(r.norme_v1->v > 0)) return std::nullopt;
  const double v = r.norme_v1->v, inverse = 2 / c.r1 - 1 / c.a;  // km/s, 1/km
  if (!(inverse > 0)) return std::nullopt;
  const double d_inverse = 2 * incertitude_point(r.p1) / (c.r1 * c.r1) + demi_unite(r.a) / (c.a * c.a);
  return Attraction{v * v / inverse, 2 * demi_unite(*r.norme_v1) / v + d_inverse / inverse};
}

}  // namespace

// The printed duration (days, or s where trajecto prints seconds) against
// zero and against N periods T = 2π·√(a³/μ) (s, a in km, μ in km³/s²).
void verifier_la_duree(const Releve& r, const Conique& c) {
  const char* nom_unite = r.duree_en_secondes ? " secondes" : " jours";
  if (!(r.duree.v > 0))
    refuser(r, r.duree.ligne,
            "la durée " + texte(r.duree.v, r.duree.decimales) + nom_unite +
                " n'est pas celle d'un vol (aucun des deux programmes n'écrit de résultats pour une durée nulle ou "
                "négative)");
  if (c.hyperbole || c.tours <= 0) return;
  const std::optional<Attraction> mu = attraction(r, c);
  if (!mu || mu->incertitude > 0.1) return;
  const double unite = r.duree_en_secondes ? 1.0 : 86400.0;  // s per unit of the printed duration
  const double periode = 2 * pi * std::sqrt(c.a / mu->mu) * c.a;  // s
  const double tours = c.tours * periode * (1 - 2 * (1.5 * demi_unite(r.a) / c.a + 0.5 * mu->incertitude));
  const double duree = r.duree.v * unite;
  if (!(tours > duree + 2 * demi_unite(r.duree) * unite + 1e-4 * duree)) return;
  refuser(r, r.duree.ligne,
          "la durée " + texte(r.duree.v, r.duree.decimales) + nom_unite + " est plus courte que " +
              (c.tours == 1 ? std::string("le tour complet") : "les " + std::to_string(c.tours) + " tours complets") +
              (r.ligne_tours > 0 ? " de la ligne " + std::to_string(r.ligne_tours) : std::string()) + " (" +
              std::to_string(c.tours) + " × " + texte(periode / unite, std::max(r.duree.decimales, 3)) + nom_unite +
              ", la période de l'ellipse de demi-grand axe " + texte(r.a.v, r.a.decimales) + " km)");
}

double rayon(const Conique& c, double theta) { return c.p / (1 + c.e * std::cos(theta)); }

trace::Point position(const Conique& c, double theta) {
  double r = rayon(c, theta), u = c.perigee + theta;
  return {r * std::cos(u), r * std::sin(u)};
}

double anomalie_excentrique(const Conique& c, double theta) {
  // sin E = √(1 − e²)·sin θ / (1 + e·cos θ), cos E = (e + cos θ) / (1 + e·cos θ).
  return std::atan2(std::sqrt(1 - c.e * c.e) * std::sin(theta), c.e + std::cos(theta));
}

trace::Point position_excentrique(const Conique& c, double anomalie) {
  double x = c.a * (std::cos(anomalie) - c.e), y = c.a * std::sqrt(1 - c.e * c.e) * std::sin(anomalie);
  double cw = std::cos(c.perigee), sw = std::sin(c.perigee);
  return {x * cw - y * sw, x * sw + y * cw};
}

double anomalie_asymptote(const Conique& c) { return std::acos(std::clamp(-1 / c.e, -1.0, 1.0)); }

std::vector<trace::Point> points_conique(const Conique& c, double rayon_max, int n) {
  std::vector<trace::Point> points;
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

std::vector<trace::Point> points_arc(const Conique& c) {
  std::vector<trace::Point> points;
  if (c.hyperbole) {
    int n = 2 + static_cast<int>(std::ceil(c.balayage / rad_par_deg));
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
  int n = 2 + static_cast<int>(std::ceil(delta_e / rad_par_deg));
  for (int k = 0; k < n; ++k) points.push_back(position_excentrique(c, e1 + delta_e * k / (n - 1)));
  return points;
}

std::vector<std::vector<trace::Point>> asymptotes(const Conique& c, double longueur) {
  if (!c.hyperbole) return {};
  // Centre at a·e from the focus, beyond the perigee; the asymptotes leave
  // it parallel to the directions θ = ±arccos(−1/e) seen from the focus.
  trace::Point centre{c.a * c.e * std::cos(c.perigee), c.a * c.e * std::sin(c.perigee)};
  std::vector<std::vector<trace::Point>> lignes;
  for (double signe : {-1.0, 1.0}) {
    double u = c.perigee + signe * anomalie_asymptote(c);
    lignes.push_back({centre, {centre.x + longueur * std::cos(u), centre.y + longueur * std::sin(u)}});
  }
  return lignes;
}

Conique construire_conique(const Releve& r) {
  Conique c;
  c.tours = std::max(r.tours, 0);
  Precision d{};
  const Vecteur3 p1 = position_km(r.p1), p2 = position_km(r.p2);
  // 1. The points and their distances from the focus.
  mesurer_les_points(r, p1, p2, c, d);
  // 2. The plane of P1 and P2.
  const Vecteur3 n = pole_des_points(r, p1, p2, c, d);
  // 3. The sense of motion: the pole W, the inclination and the node.
  const Vecteur3 w = choisir_le_sens(r, n, d.plan, c);
  // 4. The shape: a, e, p, and the precision of the printed a, e and ω.
  forme(r, c);
  d.a = demi_unite(r.a), d.e = demi_unite(r.e), d.perigee = demi_unite(r.argument_perigee) * rad_par_deg;
  // 5. The frame of the plane: P1 and P2 in it, P1's argument u1 from x and
  // the angle delta from P1 to P2 in the sense of motion, in [0, 2π) rad.
  const RepereDuPlan repere = repere_du_plan(r, c, w);
  c.p1 = dans_le_plan(repere, p1);
  c.p2 = dans_le_plan(repere, p2);
  const double u1 = std::atan2(c.p1.y, c.p1.x), u2 = std::atan2(c.p2.y, c.p2.x);
  const double delta = std::fmod(u2 - u1 + 4 * pi, 2 * pi);
  if (c.hyperbole && c.tours > 0) refuser(r, r.e.ligne, "une hyperbole ne fait pas de tour complet");
  // 6. The perigee, P1's true anomaly and the angle swept.
  placer_le_perigee(r, c, d, u1, delta);
  // 7. The apsides printed.
  verifier_apsides(r, c, d);
  return c;
}

}  // namespace dessin

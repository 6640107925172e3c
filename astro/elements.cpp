// Small bodies by their heliocentric orbital elements, referred to the
// ecliptic and equinox of J2000: the elements read from text, and the state
// at a date by two-body motion around the Sun (μ☉ of astro/constantes.h):
// the mean anomaly advanced by the mean motion n = √(μ☉/a³), Kepler's
// equation E − e·sin E = M solved by Newton's method, the perifocal state
// x = a(cos E − e), y = b·sin E (b = a√(1 − e²)) with its rates
// ẋ = −a·n·(a/r)·sin E, ẏ = b·n·(a/r)·cos E (r = a(1 − e·cos E)), turned by
// the rotation R3(−Ω)·R1(−i)·R3(−ω) onto the ecliptic axes and by the
// obliquity of J2000 onto the mean equator (the classical two-body formulas).
#include "astro/elements.h"

#include "astro/constantes.h"
#include "astro/dates.h"
#include "astro/erreurs.h"
#include "astro/reperes.h"
#include "astro/texte.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace astro {

namespace {

// The comma-separated fields of texte.
std::vector<std::string_view> champs(std::string_view texte) {
  std::vector<std::string_view> resultat;
  while (true) {
    const std::size_t virgule = texte.find(',');
    resultat.push_back(texte.substr(0, virgule));
    if (virgule == std::string_view::npos) return resultat;
    texte.remove_prefix(virgule + 1);
  }
}

// One finite real number making up the whole field.
double lire_reel(std::string_view champ, std::string_view nom) {
  double valeur = 0.0;
  const auto [fin, erreur] = std::from_chars(champ.data(), champ.data() + champ.size(), valeur);
  if (champ.empty() || erreur != std::errc() || fin != champ.data() + champ.size() ||
      !std::isfinite(valeur))
    throw ErreurUsage("élément orbital " + std::string(nom) + " illisible : " + entre_guillemets(champ));
  return valeur;
}

// E − sin E (rad) without cancellation: for |E| < 1 its series
// E³/3! − E⁵/5! + ..., summed until a term falls below 10⁻¹⁷ of the sum (at
// most ten terms, to E²¹/21!); beyond, the difference itself, at least
// 0.15·|E|.
double e_moins_sinus(double E) {
  if (!(std::fabs(E) < 1.0)) return E - std::sin(E);
  const double E2 = E * E;
  double terme = E * E2 / 6.0, somme = terme;
  for (int k = 4; k < 40; k += 2) {
    terme *= -E2 / (k * (k + 1));
    somme += terme;
    if (std::fabs(terme) <= 1e-17 * std::fabs(somme)) break;
  }
  return somme;
}

// Eccentric anomaly E (rad) of the mean anomaly M (rad, in [−π, π]) on an
// ellipse of eccentricity e: Newton's method on E − e sin E − M = 0 from
// E = M + e sin M, or for e > 0.8 from ±π on the side of M, where E − e sin E
// is convex towards the root and Newton's steps shrink steadily onto it
// (from +π a negative M's first step lands near 0, where the slope
// 1 − e cos E nearly vanishes, and the next flies off). At most 60 steps: a
// handful, some thirty for a near-parabola near its perihelion, where each
// step first takes a third off E. There E − e·sin E and its derivative
// 1 − e·cos E are differences of nearly equal numbers: they are written
// (1 − e)·E + e·(E − sin E) and (1 − e) + 2e·sin²(E/2), 1 − e being exact for
// e ≥ 0.5 (Sterbenz's lemma), so that E keeps its digits.
double anomalie_excentrique(double M, double e) {
  const double un_moins_e = 1.0 - e;
  double E = e > 0.8 ? std::copysign(pi, M) : M + e * std::sin(M);
  for (int k = 0; k < 60; ++k) {
    const double s = std::sin(0.5 * E);
    const double pas = (un_moins_e * E + e * e_moins_sinus(E) - M) / (un_moins_e + 2.0 * e * s * s);
    E -= pas;
    if (std::fabs(pas) < 1e-15) break;
  }
  return E;
}

// The angle (degrees) less a whole number of turns, in (−360, 360): fmod is
// exact, so 1e308° and 296° give the same double; + 0.0 turns −0 into +0.
double angle_reduit_deg(double angle_deg) { return std::fmod(angle_deg, 360.0) + 0.0; }

}  // namespace

ElementsOrbitaux lire_elements(std::string_view texte) {
  const std::vector<std::string_view> c = champs(texte);
  if (c.size() != 7)
    throw ErreurUsage("éléments orbitaux : attendu a,e,i,Ω,ω,M,ÉPOQUE (7 champs), reçu " + entre_guillemets(texte));
  ElementsOrbitaux el{};
  el.a_au = lire_reel(c[0], "a");
  el.e = lire_reel(c[1], "e");
  el.i_deg = lire_reel(c[2], "i");
  el.noeud_deg = lire_reel(c[3], "Ω");
  el.perihelie_deg = lire_reel(c[4], "ω");
  el.anomalie_deg = lire_reel(c[5], "M");
  el.epoque_jj_tdb = jour_julien_tdb(lire_date_iso(c[6]));
  if (!(el.a_au > 0.0)) throw ErreurUsage("élément orbital a : le demi-grand axe doit être positif (au)");
  if (!(el.a_au <= demi_grand_axe_max_au))
    throw ErreurUsage("élément orbital a : le demi-grand axe doit être d'au plus " +
                      milliers(static_cast<long long>(demi_grand_axe_max_au)) +
                      " ua (au-delà, un arc de Lambert depuis une planète perd sa position dans les arrondis)");
  if (!(el.e >= 0.0 && el.e < 1.0))
    throw ErreurUsage("élément orbital e : seule une orbite elliptique est acceptée (0 ≤ e < 1)");
  // An orbit whose perihelion q = a (1 − e) lies inside the Sun is no small
  // body's; far enough down (a³ below the smallest double) its mean motion
  // would not even be finite.
  if (!(el.a_au * (1.0 - el.e) * unite_astronomique_km > rayon_soleil_km))
    throw ErreurUsage(formater("éléments orbitaux : le périhélie a (1 − e) doit être hors du Soleil "
                               "(au-delà de %.5f ua)", rayon_soleil_km / unite_astronomique_km));
  if (!(el.i_deg >= 0.0 && el.i_deg <= 180.0))
    throw ErreurUsage("élément orbital i : l'inclinaison doit être entre 0 et 180 degrés");
  return el;
}

Etat etat_elements(const ElementsOrbitaux& el, double jj_tdb) {
  const double a = el.a_au * unite_astronomique_km;
  const double n = std::sqrt(mu_soleil_km3_s2 / (a * a * a));  // mean motion, rad/s
  const double dt = (jj_tdb - el.epoque_jj_tdb) * secondes_par_jour;
  const double M = std::remainder(angle_reduit_deg(el.anomalie_deg) * rad_par_deg + n * dt, 2.0 * pi);
  const double E = anomalie_excentrique(M, el.e);
  // 1 − e², 1 − e·cos E and cos E − e written from 1 − e and sin²(E/2),
  // without the cancellation of a near-parabola near its perihelion.
  const double un_moins_e = 1.0 - el.e, s2 = std::sin(0.5 * E) * std::sin(0.5 * E);
  const double b = a * std::sqrt(un_moins_e * (1.0 + el.e));
  const double r = a * (un_moins_e + 2.0 * el.e * s2);
  // Perifocal state: x towards perihelion, y along the motion at perihelion.
  const double xp = a * (un_moins_e - 2.0 * s2), yp = b * std::sin(E);
  const double vxp = -a * n * a / r * std::sin(E), vyp = b * n * a / r * std::cos(E);

  const double noeud = angle_reduit_deg(el.noeud_deg) * rad_par_deg;
  const double perihelie = angle_reduit_deg(el.perihelie_deg) * rad_par_deg;
  const double i = (el.i_deg + 0.0) * rad_par_deg;  // i in [0°, 180°]: nothing to reduce, −0 made +0
  const double co = std::cos(noeud), so = std::sin(noeud);
  const double cw = std::cos(perihelie), sw = std::sin(perihelie);
  const double ci = std::cos(i), si = std::sin(i);
  // Columns P and Q of the rotation R3(−Ω) R1(−i) R3(−ω), ecliptic frame.
  const Vecteur3 P{co * cw - so * sw * ci, so * cw + co * sw * ci, sw * si};
  const Vecteur3 Q{-co * sw - so * cw * ci, -so * sw + co * cw * ci, cw * si};
  return {ecliptique_vers_equateur(xp * P + yp * Q), ecliptique_vers_equateur(vxp * P + vyp * Q)};
}

}  // namespace astro

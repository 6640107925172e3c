// The conic built from the printed elements of the kept results files: it
// passes through P1 and P2, its arc sweeps the transfer angle with the
// revolutions, and a value changed in the file is named with its line.
#include "geometrie.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "astro/constantes.h"
#include "astro/erreurs.h"
#include "releves.h"

namespace dessin {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

constexpr double pi = astro::pi;

struct CasConique {
  const char* nom;
  std::function<Releve()> releve;
  double balayage_deg;      // angle swept, revolutions included
  double perigee_deg;       // perigee direction in the frame of the plane
  double inclinaison_deg;
};

void PrintTo(const CasConique& c, std::ostream* os) { *os << c.nom; }

class ConiqueDesFichiers : public ::testing::TestWithParam<CasConique> {};

double distance(trace::Point a, trace::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_P(ConiqueDesFichiers, PasseParLesDeuxPointsEtBalaieLAngleDuTransfert) {
  const CasConique& cas = GetParam();
  const Conique c = construire_conique(cas.releve());
  // The points on the conic at the anomalies of P1 and P2 are the file's
  // points within the precision of its digits (a relative 1e-3 here).
  EXPECT_LT(distance(position(c, c.theta1), c.p1), 1e-3 * c.r1);
  EXPECT_LT(distance(position(c, c.theta1 + c.balayage), c.p2), 1e-3 * c.r2);
  std::vector<trace::Point> arc = points_arc(c);
  ASSERT_GE(arc.size(), 2u);
  EXPECT_LT(distance(arc.front(), c.p1), 1e-3 * c.r1);
  EXPECT_LT(distance(arc.back(), c.p2), 1e-3 * c.r2);
  EXPECT_NEAR(c.balayage * 180 / pi, cas.balayage_deg, 0.05);
  EXPECT_NEAR(std::remainder(c.perigee * 180 / pi - cas.perigee_deg, 360.0), 0.0, 0.1);
  EXPECT_NEAR(c.inclinaison, cas.inclinaison_deg, 0.001);
  // Every point of the drawn conic is at the distance r(θ) of the conic.
  for (trace::Point p : points_conique(c, 2 * std::max(c.r1, c.r2), 90)) {
    double u = std::atan2(p.y, p.x) - c.perigee;
    EXPECT_NEAR(std::hypot(p.x, p.y), rayon(c, u), 1e-6 * std::hypot(p.x, p.y));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, ConiqueDesFichiers,
    ::testing::Values(
        // P1 at 0°, P2 at 90°; the perigee behind P1 (P1 rising at θ1 = +99.9°).
        CasConique{"geo", essais::geo, 90.0, -99.9, 0.0},
        // P1 just before the perigee (θ1 = −8.3°), the perigee at +8.3°.
        CasConique{"hyperbole", essais::hyperbole, 90.0, 8.322, 0.0},
        CasConique{"deux_tours_solveur", essais::deux_tours_solveur, 720.0 + 90.0, -132.2, 0.0},
        // Angle between P1 and P2: arccos(−40/174.93) = 103.2° (in the plane).
        CasConique{"deux_tours_trajecto", essais::deux_tours_trajecto, 720.0 + 103.22, 237.331, 3.366},
        CasConique{"hyperbole_trajecto", essais::hyperbole_trajecto, 98.985, 25.692, 18.435}),
    [](const auto& info) { return std::string(info.param.nom); });

// A file may ask for any number of revolutions below a million: the arc
// still runs from P1 to P2, with the points of one revolution and the rest
// (one a degree), not one a degree over every revolution.
TEST(Conique, ArcDeCentMilleToursBorne) {
  Releve r = essais::deux_tours_solveur();
  r.tours = 100000;
  const Conique c = construire_conique(r);
  EXPECT_NEAR(c.balayage, 2 * pi * 100000 + pi / 2, 1e-6);
  std::vector<trace::Point> arc = points_arc(c);
  EXPECT_LE(arc.size(), 2u + 720u);  // one point a degree, less than two revolutions
  ASSERT_GE(arc.size(), 2u);
  EXPECT_LT(distance(arc.front(), c.p1), 1e-3 * c.r1);
  EXPECT_LT(distance(arc.back(), c.p2), 1e-3 * c.r2);
}

// geo.txt with every length multiplied by `k` (the apsides and distances
// exactly those of the points and elements, since the printed decimals no
// longer cover their rounding): the same conic, very far out.
class ConiqueLointaine : public ::testing::TestWithParam<double> {};

TEST_P(ConiqueLointaine, ConstruiteSansDebordement) {
  const double k = GetParam();
  Releve r = essais::geo();
  for (Valeur* v : {&r.p1.x, &r.p1.y, &r.p1.z, &r.p2.x, &r.p2.y, &r.p2.z, &r.a}) v->v *= k;
  r.r1->v = r.p1.x.v, r.r2->v = r.p2.y.v;
  r.rayon_perigee->v = r.a.v * (1 - r.e.v), r.rayon_apogee->v = r.a.v * (1 + r.e.v);
  const Conique c = construire_conique(r);
  EXPECT_NEAR(c.r1 / k, 7000, 1e-6);
  EXPECT_NEAR(c.perigee * 180 / pi, -99.9, 0.1);
  EXPECT_LT(distance(position(c, c.theta1), c.p1), 1e-3 * c.r1);
}

INSTANTIATE_TEST_SUITE_P(Echelles, ConiqueLointaine, ::testing::Values(1e20, 1e100, 1e200, 1e300));

// trajecto prints the eccentricity of a near-parabolic ellipse as 1.00000
// (here 1 − 716/186484721): the ellipse is drawn with the eccentricity its
// perigee radius gives.
TEST(Conique, EllipseAUneExcentriciteImprimeeUn) {
  Releve r;
  r.programme = Programme::trajecto;
  r.fichier = "t.txt";
  r.corps_central = "Soleil";
  r.vol_long = true;
  r.p1 = {essais::val(-191060000, 2, 17), essais::val(-157820000, 2, 18), essais::val(68740000, 2, 19)};
  r.p2 = {essais::val(-230740000, 2, 21), essais::val(-190560000, 2, 22), essais::val(82010000, 2, 23)};
  r.r1 = essais::val(257169717.50, 2, 26);
  r.r2 = essais::val(310289705.44, 2, 27);
  r.rayon_perigee = essais::val(716, 0, 30);
  r.rayon_apogee = essais::val(372968726, 0, 31);
  r.a = essais::val(186484721.33, 2, 37);
  r.e = essais::val(1.0, 5, 38);
  r.noeud = essais::val(219.109, 3, 39);
  r.argument_perigee = essais::val(195.403, 3, 40);
  r.i = essais::val(88.383, 3, 41);
  r.anomalie_vraie_1 = essais::val(180.107, 3, 42);
  const Conique c = construire_conique(r);
  EXPECT_NEAR(c.e, 1 - 716 / 186484721.33, 1e-12);
  EXPECT_LT(distance(position(c, c.theta1), c.p1), 1e-3 * c.r1);
  r.e.v = 1.00001;  // beyond its last digit: refused
  EXPECT_THAT([&] { construire_conique(r); },
              ThrowsMessage<astro::ErreurUsage>(HasSubstr("t.txt, ligne 38 : l'excentricité")));
}

TEST(Conique, HyperboleAsymptotesParalleles) {
  const Conique c = construire_conique(essais::hyperbole_trajecto());
  // Far along the branch the conic runs parallel to the asymptote.
  double t = anomalie_asymptote(c) * 0.999999;
  trace::Point loin = position(c, t);
  auto lignes = asymptotes(c, 1e6);
  ASSERT_EQ(lignes.size(), 2u);
  const auto& l = lignes[1];
  double dx = l[1].x - l[0].x, dy = l[1].y - l[0].y;
  double croix = ((loin.x - l[0].x) * dy - (loin.y - l[0].y) * dx) / std::hypot(dx, dy);
  EXPECT_LT(std::fabs(croix), 1e-3 * std::hypot(loin.x, loin.y));
  // The drawn branch stays on the side of the focus and within its frame.
  for (trace::Point p : points_conique(c, 30000, 100)) EXPECT_LE(std::hypot(p.x, p.y), 30000 * (1 + 1e-9));
}

// A value of the file changed: the message names it and its line.
struct CasAbime {
  const char* nom;
  std::function<Releve()> releve;
  std::function<void(Releve&)> abimer;
  const char* attendu;  // part of the message
};

void PrintTo(const CasAbime& c, std::ostream* os) { *os << c.nom; }

class ValeurIncoherente : public ::testing::TestWithParam<CasAbime> {};

TEST_P(ValeurIncoherente, NommeeAvecSaLigne) {
  const CasAbime& cas = GetParam();
  Releve r = cas.releve();
  cas.abimer(r);
  EXPECT_THAT([&] { construire_conique(r); }, ThrowsMessage<astro::ErreurUsage>(HasSubstr(cas.attendu)));
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, ValeurIncoherente,
    ::testing::Values(
        CasAbime{"demi_grand_axe", essais::geo, [](Releve& r) { r.a.v = 25799.4; },
                 "geo.txt, ligne 33 : le demi-grand axe 25799.4 km"},
        CasAbime{"demi_grand_axe_un_dixieme", essais::geo, [](Releve& r) { r.a.v = 24805.0; }, "ligne 33 :"},
        CasAbime{"excentricite", essais::geo, [](Releve& r) { r.e.v = 0.881765; }, "geo.txt, ligne 35 : l'excentricité"},
        CasAbime{"excentricite_hors_ellipse", essais::geo, [](Releve& r) { r.e.v = 1.2; }, "ligne 35 :"},
        CasAbime{"argument_perigee", essais::geo, [](Releve& r) { r.argument_perigee.v = 109.9; },
                 "ligne 45 : l'argument du périgée"},
        CasAbime{"anomalie_arrivee", essais::geo, [](Releve& r) { r.anomalie_vraie_2->v = 160.116; },
                 "ligne 59 : l'anomalie vraie 160.116°"},
        CasAbime{"anomalie_depart", essais::geo, [](Releve& r) { r.anomalie_vraie_1->v = 98.884; }, "ligne 57 :"},
        CasAbime{"inclinaison", essais::geo, [](Releve& r) { r.i.v = 12.0; }, "ligne 37 : l'inclinaison"},
        CasAbime{"rayon_perigee", essais::geo, [](Releve& r) { r.rayon_perigee->v = 3280.2; }, "ligne 41 :"},
        CasAbime{"distance_p2", essais::geo, [](Releve& r) { r.r2->v = 42264.0; }, "ligne 70 : la distance de P2"},
        // P2 moved along Y: its printed distance no longer matches it.
        CasAbime{"point_p2", essais::geo, [](Releve& r) { r.p2.y.v = 43164.0; }, "du point P2 de la ligne 27"},
        CasAbime{"p2_sans_distance", essais::geo,
                 [](Releve& r) {
                   r.r2.reset();
                   r.p2.y.v = 43164.0;
                 },
                 "geo.txt, ligne"},
        CasAbime{"vol_long", essais::geo, [](Releve& r) { r.vol_long = true; }, "le vol long"},
        CasAbime{"points_alignes", essais::geo, [](Releve& r) { r.p2 = {r.p2.y, r.p2.x, r.p2.z}; r.p2.x.v = -42164; r.p2.y.v = 0; },
                 "alignés"},
        CasAbime{"hyperbole_excentricite", essais::hyperbole, [](Releve& r) { r.e.v = 40.0; }, "hyper.txt, ligne"},
        CasAbime{"trajecto_argument", essais::deux_tours_trajecto, [](Releve& r) { r.argument_perigee.v = 240.0; },
                 "ligne 41 :"},
        CasAbime{"trajecto_anomalie", essais::deux_tours_trajecto, [](Releve& r) { r.anomalie_vraie_1->v = 125.0; },
                 "ligne 43 :"},
        CasAbime{"trajecto_noeud", essais::deux_tours_trajecto, [](Releve& r) { r.noeud.v = 10.0; },
                 "ligne 40 : la longitude du nœud"},
        CasAbime{"trajecto_hyperbole_a", essais::hyperbole_trajecto, [](Releve& r) { r.a.v = 5000.0; },
                 "ligne 38 :"},
        // Both programs print a positive semi-major axis, a hyperbola's too.
        CasAbime{"ellipse_a_negatif", essais::geo, [](Releve& r) { r.a.v = -24799.4; },
                 "geo.txt, ligne 33 : le demi-grand axe -24799.4 km n'est pas celui d'une ellipse"},
        CasAbime{"ellipse_a_nul", essais::geo, [](Releve& r) { r.a.v = 0.0; },
                 "geo.txt, ligne 33 : le demi-grand axe 0.0 km n'est pas celui d'une conique"},
        CasAbime{"hyperbole_a_negatif", essais::hyperbole, [](Releve& r) { r.a.v = -166.2; },
                 "hyper.txt, ligne 34 : le demi-grand axe -166.2 km n'est pas celui d'une hyperbole"},
        CasAbime{"trajecto_hyperbole_a_negatif", essais::hyperbole_trajecto, [](Releve& r) { r.a.v = -5388.48; },
                 "resultats.txt, ligne 38 : le demi-grand axe -5388.48 km n'est pas celui d'une hyperbole"}),
    [](const auto& info) { return std::string(info.param.nom); });


// ---- The complete revolutions against the duration -----------------------

// N revolutions of period T = 2π·√(a³/μ) (Kepler's third law), in days.
double jours_des_tours(int tours, double a_km, double mu_km3_s2) {
  return tours * 2 * pi * std::sqrt(a_km * a_km * a_km / mu_km3_s2) / 86400;
}

const std::filesystem::path deux_tours_trajecto_txt =
    std::filesystem::path(LAMBERT_SOURCE_DIR) / "trajecto/tests/transcripts/voyage_deux_tours/files/resultats.txt";

// Solution `k` (0 or 1) of trajecto's two-revolution voyage around the Sun,
// as read from its file (speeds included).
Releve solution_deux_tours(std::size_t k) { return lire_fichier_resultats(deux_tours_trajecto_txt.string()).at(k); }

struct CasDuree {
  const char* nom;
  std::function<Releve()> releve;
  const char* refus;  // part of the message; nullptr: accepted
};

void PrintTo(const CasDuree& c, std::ostream* os) { *os << c.nom; }

class DureeDesTours : public ::testing::TestWithParam<CasDuree> {};

TEST_P(DureeDesTours, LesToursTiennentDansLaDuree) {
  const CasDuree& cas = GetParam();
  const Releve r = cas.releve();
  const Conique c = construire_conique(r);
  if (cas.refus == nullptr)
    EXPECT_NO_THROW(verifier_la_duree(r, c));
  else
    EXPECT_THAT([&] { verifier_la_duree(r, c); }, ThrowsMessage<astro::ErreurUsage>(HasSubstr(cas.refus)));
}

// sol1.txt (2 revolutions of a = 9456.2 km about the Earth, 0.3 day)
// with its revolutions or its duration changed.
Releve sol1_avec(int tours, double duree_jours) {
  Releve r = essais::deux_tours_solveur();
  r.ligne_tours = 15;
  r.tours = tours;
  r.duree.v = duree_jours;
  return r;
}

// The duration printed with 6 decimals just above (or below) `jours`.
double au_dessus(double jours) { return std::ceil(jours * 1e6) / 1e6; }
double au_dessous(double jours) { return std::floor(jours * 1e6) / 1e6; }

INSTANTIATE_TEST_SUITE_P(
    Fichiers, DureeDesTours,
    ::testing::Values(
        CasDuree{"solveur_tel_quel", [] { return sol1_avec(2, 0.3); }, nullptr},
        CasDuree{"solveur_trois_tours", [] { return sol1_avec(3, 0.3); },
                 "sol1.txt, ligne 49 : la durée 0.300000 jours est plus courte que les 3 tours complets de la "
                 "ligne 15 (3 × 0.105919 jours"},
        CasDuree{"solveur_duree_raccourcie", [] { return sol1_avec(2, 0.2); },
                 "sol1.txt, ligne 49 : la durée 0.200000 jours est plus courte que les 2 tours complets"},
        // N·T a millionth of a day below the duration: the arc after the
        // revolutions is short, the flight possible.
        CasDuree{"solveur_juste_dedans",
                 [] { return sol1_avec(2, au_dessus(jours_des_tours(2, 9456.2, 398600.64))); }, nullptr},
        CasDuree{"solveur_un_millieme_dehors",
                 [] { return sol1_avec(2, au_dessous(0.999 * jours_des_tours(2, 9456.2, 398600.64))); },
                 "sol1.txt, ligne 49 : la durée 0.211625 jours est plus courte"},
        // Neither program writes results for a duration of zero or below.
        CasDuree{"duree_nulle",
                 [] {
                   Releve r = essais::geo();
                   r.duree.v = 0;
                   return r;
                 },
                 "geo.txt, ligne 49 : la durée 0.000000 jours n'est pas celle d'un vol"},
        CasDuree{"duree_negative_en_secondes",
                 [] {
                   Releve r = essais::hyperbole_trajecto();
                   r.duree.v = -1200;
                   return r;
                 },
                 "resultats.txt, ligne 13 : la durée -1200.0 secondes n'est pas celle d'un vol"},
        CasDuree{"trajecto_premiere", [] { return solution_deux_tours(0); }, nullptr},
        CasDuree{"trajecto_deuxieme", [] { return solution_deux_tours(1); }, nullptr},
        // 2 × 497.5 days for the second solution: not in 900 days.
        CasDuree{"trajecto_deuxieme_900_jours",
                 [] {
                   Releve r = solution_deux_tours(1);
                   r.duree.v = 900;
                   return r;
                 },
                 "resultats.txt, ligne 13 : la durée 900.000 jours est plus courte que les 2 tours complets de la "
                 "ligne 11"},
        // Around another planet trajecto asks for μ: it comes from vis-viva
        // at P1 (here the Sun's, as the speeds printed give it).
        CasDuree{"autre_planete",
                 [] {
                   Releve r = solution_deux_tours(1);
                   r.corps_central = "autre planète";
                   return r;
                 },
                 nullptr},
        CasDuree{"autre_planete_900_jours",
                 [] {
                   Releve r = solution_deux_tours(1);
                   r.corps_central = "autre planète";
                   r.duree.v = 900;
                   return r;
                 },
                 "ligne 13 : la durée 900.000 jours est plus courte"},
        // Durations in seconds around Mars (μ = 43050 km³/s²): one
        // revolution of a = 3922.19 km lasts 7439 s.
        CasDuree{"mars_un_tour_en_4000_secondes",
                 [] {
                   Releve r = lire_fichier_resultats(
                                  (std::filesystem::path(LAMBERT_SOURCE_DIR) /
                                   "trajecto/tests/transcripts/voyage_nom_court/files/mars.txt")
                                      .string())
                                  .at(0);
                   r.tours = 1;
                   return r;
                 },
                 "ligne 12 : la durée 4000.0 secondes est plus courte que le tour complet (1 × 7438"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace dessin

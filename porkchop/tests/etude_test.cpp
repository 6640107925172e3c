// The study layer: the quantities of an arc on hand-computed cases (C3, the
// asymptote's declination and right ascension, the Δv by vis-viva), the
// excess velocities of a Lambert solution, and the pass over a grid's arcs
// (the C3 limit, the families, the chosen nodes, the two axes, the flight
// times) against what the test works out from the grid's dates itself.
#include "astro/constantes.h"
#include "astro/dates.h"
#include "definitions.h"
#include "porkchop/etude.h"
#include "astro/poles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace porkchop;

// A planet of round constants: radius 6000 km, μ 4·10⁵ km³/s².
const astro::Planete kPlanete{"Essai", 3, 6000.0, 4.0e5};

// Vis-viva at the periapsis r of a hyperbola of excess speed v∞ leaving a
// circular orbit of radius r: sqrt(v∞² + 2μ/r) − sqrt(μ/r).
double dv_vis_viva(double mu, double r, double vinf) {
  return std::sqrt(vinf * vinf + 2.0 * mu / r) - std::sqrt(mu / r);
}

struct CasGrandeurs {
  const char* nom;
  astro::Vecteur3 vinf;  // departure excess velocity, equatorial, km/s
  double c3;             // km²/s², |v∞|² by hand
  double dla, rla;       // degrees, by hand
};
void PrintTo(const CasGrandeurs& c, std::ostream* os) { *os << c.nom; }

class GrandeursArc : public testing::TestWithParam<CasGrandeurs> {};

TEST_P(GrandeursArc, C3AsymptoteEtDeltaV) {
  const CasGrandeurs& c = GetParam();
  const OrbitesLocales orbites{400.0, 1000.0};
  const double vinf_arrivee = 3.0;
  const Grandeurs g = grandeurs(c.vinf, vinf_arrivee, &kPlanete, &kPlanete, orbites);
  EXPECT_NEAR(g.c3_km2_s2, c.c3, 1e-12) << c.nom;
  EXPECT_NEAR(g.vinf_depart_km_s, std::sqrt(c.c3), 1e-12) << c.nom;
  EXPECT_NEAR(g.dla_deg, c.dla, 1e-9) << c.nom;
  EXPECT_NEAR(g.rla_deg, c.rla, 1e-9) << c.nom;
  EXPECT_GE(g.rla_deg, 0.0) << c.nom;
  EXPECT_LT(g.rla_deg, 360.0) << c.nom;
  EXPECT_EQ(g.vinf_arrivee_km_s, vinf_arrivee) << c.nom;
  // Parking orbit at 6400 km, capture orbit at 7000 km from the centre.
  const double dv = dv_vis_viva(4.0e5, 6400.0, std::sqrt(c.c3)) + dv_vis_viva(4.0e5, 7000.0, vinf_arrivee);
  EXPECT_NEAR(g.dv_total_km_s, dv, 1e-12) << c.nom;
  EXPECT_EQ(valeur(g, Critere::c3), g.c3_km2_s2);
  EXPECT_EQ(valeur(g, Critere::vinf_arrivee), g.vinf_arrivee_km_s);
  EXPECT_EQ(valeur(g, Critere::dv_total), g.dv_total_km_s);
}

INSTANTIATE_TEST_SUITE_P(
    Etude, GrandeursArc,
    testing::Values(
        // |(1, 1, √2)| = 2: 45° above the equator, 45° of right ascension.
        CasGrandeurs{"premier_octant", {1.0, 1.0, std::sqrt(2.0)}, 4.0, 45.0, 45.0},
        // |(−3, 0, 4)| = 5: sin δ = 4/5, toward right ascension 180°.
        CasGrandeurs{"vers_180", {-3.0, 0.0, 4.0}, 25.0, std::asin(0.8) * 180.0 / astro::pi, 180.0},
        // Toward −y: right ascension −90°, written 270°.
        CasGrandeurs{"vers_270", {0.0, -2.0, 0.0}, 4.0, 0.0, 270.0},
        // The south pole: declination −90°, right ascension 0 by convention.
        CasGrandeurs{"pole_sud", {0.0, 0.0, -3.0}, 9.0, -90.0, 0.0},
        // Just below the x axis: −6·10⁻¹⁹° plus 360° rounds to 360, written 0.
        CasGrandeurs{"juste_sous_l_axe_x", {1.0, -1e-20, 0.0}, 1.0, 0.0, 0.0},
        // No excess speed: the Δv of escape alone, no direction.
        CasGrandeurs{"vitesse_nulle", {0.0, 0.0, 0.0}, 0.0, 0.0, 0.0}),
    [](const testing::TestParamInfo<CasGrandeurs>& info) { return std::string(info.param.nom); });

// A small body has no orbit around it: the Δv at each end is the excess speed.
TEST(Etude, PetitCorpsDeltaVEgalVitesseDExces) {
  const Grandeurs g = grandeurs({0.0, 3.0, 4.0}, 2.5, nullptr, nullptr, OrbitesLocales{});
  EXPECT_NEAR(g.dv_total_km_s, 5.0 + 2.5, 1e-12);
  EXPECT_NEAR(g.dv_total_km_s, dv_orbite_circulaire(nullptr, 200.0, 5.0) + 2.5, 1e-12);
}

// Departure excess velocity turned from the ecliptic to the equator (about
// x by the J2000 obliquity, 84381.406″), arrival excess speed as a norm.
TEST(Etude, VitessesDExcesDUneSolution) {
  const astro::Etat depart{{1.5e8, 0.0, 0.0}, {0.0, 29.0, 0.0}};
  const astro::Etat arrivee{{-2.0e8, 0.0, 0.0}, {0.0, -24.0, 1.0}};
  astro::SolutionLambert s{};
  s.v1 = {0.0, 31.0, 0.0};   // 2 km/s along the ecliptic's y
  s.v2 = {3.0, -20.0, 1.0};  // (3, 4, 0) km/s from the arrival body
  const VitessesExces v = vitesses_exces(depart, arrivee, s);
  const double e = 84381.406 / 3600.0 * astro::pi / 180.0;
  EXPECT_NEAR(v.depart_eq.x, 0.0, 1e-12);
  EXPECT_NEAR(v.depart_eq.y, 2.0 * std::cos(e), 1e-12);
  EXPECT_NEAR(v.depart_eq.z, 2.0 * std::sin(e), 1e-12);
  EXPECT_NEAR(v.arrivee_km_s, 5.0, 1e-12);
}

// The pass over the grid, on a grid by durations and one by arrival dates.
struct CasParcours {
  const char* nom;
  DefinitionGrille def;
};
void PrintTo(const CasParcours& c, std::ostream* os) { *os << c.nom; }

class ParcoursDeGrille : public testing::TestWithParam<CasParcours> {
 protected:
  static constexpr double kC3Max = 20.0;  // km²/s², within the window's range
  ParcoursDeGrille()
      : terre_(astro::trouver_corps("Terre")),
        mars_(astro::trouver_corps("Mars")),
        etude_{terre_, mars_, calculer_grille(terre_, mars_, GetParam().def, 2), OrbitesLocales{}, kC3Max} {}

  // C3 of a stored arc from its floats, as the test reads it.
  static double c3(const ArcStocke& a) {
    const double x = a.vinf_depart_eq[0], y = a.vinf_depart_eq[1], z = a.vinf_depart_eq[2];
    return x * x + y * y + z * z;
  }

  astro::Corps terre_, mars_;
  Etude etude_;
};

// Every stored arc of C3 within the limit is visited once, in the order of
// departures, arrivals, then arcs; none above it.
TEST_P(ParcoursDeGrille, ArcsRetenusDansLOrdre) {
  const Grille& g = etude_.grille;
  std::vector<std::tuple<long long, long long, int>> attendus;
  int au_dessus = 0;
  for (long long i = 0; i < g.n_departs; ++i)
    for (long long j = 0; j < g.n_arrivees; ++j)
      for (int k = 0; k < g.arcs_par_cellule; ++k) {
        if (!g.arc(i, j, k).existe()) continue;
        if (c3(g.arc(i, j, k)) <= kC3Max) attendus.emplace_back(i, j, k);
        else ++au_dessus;
      }
  ASSERT_GT(au_dessus, 0) << "the limit must leave arcs out";
  ASSERT_GT(attendus.size(), 10u);
  std::vector<std::tuple<long long, long long, int>> vus;
  pour_chaque_arc(etude_, Parcours{}, [&](const ArcDeGrille& a) {
    vus.emplace_back(a.i, a.j, a.k);
    EXPECT_LE(a.valeurs.c3_km2_s2, kC3Max);
    EXPECT_EQ(a.famille.type, g.types[static_cast<std::size_t>(g.cellule(a.i, a.j))]);
    EXPECT_EQ(a.k, indice_arc(a.famille.tours, a.famille.solution));
    EXPECT_EQ(a.rang_i, static_cast<std::size_t>(a.i));
    EXPECT_EQ(a.rang_j, static_cast<std::size_t>(a.j));
  });
  EXPECT_EQ(vus, attendus);
  // The counts of the summary ignore the limit.
  const Comptes n = compter_arcs(etude_);
  long long pleines = 0;
  for (std::uint8_t t : g.types) pleines += t != 0;
  EXPECT_EQ(n.cellules, pleines);
  EXPECT_EQ(n.arcs, static_cast<long long>(attendus.size()) + au_dessus);
}

// Each arc's place on the axes and its flight time, from the cell's dates:
// departure days after the first departure, the duration or the arrival
// days after the first arrival date, and the TDB dates' difference.
TEST_P(ParcoursDeGrille, AxesEtDureeDeLaCellule) {
  const DefinitionGrille& def = etude_.grille.def;
  int arcs = 0;
  pour_chaque_arc(etude_, Parcours{}, [&](const ArcDeGrille& a) {
    const astro::DateUtc d1 = date_depart(def, a.i), d2 = date_arrivee(def, a.i, a.j);
    const std::string cas = std::to_string(a.i) + "," + std::to_string(a.j);
    EXPECT_NEAR(a.depart_j, astro::ecart_jours(def.depart_debut, d1), 1e-9) << cas;
    const double ordonnee = def.par_duree ? astro::ecart_jours(d1, d2) : astro::ecart_jours(def.arrivee_debut, d2);
    EXPECT_NEAR(a.ordonnee_j, ordonnee, 1e-9) << cas;
    EXPECT_EQ(a.ordonnee_j, ordonnee_j(def, a.j)) << cas;
    EXPECT_NEAR(a.duree_j, astro::jour_julien_tdb(d2) - astro::jour_julien_tdb(d1), 1e-9) << cas;
    ++arcs;
  });
  EXPECT_GT(arcs, 10);
}

// A pass over one family at chosen nodes visits the arcs of the whole pass
// that fall on them, each with the ranks of its row and column.
TEST_P(ParcoursDeGrille, UneFamilleAuxNoeudsChoisis) {
  // Type I with one revolution, solution 2: low enough in C3 near the
  // longest flights of both grids.
  const Parcours choisi{Famille{1, 1, 2}, {0, 1, 4}, {10, 30, 67, 69, 70, 82, 85, 90}};
  auto parmi = [](long long x, const std::vector<long long>& v) { return std::find(v.begin(), v.end(), x) != v.end(); };
  std::vector<std::tuple<long long, long long, int>> attendus, vus;
  pour_chaque_arc(etude_, Parcours{}, [&](const ArcDeGrille& a) {
    if (parmi(a.i, choisi.departs) && parmi(a.j, choisi.arrivees) && a.famille == *choisi.famille)
      attendus.emplace_back(a.i, a.j, a.k);
  });
  pour_chaque_arc(etude_, choisi, [&](const ArcDeGrille& a) {
    vus.emplace_back(a.i, a.j, a.k);
    EXPECT_EQ(choisi.departs[a.rang_i], a.i);
    EXPECT_EQ(choisi.arrivees[a.rang_j], a.j);
  });
  EXPECT_FALSE(attendus.empty()) << "the family must have arcs on the nodes";
  EXPECT_EQ(vus, attendus);
}

// The pass of the minima's search visits the same arcs with the same C3,
// DLA, speeds, Δv and transfer angle, bit for bit, and leaves RLA at 0 and
// DAP out.
TEST_P(ParcoursDeGrille, PourLesMinimaLesGrandeursQuIlsLisent) {
  std::vector<ArcDeGrille> complets;
  pour_chaque_arc(etude_, Parcours{}, [&](const ArcDeGrille& a) { complets.push_back(a); });
  Parcours minima;
  minima.pour_les_minima = true;
  std::size_t n = 0;
  pour_chaque_arc(etude_, minima, [&](const ArcDeGrille& a) {
    ASSERT_LT(n, complets.size());
    const ArcDeGrille& c = complets[n++];
    const std::string cas = std::to_string(a.i) + "," + std::to_string(a.j) + "," + std::to_string(a.k);
    EXPECT_TRUE(a.i == c.i && a.j == c.j && a.k == c.k) << cas;
    const Grandeurs &q = a.valeurs, &r = c.valeurs;
    EXPECT_TRUE(q.c3_km2_s2 == r.c3_km2_s2 && q.vinf_depart_km_s == r.vinf_depart_km_s && q.dla_deg == r.dla_deg &&
                q.vinf_arrivee_km_s == r.vinf_arrivee_km_s && q.dv_total_km_s == r.dv_total_km_s &&
                q.angle_transfert_deg == r.angle_transfert_deg)
        << cas;
    EXPECT_EQ(q.rla_deg, 0.0) << cas;
    EXPECT_FALSE(q.dap_deg.has_value()) << cas;
    EXPECT_TRUE(r.dap_deg.has_value()) << cas;
  });
  EXPECT_EQ(n, complets.size());
}

INSTANTIATE_TEST_SUITE_P(
    Etude, ParcoursDeGrille,
    testing::Values(CasParcours{"par_durees", essai::par_durees("2026-09-01", "2026-12-01", 100, 1300, 10.0, 1)},
                    CasParcours{"par_arrivees", essai::par_arrivees("2026-09-01", "2026-12-01", "2027-02-01",
                                                                    "2029-01-01", 7.5, 1)}),
    [](const testing::TestParamInfo<CasParcours>& info) { return std::string(info.param.nom); });

// The summary's counts made on the threads: those of one thread and of the
// grid's own types and arcs, on a grid of several tasks of rows, with
// revolutions (more arcs than cells) and empty cells (arrivals before the
// departure).
TEST(Etude, ComptesSurLesFilsCommeSurUnSeul) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const Etude e{terre, mars,
                calculer_grille(terre, mars, essai::par_arrivees("2026-01-01", "2026-12-31", "2026-06-01", "2028-01-01", 2.0, 1), 4)};
  const Grille& g = e.grille;
  Comptes attendus;
  for (long long c = 0; c < g.n_departs * g.n_arrivees; ++c) {
    if (g.types[static_cast<std::size_t>(c)] == 0) continue;
    ++attendus.cellules;
    for (int k = 0; k < g.arcs_par_cellule; ++k)
      attendus.arcs += g.arcs[static_cast<std::size_t>(c * g.arcs_par_cellule + k)].existe();
  }
  ASSERT_LT(attendus.cellules, g.n_departs * g.n_arrivees) << "the grid must have empty cells";
  ASSERT_GT(attendus.arcs, attendus.cellules) << "the grid must have cells of several arcs";
  const Comptes seul = compter_arcs(e);
  EXPECT_EQ(seul.cellules, attendus.cellules);
  EXPECT_EQ(seul.arcs, attendus.arcs);
  for (int fils : {1, 3, 8}) {
    GroupeDeFils groupe(fils);
    const Comptes n = compter_arcs(e, groupe);
    EXPECT_EQ(n.cellules, attendus.cellules) << fils << " fils";
    EXPECT_EQ(n.arcs, attendus.arcs) << fils << " fils";
  }
}

// Declination on the equator of a pole: asin(v·pole / |v|), by hand.
TEST(Etude, DeclinaisonSurLEquateurDUnPole) {
  const double r = std::sqrt(0.5);
  struct Cas {
    astro::Vecteur3 v, pole;
    double degres;
  } cas[] = {{{0, 0, 2}, {0, 0, 1}, 90.0},       {{3, 0, 0}, {0, 0, 1}, 0.0},     {{0, 0, -1}, {0, 0, 1}, -90.0},
             {{0, 0, 1}, {0, r, r}, 45.0},       {{1, 0, 1}, {0, 1, 0}, 0.0},     {{0, -5, 0}, {0, r, r}, -45.0},
             {{0, 0, 0}, {0, 0, 1}, 0.0}};
  for (const Cas& c : cas) EXPECT_NEAR(declinaison_sur(c.v, c.pole), c.degres, 1e-12) << c.v.x << c.v.y << c.v.z;
}

// What the band about 180° and the declination limit leave out of the
// minima, by hand: the band first, then the limit; nothing without them.
TEST(Etude, ExclusionsDesMinima) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const Grille g = calculer_grille(terre, mars, essai::par_durees("2026-10-01", "2026-10-01", 200, 200, 1.0), 1);
  const Etude sans{terre, mars, g};
  const Etude avec{terre, mars, g, OrbitesLocales{}, std::numeric_limits<double>::infinity(), Exclusions{1.0, 28.5}};
  struct Cas {
    double angle, dla;
    Exclusion attendue;
  } cas[] = {{179.5, 0.0, Exclusion::bande_180},  {180.99, 0.0, Exclusion::bande_180}, {181.0, 0.0, Exclusion::aucune},
             {178.7, -28.5, Exclusion::aucune},   {178.7, 28.6, Exclusion::dla},       {170.0, -40.0, Exclusion::dla},
             {180.0, 40.0, Exclusion::bande_180}, {45.0, 10.0, Exclusion::aucune}};
  for (const Cas& c : cas) {
    Grandeurs q{};
    q.angle_transfert_deg = c.angle;
    q.dla_deg = c.dla;
    EXPECT_EQ(exclusion(avec, q), c.attendue) << c.angle << "° " << c.dla << "°";
    EXPECT_EQ(exclusion(sans, q), Exclusion::aucune) << c.angle << "° " << c.dla << "°";
  }
}

// A stored arc has the quantities of the same arc solved at the cell's
// dates, to the stored single precision: its DAP on Mars's equator of the
// arrival date and its transfer angle from the bodies' radii, type I below
// 180°, type II above.
TEST(Etude, ArcStockeCommeArcResolu) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = essai::par_durees("2026-09-01", "2027-01-31", 150, 950, 25.0, 1);
  const Etude e{terre, mars, calculer_grille(terre, mars, def, 2)};
  const Grille& g = e.grille;
  int arcs = 0, type_ii = 0;
  for (long long i = 0; i < g.n_departs; ++i)
    for (long long j = 0; j < g.n_arrivees; ++j) {
      const double jj1 = g.jj_depart[static_cast<std::size_t>(i)];
      const double jj2 = g.jj_arrivee[static_cast<std::size_t>(indice_arrivee(def, i, j))];
      for (const Arc& arc : arcs_entre(terre, mars, jj1, jj2, 1)) {
        const int k = indice_arc(arc.tours, arc.solution);
        if (!g.arc(i, j, k).existe()) continue;
        const std::string cas = std::to_string(i) + "," + std::to_string(j) + "," + std::to_string(k);
        const Grandeurs stockee = grandeurs_stockees(e, i, j, k), resolue = grandeurs(e, arc, jj1, jj2);
        ASSERT_TRUE(stockee.dap_deg && resolue.dap_deg) << cas;
        EXPECT_NEAR(*stockee.dap_deg, *resolue.dap_deg, 1e-4) << cas;
        const astro::Vecteur3 pole = astro::direction_pole(*mars.planete, jj2);
        const double dap = std::asin(astro::scalaire(arc.vinf_arrivee_eq, pole) / astro::norme(arc.vinf_arrivee_eq));
        EXPECT_NEAR(*resolue.dap_deg, dap * 180.0 / astro::pi, 1e-9) << cas;
        EXPECT_EQ(stockee.angle_transfert_deg, resolue.angle_transfert_deg) << cas;
        const double entre = std::acos(astro::scalaire(arc.depart.r, arc.arrivee.r) /
                                       (astro::norme(arc.depart.r) * astro::norme(arc.arrivee.r))) * 180.0 / astro::pi;
        EXPECT_NEAR(resolue.angle_transfert_deg, arc.type == 1 ? entre : 360.0 - entre, 1e-6) << cas;
        EXPECT_EQ(arc.type == 1, resolue.angle_transfert_deg <= 180.0) << cas;
        type_ii += arc.type == 2;
        ++arcs;
      }
    }
  EXPECT_GT(arcs, 100);
  EXPECT_GT(type_ii, 10);
}

// The counts of what the exclusions leave out, as the test counts them over
// the pass.
TEST(Etude, ComptesDesExclusions) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = essai::par_durees("2026-09-01", "2027-01-31", 100, 500, 3.0);
  const Etude e{terre, mars, calculer_grille(terre, mars, def, 2), OrbitesLocales{}, 40.0, Exclusions{1.0, 28.5}};
  ComptesExclusions attendus;
  pour_chaque_arc(e, Parcours{}, [&](const ArcDeGrille& a) {
    ++attendus.dans_la_limite;
    const double ecart = std::fabs(a.valeurs.angle_transfert_deg - 180.0);
    if (ecart < 1.0) ++attendus.bande_180;
    else if (std::fabs(a.valeurs.dla_deg) > 28.5) ++attendus.dla;
  });
  const ComptesExclusions n = compter_exclusions(e);
  EXPECT_EQ(n.dans_la_limite, attendus.dans_la_limite);
  EXPECT_EQ(n.bande_180, attendus.bande_180);
  EXPECT_EQ(n.dla, attendus.dla);
  EXPECT_GT(n.bande_180, 0);
  EXPECT_GT(n.dla, 0);
}

}  // namespace

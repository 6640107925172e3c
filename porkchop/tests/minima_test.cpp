// The minima of a grid: the README's window, whose type I minima lay on the
// 180° ridge, gives them away from it by at least the band, at dates to the
// minute that give their values; each kind of edge is named on a minimum it
// holds (a window, the band, the merging of the solutions with revolutions,
// the C3 and DLA limits) and on none inside; the declination limit leaves no
// minimum beyond it, or none at all with the summary's line saying so; and
// the minima come out the same for any number of threads.
#include "astro/dates.h"
#include "definitions.h"
#include "porkchop/minima.h"
#include "porkchop/resume.h"
#include "porkchop/transfert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace porkchop;

constexpr double kDegParRad = 57.29577951308232;

// The README's window: departures from September 2026 to January 2027,
// flights of 100 to 500 days, one day apart.
DefinitionGrille fenetre_du_readme(int tours = 0, double pas = 1.0) {
  return essai::par_durees("2026-09-01", "2027-01-31", 100, 500, pas, tours);
}

Etude etude(const DefinitionGrille& def, Exclusions exclusions, double c3_max = INFINITY) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  return Etude{terre, mars, calculer_grille(terre, mars, def, 4), OrbitesLocales{}, c3_max, exclusions};
}

// The angle between the Earth at departure and Mars at arrival (degrees,
// 0 to 180), from their ERFA states as the test reads them.
double angle_entre_les_rayons(const Minimum& m) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const astro::Vecteur3 r1 = terre.etat(astro::jour_julien_tdb(m.depart)).r;
  const astro::Vecteur3 r2 = mars.etat(astro::jour_julien_tdb(m.arrivee)).r;
  return std::acos(astro::scalaire(r1, r2) / (astro::norme(r1) * astro::norme(r2))) * kDegParRad;
}

const char* nom_critere(Critere c) {
  return c == Critere::c3 ? "C3" : c == Critere::vinf_arrivee ? "v∞ d'arrivée" : "Δv total";
}

std::string nom(const Minimum& m) { return nom_famille(m.famille) + ", " + nom_critere(m.critere); }

TEST(MinimaDuReadme, TypeIALEcartDeLaBandeAuxMinutesImprimees) {
  const Etude e = etude(fenetre_du_readme(), Exclusions{1.0});
  const std::vector<Minimum> minima = chercher_minima(e, 4);
  int type_i = 0;
  for (const Minimum& m : minima) {
    SCOPED_TRACE(nom(m));
    // The dates are whole minutes: written and read back, the same date.
    for (const astro::DateUtc d : {m.depart, m.arrivee}) {
      const astro::DateUtc relue = astro::lire_date_iso(astro::ecrire_date_minute(d));
      EXPECT_EQ(d.jj1 + d.jj2, relue.jj1 + relue.jj2);
    }
    if (m.famille.type != 1) continue;
    ++type_i;
    EXPECT_GE(180.0 - angle_entre_les_rayons(m), 1.0 - 1e-9);
    // Off the ridge the least C3 is 10.65 km²/s², not the 10.42 read on it.
    EXPECT_GT(m.valeurs.c3_km2_s2, 10.6);
    EXPECT_NE(std::find(m.bords.begin(), m.bords.end(), Bord::bande_180), m.bords.end());
  }
  EXPECT_EQ(type_i, 3);
}

// A study, a family and a criterion, and the edges its minimum lies on.
struct CasBord {
  const char* nom;
  DefinitionGrille def;
  Exclusions exclusions;
  double c3_max;
  Famille famille;
  Critere critere;
  std::vector<Bord> bords;
};
void PrintTo(const CasBord& c, std::ostream* os) { *os << c.nom; }

class BordsDesMinima : public testing::TestWithParam<CasBord> {};

TEST_P(BordsDesMinima, NommesSurLeMinimumQuIlsTiennent) {
  const CasBord& c = GetParam();
  const Etude e = etude(c.def, c.exclusions, c.c3_max);
  const std::vector<Minimum> minima = chercher_minima(e, 4);
  const auto m = std::find_if(minima.begin(), minima.end(),
                              [&](const Minimum& x) { return x.famille == c.famille && x.critere == c.critere; });
  ASSERT_NE(m, minima.end());
  EXPECT_EQ(m->bords, c.bords) << texte_bords(*m, e);
  // What holds it is respected, and named in the summary's words.
  EXPECT_LE(m->valeurs.c3_km2_s2, c.c3_max);
  EXPECT_LE(std::fabs(m->valeurs.dla_deg), c.exclusions.dla_max_deg);
  EXPECT_EQ(texte_bords(*m, e).empty(), c.bords.empty());
  if (!c.bords.empty()) {
    EXPECT_EQ(texte_bords(*m, e).rfind("minimum au bord (", 0), 0u) << texte_bords(*m, e);
  }
}

const Famille kTypeI{1, 0, 1}, kTypeII{2, 0, 1}, kTypeII1Tour2{2, 1, 2};

INSTANTIATE_TEST_SUITE_P(
    Minima, BordsDesMinima,
    testing::Values(
        // The type II C3 minimum of 2026 leaves on October 31: a window closing
        // on October 15 holds it at its end.
        CasBord{"fenetre_de_depart", essai::par_durees("2026-09-01", "2026-10-15", 250, 400, 2.0), {}, INFINITY,
                kTypeII, Critere::c3, {Bord::fenetre_depart}},
        // Flights of 200 to 292 days stop it before its 292.3 days.
        CasBord{"plage_des_durees", essai::par_durees("2026-10-01", "2026-11-30", 200, 292, 1.0), {}, INFINITY,
                kTypeII, Critere::c3, {Bord::fenetre_arrivee}},
        CasBord{"interieur", fenetre_du_readme(), {1.0}, INFINITY, kTypeII, Critere::c3, {}},
        CasBord{"bande_des_180", fenetre_du_readme(), {1.0}, INFINITY, kTypeI, Critere::c3, {Bord::bande_180}},
        // Without a band the type I minimum runs into the 180° line itself.
        CasBord{"ligne_des_180", fenetre_du_readme(), {0.0}, INFINITY, kTypeI, Critere::c3, {Bord::bande_180}},
        // The two solutions with one revolution merge at their shortest flight:
        // solution 2's least C3 lies there.
        CasBord{"fusion_a_un_tour", fenetre_du_readme(1, 4.0), {1.0}, INFINITY, kTypeII1Tour2, Critere::c3,
                {Bord::fusion_tours}},
        // The type II least v∞ has C3 9.66 km²/s² and DLA 33.4°: each limit
        // below them holds it.
        CasBord{"limite_de_c3", fenetre_du_readme(), {1.0}, 9.5, kTypeII, Critere::vinf_arrivee, {Bord::limite_c3}},
        CasBord{"limite_de_dla", fenetre_du_readme(), {1.0, 28.5}, INFINITY, kTypeII, Critere::vinf_arrivee,
                {Bord::limite_dla}}),
    [](const testing::TestParamInfo<CasBord>& info) { return std::string(info.param.nom); });

TEST(DlaMax, AucunMinimumAuDelaDeLaLimite) {
  const Etude e = etude(fenetre_du_readme(), Exclusions{1.0, 28.5});
  const std::vector<Minimum> minima = chercher_minima(e, 4);
  ASSERT_EQ(minima.size(), 6u);
  for (const Minimum& m : minima) EXPECT_LE(std::fabs(m.valeurs.dla_deg), 28.5) << nom(m);
}

// A limit no transfer of the grid meets: no minimum, and the summary's last
// line says why.
TEST(DlaMax, LimiteQuiNeLaisseRien) {
  const Etude e = etude(essai::par_durees("2026-10-20", "2026-10-24", 300, 304, 1.0), Exclusions{1.0, 2.0});
  EXPECT_TRUE(chercher_minima(e, 2).empty());
  const std::string t = resume(e, {});
  EXPECT_NE(t.find("\nAucun minimum : aucun transfert de la grille n'a une |DLA| d'au plus 2°\n"), std::string::npos) << t;
}

TEST(Minima, MemesQuelsQueSoientLesFils) {
  const Etude e = etude(fenetre_du_readme(1, 3.0), Exclusions{1.0, 30.0});
  const std::string un = resume(e, chercher_minima(e, 1));
  for (int fils : {2, 7}) EXPECT_EQ(resume(e, chercher_minima(e, fils)), un) << fils << " fils";
}

// Each minimum's quantities and flight time are those of its arc solved
// afresh at its dates (each date converted to TDB and the bodies' states
// computed on their own, as a run on that single cell does), to the last
// bit, for 1, 3 and 8 threads: the refinements reuse the states of the dates
// they have tried, which must give the very values of those dates.
TEST(Minima, ValeursDeLArcResoluAuxDatesImprimees) {
  const Etude etudes[] = {etude(fenetre_du_readme(1, 3.0), Exclusions{1.0}),
                          etude(essai::par_arrivees("2026-09-01", "2027-01-31", "2027-03-01", "2028-06-01", 2.0, 1),
                                Exclusions{1.0, 30.0}),
                          etude(fenetre_du_readme(0, 0.5), Exclusions{})};
  for (const Etude& e : etudes)
  for (int fils : {1, 3, 8}) {
    const std::vector<Minimum> minima = chercher_minima(e, fils);
    ASSERT_FALSE(minima.empty());
    for (const Minimum& m : minima) {
      SCOPED_TRACE(nom(m) + ", " + std::to_string(fils) + " fils");
      const double jj1 = astro::jour_julien_tdb(m.depart), jj2 = astro::jour_julien_tdb(m.arrivee);
      int trouves = 0;
      for (const Arc& arc : arcs_entre(e.depart, e.arrivee, jj1, jj2, m.famille.tours)) {
        if (arc.type != m.famille.type || arc.tours != m.famille.tours || arc.solution != m.famille.solution) continue;
        ++trouves;
        const Grandeurs g = grandeurs(e, arc, jj1, jj2);
        EXPECT_EQ(m.valeurs.c3_km2_s2, g.c3_km2_s2);
        EXPECT_EQ(m.valeurs.vinf_depart_km_s, g.vinf_depart_km_s);
        EXPECT_EQ(m.valeurs.dla_deg, g.dla_deg);
        EXPECT_EQ(m.valeurs.rla_deg, g.rla_deg);
        EXPECT_EQ(m.valeurs.vinf_arrivee_km_s, g.vinf_arrivee_km_s);
        EXPECT_EQ(m.valeurs.dv_total_km_s, g.dv_total_km_s);
        EXPECT_EQ(m.valeurs.dap_deg, g.dap_deg);
        EXPECT_EQ(m.valeurs.angle_transfert_deg, g.angle_transfert_deg);
        EXPECT_EQ(m.duree_j, jj2 - jj1);
      }
      EXPECT_EQ(trouves, 1);
    }
  }
}

// The best cells of one scan on the threads against a pass of its own per
// family and criterion, over the whole grid in its order, keeping the first
// cell of least value: the same cells and values for any number of threads,
// with revolutions, the band and a C3 limit leaving arcs out.
TEST(MeilleuresCellules, CommeUnePasseParFamilleEtCritere) {
  const Etude e = etude(essai::par_durees("2026-09-01", "2027-01-31", 100, 1500, 5.0, 2), Exclusions{1.0, 40.0}, 80.0);
  std::vector<MeilleureCellule> attendues;
  for (int tours = 0; tours <= 2; ++tours)
    for (int solution = 1; solution <= (tours == 0 ? 1 : 2); ++solution)
      for (int type = 1; type <= 2; ++type)
        for (Critere c : {Critere::c3, Critere::vinf_arrivee, Critere::dv_total}) {
          MeilleureCellule m{{type, tours, solution}, c, -1, -1, INFINITY};
          pour_chaque_arc(e, Parcours{m.famille, {}, {}}, [&](const ArcDeGrille& a) {
            if (exclusion(e, a.valeurs) != Exclusion::aucune || !(valeur(a.valeurs, c) < m.valeur)) return;
            m.i = a.i;
            m.j = a.j;
            m.valeur = valeur(a.valeurs, c);
          });
          if (m.i >= 0) attendues.push_back(m);
        }
  ASSERT_GT(attendues.size(), 12u);
  for (int fils : {1, 3, 8}) {
    GroupeDeFils groupe(fils);
    const std::vector<MeilleureCellule> trouvees = meilleures_cellules(e, groupe);
    ASSERT_EQ(trouvees.size(), attendues.size()) << fils << " threads";
    for (std::size_t k = 0; k < attendues.size(); ++k) {
      const MeilleureCellule &a = attendues[k], &t = trouvees[k];
      EXPECT_TRUE(t.famille == a.famille && t.critere == a.critere && t.i == a.i && t.j == a.j && t.valeur == a.valeur)
          << fils << " threads, family " << a.famille.type << "/" << a.famille.tours << "/" << a.famille.solution
          << " " << nom_critere(a.critere) << ": cell (" << t.i << ", " << t.j << ") " << t.valeur << ", expected ("
          << a.i << ", " << a.j << ") " << a.valeur;
    }
  }
}

// Every cell given the arcs of the first: all values tie, and the first
// cell in the grid's order wins for every family and criterion, whichever
// thread scans it.
TEST(MeilleuresCellules, EgaliteAuPremierDansLOrdreDeLaGrille) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  Grille g = calculer_grille(terre, mars, essai::par_durees("2026-09-01", "2026-12-31", 200, 400, 2.0, 1), 4);
  for (long long c = 1; c < g.n_departs * g.n_arrivees; ++c) {
    g.types[static_cast<std::size_t>(c)] = g.types[0];
    for (int k = 0; k < g.arcs_par_cellule; ++k)
      g.arcs[static_cast<std::size_t>(c * g.arcs_par_cellule + k)] = g.arcs[static_cast<std::size_t>(k)];
  }
  const Etude e{terre, mars, std::move(g)};
  for (int fils : {1, 4, 9}) {
    GroupeDeFils groupe(fils);
    const std::vector<MeilleureCellule> trouvees = meilleures_cellules(e, groupe);
    EXPECT_FALSE(trouvees.empty());
    for (const MeilleureCellule& t : trouvees)
      EXPECT_TRUE(t.i == 0 && t.j == 0) << fils << " threads, " << nom_critere(t.critere) << ": cell (" << t.i << ", "
                                        << t.j << ")";
  }
}

}  // namespace

// The handbooks' conventions against what the test computes itself from
// ERFA: the Earth–Moon barycentre (eraEpv00's Earth plus eraMoon98's Moon
// at DE440's mass ratio) as the Earth's states of the study and of its grid,
// and DLA and RLA on the mean equator of the departure date through the
// precession matrix the test builds from eraPmat06.
#include "astro/dates.h"
#include "astro/reperes.h"
#include "definitions.h"
#include "porkchop/etude.h"

#include <gtest/gtest.h>
#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

using namespace porkchop;

constexpr double kUa = 149597870.7;  // km
constexpr double kDegParRad = 57.29577951308232;

astro::Vecteur3 vecteur(const double v[3]) { return {v[0], v[1], v[2]}; }

// The Earth–Moon barycentre at jj (TDB), km, on the J2000 mean equator:
// heliocentric Earth plus the geocentric Moon / (1 + 81.3005682214972154),
// turned from the ICRS axes by the frame bias.
astro::Vecteur3 barycentre_erfa(double jj) {
  double h[2][3], b[2][3], l[2][3], rb[3][3], rp[3][3], rbp[3][3], y[3];
  eraEpv00(ERFA_DJ00, jj - ERFA_DJ00, h, b);
  eraMoon98(ERFA_DJ00, jj - ERFA_DJ00, l);
  const astro::Vecteur3 x = kUa * (vecteur(h[0]) + (1.0 / (1.0 + 81.3005682214972154)) * vecteur(l[0]));
  double v[3] = {x.x, x.y, x.z};
  eraBp06(ERFA_DJ00, 0.0, rb, rp, rbp);
  eraRxp(rb, v, y);
  return vecteur(y);
}

TEST(Conventions, BarycentreTerreLuneCommeErfa) {
  astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const astro::Etat mars_avant = mars.etat(2461300.5);
  EXPECT_FALSE(appliquer_origine(mars, Origine::barycentre_terre_lune));
  EXPECT_EQ(astro::norme(mars.etat(2461300.5).r - mars_avant.r), 0.0) << "only the Earth moves";
  ASSERT_TRUE(appliquer_origine(terre, Origine::barycentre_terre_lune));
  for (double jj : {2461300.5, 2461317.25, 2466000.0}) {
    SCOPED_TRACE(testing::Message() << "JJ " << jj);
    EXPECT_LT(astro::norme(terre.etat(jj).r - barycentre_erfa(jj)), 0.1) << "km";
  }
  // The grid departs from it: its first departure state is the barycentre's.
  const DefinitionGrille def = essai::par_durees("2026-10-01", "2026-10-03", 250, 252, 1.0);
  const Grille g = calculer_grille(terre, mars, def, 2);
  const astro::Vecteur3 attendu = astro::equateur_vers_ecliptique(barycentre_erfa(g.jj_depart[0]));
  EXPECT_LT(astro::norme(g.etat_depart[0].r - attendu), 0.1);
}

// rp(date) = rbp(date) · rbp(J2000)ᵀ: the precession from the J2000 mean
// equator to that of the date, the frame bias taken off.
astro::Vecteur3 precesse(double jj, const astro::Vecteur3& v) {
  double date[3][3], j2000[3][3], t[3][3], rp[3][3], x[3] = {v.x, v.y, v.z}, y[3];
  eraPmat06(ERFA_DJ00, jj - ERFA_DJ00, date);
  eraPmat06(ERFA_DJ00, 0.0, j2000);
  eraTr(j2000, t);
  eraRxr(date, t, rp);
  eraRxp(rp, x, y);
  return vecteur(y);
}

TEST(Conventions, DlaRlaSurLEquateurDeLaDateDeDepart) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = essai::par_durees("2026-09-01", "2027-01-31", 150, 450, 15.0, 1);
  const Grille g = calculer_grille(terre, mars, def, 2);
  const Etude j2000{terre, mars, g, OrbitesLocales{}};
  const Etude de_date{terre, mars, g, OrbitesLocales{}, INFINITY, Exclusions{},
                      Conventions{Origine::centre, EquateurDesAngles::date_de_depart}};
  int arcs = 0;
  double ecart_max = 0.0;
  for (long long i = 0; i < g.n_departs; ++i)
    for (long long j = 0; j < g.n_arrivees; ++j)
      for (int k = 0; k < g.arcs_par_cellule; ++k) {
        if (!g.arc(i, j, k).existe()) continue;
        const float* w = g.arc(i, j, k).vinf_depart_eq;
        const astro::Vecteur3 v = precesse(g.jj_depart[static_cast<std::size_t>(i)], {w[0], w[1], w[2]});
        double rla = std::atan2(v.y, v.x) * kDegParRad;
        if (rla < 0) rla += 360.0;
        const Grandeurs q = grandeurs_stockees(de_date, i, j, k), q0 = grandeurs_stockees(j2000, i, j, k);
        EXPECT_NEAR(q.dla_deg, std::asin(v.z / astro::norme(v)) * kDegParRad, 1e-9) << i << "," << j << "," << k;
        EXPECT_NEAR(q.rla_deg, rla, 1e-9) << i << "," << j << "," << k;
        EXPECT_EQ(q.c3_km2_s2, q0.c3_km2_s2) << "C3 does not depend on the frame";
        ecart_max = std::max(ecart_max, std::fabs(q.dla_deg - q0.dla_deg));
        ++arcs;
      }
  EXPECT_GT(arcs, 100);
  // 26.8 years of precession move the equator by up to 0.15°.
  EXPECT_GT(ecart_max, 0.05);
  EXPECT_LT(ecart_max, 0.2);
}

}  // namespace

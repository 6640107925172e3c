// The CSV of a small grid, field by field, against values the test computes
// itself: the dates with ERFA, the arcs with the solver, the frames, C3,
// DLA, RLA, DAP, the transfer angle and the Δv by their formulas.
#include "astro/constantes.h"
#include "porkchop/csv.h"
#include "astro/dates.h"
#include "definitions.h"
#include "astro/lambert.h"
#include "astro/poles.h"
#include "astro/texte.h"

#include <gtest/gtest.h>
#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace porkchop;

std::vector<std::string> champs(const std::string& ligne) {
  std::vector<std::string> c;
  std::stringstream s(ligne);
  for (std::string x; std::getline(s, x, ',');) c.push_back(x);
  return c;
}

// TDB Julian date straight from ERFA's chain (UTC → TAI → TT → TDB).
double tdb(const char* iso) {
  int a, m, j, h = 0, mi = 0;
  std::sscanf(iso, "%d-%d-%dT%d:%d", &a, &m, &j, &h, &mi);
  double u1, u2, t1, t2, tt1, tt2, b1, b2;
  eraDtf2d("UTC", a, m, j, h, mi, 0.0, &u1, &u2);
  eraUtctai(u1, u2, &t1, &t2);
  eraTaitt(t1, t2, &tt1, &tt2);
  eraTttdb(tt1, tt2, eraDtdb(tt1, tt2, std::fmod(u1 + u2 + 0.5, 1.0), 0, 0, 0), &b1, &b2);
  return b1 + b2;
}

// Ecliptic components of an equatorial vector: rotation about x by the mean
// obliquity of J2000 from ERFA's IAU 2006 model.
astro::Vecteur3 ecliptique(const astro::Vecteur3& v) {
  const double e = eraObl06(ERFA_DJ00, 0.0);
  return {v.x, std::cos(e) * v.y + std::sin(e) * v.z, -std::sin(e) * v.y + std::cos(e) * v.z};
}

TEST(Csv, ChampsRecalculesParLeTest) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = essai::par_arrivees("2026-10-01", "2026-11-20", "2027-06-01", "2028-12-31", 25.0, 1);
  const OrbitesLocales orbites{250.0, 400.0};
  const Etude etude{terre, mars, calculer_grille(terre, mars, def, 2), orbites};

  char* tampon = nullptr;
  std::size_t taille = 0;
  std::FILE* f = open_memstream(&tampon, &taille);
  ecrire_csv(f, etude);
  std::fclose(f);
  std::stringstream texte(std::string(tampon, taille));
  std::free(tampon);

  std::string ligne;
  std::getline(texte, ligne);
  EXPECT_EQ(ligne, "depart_utc,arrivee_utc,duree_j,type,tours,solution,c3_km2_s2,vinf_depart_km_s,"
                   "dla_deg,rla_deg,vinf_arrivee_km_s,dv_total_km_s,dap_deg,angle_transfert_deg");
  int lignes = 0, avec_tours = 0;
  std::string precedente;
  while (std::getline(texte, ligne)) {
    const std::vector<std::string> c = champs(ligne);
    ASSERT_EQ(c.size(), 14u) << ligne;
    ASSERT_TRUE(c[0].size() == 16 && c[0][10] == 'T') << ligne;
    EXPECT_GT(ligne, precedente) << "rows in the order of dates, revolutions, solutions";
    precedente = ligne;
    const double jj1 = tdb(c[0].c_str()), jj2 = tdb(c[1].c_str());
    EXPECT_NEAR(std::stod(c[2]), jj2 - jj1, 6e-4) << ligne;
    const int tours = std::stoi(c[4]), solution = std::stoi(c[5]);
    ASSERT_TRUE(tours == 0 ? solution == 1 : (solution == 1 || solution == 2)) << ligne;
    avec_tours += tours > 0;

    const astro::Etat e1 = terre.etat(jj1), e2 = mars.etat(jj2);
    const astro::Vecteur3 r1 = ecliptique(e1.r), r2 = ecliptique(e2.r);
    EXPECT_EQ(c[3], (r1.x * r2.y - r1.y * r2.x) >= 0 ? "I" : "II") << ligne;
    const astro::SolutionLambert* s = nullptr;
    const std::vector<astro::SolutionLambert> sols =
        astro::resoudre_lambert(r1, r2, (jj2 - jj1) * 86400.0, 1.32712440018e11, false, tours);
    for (const astro::SolutionLambert& x : sols)
      if (x.tours == tours && x.solution == solution) s = &x;
    ASSERT_NE(s, nullptr) << ligne;

    // v∞ at departure in the equatorial frame: back by the opposite rotation.
    const astro::Vecteur3 w = s->v1 - ecliptique(e1.v);
    const double ob = eraObl06(ERFA_DJ00, 0.0);
    const astro::Vecteur3 v{w.x, std::cos(ob) * w.y - std::sin(ob) * w.z, std::sin(ob) * w.y + std::cos(ob) * w.z};
    const double vinf1 = norme(v), vinf2 = norme(s->v2 - ecliptique(e2.v));
    double rla = std::atan2(v.y, v.x) * 180 / astro::pi;
    if (rla < 0) rla += 360;
    auto dv = [](double R, double m, double h, double vinf) {
      return std::sqrt(vinf * vinf + 2 * m / (R + h)) - std::sqrt(m / (R + h));
    };
    const double dv_total = dv(6378.1366, 398600.435507, 250.0, vinf1) + dv(3396.19, 42828.375816, 400.0, vinf2);
    // Printed to 4 decimals (3 for angles); the stored single precision adds
    // at most a few units of the last digit on the largest values.
    EXPECT_NEAR(std::stod(c[6]), vinf1 * vinf1, 1e-4 + 2e-7 * vinf1 * vinf1) << ligne;
    EXPECT_NEAR(std::stod(c[7]), vinf1, 1e-4) << ligne;
    EXPECT_NEAR(std::stod(c[8]), std::asin(v.z / vinf1) * 180 / astro::pi, 1e-3) << ligne;
    EXPECT_NEAR(std::stod(c[9]), rla, 1e-3) << ligne;
    EXPECT_NEAR(std::stod(c[10]), vinf2, 1e-4) << ligne;
    EXPECT_NEAR(std::stod(c[11]), dv_total, 1e-4) << ligne;
    // DAP: the arrival excess velocity on the equator of Mars's pole at the
    // arrival date; the transfer angle from r1 to r2 in the sense of motion.
    const astro::Vecteur3 w2 = s->v2 - ecliptique(e2.v);
    const astro::Vecteur3 v2{w2.x, std::cos(ob) * w2.y - std::sin(ob) * w2.z, std::sin(ob) * w2.y + std::cos(ob) * w2.z};
    const double dap = std::asin(astro::scalaire(v2, astro::direction_pole(*mars.planete, jj2)) / vinf2) * 180 / astro::pi;
    EXPECT_NEAR(std::stod(c[12]), dap, 1e-3) << ligne;
    const double entre = std::atan2(astro::norme(astro::vectoriel(r1, r2)), astro::scalaire(r1, r2)) * 180 / astro::pi;
    EXPECT_NEAR(std::stod(c[13]), c[3] == "I" ? entre : 360.0 - entre, 1e-3) << ligne;
    ++lignes;
  }
  EXPECT_GT(lignes, 50);
  EXPECT_GT(avec_tours, 10);
}

// The table as the C library's printf writes it, row by row over the
// whole grid in one pass: what the blocks formatted on the threads must
// give, byte for byte.
std::string table_par_printf(const Etude& e) {
  std::string t = std::string(entete_csv) + "\n";
  char ligne[1000];
  pour_chaque_arc(e, Parcours{}, [&](const ArcDeGrille& a) {
    const Grandeurs& q = a.valeurs;
    const std::string dap = q.dap_deg ? astro::formater("%.3f", *q.dap_deg) : "";
    std::snprintf(ligne, sizeof ligne, "%s,%s,%.3f,%s,%d,%d,%.4f,%.4f,%.3f,%.3f,%.4f,%.4f,%s,%.3f\n",
                  astro::ecrire_date_minute(date_depart(e.grille.def, a.i)).c_str(),
                  astro::ecrire_date_minute(date_arrivee(e.grille.def, a.i, a.j)).c_str(), a.duree_j,
                  a.famille.type == 1 ? "I" : "II", a.famille.tours, a.famille.solution, q.c3_km2_s2,
                  q.vinf_depart_km_s, q.dla_deg, q.rla_deg, q.vinf_arrivee_km_s, q.dv_total_km_s, dap.c_str(),
                  q.angle_transfert_deg);
    t += ligne;
  });
  return t;
}

std::string table(const Etude& e, GroupeDeFils* groupe) {
  char* tampon = nullptr;
  std::size_t taille = 0;
  std::FILE* f = open_memstream(&tampon, &taille);
  if (groupe != nullptr) ecrire_csv(f, e, *groupe);
  else ecrire_csv(f, e);
  std::fclose(f);
  std::string t(tampon, taille);
  std::free(tampon);
  return t;
}

// Grids whose table is cut into blocks of whole rows (short rows), into
// pieces of rows (rows longer than a block) and with revolutions (more arcs
// per cell, fewer cells per block), with a C3 limit that leaves rows out.
struct Decoupage {
  const char* nom;
  DefinitionGrille def;
  double c3_max;
};

class CsvEnBlocs : public testing::TestWithParam<Decoupage> {};

TEST_P(CsvEnBlocs, MemesOctetsQuePrintfPourToutNombreDeFils) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const Decoupage& d = GetParam();
  const Etude etude{terre, mars, calculer_grille(terre, mars, d.def, 4), {}, d.c3_max};
  const std::string attendu = table_par_printf(etude);
  EXPECT_EQ(table(etude, nullptr), attendu);
  for (int fils : {1, 3, 8}) {
    GroupeDeFils groupe(fils);
    EXPECT_EQ(table(etude, &groupe), attendu) << fils << " threads";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvEnBlocs,
    testing::Values(Decoupage{"lignes_courtes", essai::par_durees("2026-09-01", "2026-12-31", 150.0, 300.0, 5.0), 1e9},
                    Decoupage{"morceaux_de_lignes", essai::par_durees("2026-10-01", "2026-10-03", 100.0, 1400.0, 0.5),
                              1e9},
                    Decoupage{"avec_tours", essai::par_durees("2026-09-01", "2026-09-20", 100.0, 1500.0, 2.0, 2),
                              80.0}),
    [](const testing::TestParamInfo<Decoupage>& i) { return std::string(i.param.nom); });

}  // namespace

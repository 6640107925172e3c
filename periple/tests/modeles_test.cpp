// The two models of a tour on the shipped missions: the Cassini 1 record to
// its published digits; every leg of evaluated tours (vectors drawn with a
// fixed seed inside each problem's bounds) carried by the independent Kepler
// propagator of the tests from its start lands on its end; the encounters
// keep the physics of their model (unpowered flybys keep |v∞|, powered ones
// have the pericentre of their turn, penalties below the limits); the
// objective is the sum of its parts and never a NaN; the real model's legs
// last their TDB durations.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "astro/ephemerides.h"
#include "astro/planetes.h"
#include "astro/reperes.h"
#include "kepler.h"
#include "periple/calendrier.h"
#include "periple/evaluation.h"
#include "periple/mission.h"
#include "periple/probleme.h"

namespace {

using periple::Probleme;
using periple::Tour;

constexpr double kPi = 3.14159265358979323846;

Probleme probleme(const std::string& fichier) {
  return Probleme(periple::lire_mission(std::string(PERIPLE_MISSIONS) + "/" + fichier));
}

// The published best vector of Cassini 1.
const std::vector<double> kRecordCassini1 = {-789.8117,         158.302027105278, 449.385873819743,
                                             54.7489684339665, 1024.36205846918, 4552.30796805542};

std::string decrire(const std::vector<double>& x) {
  std::ostringstream o;
  o.precision(17);
  o << "x =";
  for (double v : x) o << " " << v;
  return o.str();
}

std::string chiffres(const char* format, double v) {
  char texte[64];
  std::snprintf(texte, sizeof texte, format, v);
  return texte;
}

std::vector<const periple::Evenement*> survols(const Tour& t) {
  std::vector<const periple::Evenement*> s;
  for (const periple::Evenement& e : t.evenements)
    if (e.type == periple::TypeEvenement::survol) s.push_back(&e);
  return s;
}

// ---- The record -----------------------------------------------------------

TEST(RecordCassini1, AuxChiffresPublies) {
  const Probleme p = probleme("cassini1.toml");
  const double objectif = p.objectif(kRecordCassini1);
  EXPECT_EQ(chiffres("%.4f", objectif), "4.9307");
  const Tour t = p.tour(kRecordCassini1);
  ASSERT_TRUE(t.evaluable) << t.motif;
  EXPECT_EQ(t.bilan.objectif, objectif);
  EXPECT_EQ(chiffres("%.4f", t.bilan.dv_depart_km_s), "2.7546");
  EXPECT_EQ(chiffres("%.4f", t.bilan.dv_arrivee_km_s), "0.4697");
  const std::vector<const periple::Evenement*> s = survols(t);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(chiffres("%.1f", *s[0]->rayon_pericentre_km), "6351.8");
  EXPECT_EQ(chiffres("%.1f", *s[1]->rayon_pericentre_km), "8881.5");
  EXPECT_EQ(chiffres("%.1f", *s[2]->rayon_pericentre_km), "6778.1");
  EXPECT_EQ(chiffres("%.0f", *s[3]->rayon_pericentre_km), "833991");
}

// The Venus–Venus leg of the record turns by 359.99°: the Lambert arc the
// model takes there must still close.
TEST(RecordCassini1, BrancheVenusVenusDePresqueUnTour) {
  const Tour t = probleme("cassini1.toml").tour(kRecordCassini1);
  ASSERT_EQ(t.branches.size(), 5u);
  const periple::Branche& b = t.branches[1];
  const astro::Vecteur3 r1 = b.arc_debut.r, r2 = b.arc_fin.r;
  double theta = std::atan2(astro::norme(astro::vectoriel(r1, r2)), astro::scalaire(r1, r2));
  if (astro::vectoriel(r1, r2).z < 0.0) theta = 2.0 * kPi - theta;  // prograde: the long way
  EXPECT_GT(theta * 180.0 / kPi, 359.9);
  const kepler::Etat k = kepler::propager({r1.x, r1.y, r1.z}, {b.arc_debut.v.x, b.arc_debut.v.y, b.arc_debut.v.z},
                                          periple::gtop::mu_soleil_km3_s2, b.duree_arc_s);
  EXPECT_LT(std::hypot(k.r[0] - r2.x, k.r[1] - r2.y, k.r[2] - r2.z) / astro::norme(r2), 1e-9);
}

// ---- Every shipped mission, on vectors drawn inside its bounds ------------

struct CasMission {
  const char* nom;
  const char* fichier;
  int vecteurs;  // drawn with the fixed seed
};

void PrintTo(const CasMission& c, std::ostream* os) { *os << c.nom; }

class ToursAuHasard : public ::testing::TestWithParam<CasMission> {
 protected:
  // The vectors drawn inside the bounds, the record first for Cassini 1.
  std::vector<std::vector<double>> vecteurs(const Probleme& p) const {
    std::mt19937_64 alea(20050405);
    std::vector<std::vector<double>> x;
    if (std::string(GetParam().fichier) == "cassini1.toml") x.push_back(kRecordCassini1);
    for (int n = 0; n < GetParam().vecteurs; ++n) {
      std::vector<double> v(p.dimension());
      for (std::size_t k = 0; k < v.size(); ++k)
        v[k] = std::uniform_real_distribution<double>(p.borne_basse()[k], p.borne_haute()[k])(alea);
      x.push_back(v);
    }
    return x;
  }
};

double ecart_relatif(const astro::Vecteur3& a, const kepler::Vec3& b) {
  return std::hypot(a.x - b[0], a.y - b[1], a.z - b[2]) / std::hypot(b[0], b[1], b[2]);
}

// The state carried by the tests' own propagator about the Sun of the model.
kepler::Etat propager(const astro::Etat& e, double duree_s, double mu) {
  return kepler::propager({e.r.x, e.r.y, e.r.z}, {e.v.x, e.v.y, e.v.z}, mu, duree_s);
}

// Heliocentric speed (km/s) above which an arc is no spacecraft's (the
// fastest probes stay below 200 km/s): there, an arc thousands of au long
// flown in days at thousands of km/s, the double precision of the Lambert
// solver and of the coasts runs out. Such arcs only come in tours whose
// objective is far above any record (their manoeuvres are as fast), which
// is checked instead of their closure.
constexpr double kVitesseMaxPhysique = 200.0;
constexpr double kObjectifDesArcsAberrants = 100.0;

bool aberrant(const astro::Etat& e) { return astro::norme(e.v) > kVitesseMaxPhysique; }

TEST_P(ToursAuHasard, ChaqueBrancheSeReferme) {
  const Probleme p = probleme(GetParam().fichier);
  const double mu = p.definition().mu_soleil_km3_s2;
  int evalues = 0;
  for (const std::vector<double>& x : vecteurs(p)) {
    const Tour t = p.tour(x);
    if (!t.evaluable) continue;
    ++evalues;
    SCOPED_TRACE(decrire(x));
    ASSERT_EQ(t.branches.size(), p.definition().sequence.size() - 1);
    for (std::size_t k = 0; k < t.branches.size(); ++k) {
      const periple::Branche& b = t.branches[k];
      SCOPED_TRACE("branche " + std::to_string(k + 1));
      if (b.croisiere_debut) {
        EXPECT_EQ(b.arc_debut.r.x, b.croisiere_fin->r.x);
        if (aberrant(*b.croisiere_debut) || aberrant(b.arc_debut)) {
          EXPECT_GT(t.bilan.dv_total_km_s, kObjectifDesArcsAberrants);
          continue;
        }
        const kepler::Etat croisiere = propager(*b.croisiere_debut, b.duree_croisiere_s, mu);
        EXPECT_LT(ecart_relatif(b.croisiere_fin->r, croisiere.r), 1e-9);
        EXPECT_LT(ecart_relatif(b.croisiere_fin->v, croisiere.v), 1e-9);
      }
      if (aberrant(b.arc_debut)) {
        EXPECT_GT(t.bilan.dv_total_km_s, kObjectifDesArcsAberrants);
        continue;
      }
      const kepler::Etat arc = propager(b.arc_debut, b.duree_arc_s, mu);
      EXPECT_LT(ecart_relatif(b.arc_fin.r, arc.r), 1e-9);
      EXPECT_LT(ecart_relatif(b.arc_fin.v, arc.v), 1e-9);
    }
  }
  // Most vectors of the bounds make a tour: the checks above ran.
  EXPECT_GT(evalues, GetParam().vecteurs / 2);
}

TEST_P(ToursAuHasard, LesSurvolsSuiventLeurModele) {
  const Probleme p = probleme(GetParam().fichier);
  const periple::DefinitionTour& d = p.definition();
  for (const std::vector<double>& x : vecteurs(p)) {
    const Tour t = p.tour(x);
    if (!t.evaluable) continue;
    SCOPED_TRACE(decrire(x));
    const std::vector<const periple::Evenement*> s = survols(t);
    for (std::size_t k = 0; k < s.size(); ++k) {
      const periple::Evenement& e = *s[k];
      const periple::CorpsTour& c = d.sequence[k + 1];
      const double vi = *e.vinf_entree_km_s, vo = *e.vinf_sortie_km_s, rp = *e.rayon_pericentre_km;
      const double alpha = *e.angle_deviation_deg * kPi / 180.0;
      if (d.modele == periple::Modele::mga_1dsm) {
        // Unpowered: |v∞| kept, turned by 2 asin(1/e).
        EXPECT_FALSE(e.propulse);
        EXPECT_NEAR(vo, vi, 1e-12 * vi);
        EXPECT_NEAR(alpha, 2.0 * std::asin(1.0 / (1.0 + rp * vi * vi / c.mu_km3_s2)), 1e-12);
        continue;
      }
      // Powered: the pericentre of the turn, the impulse joining both
      // hyperbolas there, the penalty below the limit.
      ASSERT_TRUE(e.propulse);
      const double ai = c.mu_km3_s2 / (vi * vi), ao = c.mu_km3_s2 / (vo * vo);
      if (alpha > 1e-6 && alpha < kPi - 1e-6) {
        EXPECT_NEAR(std::asin(ai / (ai + rp)) + std::asin(ao / (ao + rp)), alpha, 1e-9) << c.nom;
      }
      const double dv = std::fabs(std::sqrt(vo * vo + 2.0 * c.mu_km3_s2 / rp) - std::sqrt(vi * vi + 2.0 * c.mu_km3_s2 / rp));
      EXPECT_NEAR(*e.dv_km_s, dv, 1e-9 * (1.0 + dv));
      const double penalite = rp < c.rp_min_km ? c.penalite_km_s_par_km * (c.rp_min_km - rp) : 0.0;
      EXPECT_NEAR(e.penalite_km_s.value_or(0.0), penalite, 1e-12 * (1.0 + penalite));
    }
  }
}

// The objective is the sum of the Δv of the events (and the penalties), or
// the GTOC1 merit of that sum; the optimiser's call gives the same number.
TEST_P(ToursAuHasard, LObjectifEstLaSommeDeSesParties) {
  const Probleme p = probleme(GetParam().fichier);
  const periple::DefinitionTour& d = p.definition();
  for (const std::vector<double>& x : vecteurs(p)) {
    const Tour t = p.tour(x);
    SCOPED_TRACE(decrire(x));
    EXPECT_EQ(p.objectif(x), t.bilan.objectif);
    if (!t.evaluable) continue;
    double somme = 0.0;
    for (const periple::Evenement& e : t.evenements) somme += e.dv_km_s.value_or(0.0) + e.penalite_km_s.value_or(0.0);
    EXPECT_NEAR(t.bilan.dv_total_km_s, somme, 1e-12 * (1.0 + somme));
    const periple::Evenement& depart = t.evenements.front();
    const double vinf = *depart.vinf_sortie_km_s;
    const double compte = d.depart.vinf_compte ? std::max(0.0, vinf - d.depart.vinf_offert_km_s) : 0.0;
    EXPECT_NEAR(*depart.dv_km_s, compte, 1e-12);
    if (d.arrivee.type != periple::TypeArrivee::impact) {
      EXPECT_EQ(t.bilan.objectif, t.bilan.dv_total_km_s);
      continue;
    }
    // m_f·|(v_ast − v_sc)·v_ast|, m_f = m0 exp(−ΔV/(Isp g0)), maximised.
    const periple::Evenement& arrivee = t.evenements.back();
    const astro::Vecteur3 v_ast = periple::etat_corps(d.sequence.back(), arrivee.mjd2000).v;
    const double masse = d.arrivee.masse_initiale_kg * std::exp(-somme / (d.arrivee.isp_s * 9.80665e-3));
    const double merite = masse * std::fabs(astro::scalaire(v_ast - arrivee.etat.v, v_ast));
    EXPECT_NEAR(-t.bilan.objectif, merite, 1e-9 * merite);
  }
}

// Never a NaN, inside the bounds or a fifth of their width beyond them, in
// the objective or any figure of the tour.
TEST_P(ToursAuHasard, JamaisDeNaN) {
  const Probleme p = probleme(GetParam().fichier);
  std::mt19937_64 alea(1789);
  for (int n = 0; n < 4 * GetParam().vecteurs; ++n) {
    std::vector<double> x(p.dimension());
    for (std::size_t k = 0; k < x.size(); ++k) {
      const double bas = p.borne_basse()[k], haut = p.borne_haute()[k], marge = 0.2 * (haut - bas);
      x[k] = std::uniform_real_distribution<double>(bas - marge, haut + marge)(alea);
    }
    SCOPED_TRACE(decrire(x));
    ASSERT_TRUE(std::isfinite(p.objectif(x)));
    const Tour t = p.tour(x);
    if (!t.evaluable) {
      EXPECT_FALSE(t.motif.empty());
      continue;
    }
    for (const periple::Evenement& e : t.evenements)
      for (const std::optional<double>& v : {e.dv_km_s, e.vinf_entree_km_s, e.vinf_sortie_km_s, e.altitude_km,
                                             e.rayon_pericentre_km, e.angle_deviation_deg, e.c3_km2_s2, e.dla_deg,
                                             e.rla_deg})
        if (v) {
          ASSERT_TRUE(std::isfinite(*v));
        }
  }
}

INSTANTIATE_TEST_SUITE_P(Missions, ToursAuHasard,
                         ::testing::Values(CasMission{"cassini1", "cassini1.toml", 300},
                                           CasMission{"gtoc1", "gtoc1.toml", 300},
                                           CasMission{"cassini2", "cassini2.toml", 300},
                                           CasMission{"rosetta", "rosetta.toml", 300},
                                           CasMission{"messenger", "messenger.toml", 300},
                                           CasMission{"cassini_huygens", "cassini-huygens.toml", 40},
                                           CasMission{"juno", "juno.toml", 40}),
                         [](const ::testing::TestParamInfo<CasMission>& i) { return std::string(i.param.nom); });

// One problem shared by several threads gives each the numbers it gives one
// thread alone: the objective keeps no mutable state of its own.
TEST_P(ToursAuHasard, UnProblemePartageEntreFils) {
  const Probleme p = probleme(GetParam().fichier);
  const std::vector<std::vector<double>> x = vecteurs(p);
  std::vector<double> seul(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) seul[k] = p.objectif(x[k]);
  std::vector<std::vector<double>> par_fil(4, std::vector<double>(x.size()));
  std::vector<std::thread> fils;
  for (std::size_t f = 0; f < par_fil.size(); ++f)
    fils.emplace_back([&, f] {
      for (std::size_t k = 0; k < x.size(); ++k) par_fil[f][(k + 37 * f) % x.size()] = p.objectif(x[(k + 37 * f) % x.size()]);
    });
  for (std::thread& t : fils) t.join();
  for (const std::vector<double>& r : par_fil) EXPECT_EQ(r, seul);
}

// ---- What the model cannot evaluate ---------------------------------------

TEST(VecteurNonEvaluable, ObjectifFiniEtMotif) {
  const Probleme p = probleme("cassini1.toml");
  struct Cas {
    const char* nom;
    std::vector<double> x;
    const char* motif;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Cas& c : {Cas{"nan", {-789.8, 158.3, nan, 54.7, 1024.4, 4552.3}, "une variable n'est pas un nombre fini"},
                       Cas{"duree_negative", {-789.8, 158.3, -449.4, 54.7, 1024.4, 4552.3},
                           "aucun arc de Lambert sur la branche 2 (Vénus → Vénus)"},
                       Cas{"trop_court", {-789.8, 158.3}, "2 variables données, 6 attendues"}}) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(p.objectif(c.x), periple::kObjectifNonEvaluable);
    const Tour t = p.tour(c.x);
    EXPECT_FALSE(t.evaluable);
    EXPECT_EQ(t.motif, c.motif);
    EXPECT_EQ(t.bilan.objectif, periple::kObjectifNonEvaluable);
  }
}

// ---- The real model ---------------------------------------------------------

// Cassini-Huygens on its flown dates: the Earth where ERFA puts it at the
// TDB of the launch, and the Venus–Venus leg (1998-04-26 to 1999-06-24)
// lasting its 424 days and the leap second of 1998-12-31.
TEST(ModeleReel, EphemeridesErfaEtDureesTdb) {
  const Probleme p = probleme("cassini-huygens.toml");
  const std::vector<double> vole = {-808.0, 193.0, 424.0, 55.0, 500.0, 1279.0};
  const Tour t = p.tour(vole);
  ASSERT_TRUE(t.evaluable) << t.motif;
  const astro::Etat terre = astro::etat_planete(*astro::chercher_planete("Terre"),
                                                astro::jour_julien_tdb(periple::date_utc(-808.0)));
  const astro::Vecteur3 r = astro::equateur_vers_ecliptique(terre.r);
  EXPECT_LT(astro::norme(t.branches[0].arc_debut.r - r), 1e-3);
  EXPECT_NEAR(t.branches[1].duree_arc_s, 424.0 * 86400.0 + 1.0, 0.01);
  EXPECT_NEAR(t.branches[0].duree_arc_s, 193.0 * 86400.0, 0.01);
  EXPECT_EQ(periple::date_iso(t.evenements[2].mjd2000), "1999-06-24T00:00");
}

}  // namespace

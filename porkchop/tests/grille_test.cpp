// The launch-window grid: the physics of its least Δv on circular coplanar
// orbits (Hohmann), the closure of every arc it keeps with the independent
// Kepler propagator, its empty cells, and its results whatever the threads.
#include "astro/constantes.h"
#include "porkchop/csv.h"
#include "astro/dates.h"
#include "astro/elements.h"
#include "definitions.h"
#include "astro/erreurs.h"
#include "porkchop/grille.h"
#include "kepler.h"
#include "porkchop/minima.h"
#include "astro/reperes.h"
#include "porkchop/transfert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace porkchop;

constexpr double mu = astro::mu_soleil_km3_s2;
constexpr double au = astro::unite_astronomique_km;

kepler::Vec3 vec(const astro::Vecteur3& v) { return {v.x, v.y, v.z}; }

// A test-only body on a circular orbit of radius `a_au` in the ecliptic,
// at ecliptic longitude `longitude0` (rad) on jj0 (TDB), given in the J2000
// equatorial frame as the ephemerides are; with the planet's constants.
astro::Corps circulaire(const char* planete, double a_au, double longitude0, double jj0) {
  const double a = a_au * au, n = std::sqrt(mu / (a * a * a));
  return {planete, astro::chercher_planete(planete), [=](double jj) {
            const double l = longitude0 + n * (jj - jj0) * astro::secondes_par_jour;
            const double v = n * a;
            return astro::Etat{astro::ecliptique_vers_equateur({a * std::cos(l), a * std::sin(l), 0.0}),
                        astro::ecliptique_vers_equateur({-v * std::sin(l), v * std::cos(l), 0.0})};
          }};
}


// Earth and Mars on circular coplanar orbits at their mean distances, Mars
// placed so that the Hohmann transfer leaves on 2026-10-10: its arrival, half
// a transfer period later, finds Mars where the Earth's opposite point is.
TEST(Grille, DeltaVMinimalEgalAHohmann) {
  const double r1 = 1.00000261, r2 = 1.52371034;  // au (JPL mean elements, J2000)
  const double a = (r1 + r2) / 2 * au;
  const double duree_hohmann_s = astro::pi * std::sqrt(a * a * a / mu);
  const double jj_hohmann = astro::jour_julien_tdb(astro::lire_date_iso("2026-10-10"));
  const double n2 = std::sqrt(mu / std::pow(r2 * au, 3));
  const astro::Corps terre = circulaire("Terre", r1, 0.0, jj_hohmann);
  const astro::Corps mars = circulaire("Mars", r2, astro::pi - n2 * duree_hohmann_s, jj_hohmann);

  const DefinitionGrille def = essai::par_durees("2026-09-25", "2026-10-25", 220, 300, 2.0, 0);
  const OrbitesLocales orbites{200.0, 300.0};
  const Etude etude{terre, mars, calculer_grille(terre, mars, def, 2), orbites};

  // Hohmann: perihelion and aphelion speeds of the transfer ellipse minus
  // the circular speeds give v∞ at each end; each is then raised from (or
  // lowered to) the circular orbit at the planet by vis-viva.
  const double v1 = std::sqrt(mu / (r1 * au)), v2 = std::sqrt(mu / (r2 * au));
  const double vinf1 = std::sqrt(mu * (2 / (r1 * au) - 1 / a)) - v1;
  const double vinf2 = v2 - std::sqrt(mu * (2 / (r2 * au) - 1 / a));
  auto manoeuvre = [](const astro::Planete* p, double h, double vinf) {
    const double r = p->rayon_km + h;
    return std::sqrt(vinf * vinf + 2 * p->mu_km3_s2 / r) - std::sqrt(p->mu_km3_s2 / r);
  };
  const double dv_hohmann = manoeuvre(terre.planete, 200.0, vinf1) + manoeuvre(mars.planete, 300.0, vinf2);

  const std::vector<Minimum> minima = chercher_minima(etude);
  const Minimum* meilleur = nullptr;
  for (const Minimum& m : minima)
    if (m.critere == Critere::dv_total && (!meilleur || m.valeurs.dv_total_km_s < meilleur->valeurs.dv_total_km_s))
      meilleur = &m;
  ASSERT_NE(meilleur, nullptr);
  EXPECT_NEAR(meilleur->valeurs.dv_total_km_s / dv_hohmann, 1.0, 1e-3)
      << meilleur->valeurs.dv_total_km_s << " km/s against Hohmann's " << dv_hohmann;
  EXPECT_NEAR(meilleur->duree_j * astro::secondes_par_jour / duree_hohmann_s, 1.0, 1e-3)
      << meilleur->duree_j << " days against " << duree_hohmann_s / astro::secondes_par_jour;
  EXPECT_NEAR(astro::ecart_jours(def.depart_debut, meilleur->depart), 15.0, 0.5) << astro::ecrire_date_minute(meilleur->depart);
}

// Every arc of a grid with revolutions, carried from the departure body with
// its departure velocity for the flight time, reaches the arrival body, with
// the stored excess speeds, after the stated number of whole revolutions.
TEST(Grille, ChaqueArcSeFermeSurLeCorpsDArrivee) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = essai::par_durees("2026-08-01", "2027-02-01", 600, 1400, 23.0, 1);
  const Grille g = calculer_grille(terre, mars, def, 3);
  int arcs = 0, avec_tours = 0;
  for (long long i = 0; i < g.n_departs; ++i)
    for (long long j = 0; j < g.n_arrivees; ++j) {
      const double jj1 = astro::jour_julien_tdb(date_depart(def, i)), jj2 = astro::jour_julien_tdb(date_arrivee(def, i, j));
      const astro::Etat e1 = etat_ecliptique(terre, jj1), e2 = etat_ecliptique(mars, jj2);
      const std::vector<Arc> attendus = arcs_entre(terre, mars, jj1, jj2, 1);
      int stockes = 0;
      for (int k = 0; k < g.arcs_par_cellule; ++k) stockes += g.arc(i, j, k).existe();
      ASSERT_EQ(stockes, static_cast<int>(attendus.size())) << "cell " << i << "," << j;
      for (const Arc& arc : attendus) {
        const std::string cas = "cell " + std::to_string(i) + "," + std::to_string(j) + " tours " +
                                std::to_string(arc.tours) + " solution " + std::to_string(arc.solution);
        const double dt = (jj2 - jj1) * astro::secondes_par_jour;
        const kepler::Etat k = kepler::propager(vec(e1.r), vec(arc.v1), mu, dt);
        EXPECT_LT(kepler::norm(kepler::combine(1, k.r, -1, vec(e2.r))) / kepler::norm(vec(e2.r)), 1e-10) << cas;
        EXPECT_LT(kepler::norm(kepler::combine(1, k.v, -1, vec(arc.v2))) / kepler::norm(vec(arc.v2)), 1e-8) << cas;
        const kepler::Elements el = kepler::elements(vec(e1.r), vec(arc.v1), mu);
        if (el.periode > 0) {
          EXPECT_EQ(static_cast<int>(std::floor(dt / el.periode)), arc.tours) << cas;
        }
        EXPECT_EQ(arc.type, (e1.r.x * e2.r.y - e1.r.y * e2.r.x) >= 0 ? 1 : 2) << cas;
        // The grid keeps the same arc (to float precision) in its slot.
        const ArcStocke& s = g.arc(i, j, indice_arc(arc.tours, arc.solution));
        ASSERT_TRUE(s.existe()) << cas;
        EXPECT_NEAR(s.vinf_arrivee, arc.vinf_arrivee_km_s, 1e-5 * (1 + arc.vinf_arrivee_km_s)) << cas;
        EXPECT_NEAR(s.vinf_depart_eq[2], arc.vinf_depart_eq.z, 1e-5 * (1 + norme(arc.vinf_depart_eq))) << cas;
        EXPECT_EQ(g.types[static_cast<std::size_t>(g.cellule(i, j))], arc.type) << cas;
        ++arcs;
        avec_tours += arc.tours > 0;
      }
    }
  EXPECT_GT(avec_tours, 20) << "the grid must exercise arcs with revolutions";
  EXPECT_GT(arcs, 200);
}

std::string csv_de(const Etude& etude) {
  char* texte = nullptr;
  std::size_t taille = 0;
  std::FILE* f = open_memstream(&texte, &taille);
  ecrire_csv(f, etude);
  std::fclose(f);
  std::string s(texte, taille);
  std::free(texte);
  return s;
}

TEST(Grille, MemesOctetsQuelQueSoitLeNombreDeFils) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = essai::par_durees("2026-09-01", "2027-01-31", 100, 900, 7.0, 2);
  const OrbitesLocales orbites;
  const int tous = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  const Etude e1{terre, mars, calculer_grille(terre, mars, def, 1), orbites};
  const Etude en{terre, mars, calculer_grille(terre, mars, def, tous), orbites};
  const std::string un = csv_de(e1), plusieurs = csv_de(en);
  EXPECT_GT(un.size(), 10000u);
  EXPECT_TRUE(un == plusieurs) << "1 thread and " << tous << " threads differ";
  // The refined minima too, to the last bit.
  const std::vector<Minimum> m1 = chercher_minima(e1, 1), mn = chercher_minima(en, tous);
  ASSERT_EQ(m1.size(), mn.size());
  ASSERT_GE(m1.size(), 12u) << "both types and two revolution counts";
  for (std::size_t k = 0; k < m1.size(); ++k) {
    EXPECT_TRUE(m1[k].famille == mn[k].famille && m1[k].critere == mn[k].critere) << k;
    EXPECT_EQ(m1[k].depart.jj2, mn[k].depart.jj2) << k;
    EXPECT_EQ(m1[k].arrivee.jj2, mn[k].arrivee.jj2) << k;
    EXPECT_EQ(m1[k].valeurs.dv_total_km_s, mn[k].valeurs.dv_total_km_s) << k;
  }
}

// The tables of dates and states, whose dates shared by both axes are
// converted to TDB once: each entry is the TDB date of its own date and the
// body's state there, for any number of threads, on grids whose arrival
// lattice shares the departures' dates (the shortest duration a whole
// number of steps), shares none (a fraction of a step), starts after the
// last departure, or is a window of arrival dates.
struct CasTables {
  const char* nom;
  DefinitionGrille def;
};
void PrintTo(const CasTables& c, std::ostream* os) { *os << c.nom; }
class TablesDesDates : public testing::TestWithParam<CasTables> {};

TEST_P(TablesDesDates, ChaqueDateConvertieCommeSeule) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille& def = GetParam().def;
  auto memes = [](const astro::Etat& a, const astro::Etat& b) {
    return a.r.x == b.r.x && a.r.y == b.r.y && a.r.z == b.r.z && a.v.x == b.v.x && a.v.y == b.v.y && a.v.z == b.v.z;
  };
  for (int fils : {1, 3, 8}) {
    const Grille g = calculer_grille(terre, mars, def, fils);
    ASSERT_EQ(g.jj_depart.size(), static_cast<std::size_t>(nombre_departs(def)));
    ASSERT_EQ(g.jj_arrivee.size(), static_cast<std::size_t>(nombre_dates_arrivee(def)));
    for (std::size_t i = 0; i < g.jj_depart.size(); ++i) {
      const double jj = astro::jour_julien_tdb(date_depart(def, static_cast<long long>(i)));
      ASSERT_EQ(g.jj_depart[i], jj) << fils << " fils, départ " << i;
      ASSERT_TRUE(memes(g.etat_depart[i], etat_ecliptique(terre, jj))) << fils << " fils, départ " << i;
    }
    for (std::size_t k = 0; k < g.jj_arrivee.size(); ++k) {
      const double jj = astro::jour_julien_tdb(date_arrivee_reseau(def, static_cast<long long>(k)));
      ASSERT_EQ(g.jj_arrivee[k], jj) << fils << " fils, arrivée " << k;
      ASSERT_TRUE(memes(g.etat_arrivee[k], etat_ecliptique(mars, jj))) << fils << " fils, arrivée " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grille, TablesDesDates,
    testing::Values(CasTables{"durees_en_pas_entiers", essai::par_durees("2026-09-01", "2026-12-01", 20, 60, 0.25, 0)},
                    CasTables{"durees_en_fraction_de_pas", essai::par_durees("2026-09-01", "2026-12-01", 20.1, 60, 0.5, 0)},
                    CasTables{"durees_au_dela_des_departs", essai::par_durees("2026-09-01", "2026-10-01", 100, 130, 1.0, 0)},
                    CasTables{"fenetre_d_arrivee", essai::par_arrivees("2026-09-01", "2026-12-01", "2026-11-01",
                                                                        "2027-03-01", 0.5, 0)}),
    [](const testing::TestParamInfo<CasTables>& info) { return std::string(info.param.nom); });

// The tables' memory: every size usable from its first to its last byte and
// given back (AddressSanitizer checks the pair of calls), blocks of 2 MiB
// and more aligned on 2 MiB, where huge pages begin.
TEST(Grille, MemoireDesTables) {
  constexpr std::size_t mio2 = std::size_t{2} << 20;
  for (std::size_t octets : {std::size_t{1}, std::size_t{4095}, mio2 - 1, mio2, 3 * mio2 + 17, std::size_t{65} << 20}) {
    SCOPED_TRACE(std::to_string(octets) + " octets");
    auto* p = static_cast<unsigned char*>(reserver_table(octets));
    ASSERT_NE(p, nullptr);
    if (octets >= mio2) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % mio2, 0u);
    }
    p[0] = 1;
    p[octets - 1] = 2;
    EXPECT_EQ(p[octets - 1], 2);
    EXPECT_EQ(p[0], octets == 1 ? 2 : 1);
    liberer_table(p, octets);
  }
}

// The tables are sized without being written and each piece writes its own
// cells: on memory that held other bytes just before (a block freed, which
// the grid's tables of the same size may reuse), every arc is either a
// finite arc or marked absent, every type 0, 1 or 2, and the tables are
// those of a grid computed on fresh memory with another number of threads.
TEST(Grille, ChaqueCelluleEcriteParSonMorceau) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  // Arrivals before some departures (empty cells) and two revolutions that
  // only the longest flights allow (absent arcs in full cells).
  const DefinitionGrille def = essai::par_arrivees("2026-09-01", "2026-12-01", "2026-11-01", "2029-06-01", 9.0, 2);
  const Grille propre = calculer_grille(terre, mars, def, 1);
  const std::size_t octets = propre.arcs.size() * sizeof(ArcStocke);
  { std::vector<unsigned char> sale(octets, 0xAB), sale_types(propre.types.size(), 0xCD); }
  const Grille g = calculer_grille(terre, mars, def, 3);
  ASSERT_EQ(g.arcs.size(), propre.arcs.size());
  long long absents = 0, vides = 0;
  for (std::size_t k = 0; k < g.arcs.size(); ++k) {
    const ArcStocke& a = g.arcs[k];
    if (!a.existe()) {
      EXPECT_TRUE(a.vinf_arrivee == -1.0f && a.vinf_depart_eq[0] == 0.0f && a.vinf_depart_eq[1] == 0.0f &&
                  a.vinf_depart_eq[2] == 0.0f) << "arc " << k;
      ++absents;
    } else {
      EXPECT_TRUE(std::isfinite(a.vinf_arrivee) && std::isfinite(a.vinf_depart_eq[0])) << "arc " << k;
    }
  }
  for (std::uint8_t t : g.types) {
    EXPECT_LE(t, 2);
    vides += t == 0;
  }
  EXPECT_GT(absents, 0);
  EXPECT_GT(vides, 0);
  EXPECT_EQ(std::memcmp(g.arcs.data(), propre.arcs.data(), octets), 0);
  EXPECT_TRUE(std::equal(g.types.begin(), g.types.end(), propre.types.begin()));
}

// With an arrival window that starts before the departures end, the cells
// whose arrival is not after their departure are empty and absent from the
// table; no field anywhere is NaN or infinite.
TEST(Grille, CellulesVidesSansNaN) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const DefinitionGrille def = essai::par_arrivees("2026-09-01", "2026-10-01", "2026-09-16", "2026-11-15", 3.0);
  const OrbitesLocales orbites;
  const Etude etude{terre, mars, calculer_grille(terre, mars, def, 2), orbites};
  const Grille& g = etude.grille;
  for (long long i = 0; i < g.n_departs; ++i)
    for (long long j = 0; j < g.n_arrivees; ++j)
      if (astro::ecart_jours(date_depart(def, i), date_arrivee(def, i, j)) <= 0) {
        EXPECT_EQ(g.types[static_cast<std::size_t>(g.cellule(i, j))], 0) << i << "," << j;
      }
  const std::string csv = csv_de(etude);
  std::stringstream lignes(csv);
  std::string ligne;
  std::getline(lignes, ligne);
  while (std::getline(lignes, ligne)) {
    std::stringstream champs(ligne);
    std::string champ;
    for (int k = 0; std::getline(champs, champ, ','); ++k) {
      if (k < 2 || k == 3) continue;  // dates and type
      char* fin = nullptr;
      const double x = std::strtod(champ.c_str(), &fin);
      EXPECT_TRUE(*fin == '\0' && std::isfinite(x)) << ligne;
    }
  }
  EXPECT_EQ(csv.find("2026-09-16T00:00,2026-09-16T00:00"), std::string::npos);
  EXPECT_NE(csv.find("2026-09-13T00:00,2026-09-16T00:00"), std::string::npos);
}

// A duration below the resolution of the dates (about 40 µs on a Julian
// date) leaves the arrival on the departure: empty cells, no infinite speed.
TEST(Grille, DureeSousLaResolutionDesDatesLaisseLaCelluleVide) {
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  const Grille g = calculer_grille(terre, mars, essai::par_durees("2026-09-01", "2026-09-03", 1e-36, 1e-36, 1.0), 1);
  ASSERT_EQ(g.types.size(), 3u);
  for (std::uint8_t t : g.types) EXPECT_EQ(t, 0);
}

TEST(Grille, TailleBornee) {
  DefinitionGrille def = essai::par_durees("2026-01-01", "2030-12-31", 10, 4010, 1.0, 0);
  // 1826 departures × 4001 durations = 7 305 826 arcs: accepted.
  EXPECT_NO_THROW(verifier_definition(def));
  def.tours_max = 1;  // three arcs per cell: 21 920 478, refused with the size
  try {
    verifier_definition(def);
    FAIL();
  } catch (const astro::ErreurUsage& e) {
    EXPECT_STREQ(e.what(), "grille trop grande : 1 826 départs × 4 001 arrivées × 3 arcs par cellule = "
                           "21 917 478 arcs demandés (au plus 20 000 000)");
  }
  def.tours_max = 0;
  def.pas_j = 1e-300;  // a size beyond any integer is refused, not wrapped
  EXPECT_THROW(verifier_definition(def), astro::ErreurUsage);
}

// A small body far out, given by its elements without the reader's bound on
// a (the grid must not trust it): at 10⁶ au, the bound, every cell has its
// arc; further out, rounding has emptied the arcs of the Earth's radius and
// the grid keeps none that does not close. Every arc kept has the excess
// speeds of the straight flight (r2 − r1)/t, which such speeds make exact to
// 10⁻¹⁰ (the Sun bends them by μ/(r1·v) ≈ 10⁻⁴ km/s out of 10⁷ km/s).
struct CasLointain {
  const char* nom;
  double a_au;
  bool chaque_cellule;  // every cell must have its arc
};
void PrintTo(const CasLointain& c, std::ostream* os) { *os << c.nom; }

class PetitCorpsLointain : public testing::TestWithParam<CasLointain> {};

TEST_P(PetitCorpsLointain, ArcsGardesFermesEtPlausibles) {
  const CasLointain& c = GetParam();
  const astro::ElementsOrbitaux el{c.a_au, 0.1, 10.0, 80.0, 73.0, 95.0, 2461041.5};
  const astro::Corps terre = astro::trouver_corps("Terre");
  const astro::Corps loin{"X", nullptr, [el](double jj) { return astro::etat_elements(el, jj); }};
  const Grille g = calculer_grille(terre, loin, essai::par_durees("2026-01-01", "2026-01-21", 100, 400, 5.0), 2);
  long long gardes = 0;
  for (long long i = 0; i < g.n_departs; ++i)
    for (long long j = 0; j < g.n_arrivees; ++j) {
      const ArcStocke& s = g.arc(i, j, 0);
      EXPECT_TRUE(s.existe() || !c.chaque_cellule) << "cell " << i << "," << j;
      if (!s.existe()) continue;
      ++gardes;
      const astro::Etat& e1 = g.etat_depart[static_cast<std::size_t>(i)];
      const astro::Etat& e2 = g.etat_arrivee[static_cast<std::size_t>(indice_arrivee(g.def, i, j))];
      const astro::Vecteur3 v_droite = (1.0 / (g.duree_j(i, j) * astro::secondes_par_jour)) * (e2.r - e1.r);
      const double vinf_depart = std::hypot(s.vinf_depart_eq[0], s.vinf_depart_eq[1], s.vinf_depart_eq[2]);
      const double attendu_depart = norme(v_droite - e1.v), attendu_arrivee = norme(v_droite - e2.v);
      EXPECT_NEAR(vinf_depart / attendu_depart, 1.0, 1e-6) << "cell " << i << "," << j;
      EXPECT_NEAR(s.vinf_arrivee / attendu_arrivee, 1.0, 1e-6) << "cell " << i << "," << j;
    }
  if (c.chaque_cellule) {
    EXPECT_EQ(gardes, g.n_departs * g.n_arrivees);
  }
  // The arcs of one transfer (the refined minima's, the drawn one's) obey
  // the same rule.
  const double jj1 = g.jj_depart[0], jj2 = jj1 + 250.0;
  const astro::Etat e1 = etat_ecliptique(terre, jj1), e2 = etat_ecliptique(loin, jj2);
  const astro::Vecteur3 v_droite = (1.0 / (250.0 * astro::secondes_par_jour)) * (e2.r - e1.r);
  const std::vector<Arc> arcs = arcs_entre(terre, loin, jj1, jj2, 0);
  EXPECT_TRUE(!arcs.empty() || !c.chaque_cellule);
  for (const Arc& arc : arcs) {
    EXPECT_NEAR(norme(arc.vinf_depart_eq) / norme(v_droite - e1.v), 1.0, 1e-6);
    EXPECT_NEAR(arc.vinf_arrivee_km_s / norme(v_droite - e2.v), 1.0, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Grille, PetitCorpsLointain,
                         testing::Values(CasLointain{"a_la_borne", 1e6, true}, CasLointain{"a_1e16", 1e16, false},
                                         CasLointain{"a_1e20", 1e20, false}, CasLointain{"a_1e25", 1e25, false}),
                         [](const testing::TestParamInfo<CasLointain>& info) { return std::string(info.param.nom); });

}  // namespace

// Bodies: planet names as users type them, the ERFA ephemerides in the J2000
// equatorial frame, and small bodies carried along their elements, checked
// with the independent Kepler propagator of the tests.
#include "astro/constantes.h"
#include "astro/corps.h"
#include "astro/dates.h"
#include "astro/erreurs.h"
#include "kepler.h"
#include "astro/reperes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using astro::Corps;
using astro::Etat;

kepler::Vec3 vec(const astro::Vecteur3& v) { return {v.x, v.y, v.z}; }

struct CasNom {
  const char* nom;
  const char* texte;
  const char* planete;  // nullptr: refused
};

void PrintTo(const CasNom& c, std::ostream* os) { *os << c.texte; }

class NomsDePlanetes : public testing::TestWithParam<CasNom> {};

TEST_P(NomsDePlanetes, TrouveesSansEgardAuxAccentsNiALaCasse) {
  const CasNom& c = GetParam();
  if (c.planete != nullptr) {
    EXPECT_EQ(astro::trouver_corps(c.texte).nom, c.planete);
    return;
  }
  try {
    astro::trouver_corps(c.texte);
    FAIL() << c.texte << " accepted";
  } catch (const astro::ErreurUsage& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find(c.texte), std::string::npos) << m;
    EXPECT_NE(m.find("Mercure, Vénus, Terre, Mars, Jupiter, Saturne, Uranus, Neptune"), std::string::npos) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Corps, NomsDePlanetes,
    testing::Values(CasNom{"accent", "Vénus", "Vénus"}, CasNom{"sans_accent", "venus", "Vénus"},
                    CasNom{"majuscules_accent", "VÉNUS", "Vénus"}, CasNom{"terre", "terre", "Terre"},
                    CasNom{"mars", "MARS", "Mars"}, CasNom{"mercure", "Mercure", "Mercure"},
                    CasNom{"neptune", "nEpTuNe", "Neptune"}, CasNom{"anglais", "Earth", nullptr},
                    CasNom{"lune", "Lune", nullptr}, CasNom{"vide", "", nullptr},
                    CasNom{"prefixe", "Mar", nullptr}, CasNom{"accent_ailleurs", "Térre", "Terre"}),
    [](const testing::TestParamInfo<CasNom>& info) { return std::string(info.param.nom); });

double jj(const char* date) { return astro::jour_julien_tdb(astro::lire_date_iso(date)); }

// A name pasted with a carriage return (a script with CR LF line ends) is
// refused with the invisible character shown, so the message explains itself.
TEST(Corps, CaractereDeControleMontreDansLeMessage) {
  try {
    astro::trouver_corps("Terre\r");
    FAIL() << "accepted";
  } catch (const astro::ErreurUsage& e) {
    EXPECT_EQ(std::string(e.what()).rfind("corps inconnu « Terre\\r » : ", 0), 0u) << e.what();
  }
}

// The Earth's orbit from eraEpv00, in the J2000 equatorial frame: its pole
// leans by the obliquity towards −y, and its distance spans perihelion
// (early January, 0.98329 au) to aphelion (early July, 1.01671 au).
TEST(Corps, TerreDansLeRepereEquatorialJ2000) {
  const Corps terre = astro::trouver_corps("Terre");
  const Etat e = terre.etat(jj("2026-03-20"));
  const kepler::Vec3 h = kepler::cross(vec(e.r), vec(e.v));
  const double hn = kepler::norm(h);
  EXPECT_NEAR(h[0] / hn, 0.0, 1e-4);
  EXPECT_NEAR(h[1] / hn, -std::sin(23.4392911 * astro::rad_par_deg), 1e-4);
  EXPECT_NEAR(h[2] / hn, std::cos(23.4392911 * astro::rad_par_deg), 1e-4);
  const double au = astro::unite_astronomique_km;
  EXPECT_NEAR(kepler::norm(vec(terre.etat(jj("2026-01-03")).r)) / au, 0.98329, 2e-4);
  EXPECT_NEAR(kepler::norm(vec(terre.etat(jj("2026-07-06")).r)) / au, 1.01671, 2e-4);
  // Near the March equinox the Sun is at right ascension 0: the Earth opposite, on −x.
  EXPECT_LT(e.r.x / kepler::norm(vec(e.r)), -0.999);
}

// eraPlan94 states of every other planet: the osculating semi-major axis and
// inclination on the ecliptic of each one's mean orbit (J2000 values).
TEST(Corps, PlanetesDEphemeridesErfa) {
  struct Cas { const char* nom; double a_au; double i_deg; };
  const Cas cas[] = {{"Mercure", 0.3871, 7.005}, {"Vénus", 0.7233, 3.395}, {"Mars", 1.5237, 1.850},
                     {"Jupiter", 5.2026, 1.303}, {"Saturne", 9.5549, 2.489}, {"Uranus", 19.2184, 0.773},
                     {"Neptune", 30.1104, 1.770}};
  for (const Cas& c : cas) {
    const Etat e = astro::trouver_corps(c.nom).etat(jj("2000-01-01T12:00"));
    const kepler::Elements el = kepler::elements(vec(astro::equateur_vers_ecliptique(e.r)),
                                                 vec(astro::equateur_vers_ecliptique(e.v)),
                                                 astro::mu_soleil_km3_s2);
    // The osculating axis of the giants swings by a few per cent about the mean.
    EXPECT_NEAR(el.a / astro::unite_astronomique_km / c.a_au, 1.0, 0.03) << c.nom;
    EXPECT_NEAR(el.i * astro::deg_par_rad, c.i_deg, 0.02) << c.nom;
  }
}

// A small body: at its epoch its state has the elements typed; a while later
// it is where the independent propagator carries it.
TEST(Corps, PetitCorpsParSesElements) {
  const Corps c = astro::trouver_corps("Cérès=2.7675,0.0785,10.59,80.31,73.60,60.08,2026-01-01");
  EXPECT_EQ(c.nom, "Cérès");
  EXPECT_EQ(c.planete, nullptr);
  const double t0 = jj("2026-01-01");
  const Etat e0 = c.etat(t0);
  const kepler::Vec3 r0 = vec(astro::equateur_vers_ecliptique(e0.r));
  const kepler::Vec3 v0 = vec(astro::equateur_vers_ecliptique(e0.v));
  const kepler::Elements el = kepler::elements(r0, v0, astro::mu_soleil_km3_s2);
  EXPECT_NEAR(el.a / astro::unite_astronomique_km, 2.7675, 1e-9);
  EXPECT_NEAR(el.e, 0.0785, 1e-10);
  EXPECT_NEAR(el.i * astro::deg_par_rad, 10.59, 1e-9);
  EXPECT_NEAR(el.Omega * astro::deg_par_rad, 80.31, 1e-9);
  EXPECT_NEAR(el.omega * astro::deg_par_rad, 73.60, 1e-8);
  for (double jours : {1.0, 200.0, 1500.0, -400.0}) {
    const Etat e = c.etat(t0 + jours);
    const kepler::Etat k =
        kepler::propager(r0, v0, astro::mu_soleil_km3_s2, jours * astro::secondes_par_jour);
    const kepler::Vec3 r = vec(astro::equateur_vers_ecliptique(e.r));
    EXPECT_LT(kepler::norm(kepler::combine(1, r, -1, k.r)) / kepler::norm(k.r), 1e-10) << jours;
  }
}

TEST(Corps, ElementsRefuses) {
  const char* cas[] = {"X=2.7,0.1,10,80,73,60",                 // six fields
                       "X=2.7,0.1,10,80,73,60,2026-01-01,1",    // eight
                       "X=-1,0.1,10,80,73,60,2026-01-01",       // a <= 0
                       "X=2.7,1,10,80,73,60,2026-01-01",        // parabola
                       "X=1e-300,0.1,10,80,73,60,2026-01-01",   // a³ underflows
                       "X=0.004,0.1,10,80,73,60,2026-01-01",    // inside the Sun
                       "X=2.7,0.999,10,80,73,60,2026-01-01",    // perihelion inside it
                       "X=2.7,0.1,190,80,73,60,2026-01-01",     // i > 180
                       "X=2.7,nan,10,80,73,60,2026-01-01",      // not finite
                       "X=2.7,0.1,dix,80,73,60,2026-01-01",     // a word
                       "X=2.7,0.1,10,80,73,60,2026-02-30",      // no such epoch
                       "=2.7,0.1,10,80,73,60,2026-01-01"};      // no name
  for (const char* texte : cas) EXPECT_THROW(astro::trouver_corps(texte), astro::ErreurUsage) << texte;
}

}  // namespace

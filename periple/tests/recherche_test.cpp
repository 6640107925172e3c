// The search on Cassini 1 (budgets of a second or two): it reaches the
// record, 4.9307 km/s, within 0.5 %; it gives the same vector, bit for bit,
// on one thread and on several; a target ends it early; an island survives
// its passage between processes unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

#include "periple/iles.h"
#include "periple/mission.h"
#include "periple/recherche.h"

namespace {

using periple::Probleme;

const Probleme& cassini1() {
  static const Probleme p(periple::lire_mission(std::string(PERIPLE_MISSIONS) + "/cassini1.toml"));
  return p;
}

periple::ResultatRecherche chercher(unsigned fils, std::uint64_t graine, std::uint64_t evaluations,
                                    std::optional<double> cible = std::nullopt) {
  periple::ReglagesRecherche r;
  r.graine = graine;
  r.iles = 4;
  r.fils = fils;
  r.arret.evaluations = evaluations;
  r.arret.cible = cible;
  periple::Echange seul;
  return periple::rechercher(std::span<const Probleme>(&cassini1(), 1), r, seul,
                             [](const periple::Avancement&) { return std::optional<periple::RaisonArret>(); });
}

unsigned tous_les_fils() { return std::max(2u, std::thread::hardware_concurrency()); }

TEST(RechercheCassini1, AtteintLeRecord) {
  const periple::ResultatRecherche r = chercher(tous_les_fils(), 3, 2'000'000);
  const periple::Meilleur& m = r.sequences.front();
  EXPECT_LE(m.objectif, 4.9307 * 1.005) << "record 4.9307 km/s";
  // The objective returned is that of the vector returned.
  EXPECT_EQ(cassini1().objectif(m.x), m.objectif);
  EXPECT_GE(r.evaluations, 2'000'000u);
  EXPECT_EQ(r.raison, periple::RaisonArret::evaluations);
}

TEST(RechercheCassini1, MemeVecteurSurUnOuPlusieursFils) {
  const periple::ResultatRecherche un = chercher(1, 11, 300'000);
  const periple::ResultatRecherche tous = chercher(tous_les_fils(), 11, 300'000);
  EXPECT_EQ(un.sequences.front().x, tous.sequences.front().x);
  EXPECT_EQ(un.sequences.front().objectif, tous.sequences.front().objectif);
  EXPECT_EQ(un.evaluations, tous.evaluations);
  EXPECT_EQ(un.tours, tous.tours);
}

TEST(RechercheCassini1, LaCibleArreteTot) {
  const periple::ResultatRecherche r = chercher(tous_les_fils(), 2, 1'000'000'000, 6.0);
  EXPECT_EQ(r.raison, periple::RaisonArret::cible);
  EXPECT_LE(r.sequences.front().objectif, 6.0);
  EXPECT_LT(r.evaluations, 100'000'000u);
}

TEST(Archipel, UneIleTraverseLEchangeIntacte) {
  periple::Ile ile;
  ile.groupe = 3;
  ile.methode = periple::Methode::bassins;
  ile.bas = {-1000, 30};
  ile.haut = {0, 400};
  ile.x = {-789.8117, 158.302027105278, -12.5, 31.0};
  ile.f = {4.9307, 1e10};
  ile.meilleur_x = {-789.8117, 158.302027105278};
  ile.meilleur_f = 4.9307;
  ile.immigrant = {-1.0 / 3.0, 77.0};
  ile.immigrant_f = 5.3034;
  ile.perturbation = 0.02;
  ile.stagnation = 2;
  ile.evaluations = (std::uint64_t{1} << 52) + 3;
  std::vector<double> s{42.0};  // what precedes it in the message
  periple::serialiser(ile, s);
  std::size_t position = 1;
  const periple::Ile lue = periple::deserialiser(s, position);
  EXPECT_EQ(position, s.size());
  // Every field set above differs from its default: written again, the
  // island read gives the same doubles, so no field was lost or altered.
  std::vector<double> encore{42.0};
  periple::serialiser(lue, encore);
  EXPECT_EQ(encore, s);
  EXPECT_EQ(lue.methode, periple::Methode::bassins);
  EXPECT_EQ(lue.evaluations, ile.evaluations);
  EXPECT_EQ(lue.immigrant, ile.immigrant);
}

}  // namespace

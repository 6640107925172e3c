// The Pareto front: the filter of non-dominated points on hand-made sets,
// then the front searched on a small tour (Earth → Venus → Mars, two
// legs): every point non-dominated by any other, sorted by duration, and
// each point's tour evaluated again to the values printed for it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "astro/texte.h"
#include "periple/mission.h"
#include "periple/pareto.h"

namespace {

using periple::PointPareto;

struct CasFront {
  const char* nom;
  std::vector<std::pair<double, double>> points;  // (Δv, duration)
  std::vector<std::pair<double, double>> front;   // expected, by duration
};

class Front : public testing::TestWithParam<CasFront> {};

TEST_P(Front, GardeLesNonDomines) {
  std::vector<PointPareto> points;
  for (const auto& [dv, duree] : GetParam().points) points.push_back({{dv}, dv, duree});
  std::vector<std::pair<double, double>> obtenu;
  for (const PointPareto& q : periple::non_domines(points)) obtenu.emplace_back(q.dv_km_s, q.duree_j);
  EXPECT_EQ(obtenu, GetParam().front);
}

INSTANTIATE_TEST_SUITE_P(
    Pareto, Front,
    testing::Values(
        CasFront{"vide", {}, {}},
        CasFront{"domine_des_deux", {{5, 100}, {6, 120}}, {{5, 100}}},
        CasFront{"compromis", {{5, 300}, {9, 100}, {7, 200}}, {{9, 100}, {7, 200}, {5, 300}}},
        CasFront{"egal_sur_un_seul", {{5, 200}, {5, 100}, {7, 100}}, {{5, 100}}},
        CasFront{"doublons", {{4, 50}, {4, 50}, {3, 60}}, {{4, 50}, {3, 60}}}),
    [](const testing::TestParamInfo<CasFront>& i) { return std::string(i.param.nom); });

constexpr const char* kPetitTour = R"(
nom = "Terre Vénus Mars"
modele = "mga"
modele_corps = "gtop"
sequence = ["Terre", "Vénus", "Mars"]
[depart]
vinf_compte = true
[arrivee]
type = "rendez-vous"
[bornes]
t0 = [0.0, 400.0]
T = [[80.0, 300.0], [100.0, 500.0]]
)";

TEST(FrontRecherche, NonDomineTrieEtReevalue) {
  const periple::Probleme p(periple::lire_mission_texte(kPetitTour, "petit.toml"));
  periple::ReglagesRecherche r;
  r.graine = 4;
  r.iles = 2;
  r.fils = 2;
  r.arret.evaluations = 60000;
  periple::Echange seul;
  const periple::ResultatPareto res = periple::rechercher_pareto(p, r, seul, [](const periple::Avancement&) {
    return std::optional<periple::RaisonArret>();
  });
  ASSERT_GT(res.front.size(), 2u);
  std::istringstream texte(periple::texte_front(res));
  std::string ligne;
  std::getline(texte, ligne);
  for (std::size_t k = 0; k < res.front.size(); ++k) {
    const PointPareto& q = res.front[k];
    if (k > 0) {
      EXPECT_GT(q.duree_j, res.front[k - 1].duree_j) << "point " << k;
      EXPECT_LT(q.dv_km_s, res.front[k - 1].dv_km_s) << "point " << k;
    }
    for (const PointPareto& autre : res.front)
      EXPECT_FALSE(autre.dv_km_s <= q.dv_km_s && autre.duree_j <= q.duree_j &&
                   (autre.dv_km_s < q.dv_km_s || autre.duree_j < q.duree_j))
          << "point " << k << " dominated";
    // The tour of the printed vector, evaluated in full, gives the printed values.
    ASSERT_TRUE(std::getline(texte, ligne));
    const std::string valeurs = ligne.substr(ligne.find(" : ") + 3);
    std::vector<double> x;
    std::istringstream champs(valeurs);
    for (std::string champ; std::getline(champs, champ, ',');) x.push_back(std::stod(champ));
    EXPECT_EQ(x, q.x) << "point " << k << ": the vector does not read back";
    const periple::Tour tour = p.tour(x);
    ASSERT_TRUE(tour.evaluable);
    EXPECT_EQ(ligne.substr(0, ligne.find(" : ")),
              astro::formater("  durée %.1f jours, Δv %.4f km/s", tour.bilan.duree_j, tour.bilan.dv_total_km_s))
        << "point " << k;
  }
}

}  // namespace

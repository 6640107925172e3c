// The JSON record of a tour read back with nlohmann JSON: its sections in
// their order, the decision vector and its variables, the objective and its
// unit (a Δv to minimise, GTOC1's merit to maximise), every event with the
// very doubles of the tour and without the quantities it does not have,
// the legs; the constants of each body model against the published ones.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "periple/json.h"
#include "tours.h"

namespace {

using nlohmann::json;
using periple::Evenement;
using periple::Tour;

json lire(const periple::Probleme& p, const std::vector<double>& x, const Tour& tour) {
  return json::parse(periple::texte_json(p, x, tour));
}

// A shipped mission, its tour at `fraction` of every bound and the record
// of that tour read back.
struct Enregistrement {
  periple::Probleme probleme;
  std::vector<double> x;
  Tour tour;
  json j;
};

Enregistrement enregistrement(const char* fichier, double fraction) {
  periple::Probleme p = tours::probleme(fichier);
  std::vector<double> x = tours::dans_les_bornes(p, fraction);
  Tour tour = p.tour(x);
  json j = tour.evaluable ? lire(p, x, tour) : json();
  return {std::move(p), std::move(x), std::move(tour), std::move(j)};
}

// The quantity of an event as the record gives it: the value under `cle`,
// or nothing when the key is absent.
std::optional<double> quantite(const json& e, const char* cle) {
  if (!e.contains(cle)) return std::nullopt;
  return e.at(cle).get<double>();
}

// Every event of the record against the tour's, value for value.
void verifier_evenements(const json& j, const Tour& tour) {
  const json& evenements = j.at("evenements");
  ASSERT_EQ(evenements.size(), tour.evenements.size());
  const char* noms[] = {"depart", "manoeuvre", "survol", "arrivee"};
  for (std::size_t k = 0; k < tour.evenements.size(); ++k) {
    SCOPED_TRACE("événement " + std::to_string(k + 1));
    const Evenement& e = tour.evenements[k];
    const json& r = evenements[k];
    EXPECT_EQ(r.at("evenement"), noms[static_cast<int>(e.type)]);
    EXPECT_EQ(r.at("mjd2000").get<double>(), e.mjd2000);
    EXPECT_EQ(r.value("corps", std::string()), e.corps);
    EXPECT_EQ(quantite(r, "dv_km_s"), e.dv_km_s);
    EXPECT_EQ(quantite(r, "vinf_entree_km_s"), e.vinf_entree_km_s);
    EXPECT_EQ(quantite(r, "vinf_sortie_km_s"), e.vinf_sortie_km_s);
    EXPECT_EQ(quantite(r, "altitude_km"), e.altitude_km);
    EXPECT_EQ(quantite(r, "rayon_pericentre_km"), e.rayon_pericentre_km);
    EXPECT_EQ(quantite(r, "angle_deviation_deg"), e.angle_deviation_deg);
    EXPECT_EQ(quantite(r, "c3_km2_s2"), e.c3_km2_s2);
    EXPECT_EQ(r.at("position_km"), json::array({e.etat.r.x, e.etat.r.y, e.etat.r.z}));
    EXPECT_EQ(r.at("vitesse_km_s"), json::array({e.etat.v.x, e.etat.v.y, e.etat.v.z}));
  }
}

// The record of Cassini 1's best vector: sections in order, vector and
// variables, objective 4.9307 km/s to minimise, its parts, its events.
TEST(EnregistrementJson, RecordCassini1) {
  const periple::Probleme p = tours::probleme("cassini1.toml");
  const Tour tour = p.tour(tours::kRecordCassini1);
  ASSERT_TRUE(tour.evaluable) << tour.motif;
  const json j = lire(p, tours::kRecordCassini1, tour);
  // The sections in the order written (read into an ordered object).
  const nlohmann::ordered_json ordonne = nlohmann::ordered_json::parse(periple::texte_json(p, tours::kRecordCassini1, tour));
  std::vector<std::string> sections;
  for (const auto& [cle, valeur] : ordonne.items()) sections.push_back(cle);
  EXPECT_EQ(sections, (std::vector<std::string>{"mission", "conventions", "variables", "vecteur", "objectif", "bilan",
                                                "evenements", "branches"}));
  EXPECT_EQ(j.at("mission").at("nom"), "Cassini 1");
  EXPECT_EQ(j.at("mission").at("modele"), "mga");
  EXPECT_EQ(j.at("mission").at("modele_corps"), "gtop");
  EXPECT_EQ(j.at("mission").at("sequence"), json::array({"Terre", "Vénus", "Vénus", "Terre", "Jupiter", "Saturne"}));
  EXPECT_EQ(j.at("mission").at("arrivee").at("type"), "insertion");
  EXPECT_EQ(j.at("vecteur").get<std::vector<double>>(), tours::kRecordCassini1);
  const std::vector<std::string> noms = {"t0", "T1", "T2", "T3", "T4", "T5"};
  ASSERT_EQ(j.at("variables").size(), noms.size());
  for (std::size_t k = 0; k < noms.size(); ++k) {
    EXPECT_EQ(j.at("variables")[k].at("nom"), noms[k]);
    EXPECT_EQ(j.at("variables")[k].at("unite"), k == 0 ? "MJD2000" : "jours");
  }
  EXPECT_EQ(j.at("variables")[4].at("borne_basse"), 400.0);
  EXPECT_EQ(j.at("variables")[4].at("borne_haute"), 2000.0);
  const json& objectif = j.at("objectif");
  EXPECT_NEAR(objectif.at("valeur").get<double>(), 4.9307, 0.00005);
  EXPECT_EQ(objectif.at("valeur").get<double>(), tour.bilan.objectif);
  EXPECT_EQ(objectif.at("unite"), "km/s");
  EXPECT_EQ(objectif.at("sens"), "minimiser");
  const json& bilan = j.at("bilan");
  EXPECT_EQ(bilan.at("dv_total_km_s").get<double>(), tour.bilan.dv_total_km_s);
  EXPECT_NEAR(bilan.at("dv_depart_km_s").get<double>() + bilan.at("dv_survols_km_s").get<double>() +
                  bilan.at("penalites_km_s").get<double>() + bilan.at("dv_arrivee_km_s").get<double>(),
              bilan.at("dv_total_km_s").get<double>(), 1e-12);
  EXPECT_FALSE(bilan.contains("dv_manoeuvres_km_s"));
  verifier_evenements(j, tour);
  ASSERT_EQ(j.at("branches").size(), 5u);
  EXPECT_EQ(j.at("branches")[1].at("de"), "Vénus");
  EXPECT_EQ(j.at("branches")[1].at("vers"), "Vénus");
  EXPECT_FALSE(j.at("branches")[1].contains("manoeuvre_mjd2000"));
}

// The benchmark's own constants (ESA's GTOP: 1 au = 149 597 870.66 km,
// μ☉ = 1.32712428e11 km³/s²) and Saturn's GM, 3.79e7 km³/s² in the MGA
// problems but 3.793951970883e7 in the MGA-1DSM ones; the real model's
// Saturn with DE440's GM and the IAU radius.
struct CasConstantes {
  const char* nom;
  const char* fichier;
  double mu_soleil, mu_saturne, rayon_saturne;
};

class ConstantesDuModele : public ::testing::TestWithParam<CasConstantes> {};

TEST_P(ConstantesDuModele, ValeursPubliees) {
  const CasConstantes& c = GetParam();
  const Enregistrement e = enregistrement(c.fichier, 0.5);
  ASSERT_TRUE(e.tour.evaluable) << e.tour.motif;
  const json& conventions = e.j.at("conventions");
  EXPECT_EQ(conventions.at("constantes")[0].at("nom"), "mu_soleil");
  EXPECT_EQ(conventions.at("constantes")[0].at("valeur").get<double>(), c.mu_soleil);
  EXPECT_EQ(conventions.at("constantes")[0].at("unite"), "km³/s²");
  EXPECT_FALSE(conventions.at("constantes")[0].at("source").get<std::string>().empty());
  bool saturne = false;
  for (const json& corps : conventions.at("corps")) {
    EXPECT_TRUE(corps.contains("ephemerides")) << corps.dump();
    if (corps.at("nom") != "Saturne") continue;
    saturne = true;
    EXPECT_EQ(corps.at("mu_km3_s2").get<double>(), c.mu_saturne);
    EXPECT_EQ(corps.at("rayon_km").get<double>(), c.rayon_saturne);
  }
  EXPECT_TRUE(saturne);
  EXPECT_NE(conventions.at("repere").get<std::string>().find("écliptique"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modeles, ConstantesDuModele,
                         ::testing::Values(CasConstantes{"gtop_mga", "cassini1.toml", 1.32712428e11, 3.79e7, 60330.0},
                                           CasConstantes{"gtop_1dsm", "cassini2.toml", 1.32712428e11, 3.793951970883e7,
                                                         60330.0},
                                           CasConstantes{"reel_mga", "cassini-huygens.toml", 1.32712440018e11,
                                                         37940584.8418, 60268.0}),
                         [](const ::testing::TestParamInfo<CasConstantes>& i) { return std::string(i.param.nom); });

// GTOC1: the merit to maximise in kg·km²/s², positive, as the summary gives
// it; the final mass in the breakdown; g0 among the constants.
TEST(EnregistrementJson, ImpactAMaximiser) {
  const Enregistrement e = enregistrement("gtoc1.toml", 0.3);
  const Tour& tour = e.tour;
  const json& j = e.j;
  ASSERT_TRUE(tour.evaluable) << tour.motif;
  EXPECT_EQ(j.at("objectif").at("sens"), "maximiser");
  EXPECT_EQ(j.at("objectif").at("unite"), "kg·km²/s²");
  EXPECT_EQ(j.at("objectif").at("valeur").get<double>(), -tour.bilan.objectif);
  EXPECT_GE(j.at("objectif").at("valeur").get<double>(), 0.0);
  ASSERT_TRUE(tour.bilan.masse_finale_kg);
  EXPECT_EQ(j.at("bilan").at("masse_finale_kg").get<double>(), *tour.bilan.masse_finale_kg);
  bool g0 = false;
  for (const json& c : j.at("conventions").at("constantes")) g0 = g0 || (c.at("nom") == "g0" && c.at("valeur") == 9.80665e-3);
  EXPECT_TRUE(g0);
  EXPECT_EQ(j.at("mission").at("retrograde").back(), true);
  EXPECT_EQ(j.at("branches").back().at("retrograde"), true);
  verifier_evenements(j, tour);
}

// MGA-1DSM in the real model: the variables with their units, a manoeuvre
// per leg with no body, unpowered flybys without Δv, the legs' coasts.
TEST(EnregistrementJson, Juno) {
  const Enregistrement r = enregistrement("juno.toml", 0.5);
  const Tour& tour = r.tour;
  const json& j = r.j;
  ASSERT_TRUE(tour.evaluable) << tour.motif;
  const std::vector<std::pair<std::string, std::string>> variables = {
      {"t0", "MJD2000"}, {"vinf", "km/s"}, {"u", "sans dimension"}, {"v", "sans dimension"},
      {"T1", "jours"},   {"T2", "jours"},  {"eta1", "sans dimension"}, {"eta2", "sans dimension"},
      {"rp1", "rayons de la planète"}, {"gamma1", "rad"}};
  ASSERT_EQ(j.at("variables").size(), variables.size());
  for (std::size_t k = 0; k < variables.size(); ++k) {
    EXPECT_EQ(j.at("variables")[k].at("nom"), variables[k].first);
    EXPECT_EQ(j.at("variables")[k].at("unite"), variables[k].second);
  }
  const json& e = j.at("evenements");
  ASSERT_EQ(e.size(), 5u);  // departure, manoeuvre, flyby, manoeuvre, arrival
  EXPECT_EQ(e[1].at("evenement"), "manoeuvre");
  EXPECT_FALSE(e[1].contains("corps"));
  EXPECT_EQ(e[2].at("evenement"), "survol");
  EXPECT_EQ(e[2].at("propulse"), false);
  EXPECT_FALSE(e[2].contains("dv_km_s"));
  EXPECT_EQ(e[0].at("date_utc"), "2011-08-16T00:00");  // the middle of the window, 2011-08-01 to 08-31
  for (const json& b : j.at("branches")) {
    EXPECT_TRUE(b.contains("manoeuvre_mjd2000"));
    EXPECT_GT(b.at("duree_croisiere_s").get<double>(), 0.0);
  }
  EXPECT_TRUE(j.at("bilan").contains("dv_manoeuvres_km_s"));
  verifier_evenements(j, tour);
}

}  // namespace

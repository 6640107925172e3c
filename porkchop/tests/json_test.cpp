// The JSON document read back with the library that wrote it: every part
// and key present, every number's key ending with a unit the document lists
// (or a count), each cell the CSV's row to its digits with the states and v1
// a page needs to draw the orbits, the minima with their edges, the same
// bytes whatever the number of threads.
#include "definitions.h"
#include "porkchop/csv.h"
#include "porkchop/json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace porkchop;
using nlohmann::json;

template <class Ecrire>
std::string texte_de(Ecrire ecrire) {
  char* tampon = nullptr;
  std::size_t taille = 0;
  std::FILE* f = open_memstream(&tampon, &taille);
  ecrire(f);
  std::fclose(f);
  std::string t(tampon, taille);
  std::free(tampon);
  return t;
}

class Json : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
    const DefinitionGrille def = essai::par_durees("2026-09-01", "2026-12-31", 150, 450, 10.0, 1);
    etude_ = new Etude{terre, mars, calculer_grille(terre, mars, def, 3), OrbitesLocales{250.0, 400.0}, 40.0,
                       Exclusions{1.0, 40.0}};
    minima_ = new std::vector<Minimum>(chercher_minima(*etude_, 3));
    texte_ = new std::string(texte_de([](std::FILE* f) { ecrire_json(f, *etude_, *minima_); }));
  }
  static void TearDownTestSuite() {
    delete texte_;
    delete minima_;
    delete etude_;
  }
  static Etude* etude_;
  static std::vector<Minimum>* minima_;
  static std::string* texte_;
};
Etude* Json::etude_ = nullptr;
std::vector<Minimum>* Json::minima_ = nullptr;
std::string* Json::texte_ = nullptr;

// Keys of numbers without a unit: counts, indices, the family.
const std::set<std::string> kSansUnite{"version_format", "n_departs", "n_arrivees", "tours_max", "arcs_par_cellule",
                                       "tours", "solution", "i_depart", "i_arrivee", "valeur"};

// Every key holding a number (or an array of numbers) under `j` ends with
// one of the units' endings, or is a count.
void verifier_unites(const json& j, const json& unites, const std::string& chemin) {
  if (j.is_array()) {
    for (std::size_t k = 0; k < j.size(); ++k) verifier_unites(j[k], unites, chemin + "[" + std::to_string(k) + "]");
    return;
  }
  if (!j.is_object()) return;
  for (const auto& [cle, valeur] : j.items()) {
    const bool nombre = valeur.is_number() || (valeur.is_array() && !valeur.empty() && valeur[0].is_number());
    if (nombre && !kSansUnite.count(cle)) {
      bool connue = false;
      for (const auto& [fin, texte] : unites.items())
        connue = connue || (cle.size() >= fin.size() && cle.compare(cle.size() - fin.size(), fin.size(), fin) == 0);
      EXPECT_TRUE(connue) << chemin << "." << cle << " has no unit";
    }
    verifier_unites(valeur, unites, chemin + "." + cle);
  }
}

TEST_F(Json, ToutesLesPartiesEtLeursUnites) {
  const json d = json::parse(*texte_);
  for (const char* cle : {"format", "version_format", "programme", "unites", "corps", "grille", "limites", "conventions",
                          "minima", "dates_depart", "dates_arrivee", "cellules"})
    EXPECT_TRUE(d.contains(cle)) << cle;
  EXPECT_EQ(d["format"], "porkchop");
  verifier_unites(d, d["unites"], "");
  EXPECT_EQ(d["corps"]["depart"]["nom"], "Terre");
  EXPECT_EQ(d["corps"]["arrivee"]["altitude_orbite_km"], 400.0);
  EXPECT_EQ(d["grille"]["axe"], "duree");
  EXPECT_EQ(d["grille"]["n_departs"], etude_->grille.n_departs);
  EXPECT_EQ(d["limites"]["c3_max_km2_s2"], 40.0);
  EXPECT_EQ(d["limites"]["dla_max_deg"], 40.0);
  EXPECT_EQ(d["conventions"]["origine"], "centre");
  EXPECT_EQ(d["conventions"]["angles"], "equateur-j2000");
  bool soleil = false;
  for (const json& c : d["conventions"]["constantes"]) {
    EXPECT_TRUE(c.contains("source") && c["source"].is_string() && !c["source"].get<std::string>().empty()) << c;
    soleil = soleil || (c["nom"] == "mu_soleil_km3_s2" && c["valeur"] == astro::mu_soleil_km3_s2);
  }
  EXPECT_TRUE(soleil);
  EXPECT_EQ(d["dates_depart"].size(), etude_->grille.jj_depart.size());
  EXPECT_EQ(d["dates_arrivee"].size(), etude_->grille.jj_arrivee.size());
}

// Each cell is the CSV's row, field by field, with its dates as TDB Julian
// dates and the departure velocity v1 = the body's velocity + v∞.
TEST_F(Json, CellulesCommeLaTableAvecCeQuIlFautPourLesOrbites) {
  const json d = json::parse(*texte_);
  std::istringstream csv(texte_de([](std::FILE* f) { ecrire_csv(f, *etude_); }));
  std::string ligne;
  std::getline(csv, ligne);
  const char* cles[] = {"depart_utc", "arrivee_utc", "duree_j", "type", "tours", "solution", "c3_km2_s2",
                        "vinf_depart_km_s", "dla_deg", "rla_deg", "vinf_arrivee_km_s", "dv_total_km_s", "dap_deg",
                        "angle_transfert_deg"};
  std::size_t n = 0;
  for (; std::getline(csv, ligne); ++n) {
    ASSERT_LT(n, d["cellules"].size());
    const json& c = d["cellules"][n];
    std::istringstream champs(ligne);
    std::string champ;
    for (const char* cle : cles) {
      std::getline(champs, champ, ',');
      if (c[cle].is_string()) EXPECT_EQ(c[cle].get<std::string>(), champ) << ligne << " " << cle;
      else EXPECT_DOUBLE_EQ(c[cle].get<double>(), std::stod(champ)) << ligne << " " << cle;
    }
    const json& depart = d["dates_depart"][c["i_depart"].get<std::size_t>()];
    const json& arrivee = d["dates_arrivee"][c["i_arrivee"].get<std::size_t>()];
    EXPECT_EQ(depart["date_utc"], c["depart_utc"]);
    EXPECT_EQ(arrivee["date_utc"], c["arrivee_utc"]);
    EXPECT_NEAR(c["arrivee_jj_tdb"].get<double>() - c["depart_jj_tdb"].get<double>(), c["duree_j"].get<double>(), 6e-4);
    // |v1 − v_Terre| is the departure excess speed.
    double carre = 0.0;
    for (int k = 0; k < 3; ++k) carre += std::pow(c["v1_km_s"][k].get<double>() - depart["v_km_s"][k].get<double>(), 2);
    EXPECT_NEAR(std::sqrt(carre), c["vinf_depart_km_s"].get<double>(), 2e-4) << ligne;
    EXPECT_EQ(depart["r_km"].size(), 3u);
    EXPECT_TRUE(c["exclusion"].is_null() || c["exclusion"] == "bande_180" || c["exclusion"] == "dla") << c["exclusion"];
  }
  EXPECT_EQ(n, d["cellules"].size());
  EXPECT_GT(n, 100u);
}

TEST_F(Json, MinimaAvecLeursBords) {
  const json d = json::parse(*texte_);
  ASSERT_EQ(d["minima"].size(), minima_->size());
  for (std::size_t k = 0; k < minima_->size(); ++k) {
    const json& m = d["minima"][k];
    const Minimum& attendu = (*minima_)[k];
    EXPECT_EQ(m["critere"], cle_critere(attendu.critere));
    EXPECT_EQ(m["depart_utc"], astro::ecrire_date_minute(attendu.depart));
    EXPECT_DOUBLE_EQ(m["c3_km2_s2"].get<double>(), std::round(attendu.valeurs.c3_km2_s2 * 1e4) / 1e4);
    ASSERT_EQ(m["bords"].size(), attendu.bords.size());
    for (std::size_t b = 0; b < attendu.bords.size(); ++b) EXPECT_EQ(m["bords"][b], cle_bord(attendu.bords[b]));
    EXPECT_EQ(m["texte_bords"], texte_bords(attendu, *etude_));
    EXPECT_LE(std::fabs(m["dla_deg"].get<double>()), 40.0);
  }
}

TEST_F(Json, MemesOctetsQuelsQueSoientLesFils) {
  const Grille& g = etude_->grille;
  const astro::Corps terre = astro::trouver_corps("Terre"), mars = astro::trouver_corps("Mars");
  for (int fils : {1, 5}) {
    const Etude e{terre, mars, calculer_grille(terre, mars, g.def, fils), etude_->orbites, etude_->c3_max,
                  etude_->exclusions};
    const std::vector<Minimum> minima = chercher_minima(e, fils);
    EXPECT_EQ(texte_de([&](std::FILE* f) { ecrire_json(f, e, minima); }), *texte_) << fils << " fils";
  }
}

}  // namespace

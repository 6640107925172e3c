// Mission files with several candidate sequences (key `sequences`): one
// mission per candidate, the other keys shared; the refusals of a file that
// gives both keys, or candidates that do not suit the bounds.
#include <gtest/gtest.h>

#include <string>

#include "astro/erreurs.h"
#include "periple/mission.h"

namespace {

constexpr const char* kDeuxSequences = R"(nom = "Vers Jupiter"
modele = "mga"
modele_corps = "gtop"
sequences = [["Terre", "Vénus", "Terre", "Jupiter"],
             ["Terre", "Mars", "Terre", "Jupiter"]]
[depart]
vinf_compte = true
[arrivee]
type = "rendez-vous"
[bornes]
t0 = [0.0, 1000.0]
T = [100.0, 1500.0]
)";

std::string avec(std::string texte, const std::string& avant, const std::string& apres) {
  return texte.replace(texte.find(avant), avant.size(), apres);
}

TEST(Sequences, UneMissionParCandidate) {
  const std::vector<periple::Mission> m = periple::lire_missions_texte(kDeuxSequences, "j.toml");
  ASSERT_EQ(m.size(), 2u);
  const char* attendus[2][4] = {{"Terre", "Vénus", "Terre", "Jupiter"}, {"Terre", "Mars", "Terre", "Jupiter"}};
  for (std::size_t s = 0; s < 2; ++s) {
    ASSERT_EQ(m[s].tour.sequence.size(), 4u) << "sequence " << s;
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(m[s].tour.sequence[k].nom, attendus[s][k]) << "sequence " << s;
    EXPECT_EQ(m[s].tour.nom, "Vers Jupiter");
    EXPECT_EQ(m[s].bas, (std::vector<double>{0, 100, 100, 100}));
    EXPECT_EQ(m[s].haut, (std::vector<double>{1000, 1500, 1500, 1500}));
  }
  // The Mars sequence flies by Mars with Mars's own constants, not Venus's.
  EXPECT_NE(m[0].tour.sequence[1].mu_km3_s2, m[1].tour.sequence[1].mu_km3_s2);
}

struct CasRefus {
  const char* nom;
  std::string texte;
  const char* message;
};

class RefusSequences : public testing::TestWithParam<CasRefus> {};

TEST_P(RefusSequences, DitPourquoi) {
  try {
    periple::lire_missions_texte(GetParam().texte, "j.toml");
    FAIL() << "accepted";
  } catch (const astro::ErreurUsage& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, RefusSequences,
    testing::Values(
        CasRefus{"les_deux_cles", avec(kDeuxSequences, "sequences =", "sequence = [\"Terre\", \"Mars\"]\nsequences ="),
                 "j.toml:5 : clé « sequences » : à donner à la place de « sequence », pas avec"},
        CasRefus{"vide", avec(kDeuxSequences, "sequences = [[", "sequences = []\nx = [["),
                 "j.toml:4 : clé « sequences » : au moins une séquence attendue"},
        CasRefus{"pas_une_liste", avec(kDeuxSequences, "[\"Terre\", \"Mars\", \"Terre\", \"Jupiter\"]", "\"Mars\""),
                 "j.toml:5 : clé « sequences[2] » : liste de noms de corps attendu"},
        CasRefus{"bornes_d_une_autre_longueur",
                 avec(avec(kDeuxSequences, "[\"Terre\", \"Mars\", \"Terre\", \"Jupiter\"]", "[\"Terre\", \"Mars\", \"Jupiter\"]"),
                      "T = [100.0, 1500.0]", "T = [[100.0, 1500.0], [100.0, 1500.0], [100.0, 1500.0]]"),
                 "j.toml:12 : clé « bornes.T » : 2 intervalles attendus, 3 donnés"}),
    [](const testing::TestParamInfo<CasRefus>& i) { return std::string(i.param.nom); });

TEST(Sequences, UneSeuleAttendueHorsRecherche) {
  try {
    periple::lire_mission_texte(kDeuxSequences, "j.toml");
    FAIL() << "accepted";
  } catch (const astro::ErreurUsage& e) {
    EXPECT_EQ(std::string(e.what()), "j.toml:4 : clé « sequences » : plusieurs séquences : une seule est attendue ici");
  }
}

}  // namespace

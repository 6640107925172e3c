// The search options of the command line: their values read as typed
// (after a space or '='), and each refusal with the line that says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/erreurs.h"
#include "periple/options.h"

namespace {

periple::Options lire(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "periple");
  return periple::lire_options(static_cast<int>(arguments.size()), arguments.data());
}

TEST(OptionsRecherche, ValeursLues) {
  const periple::Options o = lire({"m.toml", "--fils", "3", "--iles=12", "--graine", "0", "--evaluations", "5000000",
                                   "--duree-max=90.5", "--cible", "4.95", "--objectifs", "dv,duree", "--csv", "f.csv"});
  EXPECT_EQ(o.mission, "m.toml");
  EXPECT_EQ(o.fils, 3u);
  EXPECT_EQ(o.iles, 12u);
  EXPECT_EQ(o.graine, 0u);
  EXPECT_EQ(o.evaluations, 5000000u);
  EXPECT_EQ(o.duree_max_s, 90.5);
  EXPECT_EQ(o.cible, 4.95);
  EXPECT_EQ(o.objectifs, periple::Objectifs::dv_duree);
  EXPECT_EQ(o.sorties.csv, "f.csv");
  EXPECT_FALSE(o.vecteur);
}

// The front is drawn as well as tabulated: --image goes with --objectifs.
TEST(OptionsRecherche, FrontDessineEtTabule) {
  const periple::Options o = lire({"m.toml", "--objectifs=dv,duree", "--image", "front.svg", "--csv", "front.csv"});
  EXPECT_EQ(o.objectifs, periple::Objectifs::dv_duree);
  EXPECT_EQ(o.sorties.image, "front.svg");
  EXPECT_EQ(o.sorties.csv, "front.csv");
}

TEST(OptionsRecherche, ParDefaut) {
  const periple::Options o = lire({"m.toml"});
  EXPECT_FALSE(o.fils);
  EXPECT_FALSE(o.iles);
  EXPECT_EQ(o.graine, 1u);
  EXPECT_FALSE(o.evaluations);
  EXPECT_FALSE(o.duree_max_s);
  EXPECT_FALSE(o.cible);
  EXPECT_EQ(o.objectifs, periple::Objectifs::mission);
}

struct CasRefus {
  const char* nom;
  std::vector<const char*> arguments;
  const char* message;
};

class Refus : public testing::TestWithParam<CasRefus> {};

TEST_P(Refus, DitPourquoi) {
  try {
    lire(GetParam().arguments);
    FAIL() << "accepted";
  } catch (const astro::ErreurUsage& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    OptionsRecherche, Refus,
    testing::Values(
        CasRefus{"fils_nul", {"m.toml", "--fils", "0"}, "option --fils : entier de 1 à 4096 attendu, « 0 » donné"},
        CasRefus{"iles_texte", {"m.toml", "--iles=beaucoup"}, "option --iles : entier de 1 à 1000000 attendu, « beaucoup » donné"},
        CasRefus{"deux_fois", {"m.toml", "--graine", "1", "--graine=2"}, "option --graine donnée deux fois"},
        CasRefus{"duree_negative", {"m.toml", "--duree-max", "-3"}, "option --duree-max : la durée doit être positive (secondes)"},
        CasRefus{"cible_nan", {"m.toml", "--cible", "nan"}, "option --cible : nombre attendu, « nan » donné"},
        CasRefus{"manquante", {"m.toml", "--evaluations"}, "option --evaluations : valeur manquante"},
        CasRefus{"objectifs", {"m.toml", "--objectifs", "dv"},
                 "option --objectifs : seul « dv,duree » est connu (Δv total et durée totale), « dv » donné"},
        CasRefus{"front_et_json", {"m.toml", "--objectifs", "dv,duree", "--json", "f.json"},
                 "--objectifs dv,duree : le front s'écrit avec --csv et se dessine avec --image ; --json est pour un tour"},
        CasRefus{"evaluer_et_recherche", {"m.toml", "--evaluer", "1,2", "--fils", "2"},
                 "--evaluer évalue un vecteur donné : les options de recherche ne s'y appliquent pas"}),
    [](const testing::TestParamInfo<CasRefus>& i) { return std::string(i.param.nom); });

}  // namespace

// The outputs of a tour as the command line asks for them: --image, --csv
// and --json read with their value after a blank or '=', refused when
// missing, empty or given twice; targets refused before any computation
// (extension, the same file twice, a folder, a device, a missing folder),
// each with its one French line; a file that fails when written reported
// on its own line while the others are still written, nothing left beside
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "astro/erreurs.h"
#include "dessins.h"
#include "periple/csv.h"
#include "periple/options.h"
#include "periple/sorties.h"
#include "tours.h"

namespace {

// ---- Options --------------------------------------------------------------

periple::Options options(std::vector<const char*> args) {
  args.insert(args.begin(), "periple");
  return periple::lire_options(static_cast<int>(args.size()), args.data());
}

TEST(OptionsDeSortie, ValeurApresBlancOuEgal) {
  const periple::Options o =
      options({"m.toml", "--image", "t.svg", "--csv=t.csv", "--evaluer", "1,2", "--json", "t.json"});
  EXPECT_EQ(o.mission, "m.toml");
  EXPECT_EQ(o.sorties.image, "t.svg");
  EXPECT_EQ(o.sorties.csv, "t.csv");
  EXPECT_EQ(o.sorties.json, "t.json");
  EXPECT_EQ(o.vecteur, "1,2");
  const periple::Options sans = options({"m.toml", "--evaluer=1"});
  EXPECT_TRUE(sans.sorties.image.empty() && sans.sorties.csv.empty() && sans.sorties.json.empty());
}

struct CasRefus {
  const char* nom;
  std::vector<const char*> args;
  const char* message;
};

class OptionRefusee : public ::testing::TestWithParam<CasRefus> {};

TEST_P(OptionRefusee, UneLigne) {
  try {
    options(GetParam().args);
    FAIL() << "acceptée";
  } catch (const astro::ErreurUsage& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refus, OptionRefusee,
    ::testing::Values(CasRefus{"valeur_manquante", {"m.toml", "--csv"}, "option --csv : valeur manquante"},
                      CasRefus{"nom_vide", {"m.toml", "--json="}, "option --json : nom de fichier vide"},
                      CasRefus{"deux_fois", {"m.toml", "--image", "a.png", "--image=b.png"},
                               "option --image donnée deux fois"},
                      CasRefus{"prefixe_seul", {"m.toml", "--csvx", "a"}, "option inconnue « --csvx »"}),
    [](const ::testing::TestParamInfo<CasRefus>& i) { return std::string(i.param.nom); });

// ---- Targets checked before the computation -------------------------------

class CibleRefusee : public dessins::DessinTest {};

TEST_F(CibleRefusee, UneLigneParCas) {
  std::filesystem::create_directory(chemin("dossier"));
  const std::string d = dossier_;
  struct Cas {
    const char* nom;
    periple::Sorties sorties;
    std::string message;
  };
  const std::vector<Cas> cas = {
      {"extension", {d + "/t.gif", "", ""}, "image « " + d + "/t.gif » : extension .png, .svg ou .pdf attendue"},
      {"sans_extension", {d + "/t", "", ""}, "image « " + d + "/t » : extension .png, .svg ou .pdf attendue"},
      {"meme_fichier", {"", d + "/t.txt", d + "/./dossier/../t.txt"},
       "--csv et --json nomment le même fichier « " + d + "/./dossier/../t.txt »"},
      {"dossier", {"", d + "/dossier", ""}, "fichier CSV « " + d + "/dossier » est un dossier"},
      {"peripherique", {"", "", "/dev/full"}, "fichier JSON « /dev/full » n'est pas un fichier ordinaire"},
      {"dossier_absent", {d + "/absent/t.png", "", ""},
       "image « " + d + "/absent/t.png » : le dossier « " + d + "/absent » n'existe pas"},
  };
  for (const Cas& c : cas) {
    try {
      periple::verifier_sorties(c.sorties);
      ADD_FAILURE() << c.nom << " : accepté";
    } catch (const astro::ErreurUsage& e) {
      EXPECT_EQ(e.what(), c.message) << c.nom;
    }
  }
  EXPECT_NO_THROW(periple::verifier_sorties({d + "/t.PNG", d + "/t.csv", d + "/t.json"}));
  EXPECT_NO_THROW(periple::verifier_sorties({}));
}

// ---- Writing ---------------------------------------------------------------

class Ecriture : public dessins::DessinTest {
 protected:
  // Writes the record's outputs; the status and what was reported.
  int ecrire(const periple::Sorties& s, std::string& messages) {
    const periple::Probleme p = tours::probleme("cassini1.toml");
    const periple::Tour tour = p.tour(tours::kRecordCassini1);
    std::FILE* f = std::tmpfile();
    const int statut = periple::ecrire_sorties(s, p, tours::kRecordCassini1, tour, f);
    std::rewind(f);
    char tampon[4096];
    messages.assign(tampon, std::fread(tampon, 1, sizeof tampon, f));
    std::fclose(f);
    return statut;
  }
  std::vector<std::string> fichiers() const {
    std::vector<std::string> noms;
    for (const auto& f : std::filesystem::directory_iterator(dossier_)) noms.push_back(f.path().filename());
    std::sort(noms.begin(), noms.end());
    return noms;
  }
};

// All three written, nothing else beside them, nothing reported.
TEST_F(Ecriture, LesTroisFichiers) {
  std::string messages;
  EXPECT_EQ(ecrire({chemin("t.svg"), chemin("t.csv"), chemin("t.json")}, messages), 0);
  EXPECT_EQ(messages, "");
  EXPECT_EQ(fichiers(), (std::vector<std::string>{"t.csv", "t.json", "t.svg"}));
  EXPECT_EQ(dessins::lire(chemin("t.csv")).substr(0, periple::entete_csv.size() + 1),
            std::string(periple::entete_csv) + "\n");
  EXPECT_EQ(dessins::lire(chemin("t.json")).substr(0, 2), "{\n");
}

// The CSV's folder gone after the check: its failure on one line, status 1,
// the picture and the JSON still written, no temporary file anywhere.
TEST_F(Ecriture, UnEchecNArretePasLesAutres) {
  std::string messages;
  const std::string absent = chemin("parti/t.csv");
  EXPECT_EQ(ecrire({chemin("t.png"), absent, chemin("t.json")}, messages), 1);
  EXPECT_EQ(messages, "periple : impossible d'écrire « " + absent + " » : dossier inexistant\n");
  EXPECT_EQ(fichiers(), (std::vector<std::string>{"t.json", "t.png"}));
}

// A target that became a folder after the check: refused when written, the
// folder left as it was.
TEST_F(Ecriture, CibleDevenueDossier) {
  std::filesystem::create_directory(chemin("t.json"));
  std::string messages;
  EXPECT_EQ(ecrire({"", "", chemin("t.json")}, messages), 1);
  EXPECT_EQ(messages, "periple : impossible d'écrire « " + chemin("t.json") + " » : c'est un dossier\n");
  EXPECT_TRUE(std::filesystem::is_directory(chemin("t.json")));
  EXPECT_TRUE(std::filesystem::is_empty(chemin("t.json")));
  EXPECT_EQ(fichiers(), (std::vector<std::string>{"t.json"}));
}

}  // namespace

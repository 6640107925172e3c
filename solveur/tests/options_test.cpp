// Command line of solveur: which arguments run the dialogue, which answer on
// standard output, which are refused on standard error with status 2.
#include "options.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An empty statut means the arguments settled nothing and the dialogue should run; a value, 0
// included, is the exit status to end with.
struct Reponse {
  std::optional<int> statut;
  std::string sortie;
  std::string erreur;
};

// String streams stand in for standard output and standard error, so a test can also check that
// the other stream stayed silent.
Reponse repondre(std::vector<const char*> arguments) {
  // The program name takes the place of argv[0]: {"--help"} becomes two entries, and an empty list
  // becomes one. The vector is a by-value copy, so the const list of a Refus row is left intact.
  arguments.insert(arguments.begin(), "solveur");
  std::ostringstream sortie, erreur;
  Reponse r;
  r.statut = solveur::repondre_aux_arguments(static_cast<int>(arguments.size()),
                                             arguments.data(), sortie, erreur);
  r.sortie = sortie.str();
  r.erreur = erreur.str();
  return r;
}

TEST(OptionsSolveur, SansArgumentLeDialogueSeDeroule) {
  const Reponse r = repondre({});
  EXPECT_FALSE(r.statut.has_value());
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(r.erreur, "");
}

TEST(OptionsSolveur, AideSurLaSortieStandard) {
  const Reponse r = repondre({"--help"});
  // An empty optional never equals 0, so this also fails if the dialogue would have started.
  ASSERT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreur, "");
  EXPECT_EQ(r.sortie, solveur::texte_aide());
  // With position 0, rfind can match only at the very start: it returns 0 for a prefix and npos
  // otherwise.
  EXPECT_EQ(r.sortie.rfind(solveur::texte_usage(), 0), 0u) << "the help opens with the usage";
  // What a user must learn from it: input from the dialogue, script on
  // standard input, results file and its character set, exit statuses.
  for (const char* attendu : {"dialogue", "entrée standard", "fichier texte", "UTF-8",
                              "LF", "0 fin normale", "1 fin de l'entrée standard",
                              "2 argument erroné"})
    EXPECT_NE(r.sortie.find(attendu), std::string::npos) << "missing: " << attendu;
}

TEST(OptionsSolveur, VersionSurLaSortieStandard) {
  const Reponse r = repondre({"--version"});
  ASSERT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreur, "");
  // regex_match must consume the whole text, so "solveur 1.2.3" passes only with exactly one line
  // end and nothing after it.
  EXPECT_TRUE(std::regex_match(r.sortie, std::regex("solveur [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << r.sortie;
}

// premiere_ligne leaves out its line end, which the test adds before the usage text.
struct Refus {
  const char* nom;
  std::vector<const char*> arguments;
  std::string premiere_ligne;
};

// Shows a case by its name in test listings and failure messages.
void PrintTo(const Refus& cas, std::ostream* os) { *os << cas.nom; }

class ArgumentsRefuses : public testing::TestWithParam<Refus> {};

TEST_P(ArgumentsRefuses, UneLigneDErreurPuisLUsageEnStatut2) {
  const Refus& cas = GetParam();
  const Reponse r = repondre(cas.arguments);
  ASSERT_EQ(r.statut, 2);
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(r.erreur, cas.premiere_ligne + "\n" + std::string(solveur::texte_usage()));
}

// Rows with two arguments fix which one is blamed: an unknown word ahead of --help is reported
// itself, while anything after a valid option is surplus. Each nom becomes part of a test name, so
// it must be unique and use only ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Solveur, ArgumentsRefuses,
    testing::Values(
        Refus{"option_inconnue", {"--aide"}, "solveur : argument non reconnu : « --aide »"},
        Refus{"option_courte", {"-h"}, "solveur : argument non reconnu : « -h »"},
        Refus{"option_avec_valeur", {"--help=oui"}, "solveur : argument non reconnu : « --help=oui »"},
        Refus{"option_tronquee", {"--versio"}, "solveur : argument non reconnu : « --versio »"},
        Refus{"nom_de_fichier", {"resultats.txt"}, "solveur : argument non reconnu : « resultats.txt »"},
        Refus{"argument_vide", {""}, "solveur : argument non reconnu : «  »"},
        Refus{"format_printf", {"%s%n"}, "solveur : argument non reconnu : « %s%n »"},
        Refus{"fichier_avant_help", {"fichier", "--help"}, "solveur : argument non reconnu : « fichier »"},
        Refus{"help_puis_version", {"--help", "--version"}, "solveur : argument en trop : « --version »"},
        Refus{"version_puis_mot", {"--version", "x"}, "solveur : argument en trop : « x »"}),
    [](const testing::TestParamInfo<Refus>& info) { return std::string(info.param.nom); });

}  // namespace

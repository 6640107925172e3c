// Command line of trajecto: which arguments run the dialogue, which answer on
// standard output and in which language, which are refused on standard error
// with status 2, and what happens when the answer cannot be written.
#include "options.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using trajecto::Langue;

// An empty statut means that the arguments call for no answer and the dialogue should run; a value
// is the exit status to end with.
struct Reponse {
  std::optional<int> statut;
  std::string sortie;
  std::string erreur;
};

// Calls the function under test with string streams in place of the two standard outputs, so a
// test lists only the arguments a user would type.
Reponse repondre(std::vector<const char*> arguments, Langue langue = Langue::francais) {
  // The program name takes the place of argv[0]. It must go in before size() and data() are read
  // below, since the insertion changes the count and may move the storage.
  arguments.insert(arguments.begin(), "trajecto");
  std::ostringstream sortie, erreur;
  Reponse r;
  // Unlike the argv of main, this array has no null pointer after its last element, so the count
  // passed here is the only bound.
  r.statut = trajecto::repondre_aux_arguments(static_cast<int>(arguments.size()),
                                             arguments.data(), langue, sortie, erreur);
  r.sortie = sortie.str();
  r.erreur = erreur.str();
  return r;
}

TEST(OptionsTrajecto, SansArgumentLeDialogueSeDeroule) {
  const Reponse r = repondre({});
  // An empty optional is not the same as status 0, which would mean that an answer was given and
  // the program should end.
  EXPECT_FALSE(r.statut.has_value());
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(r.erreur, "");
}

struct Aide {
  const char* nom;
  const char* option;
  Langue langue;
  const char* usage;                  // first line
  std::vector<const char*> attendus;  // what a user must learn from it
};

void PrintTo(const Aide& cas, std::ostream* os) { *os << cas.nom; }

class AideDemandee : public testing::TestWithParam<Aide> {};

// The help, in the language asked: input from the dialogue, script on
// standard input, results file and its character set, exit statuses, both
// spellings of each option.
TEST_P(AideDemandee, SurLaSortieStandardDansSaLangue) {
  const Aide& cas = GetParam();
  const Reponse r = repondre({cas.option}, cas.langue);
  // An empty optional compares unequal to 0, so this also checks that the option was answered
  // rather than left to the dialogue.
  ASSERT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreur, "");
  EXPECT_EQ(r.sortie, trajecto::texte_aide(cas.langue));
  // Cuts the text before its first newline; were there none, find would return npos and the whole
  // text would be compared.
  EXPECT_EQ(r.sortie.substr(0, r.sortie.find('\n')), cas.usage);
  for (const char* attendu : cas.attendus)
    EXPECT_NE(r.sortie.find(attendu), std::string::npos) << "missing: " << attendu;
}

// Exit statuses are listed with their number and meaning together, so that swapping two of them in
// the help fails the test.
const std::vector<const char*> kMotsFrancais = {
    "dialogue", "entrée standard", "fichier texte", "Windows-1252", "CR LF", "-h, --help",
    "-V, --version", "0 fin normale", "1 fin de l'entrée standard", "erreur d'écriture",
    "2 argument erroné", "man trajecto"};
const std::vector<const char*> kMotsAnglais = {
    "dialogue", "script", "text file", "Windows-1252", "CR LF", "-h, --help", "-V, --version",
    "0 normal end", "1 end of standard input", "write error", "2 wrong argument",
    "man trajecto"};

// Both spellings of the option are crossed with both languages. The first lines differ by the
// French space before the colon, which the exact comparison checks.
INSTANTIATE_TEST_SUITE_P(
    Trajecto, AideDemandee,
    testing::Values(
        Aide{"help_francais", "--help", Langue::francais,
             "Usage : trajecto [-h | --help | -V | --version]", kMotsFrancais},
        Aide{"h_francais", "-h", Langue::francais,
             "Usage : trajecto [-h | --help | -V | --version]", kMotsFrancais},
        Aide{"help_anglais", "--help", Langue::anglais,
             "Usage: trajecto [-h | --help | -V | --version]", kMotsAnglais},
        Aide{"h_anglais", "-h", Langue::anglais,
             "Usage: trajecto [-h | --help | -V | --version]", kMotsAnglais}),
    [](const testing::TestParamInfo<Aide>& info) { return std::string(info.param.nom); });

TEST(OptionsTrajecto, AideUsageEnTete) {
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test: a usage text found further on gives npos, not 0.
  EXPECT_EQ(trajecto::texte_aide(Langue::francais).rfind(trajecto::texte_usage(), 0), 0u)
      << "the French help opens with the usage of the error messages";
}

TEST(OptionsTrajecto, VersionSurLaSortieStandardQuelleQueSoitLaLangue) {
  for (const char* option : {"--version", "-V"}) {
    for (const Langue langue : {Langue::francais, Langue::anglais}) {
      const Reponse r = repondre({option}, langue);
      ASSERT_EQ(r.statut, 0) << option;
      EXPECT_EQ(r.erreur, "") << option;
      // regex_match must cover the whole output: "trajecto 1.2.3\n" passes with any three numbers,
      // but a missing newline or an extra line fails. The test therefore survives a change of
      // version.
      EXPECT_TRUE(std::regex_match(r.sortie, std::regex("trajecto [0-9]+\\.[0-9]+\\.[0-9]+\n")))
          << option << ": " << r.sortie;
    }
  }
}

// A standard output that takes nothing, as a full disk: every write and
// every flush fails.
class SortiePleine : public std::streambuf {
 protected:
  // No buffer area is ever set, so a character written singly arrives here, and the end-of-file
  // result makes the stream set badbit.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
  // A failed sync makes flush() set badbit as well, so code that checks the stream only after
  // flushing still sees the error.
  int sync() override { return -1; }
};

TEST(OptionsTrajecto, SortieImpossibleAEcrireStatut1EtUneLigneDErreur) {
  for (const char* option : {"--help", "-h", "--version", "-V"}) {
    // A fresh buffer and stream for each option, because badbit stays set once a write has failed
    // and would carry over to the next one. The stream does not own the buffer, which must be
    // declared first to outlive it.
    SortiePleine tampon;
    std::ostream sortie(&tampon);
    std::ostringstream erreur;
    const char* arguments[] = {"trajecto", option};
    EXPECT_EQ(trajecto::repondre_aux_arguments(2, arguments, Langue::francais, sortie, erreur), 1)
        << option;
    EXPECT_EQ(erreur.str(), "trajecto : erreur d'écriture sur la sortie standard\n") << option;
  }
}

// A null pointer and an empty string are kept apart, as a variable can be absent or set to
// nothing; the table expects both to be passed over.
struct Locale {
  const char* nom;
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  Langue attendue;
};

void PrintTo(const Locale& cas, std::ostream* os) { *os << cas.nom; }

class LangueDeLAide : public testing::TestWithParam<Locale> {};

TEST_P(LangueDeLAide, SelonLaLocaleDesMessages) {
  const Locale& cas = GetParam();
  EXPECT_EQ(trajecto::langue_des_messages(cas.lc_all, cas.lc_messages, cas.lang), cas.attendue);
}

constexpr Langue fr = Langue::francais;
constexpr Langue en = Langue::anglais;

// The first non-empty value decides, in the order lc_all, lc_messages, lang. With "",
// "en_US.UTF-8" and "fr_FR.UTF-8", the empty one is skipped and lc_messages gives English. "C"
// counts as a value: in lc_all it gives French although lang is en_US. No value at all, C and
// POSIX mean French, and a language other than French, such as de_DE, gets English.
INSTANTIATE_TEST_SUITE_P(
    Trajecto, LangueDeLAide,
    testing::Values(
        Locale{"aucune", nullptr, nullptr, nullptr, fr},
        Locale{"toutes_vides", "", "", "", fr},
        Locale{"c", nullptr, nullptr, "C", fr},
        Locale{"c_utf8", nullptr, nullptr, "C.UTF-8", fr},
        Locale{"posix", nullptr, nullptr, "POSIX", fr},
        Locale{"fr_FR_utf8", nullptr, nullptr, "fr_FR.UTF-8", fr},
        Locale{"fr_seul", nullptr, nullptr, "fr", fr},
        Locale{"fr_CA_modificateur", nullptr, nullptr, "fr_CA@euro", fr},
        Locale{"en_US_utf8", nullptr, nullptr, "en_US.UTF-8", en},
        Locale{"de_DE", nullptr, nullptr, "de_DE", en},
        // North Frisian: a language code that only starts like French.
        Locale{"frr_DE", nullptr, nullptr, "frr_DE.UTF-8", en},
        Locale{"lc_all_avant_tout", "en_GB.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", en},
        Locale{"lc_all_c_avant_lang", "C", nullptr, "en_US.UTF-8", fr},
        Locale{"lc_messages_avant_lang", nullptr, "fr_FR.UTF-8", "en_US.UTF-8", fr},
        Locale{"lc_messages_anglais", nullptr, "en_US.UTF-8", "fr_FR.UTF-8", en},
        Locale{"lc_all_vide_sans_effet", "", "en_US.UTF-8", "fr_FR.UTF-8", en}),
    [](const testing::TestParamInfo<Locale>& info) { return std::string(info.param.nom); });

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
  // The comparison is exact, so nothing may come between the error line and the usage, or after
  // it.
  EXPECT_EQ(r.erreur, cas.premiere_ligne + "\n" + std::string(trajecto::texte_usage()));
}

// The first argument is judged first: "fichier" is refused as unrecognised even with --help behind
// it. Once the first is a valid option, whatever follows is reported as surplus, so "x" after
// --version is not called unrecognised. Matching is exact, which rules out -v, the grouped -hV and
// --help=oui, and "%s%n" must come back unchanged, not be read as a format.
INSTANTIATE_TEST_SUITE_P(
    Trajecto, ArgumentsRefuses,
    testing::Values(
        Refus{"option_inconnue", {"--aide"}, "trajecto : argument non reconnu : « --aide »"},
        Refus{"option_courte", {"-v"}, "trajecto : argument non reconnu : « -v »"},
        Refus{"options_courtes_groupees", {"-hV"}, "trajecto : argument non reconnu : « -hV »"},
        Refus{"option_avec_valeur", {"--help=oui"}, "trajecto : argument non reconnu : « --help=oui »"},
        Refus{"option_tronquee", {"--versio"}, "trajecto : argument non reconnu : « --versio »"},
        Refus{"nom_de_fichier", {"resultats.txt"}, "trajecto : argument non reconnu : « resultats.txt »"},
        Refus{"argument_vide", {""}, "trajecto : argument non reconnu : «  »"},
        Refus{"format_printf", {"%s%n"}, "trajecto : argument non reconnu : « %s%n »"},
        Refus{"fichier_avant_help", {"fichier", "--help"}, "trajecto : argument non reconnu : « fichier »"},
        Refus{"help_puis_version", {"--help", "--version"}, "trajecto : argument en trop : « --version »"},
        Refus{"h_puis_V", {"-h", "-V"}, "trajecto : argument en trop : « -V »"},
        Refus{"version_puis_mot", {"--version", "x"}, "trajecto : argument en trop : « x »"}),
    [](const testing::TestParamInfo<Refus>& info) { return std::string(info.param.nom); });

}  // namespace

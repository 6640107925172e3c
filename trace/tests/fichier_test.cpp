// Output files: written whole through a temporary file beside them, or not
// at all, with an existing file left as it was and nothing left beside it.
#include "astro/erreurs.h"
#include "trace/fichier.h"
#include "trace/surface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

class Fichier : public testing::Test {
 protected:
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("trace_fichier_" + std::to_string(::getpid()));
    fs::create_directories(dossier_);
  }
  void TearDown() override { fs::remove_all(dossier_); }

  std::string chemin(const char* nom) const { return (dossier_ / nom).string(); }
  static std::string contenu(const std::string& c) {
    std::ifstream f(c);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Names in the folder: only those expected, no temporary file left.
  int nombre_de_fichiers() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dossier_)) ++n;
    return n;
  }
  fs::path dossier_;
};

TEST_F(Fichier, EcritEntierEtRemplace) {
  const std::string c = chemin("a.csv");
  { std::ofstream(c) << "ancien\n"; }
  trace::ecrire_fichier(c, [](std::FILE* f) { std::fputs("nouveau\n", f); });
  EXPECT_EQ(contenu(c), "nouveau\n");
  EXPECT_EQ(nombre_de_fichiers(), 1);
  struct stat s {};
  ASSERT_EQ(::stat(c.c_str(), &s), 0);
  EXPECT_NE(s.st_mode & S_IRGRP, 0u) << "ordinary permissions, 0666 less the umask";
}

// A name as long as the file system allows (255 bytes) is written: the
// temporary file's name, longer by its prefix and suffix, is cut to fit.
TEST_F(Fichier, NomLePlusLongPermis) {
  const std::string nom = std::string(255 - 4, 'n') + ".csv";
  const std::string c = chemin(nom.c_str());
  trace::ecrire_fichier(c, [](std::FILE* f) { std::fputs("x\n", f); });
  EXPECT_EQ(contenu(c), "x\n");
  EXPECT_EQ(nombre_de_fichiers(), 1);
}

// A replaced table keeps the permissions its owner gave it: a private file
// does not become readable by all.
TEST_F(Fichier, RemplaceGardeLesPermissions) {
  const std::string c = chemin("prive.csv");
  { std::ofstream(c) << "ancien\n"; }
  ASSERT_EQ(::chmod(c.c_str(), 0600), 0);
  trace::ecrire_fichier(c, [](std::FILE* f) { std::fputs("nouveau\n", f); });
  EXPECT_EQ(contenu(c), "nouveau\n");
  struct stat s {};
  ASSERT_EQ(::stat(c.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0600u);
}

TEST_F(Fichier, LimiteDeTailleLaisseLAncienFichier) {
  const std::string c = chemin("grand.csv");
  { std::ofstream(c) << "ancien\n"; }
  auto ancien = std::signal(SIGXFSZ, SIG_IGN);
  rlimit avant{};
  ::getrlimit(RLIMIT_FSIZE, &avant);
  rlimit limite = avant;
  limite.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &limite);
  try {
    trace::ecrire_fichier(c, [](std::FILE* f) {
      for (int k = 0; k < 100000; ++k) std::fputs("2026-09-01T00:00,2027-01-01T00:00,...\n", f);
    });
    ADD_FAILURE() << "a write beyond the limit was reported as success";
  } catch (const astro::ErreurExecution& e) {
    EXPECT_EQ(std::string(e.what()), "impossible d'écrire « " + c + " » : fichier trop grand pour la limite de taille");
  }
  ::setrlimit(RLIMIT_FSIZE, &avant);
  std::signal(SIGXFSZ, ancien);
  EXPECT_EQ(contenu(c), "ancien\n");
  EXPECT_EQ(nombre_de_fichiers(), 1);
}

TEST_F(Fichier, DisquePlein) {
  EXPECT_THROW(trace::ecrire_fichier("/dev/full", [](std::FILE* f) { std::fputs("x\n", f); }),
               astro::ErreurExecution);
}

TEST_F(Fichier, CiblesRefuseesAvantLeCalcul) {
  const std::string fifo = chemin("tube");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(chemin("dossier"));
  struct Cas { std::string chemin, motif; };
  const Cas cas[] = {{chemin("dossier"), "est un dossier"},
                     {chemin("dossier") + "/", "est un dossier"},
                     {fifo, "n'est pas un fichier ordinaire"},
                     {"/dev/full", "n'est pas un fichier ordinaire"},
                     {chemin("absent/a.csv"), "n'existe pas"},
                     {"", "nom de fichier vide"}};
  for (const Cas& c : cas) {
    try {
      trace::verifier_fichier_ecrivable(c.chemin, "fichier CSV");
      ADD_FAILURE() << c.chemin << " accepted";
    } catch (const astro::ErreurUsage& e) {
      EXPECT_NE(std::string(e.what()).find(c.motif), std::string::npos) << c.chemin << ": " << e.what();
    }
  }
  EXPECT_NO_THROW(trace::verifier_fichier_ecrivable(chemin("nouveau.csv"), "fichier CSV"));
  // The FIFO is left as it was, never replaced by a regular file.
  EXPECT_THROW(trace::ecrire_fichier(fifo, [](std::FILE* f) { std::fputs("x\n", f); }), astro::ErreurExecution);
  struct stat s {};
  ASSERT_EQ(::stat(fifo.c_str(), &s), 0);
  EXPECT_TRUE(S_ISFIFO(s.st_mode));
}

// A table whose writing fails midway (an exception of the code that prints
// it) leaves the old file and nothing beside it; the exception goes on.
TEST_F(Fichier, ExceptionDeLEcrivainLaisseLAncienFichier) {
  const std::string c = chemin("a.csv");
  { std::ofstream(c) << "ancien\n"; }
  EXPECT_THROW(trace::ecrire_fichier(c,
                                     [](std::FILE* f) {
                                       std::fputs("début\n", f);
                                       throw std::runtime_error("calcul interrompu");
                                     }),
               std::runtime_error);
  EXPECT_EQ(contenu(c), "ancien\n");
  EXPECT_EQ(nombre_de_fichiers(), 1);
}

// SIGINT or SIGHUP while a table is written: the temporary file is removed,
// then the signal ends the process as it would have; the old table stays
// whole. Each run in a child process, which the signal ends.
TEST_F(Fichier, SignalPendantLEcritureNeLaisseRien) {
  const std::string c = chemin("a.csv");
  { std::ofstream(c) << "ancien\n"; }
  for (int signal : {SIGINT, SIGHUP}) {
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      std::signal(signal, SIG_DFL);  // as at a terminal, even under a job that ignores it
      trace::ecrire_fichier(c, [&](std::FILE* f) {
        std::fputs("nouveau\n", f);
        std::fflush(f);
        ::kill(::getpid(), signal);
      });
      ::_exit(11);  // not reached: the signal ends the process
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFSIGNALED(etat)) << "signal " << signal;
    EXPECT_EQ(WTERMSIG(etat), signal);
    EXPECT_EQ(contenu(c), "ancien\n") << "signal " << signal;
    EXPECT_EQ(nombre_de_fichiers(), 1) << "signal " << signal;
  }
}

// A table and a picture refused for the same reason say it in the same
// words, the name quoted the same way: a control character in it is shown
// escaped, never sent to the terminal.
TEST_F(Fichier, MemeMessagePourLaTableEtLImage) {
  ASSERT_EQ(::mkfifo(chemin("tube.svg").c_str(), 0600), 0);
  fs::create_directories(chemin("dossier.svg"));
  struct Cas {
    const char* nom;
    std::string chemin, message;
  };
  const std::string debut = "impossible d'écrire « " + dossier_.string() + "/";
  const Cas cas[] = {
      {"un_dossier", chemin("dossier.svg"), debut + "dossier.svg » : c'est un dossier"},
      {"un_tube", chemin("tube.svg"), debut + "tube.svg » : ce n'est pas un fichier ordinaire"},
      {"dossier_absent", chemin("absent/a.svg"), debut + "absent/a.svg » : dossier inexistant"},
      {"saut_de_ligne_dans_le_nom", chemin("ab\nsent/a.svg"), debut + "ab\\x0Asent/a.svg » : dossier inexistant"}};
  for (const Cas& c : cas) {
    EXPECT_THAT([&] { trace::ecrire_fichier(c.chemin, [](std::FILE*) {}); },
                testing::ThrowsMessage<astro::ErreurExecution>(c.message))
        << c.nom;
    EXPECT_THAT([&] { trace::Surface::ouvrir(c.chemin, trace::Dimensions{}); },
                testing::ThrowsMessage<astro::ErreurExecution>(c.message))
        << c.nom;
  }
  EXPECT_EQ(nombre_de_fichiers(), 2);
}

}  // namespace

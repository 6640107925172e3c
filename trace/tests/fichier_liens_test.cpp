// Output files and what points at them: a symbolic link is written through
// and stays a link, hard links keep sharing the new content, another user's
// file keeps its owner; the in-place overwrite that keeps them has a way back
// (the complete temporary copy) until the target is whole, and holds the
// catchable signals until then. Names are checked against the system's
// limits before anything is computed.
#include "astro/erreurs.h"
#include "trace/fichier.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::string contenu(const fs::path& c) {
  std::ifstream f(c, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void poser(const fs::path& c, const std::string& octets) { std::ofstream(c, std::ios::binary) << octets; }

struct stat etat_de(const fs::path& c) {
  struct stat s {};
  EXPECT_EQ(::lstat(c.c_str(), &s), 0) << c;
  return s;
}

class Liens : public testing::Test {
 protected:
  void SetUp() override {
    dossier_ = fs::temp_directory_path() / ("trace_liens_" + std::to_string(::getpid()));
    fs::create_directories(dossier_);
    // Writable by "nobody" too, for the runs made as that user.
    ::chmod(dossier_.c_str(), 0777);
  }
  void TearDown() override { fs::remove_all(dossier_); }

  // The hidden temporary files left in the folder.
  std::vector<fs::path> caches() const {
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(dossier_))
      if (e.path().filename().string().starts_with(".")) v.push_back(e.path());
    return v;
  }

  fs::path dossier_;
};

void ecrire_texte(const std::string& chemin, const std::string& texte) {
  trace::ecrire_fichier(chemin, [&](std::FILE* f) { std::fwrite(texte.data(), 1, texte.size(), f); });
}

// Runs `faire` in a child process, as the user `uid` (when it is not the
// current one); the child's exit status (255 for an exception).
int dans_un_enfant(uid_t uid, const std::function<void()>& faire) {
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    if (uid != ::geteuid() && (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 ||
                               ::setresuid(uid, uid, uid) != 0))
      ::_exit(254);
    try {
      faire();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      ::_exit(255);
    }
    ::_exit(0);
  }
  int etat = 0;
  ::waitpid(enfant, &etat, 0);
  return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
}

// ---- Links and owners, one table.

struct CasLien {
  const char* nom;
  // Sets up the folder, returns the name given to the writer.
  std::function<std::string(const fs::path&)> preparer;
  // The user who writes: 0 for the one running the tests.
  uid_t utilisateur;
  // Checks the folder after the new content was written.
  std::function<void(const fs::path&)> verifier;
};

void voir_lien(const fs::path& lien, const fs::path& cible) {
  EXPECT_TRUE(fs::is_symlink(lien)) << lien << " is no longer a symbolic link";
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cible))) << cible;
  EXPECT_EQ(contenu(cible), "nouveau\n");
}

const CasLien kCasLiens[] = {
    {"lien_symbolique_relatif",
     [](const fs::path& d) {
       fs::create_directories(d / "vrai");
       poser(d / "vrai/a.csv", "ancien\n");
       fs::create_symlink("vrai/a.csv", d / "lien.csv");
       return (d / "lien.csv").string();
     },
     0, [](const fs::path& d) { voir_lien(d / "lien.csv", d / "vrai/a.csv"); }},
    {"chaine_de_deux_liens",
     [](const fs::path& d) {
       poser(d / "a.csv", "ancien\n");
       fs::create_symlink(d / "a.csv", d / "premier.csv");
       fs::create_symlink("premier.csv", d / "second.csv");
       return (d / "second.csv").string();
     },
     0,
     [](const fs::path& d) {
       voir_lien(d / "second.csv", d / "a.csv");
       EXPECT_TRUE(fs::is_symlink(d / "premier.csv"));
     }},
    {"lien_vers_un_fichier_absent",
     [](const fs::path& d) {
       fs::create_symlink("nouveau.csv", d / "lien.csv");
       return (d / "lien.csv").string();
     },
     0, [](const fs::path& d) { voir_lien(d / "lien.csv", d / "nouveau.csv"); }},
    {"lien_dur",
     [](const fs::path& d) {
       poser(d / "a.csv", "ancien\n");
       fs::create_hard_link(d / "a.csv", d / "b.csv");
       return (d / "a.csv").string();
     },
     0,
     [](const fs::path& d) {
       EXPECT_EQ(contenu(d / "a.csv"), "nouveau\n");
       EXPECT_EQ(contenu(d / "b.csv"), "nouveau\n") << "the other name kept the old content";
       EXPECT_EQ(etat_de(d / "a.csv").st_nlink, 2u);
       EXPECT_EQ(etat_de(d / "a.csv").st_ino, etat_de(d / "b.csv").st_ino);
     }},
    {"fichier_d_un_autre_ecrit_par_root",
     [](const fs::path& d) {
       poser(d / "a.csv", "ancien\n");
       EXPECT_EQ(::chown((d / "a.csv").c_str(), kNobody, kNobody), 0);
       return (d / "a.csv").string();
     },
     0,
     [](const fs::path& d) {
       EXPECT_EQ(contenu(d / "a.csv"), "nouveau\n");
       EXPECT_EQ(etat_de(d / "a.csv").st_uid, kNobody);
       EXPECT_EQ(etat_de(d / "a.csv").st_gid, kNobody);
     }},
    {"fichier_de_root_ecrit_par_nobody",
     [](const fs::path& d) {
       poser(d / "a.csv", "ancien\n");
       ::chmod((d / "a.csv").c_str(), 0666);
       return (d / "a.csv").string();
     },
     kNobody,
     [](const fs::path& d) {
       EXPECT_EQ(contenu(d / "a.csv"), "nouveau\n");
       EXPECT_EQ(etat_de(d / "a.csv").st_uid, 0u) << "the file was given to the user who wrote it";
       EXPECT_EQ(etat_de(d / "a.csv").st_mode & 07777, 0666u);
     }},
};

void PrintTo(const CasLien& cas, std::ostream* os) { *os << cas.nom; }

class LiensEtProprietaires : public Liens, public testing::WithParamInterface<CasLien> {};

TEST_P(LiensEtProprietaires, GardeCeQuiPointeVersLeFichier) {
  const CasLien& cas = GetParam();
  const bool autre_utilisateur = std::string(cas.nom).starts_with("fichier_");
  if (autre_utilisateur && ::geteuid() != 0) GTEST_SKIP() << "needs root, to give files to another user";
  const std::string chemin = cas.preparer(dossier_);
  const int statut = dans_un_enfant(cas.utilisateur == 0 ? ::geteuid() : cas.utilisateur, [&] {
    trace::verifier_fichier_ecrivable(chemin, "fichier CSV");
    ecrire_texte(chemin, "nouveau\n");
  });
  ASSERT_EQ(statut, 0);
  cas.verifier(dossier_);
  EXPECT_THAT(caches(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sorties, LiensEtProprietaires, testing::ValuesIn(kCasLiens),
                         [](const auto& info) { return std::string(info.param.nom); });

// Another user's file that this user may not write is refused before
// anything is computed, and left as it was when written anyway.
TEST_F(Liens, FichierDUnAutreNonEcrivableRefuse) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run as another user";
  const fs::path c = dossier_ / "a.csv";
  poser(c, "ancien\n");
  ::chmod(c.c_str(), 0644);
  const int refus = dans_un_enfant(kNobody, [&] {
    try {
      trace::verifier_fichier_ecrivable(c.string(), "fichier CSV");
    } catch (const astro::ErreurUsage& e) {
      if (std::string(e.what()).find("pas le droit d'écrire") != std::string::npos) ::_exit(2);
      throw;
    }
  });
  EXPECT_EQ(refus, 2);
  EXPECT_EQ(dans_un_enfant(kNobody, [&] { ecrire_texte(c.string(), "nouveau\n"); }), 255);
  EXPECT_EQ(contenu(c), "ancien\n");
  EXPECT_EQ(etat_de(c).st_uid, 0u);
  EXPECT_THAT(caches(), testing::IsEmpty());
}

// ---- Names against the system's limits.

// The whole path within PATH_MAX and its last component within the folder's
// _PC_NAME_MAX (255 here) are accepted and written, the temporary file's
// longer name cut to fit; beyond either they are refused before computing.
TEST_F(Liens, NomsAuxLimitesDuSysteme) {
  struct Cas {
    const char* nom;
    std::string chemin;
    bool accepte;
  };
  const long nom_max = ::pathconf(dossier_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(nom_max, 16);
  // A folder chain whose full path comes to exactly PATH_MAX - 1 bytes with a short file name.
  fs::path profond = dossier_;
  while (profond.string().size() + 200 < PATH_MAX - 20) profond /= std::string(199, 'd');
  fs::create_directories(profond);
  const std::string dernier(PATH_MAX - 1 - profond.string().size() - 1, 'f');
  const Cas cas[] = {
      {"nom_de_252_octets", (dossier_ / (std::string(248, 'n') + ".csv")).string(), true},
      {"nom_accentue_au_maximum", (dossier_ / (std::string(nom_max - 10, 'e') + "\xC3\xA9t\xC3\xA9.csv")).string(), true},
      {"nom_de_256_octets", (dossier_ / (std::string(nom_max - 3, 'n') + ".csv")).string(), false},
      {"nom_de_300_octets", (dossier_ / (std::string(296, 'n') + ".csv")).string(), false},
      {"chemin_de_PATH_MAX_moins_un", (profond / dernier).string(), dernier.size() <= std::size_t(nom_max)},
      {"chemin_de_PATH_MAX", (profond / (dernier + "f")).string(), false},
  };
  for (const Cas& c : cas) {
    if (c.accepte) {
      EXPECT_NO_THROW(trace::verifier_fichier_ecrivable(c.chemin, "fichier CSV")) << c.nom;
      EXPECT_NO_THROW(ecrire_texte(c.chemin, "x\n")) << c.nom;
      EXPECT_EQ(contenu(c.chemin), "x\n") << c.nom;
    } else {
      EXPECT_THAT([&] { trace::verifier_fichier_ecrivable(c.chemin, "fichier CSV"); },
                  testing::ThrowsMessage<astro::ErreurUsage>(testing::HasSubstr("nom trop long")))
          << c.nom;
    }
  }
  EXPECT_THAT(caches(), testing::IsEmpty());
}

// The temporary file's name, longer than the target's by its hidden dot and
// its ".PID.N", fits in the folder's _PC_NAME_MAX when the target's name
// does: the part taken from the target's name is cut, never inside a UTF-8
// character (the cut would fall in the middle of "é" here).
TEST_F(Liens, NomTemporaireCoupeEntreDeuxCaracteres) {
  const std::size_t nom_max = static_cast<std::size_t>(::pathconf(dossier_.c_str(), _PC_NAME_MAX));
  const std::size_t garde = nom_max - (1 + std::to_string(::getpid()).size() + 2 + 10);
  const std::string nom = std::string(garde - 1, 'e') + "\xC3\xA9" + std::string(nom_max - garde - 5, 'x') + ".csv";
  ASSERT_EQ(nom.size(), nom_max);
  trace::FichierSortie f((dossier_ / nom).string());
  const std::vector<fs::path> restes = caches();
  ASSERT_EQ(restes.size(), 1u);
  const std::string temporaire = restes[0].filename().string();
  EXPECT_LE(temporaire.size(), nom_max);
  EXPECT_EQ(temporaire, "." + std::string(garde - 1, 'e') + "." + std::to_string(::getpid()) + "." +
                            temporaire.substr(temporaire.rfind('.') + 1));
  f.terminer();
  EXPECT_TRUE(fs::exists(dossier_ / nom));
  EXPECT_THAT(caches(), testing::IsEmpty());
}

// Every descriptor the writer opens (the target's folder, the temporary
// file) is closed again, whether the file was written or refused: a program
// writing many files does not run out of them.
TEST_F(Liens, DescripteursRendus) {
  const auto ouverts = [] {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
  };
  fs::create_directories(dossier_ / "dossier.csv");
  ASSERT_EQ(::mkfifo((dossier_ / "tube.csv").c_str(), 0600), 0);
  poser(dossier_ / "lie.csv", "ancien\n");
  fs::create_hard_link(dossier_ / "lie.csv", dossier_ / "autre.csv");
  struct Cas {
    const char* nom;
    fs::path chemin;
  };
  const Cas cas[] = {{"ecrit", dossier_ / "a.csv"},
                     {"ecrit_en_place", dossier_ / "lie.csv"},
                     {"un_dossier", dossier_ / "dossier.csv"},
                     {"un_tube", dossier_ / "tube.csv"},
                     {"dossier_absent", dossier_ / "absent/a.csv"}};
  for (const Cas& c : cas) {
    const int avant = ouverts();
    try {
      ecrire_texte(c.chemin.string(), "x\n");
    } catch (const astro::ErreurExecution&) {
    }
    EXPECT_EQ(ouverts(), avant) << c.nom;
  }
}

// A signal sent to a program with several threads reaches any thread that
// does not hold it: one that lands in another thread while this one has
// just created its temporary file, before the file is where the handler
// sees it, must still not leave it. The child creates and removes
// temporary files without end beside an idle thread; the signal, sent at
// some moment of that, ends it each time with nothing left.
TEST_F(Liens, SignalDansUnAutreFilPendantLaCreation) {
  const std::string c = (dossier_ / "a.csv").string();
  for (int manche = 0; manche < 40; ++manche) {
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t enfant = ::fork();
    if (enfant == 0) {
      std::signal(SIGTERM, SIG_DFL);
      std::thread([] { for (;;) ::pause(); }).detach();
      for (long k = 0;; ++k) {
        trace::FichierSortie f(c);
        if (k == 100) (void)!::write(tube[1], "x", 1);
      }
    }
    ::close(tube[1]);
    char octet = 0;
    ASSERT_EQ(::read(tube[0], &octet, 1), 1);
    ::close(tube[0]);
    ::kill(enfant, SIGTERM);
    int etat = 0;
    ::waitpid(enfant, &etat, 0);
    ASSERT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGTERM) << "round " << manche;
    ASSERT_THAT(caches(), testing::IsEmpty()) << "round " << manche;
  }
}

// ---- The in-place overwrite interrupted.

// A target with two hard links, overwritten in place by a child process
// while this process holds a read lease on it (fcntl F_SETLEASE): the
// child's open of the target for writing waits for the lease to be given
// up, and this process is told (SIGIO) when it starts to wait — the state
// where the temporary copy is complete and the target not yet touched.
class EnPlace : public Liens {
 protected:
  void SetUp() override {
    Liens::SetUp();
    cible_ = dossier_ / "a.csv";
    poser(cible_, std::string(100000, 'a'));
    fs::create_hard_link(cible_, dossier_ / "b.csv");
    for (int k = 0; k < 20000; ++k) nouveau_ += "ligne " + std::to_string(k) + " du nouveau contenu\n";
  }

  // Starts the child writing the new content; it is waiting on the lease
  // when this returns (false if it was never seen to).
  bool lancer_sous_bail(bool autre_fil) {
    sigset_t attendus, avant;
    sigemptyset(&attendus);
    sigaddset(&attendus, SIGIO);
    sigaddset(&attendus, SIGCHLD);
    ::pthread_sigmask(SIG_BLOCK, &attendus, &avant);
    bail_ = ::open(cible_.c_str(), O_RDONLY);
    if (bail_ < 0 || ::fcntl(bail_, F_SETLEASE, F_RDLCK) != 0) return false;
    enfant_ = ::fork();
    if (enfant_ == 0) {
      // As at a terminal: the signals' default actions, none blocked.
      for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, SIG_DFL);
      sigset_t vide;
      sigemptyset(&vide);
      ::pthread_sigmask(SIG_SETMASK, &vide, nullptr);
      // A second thread, which a signal sent to the process may reach.
      if (autre_fil) std::thread([] { for (;;) ::pause(); }).detach();
      ecrire_texte(cible_.string(), nouveau_);
      ::_exit(0);
    }
    // The child's end (SIGCHLD) before the lease is broken means it never
    // opened the target; the delay is a guard against a child stuck
    // elsewhere, not a measure.
    const timespec garde{120, 0};
    siginfo_t info{};
    const bool vu = ::sigtimedwait(&attendus, &info, &garde) == SIGIO;
    ::pthread_sigmask(SIG_SETMASK, &avant, nullptr);
    return vu;
  }

  void lever_le_bail() {
    ::fcntl(bail_, F_SETLEASE, F_UNLCK);
    ::close(bail_);
    bail_ = -1;
  }

  int attendre_enfant() {
    int etat = 0;
    ::waitpid(enfant_, &etat, 0);
    return etat;
  }

  void TearDown() override {
    if (bail_ >= 0) lever_le_bail();
    Liens::TearDown();
  }

  fs::path cible_;
  std::string nouveau_;
  int bail_ = -1;
  pid_t enfant_ = -1;
};

// SIGKILL, which nothing can hold, once the copy is complete and before the
// target changes: the target is the old file, and the hidden temporary copy
// beside it holds the whole new content (the way back).
TEST_F(EnPlace, TueAvantLaCopieLaisseLAncienEtLaCopieComplete) {
  ASSERT_TRUE(lancer_sous_bail(false)) << "the child never opened the target";
  ::kill(enfant_, SIGKILL);
  const int etat = attendre_enfant();
  ASSERT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL);
  EXPECT_EQ(contenu(cible_), std::string(100000, 'a'));
  const std::vector<fs::path> restes = caches();
  ASSERT_EQ(restes.size(), 1u);
  EXPECT_TRUE(contenu(restes[0]) == nouveau_) << "the temporary copy is not the complete new content";
}

// A catchable signal during the in-place phase, to the copying thread or to
// another thread of the process: held until the target is whole and the
// temporary copy removed, then it ends the process as it would have.
TEST_F(EnPlace, SignalPendantLaCopieAgitUneFoisLeFichierEntier) {
  struct Cas {
    const char* nom;
    int signal;
    bool autre_fil;
  };
  const Cas cas[] = {{"sigterm_un_fil", SIGTERM, false},
                     {"sigint_deux_fils", SIGINT, true},
                     {"sighup_deux_fils", SIGHUP, true},
                     {"sigquit_un_fil", SIGQUIT, false}};
  for (const Cas& c : cas) {
    poser(cible_, std::string(100000, 'a'));
    ASSERT_TRUE(lancer_sous_bail(c.autre_fil)) << c.nom;
    ::kill(enfant_, c.signal);
    lever_le_bail();
    const int etat = attendre_enfant();
    EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == c.signal) << c.nom << ": status " << etat;
    EXPECT_TRUE(contenu(cible_) == nouveau_) << c.nom << ": the target is not the whole new content";
    EXPECT_TRUE(contenu(dossier_ / "b.csv") == nouveau_) << c.nom;
    EXPECT_THAT(caches(), testing::IsEmpty()) << c.nom;
    for (const auto& e : fs::directory_iterator(dossier_))
      if (e.path().filename().string().starts_with("core")) fs::remove(e.path());
  }
}

// Another run copying into the same hard-linked file holds its lock
// (flock) meanwhile: this one waits for it — seen waiting in /proc/locks,
// the target untouched —, then copies its own content whole. Without the
// wait, two copies at once could leave chunks of both.
TEST_F(EnPlace, AttendLaCopieDUnAutre) {
  const int verrou = ::open(cible_.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(verrou, LOCK_EX), 0);
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    ::close(verrou);  // the lock is the other run's, not this one's
    ecrire_texte(cible_.string(), nouveau_);
    ::_exit(0);
  }
  // A blocked request appears in /proc/locks as "N: -> FLOCK ... PID ...".
  const auto attend = [&] {
    std::ifstream verrous("/proc/locks");
    for (std::string ligne; std::getline(verrous, ligne);)
      if (ligne.find("-> FLOCK") != std::string::npos &&
          ligne.find(" " + std::to_string(enfant) + " ") != std::string::npos)
        return true;
    return false;
  };
  bool vu = false;
  int etat = 0;
  while (!vu && ::waitpid(enfant, &etat, WNOHANG) == 0) {
    vu = attend();
    if (!vu) ::usleep(1000);
  }
  if (vu) {
    EXPECT_EQ(contenu(cible_), std::string(100000, 'a')) << "written while another copy held the file";
    ::close(verrou);
    ::waitpid(enfant, &etat, 0);
  } else {
    ::close(verrou);
  }
  EXPECT_TRUE(vu) << "the copy did not wait for the other one";
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
  EXPECT_TRUE(contenu(cible_) == nouveau_);
  EXPECT_THAT(caches(), testing::IsEmpty());
}

// A disk that holds the complete temporary copy but not the target grown to
// the new size beside it (a small tmpfs): refused before any old byte is
// overwritten, the target whole and old, both names, nothing left beside it.
TEST(EnPlaceDisquePlein, RefuseAvantDeToucherLaCible) {
  const fs::path d = fs::temp_directory_path() / ("trace_plein_" + std::to_string(::getpid()));
  fs::create_directories(d);
  if (::mount("tmpfs", d.c_str(), "tmpfs", 0, "size=256k") != 0) {
    fs::remove_all(d);
    GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << ")";
  }
  poser(d / "a.csv", std::string(4096, 'a'));
  fs::create_hard_link(d / "a.csv", d / "b.csv");
  const std::string nouveau(160 * 1024, 'n');
  try {
    ecrire_texte((d / "a.csv").string(), nouveau);
    ADD_FAILURE() << "written on a full disk";
  } catch (const astro::ErreurExecution& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("plus de place sur le disque"));
    EXPECT_THAT(e.what(), testing::Not(testing::HasSubstr("gardé")));
  }
  EXPECT_EQ(contenu(d / "a.csv"), std::string(4096, 'a'));
  EXPECT_EQ(contenu(d / "b.csv"), std::string(4096, 'a'));
  std::vector<std::string> noms;
  for (const auto& e : fs::directory_iterator(d)) noms.push_back(e.path().filename().string());
  EXPECT_THAT(noms, testing::UnorderedElementsAre("a.csv", "b.csv"));
  ::umount(d.c_str());
  fs::remove_all(d);
}

}  // namespace

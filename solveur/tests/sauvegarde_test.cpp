// The results file of solveur under each fault that can meet it: a size
// limit, a full device, a named pipe, a socket, a folder, a folder we may
// not write in, a second hard link, a file of another user, a symbolic link.
// Each row runs the program itself in a fresh folder (the transfer of the
// README, saved under the row's name) and checks what it says, its exit
// status, every file of the folder byte for byte and that no temporary file
// is left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <libintl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kPersonne = 65534;  // the unprivileged user nobody
constexpr gid_t kGroupePersonne = 65534;
constexpr rlim_t kLimite = 1000;    // bytes: the results file is about 2 KB
const std::string kAncien = "ancien contenu, à garder\n";

std::string lire(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void ecrire(const fs::path& chemin, const std::string& contenu, mode_t mode = 0644) {
  { std::ofstream(chemin, std::ios::binary) << contenu; }
  chmod(chemin.c_str(), mode);
}

// Who runs the program of a row.
enum class Qui {
  nous,           // the test's own user
  sans_privilege  // nobody when the test runs as root; the test's user otherwise
};

struct Faute {
  const char* nom;
  const char* fichier;                  // name typed at the save question
  void (*preparer)(const fs::path& d);  // the folder before the run
  bool limite;                          // RLIMIT_FSIZE of 1000 bytes in the child
  Qui qui;
  bool root_seulement;                  // needs a file of another user
  std::string message;                  // what the program says; empty: saved
  bool sur_place;                       // the file keeps its inode, owner, group, mode, links
  const char* langue = nullptr;         // LANGUAGE of the run (nullptr: English)
  int erreur = 0;                       // with a language: the reason in `message` ("{}")
};

void PrintTo(const Faute& f, std::ostream* os) { *os << f.nom; }

const std::string kNonSauve = "Les résultats n'ont pas été sauvegardés.";
const std::string kAncienGarde =
    "Les résultats n'ont pas été sauvegardés ; le fichier garde son contenu précédent.";

std::string ecriture(const std::string& nom, const std::string& raison, const std::string& suite) {
  return "\nImpossible d'écrire dans le fichier " + nom + " : " + raison + "\n" + suite + "\n\n";
}
std::string creation(const std::string& nom, const std::string& raison) {
  return "\nImpossible de créer le fichier " + nom + " : " + raison + "\n\n";
}

// What one entry of the folder is.
struct Entree {
  std::string type;
  std::string contenu;  // regular files; the target of a symbolic link
  struct stat etat = {};
};

std::map<std::string, Entree> inventaire(const fs::path& dossier) {
  std::map<std::string, Entree> r;
  for (const auto& e : fs::directory_iterator(dossier)) {
    Entree x;
    lstat(e.path().c_str(), &x.etat);
    const mode_t m = x.etat.st_mode;
    x.type = S_ISREG(m) ? "fichier" : S_ISDIR(m) ? "dossier" : S_ISFIFO(m) ? "tube"
           : S_ISSOCK(m) ? "socket" : S_ISLNK(m) ? "lien" : "autre";
    if (S_ISREG(m)) x.contenu = lire(e.path());
    if (S_ISLNK(m)) x.contenu = fs::read_symlink(e.path()).string();
    r[e.path().filename().string()] = x;
  }
  return r;
}

class Sauvegarde : public ::testing::TestWithParam<Faute> {
 protected:
  void SetUp() override {
    char modele[] = "/tmp/sauvegarde_testXXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    racine_ = modele;
    chmod(racine_.c_str(), 0755);
    dossier_ = racine_ / "travail";
    fs::create_directory(dossier_);
  }
  void TearDown() override {
    chmod(dossier_.c_str(), 0755);
    std::error_code ignore;
    fs::remove_all(racine_, ignore);
  }

  // Runs solveur in the folder as `uid` (0: unchanged) with the README's
  // transfer saved under `fichier`; returns its screen and sets statut_
  // (-1: it had to be killed, it did not end by itself). The screen goes
  // through a pipe, which no size limit applies to.
  std::string jouer(const Faute& f, uid_t uid) {
    const fs::path entree = racine_ / "entree";
    // An unprivileged user may not reach the build folder (a clone in
    // root's home, mode 0700): he runs a copy of the program from the
    // test's own folder, which everyone may enter.
    fs::path programme = SOLVEUR_PROGRAMME;
    if (uid != 0) {
      programme = racine_ / "solveur";
      fs::copy_file(SOLVEUR_PROGRAMME, programme, fs::copy_options::overwrite_existing);
      fs::permissions(programme, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    }
    ecrire(entree, std::string("o\nTransfert GEO\n0\n7000 0 0\n0 42164 0\n0.3\n0\n1\n\n\no\n") +
                       f.fichier + "\n\n\n\n\n\n\nn\n");
    int tube_ecran[2];
    if (pipe(tube_ecran) != 0) return "pipe: " + std::string(std::strerror(errno));
    const pid_t pid = fork();
    if (pid == 0) {
      const int in = open(entree.c_str(), O_RDONLY);
      dup2(in, STDIN_FILENO);
      dup2(tube_ecran[1], STDOUT_FILENO);
      dup2(tube_ecran[1], STDERR_FILENO);
      close(tube_ecran[0]);
      if (chdir(dossier_.c_str()) != 0) _exit(126);
      if (f.limite) {
        const rlimit limite = {kLimite, kLimite};
        setrlimit(RLIMIT_FSIZE, &limite);
      }
      if (uid != 0 && (setgid(kGroupePersonne) != 0 || setuid(uid) != 0)) _exit(125);
      std::string langue = std::string("LANGUAGE=") + (f.langue ? f.langue : "");
      char* env[] = {const_cast<char*>("LC_ALL=C.UTF-8"), langue.data(), nullptr};
      execle(programme.c_str(), "solveur", static_cast<char*>(nullptr), env);
      _exit(127);
    }
    close(tube_ecran[1]);
    std::string ecran;
    const auto echeance = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
          echeance - std::chrono::steady_clock::now()).count();
      pollfd attente = {tube_ecran[0], POLLIN, 0};
      if (reste <= 0 || poll(&attente, 1, static_cast<int>(reste)) <= 0) break;
      char tampon[4096];
      const ssize_t n = read(tube_ecran[0], tampon, sizeof tampon);
      if (n <= 0) break;
      ecran.append(tampon, static_cast<std::size_t>(n));
    }
    close(tube_ecran[0]);
    int etat = 0;
    statut_ = -1;
    while (std::chrono::steady_clock::now() < echeance) {
      if (waitpid(pid, &etat, WNOHANG) == pid) {
        statut_ = WIFEXITED(etat) ? WEXITSTATUS(etat) : 1000 + WTERMSIG(etat);
        return ecran;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &etat, 0);
    return ecran;
  }

  int statut_ = 0;
  fs::path racine_;
  fs::path dossier_;
};

// The file of the README's transfer, byte for byte.
std::string attendu() {
  return lire(fs::path(SOLVEUR_TRANSCRIPTS) / "mission_zero_tour_nom_fichier/files/geo.txt");
}

TEST_P(Sauvegarde, MessageStatutContenuEtAucunFichierTemporaire) {
  const Faute& f = GetParam();
  const bool root = geteuid() == 0;
  if (f.root_seulement && !root)
    GTEST_SKIP() << "a file of another user needs the test to run as root";
  const uid_t uid = f.qui == Qui::sans_privilege && root ? kPersonne : 0;
  f.preparer(dossier_);
  if (uid != 0) {
    for (const auto& e : fs::directory_iterator(dossier_))
      lchown(e.path().c_str(), kPersonne, kGroupePersonne);
    chown(dossier_.c_str(), kPersonne, kGroupePersonne);
  }
  std::string message = f.message;
  if (f.langue) {
    // The reason as the C library gives it in that language, in UTF-8 as the
    // screen shows it, when the machine has its translations.
    const std::string locale_du_test = std::setlocale(LC_MESSAGES, nullptr);
    setenv("LANGUAGE", f.langue, 1);
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    bind_textdomain_codeset("libc", "UTF-8");
    const std::string raison = std::strerror(f.erreur);
    unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, "C");
    const std::string anglais = std::strerror(f.erreur);
    std::setlocale(LC_MESSAGES, locale_du_test.c_str());
    if (raison == anglais) GTEST_SKIP() << "no French messages of the C library on this machine";
    message.replace(message.find("{}"), 2, raison);
  }
  if (std::string(f.nom).rfind("dossier_en_lecture_seule", 0) == 0)
    chmod(dossier_.c_str(), 0555);
  const auto avant = inventaire(dossier_);

  const std::string ecran = jouer(f, uid);
  chmod(dossier_.c_str(), 0755);
  const auto apres = inventaire(dossier_);

  EXPECT_EQ(statut_, 0) << "the program must go on and end normally\n" << ecran;
  if (message.empty()) {
    EXPECT_EQ(ecran.find("Impossible"), std::string::npos) << ecran;
  } else {
    EXPECT_NE(ecran.find("Entrer le nom du fichier: " + message + "Appuyez sur une touche."),
              std::string::npos)
        << "message wanted:\n" << message << "\nscreen:\n" << ecran;
  }
  // Every entry that was there is still there, of the same kind; the only
  // new one may be the file saved; nothing else (no NAME.XXXXXX).
  for (const auto& [nom, e] : apres) {
    const bool nouveau = !avant.count(nom);
    EXPECT_TRUE(!nouveau || (message.empty() && nom == f.fichier)) << "left in the folder: " << nom;
  }
  const std::string neuf = attendu();
  // The file that the row's name stands for (through a symbolic link too).
  std::string nom_cible = f.fichier;
  if (avant.count(nom_cible) && avant.at(nom_cible).type == "lien")
    nom_cible = avant.at(nom_cible).contenu;
  const ino_t inode_cible = avant.count(nom_cible) ? avant.at(nom_cible).etat.st_ino : 0;
  for (const auto& [nom, e] : avant) {
    SCOPED_TRACE(nom);
    ASSERT_TRUE(apres.count(nom)) << "gone";
    const Entree& x = apres.at(nom);
    EXPECT_EQ(x.type, e.type);
    if (e.type == "lien") {
      EXPECT_EQ(x.contenu, e.contenu);
    }
    if (e.type != "fichier") continue;
    // The file of the row's name, or another name of the same inode.
    const bool cible = nom == nom_cible || e.etat.st_ino == inode_cible;
    EXPECT_EQ(x.contenu, cible && message.empty() ? neuf : e.contenu);
    EXPECT_EQ(x.etat.st_mode, e.etat.st_mode);
    EXPECT_EQ(x.etat.st_uid, e.etat.st_uid);
    EXPECT_EQ(x.etat.st_gid, e.etat.st_gid);
    EXPECT_EQ(x.etat.st_nlink, e.etat.st_nlink);
    if (f.sur_place || !cible || !message.empty()) {
      EXPECT_EQ(x.etat.st_ino, e.etat.st_ino);
    }
  }
  if (message.empty() && !avant.count(f.fichier) && f.fichier[0] != '/') {
    ASSERT_TRUE(apres.count(f.fichier));
    EXPECT_EQ(apres.at(f.fichier).contenu, neuf);
    const mode_t masque = umask(0);
    umask(masque);
    EXPECT_EQ(apres.at(f.fichier).etat.st_mode & 07777, 0666 & ~masque);
  }
}

void rien(const fs::path&) {}
void ancien(const fs::path& d) { ecrire(d / "res.txt", kAncien, 0640); }
void ancien_de_personne(const fs::path& d) {
  ecrire(d / "res.txt", kAncien, 0664);
  chown((d / "res.txt").c_str(), kPersonne, kGroupePersonne);
}
void deux_liens(const fs::path& d) {
  ancien(d);
  fs::create_hard_link(d / "res.txt", d / "autre_nom.txt");
}
// A former content larger than the size limit: the bytes below the limit
// are overwritten, then put back.
void deux_liens_au_dela_de_la_limite(const fs::path& d) {
  std::string grand;
  while (grand.size() < 2 * kLimite) grand += kAncien;
  ecrire(d / "res.txt", grand, 0640);
  fs::create_hard_link(d / "res.txt", d / "autre_nom.txt");
}
void lien_symbolique(const fs::path& d) {
  ecrire(d / "cible.txt", kAncien);
  fs::create_symlink("cible.txt", d / "res.txt");
}
void tube(const fs::path& d) { mkfifo((d / "tube").c_str(), 0644); }
void dossier(const fs::path& d) { fs::create_directory(d / "dossier"); }
void prise(const fs::path& d) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un adresse = {};
  adresse.sun_family = AF_UNIX;
  std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", (d / "prise").c_str());
  bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
  close(fd);
}
void lecture_seule(const fs::path& d) { ecrire(d / "res.txt", kAncien, 0444); }

const std::string kTropGrand = "File too large";

INSTANTIATE_TEST_SUITE_P(
    Table, Sauvegarde,
    ::testing::Values(
        Faute{"nouveau_fichier", "res.txt", rien, false, Qui::nous, false, "", false},
        Faute{"fichier_remplace", "res.txt", ancien, false, Qui::nous, false, "", false},
        Faute{"taille_limitee", "res.txt", ancien, true, Qui::nous, false,
              ecriture("res.txt", kTropGrand, kAncienGarde), false},
        Faute{"taille_limitee_nouveau_fichier", "res.txt", rien, true, Qui::nous, false,
              ecriture("res.txt", kTropGrand, kNonSauve), false},
        Faute{"disque_plein", "/dev/full", ancien, false, Qui::nous, false,
              ecriture("/dev/full", "No space left on device", kNonSauve), false},
        Faute{"peripherique_nul", "/dev/null", ancien, false, Qui::nous, false, "", false},
        Faute{"tube_nomme_sans_lecteur", "tube", tube, false, Qui::nous, false,
              creation("tube", "c'est un tube nommé (FIFO), pas un fichier ordinaire"), false},
        Faute{"socket", "prise", prise, false, Qui::nous, false,
              creation("prise", "c'est une socket, pas un fichier ordinaire"), false},
        Faute{"dossier", "dossier", dossier, false, Qui::nous, false,
              creation("dossier", "Is a directory"), false},
        Faute{"dossier_en_lecture_seule", "res.txt", ancien, false, Qui::sans_privilege, false,
              "", true},
        Faute{"dossier_en_lecture_seule_taille_limitee", "res.txt", ancien, true,
              Qui::sans_privilege, false, ecriture("res.txt", kTropGrand, kAncienGarde), true},
        Faute{"fichier_en_lecture_seule", "res.txt", lecture_seule, false, Qui::sans_privilege,
              false, creation("res.txt", "Permission denied"), true},
        Faute{"deuxieme_lien", "res.txt", deux_liens, false, Qui::nous, false, "", true},
        Faute{"deuxieme_lien_taille_limitee", "res.txt", deux_liens, true, Qui::nous, false,
              ecriture("res.txt", kTropGrand, kAncienGarde), true},
        Faute{"deuxieme_lien_ancien_au_dela_de_la_limite", "res.txt",
              deux_liens_au_dela_de_la_limite, true, Qui::nous, false,
              ecriture("res.txt", kTropGrand, kAncienGarde), true},
        Faute{"fichier_d_un_autre", "res.txt", ancien_de_personne, false, Qui::nous, true, "",
              true},
        Faute{"fichier_d_un_autre_taille_limitee", "res.txt", ancien_de_personne, true, Qui::nous,
              true, ecriture("res.txt", kTropGrand, kAncienGarde), true},
        Faute{"lien_symbolique", "res.txt", lien_symbolique, false, Qui::nous, false, "", true},
        Faute{"raison_en_francais", "absent/res.txt", rien, false, Qui::nous, false,
              creation("absent/res.txt", "{}"), false, "fr", ENOENT},
        // "Aucun espace disponible sur le périphérique": accents in UTF-8,
        // never '?' for each.
        Faute{"raison_accentuee_en_francais", "/dev/full", ancien, false, Qui::nous, false,
              ecriture("/dev/full", "{}", kNonSauve), false, "fr", ENOSPC}),
    [](const ::testing::TestParamInfo<Faute>& i) { return std::string(i.param.nom); });

}  // namespace

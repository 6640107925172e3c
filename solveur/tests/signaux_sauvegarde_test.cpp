// A results file saved while a signal comes. The program runs traced
// (ptrace, PTRACE_SYSCALL) and is stopped just after it has written the
// results into the file: into the temporary file beside the name when it
// replaces the file, into the file itself when it rewrites it in place (a
// file with a second hard link). There, while it cannot go on, the test looks
// at the folder and sends the signal; then the program is continued and the
// folder checked once it has ended. A signal that the program can hold must
// act once the file is whole, and leave nothing beside it; SIGKILL, which no
// program can hold, must leave the former content whole under a name that
// says what it is.
#include <gtest/gtest.h>

#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ostream>
#include <regex>
#include <string>

#include "programme_essai.h"

namespace {

using namespace programme_essai;

// What is under the name res.txt before the save.
enum class Ancien {
  aucun,      // nothing: a new file, made by a rename
  un_lien,    // a file of ours with one link: replaced by a rename
  deux_liens  // a file with a second name autre_nom.txt: rewritten in place
};

struct CasSignal {
  const char* nom;
  Ancien ancien;
  int signal;
};

void PrintTo(const CasSignal& c, std::ostream* os) { *os << c.nom; }

// A former content longer than the new one (about 1.9 KB), so that a rewrite
// in place that stops between its write and its cut leaves a file that is
// neither.
std::string ancien_contenu() {
  std::string texte;
  for (int ligne = 0; ligne < 500; ++ligne) texte += "ancienne ligne " + std::to_string(ligne) + "\n";
  return texte;
}

const std::regex kTemporaire("res\\.txt\\.[A-Za-z0-9]{6}");
const std::regex kJournal("res\\.txt\\.[A-Za-z0-9]{6}\\.ancien");

// The names among `tous` that match `motif`.
std::set<std::string> noms_tels_que(const std::set<std::string>& tous, const std::regex& motif) {
  std::set<std::string> r;
  for (const std::string& nom : tous)
    if (std::regex_match(nom, motif)) r.insert(nom);
  return r;
}

// The name of the file open as `fd` in the process `pid`, its folder left out.
std::string nom_du_descripteur(pid_t pid, unsigned long long fd) {
  const std::string lien = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  char cible[4096];
  const ssize_t n = readlink(lien.c_str(), cible, sizeof cible - 1);
  if (n <= 0) return std::string();
  return fs::path(std::string(cible, static_cast<std::size_t>(n))).filename().string();
}

// What the tracer saw.
struct Trace {
  bool permise = true;        // ptrace could be used
  bool arrete = false;        // the program was stopped after the write
  std::set<std::string> vus;  // the folder's names at that moment
  int etat = 0;               // waitpid status at the end
};

// Runs the program traced; after its first write (write or pwrite64) into
// a file whose name matches `fichier_ecrit`, sends it `signal`.
Trace jouer_trace(const Dossier& d, const std::regex& fichier_ecrit, int signal) {
  Trace t;
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit sans_core = {0, 0};
    setrlimit(RLIMIT_CORE, &sans_core);
    const int nul = open("/dev/null", O_WRONLY);
    dup2(nul, STDOUT_FILENO);
    dup2(nul, STDERR_FILENO);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    executer_solveur(d.entree(), d.travail());
    _exit(127);
  }
  // First stop: the exec.
  if (waitpid(pid, &t.etat, 0) != pid || !WIFSTOPPED(t.etat)) {
    t.permise = WIFEXITED(t.etat) && WEXITSTATUS(t.etat) != 125;
    return t;
  }
  ptrace(PTRACE_SETOPTIONS, pid, nullptr,
         reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL));
  bool ecriture_visee = false;  // the system call under way writes into that file
  int a_transmettre = 0;
  for (;;) {
    ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(a_transmettre)));
    a_transmettre = 0;
    if (waitpid(pid, &t.etat, 0) != pid || !WIFSTOPPED(t.etat)) return t;
    if (t.etat >> 16 != 0) continue;  // an event stop (a new exec), no signal
    if (WSTOPSIG(t.etat) != (SIGTRAP | 0x80)) {
      a_transmettre = WSTOPSIG(t.etat);  // a signal that comes to the program
      continue;
    }
    __ptrace_syscall_info appel = {};
    ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof appel), &appel);
    if (appel.op == PTRACE_SYSCALL_INFO_ENTRY) {
      const auto numero = appel.entry.nr;
      ecriture_visee = (numero == SYS_write || numero == SYS_pwrite64) &&
                       std::regex_match(nom_du_descripteur(pid, appel.entry.args[0]), fichier_ecrit);
    } else if (appel.op == PTRACE_SYSCALL_INFO_EXIT && ecriture_visee && !t.arrete) {
      t.arrete = true;
      t.vus = noms(d.travail());
      kill(pid, signal);
    }
  }
}

class SignalPendantLaSauvegarde : public testing::TestWithParam<CasSignal> {};

TEST_P(SignalPendantLaSauvegarde, FichierEntierEtRienACote) {
  const CasSignal& c = GetParam();
  Dossier d;
  ecrire(d.entree(), script_du_transfert("res.txt"));
  const fs::path res = d.travail() / "res.txt";
  const fs::path autre = d.travail() / "autre_nom.txt";
  const std::string ancien = ancien_contenu();
  std::set<std::string> avant;
  if (c.ancien != Ancien::aucun) {
    ecrire(res, ancien);
    avant.insert("res.txt");
  }
  if (c.ancien == Ancien::deux_liens) {
    fs::create_hard_link(res, autre);
    avant.insert("autre_nom.txt");
  }
  const bool sur_place = c.ancien == Ancien::deux_liens;

  const Trace t = jouer_trace(d, sur_place ? std::regex("res\\.txt") : kTemporaire, c.signal);
  if (!t.permise) GTEST_SKIP() << "this machine does not let a test trace its child (ptrace)";

  ASSERT_TRUE(t.arrete) << "the program was never stopped after writing the results";
  if (!sur_place) {
    EXPECT_EQ(noms_tels_que(t.vus, kTemporaire).size(), 1U)
        << "the temporary file was there when the signal came";
  }
  ASSERT_TRUE(WIFSIGNALED(t.etat)) << "the signal must end the program, not be lost";
  EXPECT_EQ(WTERMSIG(t.etat), c.signal);

  const std::string neuf = fichier_du_transfert();
  if (c.signal != SIGKILL) {
    // Held: the save ended, then the signal acted.
    avant.insert("res.txt");
    EXPECT_EQ(noms(d.travail()), avant) << "nothing may be left beside the file";
    EXPECT_EQ(lire(res), neuf);
    if (sur_place) {
      EXPECT_EQ(lire(autre), neuf) << "the second link shows the same file";
    }
    return;
  }
  if (!sur_place) {
    // The unfinished copy stays beside a file that was never touched.
    const std::set<std::string> temporaires = noms_tels_que(noms(d.travail()), kTemporaire);
    EXPECT_EQ(temporaires.size(), 1U);
    std::set<std::string> attendus = avant;
    attendus.insert(temporaires.begin(), temporaires.end());
    EXPECT_EQ(noms(d.travail()), attendus);
    if (c.ancien != Ancien::aucun) {
      EXPECT_EQ(lire(res), ancien);
    }
    return;
  }
  // In place: the file is the new content followed by the end of the former
  // one, but its rollback journal holds the former content whole, and
  // nothing else is left.
  EXPECT_EQ(lire(res), neuf + ancien.substr(neuf.size()));
  const std::set<std::string> journaux = noms_tels_que(noms(d.travail()), kJournal);
  ASSERT_EQ(journaux.size(), 1U) << "no rollback journal of the former content";
  EXPECT_EQ(lire(d.travail() / *journaux.begin()), ancien);
  std::set<std::string> attendus = avant;
  attendus.insert(*journaux.begin());
  EXPECT_EQ(noms(d.travail()), attendus);
  struct stat etat = {};
  ASSERT_EQ(stat(res.c_str(), &etat), 0);
  EXPECT_EQ(etat.st_nlink, 2U);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SignalPendantLaSauvegarde,
    testing::Values(CasSignal{"nouveau_fichier_SIGINT", Ancien::aucun, SIGINT},
                    CasSignal{"remplacement_SIGINT", Ancien::un_lien, SIGINT},
                    CasSignal{"remplacement_SIGTERM", Ancien::un_lien, SIGTERM},
                    CasSignal{"remplacement_SIGHUP", Ancien::un_lien, SIGHUP},
                    CasSignal{"remplacement_SIGQUIT", Ancien::un_lien, SIGQUIT},
                    CasSignal{"remplacement_SIGKILL", Ancien::un_lien, SIGKILL},
                    CasSignal{"sur_place_SIGINT", Ancien::deux_liens, SIGINT},
                    CasSignal{"sur_place_SIGTERM", Ancien::deux_liens, SIGTERM},
                    CasSignal{"sur_place_SIGHUP", Ancien::deux_liens, SIGHUP},
                    CasSignal{"sur_place_SIGQUIT", Ancien::deux_liens, SIGQUIT},
                    CasSignal{"sur_place_SIGKILL", Ancien::deux_liens, SIGKILL}),
    [](const testing::TestParamInfo<CasSignal>& i) { return std::string(i.param.nom); });

}  // namespace

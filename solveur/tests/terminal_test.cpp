// solveur at a terminal (a pseudo-terminal): a key wait takes one key press
// without Enter, a key that sends several bytes counts once, and the
// terminal's settings are given back after each key and when a signal ends
// the program.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The program in a pseudo-terminal. With `avec_controle_des_taches`, a small
// job-control shell stands between: it puts the program in a process group
// of its own in the foreground, writes "ARRET" when the program stops, and
// continues it in the foreground when one byte comes on continuer_[1].
class Terminal : public ::testing::Test {
 protected:
  void lancer(bool avec_controle_des_taches = false) {
    char modele[] = "/tmp/terminal_testXXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    dossier_ = modele;
    ASSERT_EQ(pipe(continuer_), 0);
    winsize taille = {50, 100, 0, 0};
    pid_ = forkpty(&maitre_, nullptr, nullptr, &taille);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      close(continuer_[1]);
      if (chdir(dossier_.c_str()) != 0) _exit(126);
      if (avec_controle_des_taches) coquille(continuer_[0]);
      executer();
    }
    close(continuer_[0]);
  }
  void TearDown() override {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(maitre_);
    close(continuer_[1]);
    std::error_code ignore;
    std::filesystem::remove_all(dossier_, ignore);
  }

  [[noreturn]] static void executer() {
    char* env[] = {const_cast<char*>("LC_ALL=C.UTF-8"), const_cast<char*>("TERM=dumb"), nullptr};
    execle(SOLVEUR_PROGRAMME, "solveur", static_cast<char*>(nullptr), env);
    _exit(127);
  }

  // The job-control shell (in the pseudo-terminal's session).
  [[noreturn]] static void coquille(int continuer) {
    std::signal(SIGTTOU, SIG_IGN);
    std::signal(SIGTSTP, SIG_IGN);
    int depart[2];
    if (pipe(depart) != 0) _exit(126);
    const pid_t tache = fork();
    if (tache == 0) {
      std::signal(SIGTTOU, SIG_DFL);
      std::signal(SIGTSTP, SIG_DFL);
      setpgid(0, 0);
      char c;
      if (read(depart[0], &c, 1) != 1) _exit(126);
      executer();
    }
    setpgid(tache, tache);
    tcsetpgrp(STDIN_FILENO, tache);
    if (write(depart[1], "x", 1) != 1) _exit(126);
    for (;;) {
      int etat = 0;
      if (waitpid(tache, &etat, WUNTRACED) != tache) _exit(126);
      if (!WIFSTOPPED(etat)) _exit(WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat));
      if (write(STDOUT_FILENO, "\nARRET\n", 7) != 7) _exit(126);
      char c;
      if (read(continuer, &c, 1) != 1) _exit(126);
      tcsetpgrp(STDIN_FILENO, tache);
      kill(tache, SIGCONT);
    }
  }

  void taper(const std::string& octets) {
    ASSERT_EQ(write(maitre_, octets.data(), octets.size()), static_cast<ssize_t>(octets.size()));
  }

  // Reads the screen until `texte` has appeared since the last call; false
  // after 5 s without it.
  bool attendre(const std::string& texte) {
    const auto echeance = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ecran_.find(texte, lu_) == std::string::npos) {
      const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
          echeance - std::chrono::steady_clock::now()).count();
      pollfd attente = {maitre_, POLLIN, 0};
      if (reste <= 0 || poll(&attente, 1, static_cast<int>(reste)) <= 0) return false;
      char tampon[4096];
      const ssize_t n = read(maitre_, tampon, sizeof tampon);
      if (n <= 0) return false;
      ecran_.append(tampon, static_cast<std::size_t>(n));
    }
    lu_ = ecran_.find(texte, lu_) + texte.size();
    return true;
  }

  // Line editing and echo of the terminal, as the program left them.
  bool mode_ligne() {
    termios t = {};
    tcgetattr(maitre_, &t);
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
  }

  // True once the key wait has taken raw mode (within 2 s). A key wait that
  // takes the line end left by an answer holds raw mode for an instant only,
  // so raw mode counts once it is still there 10 ms later.
  bool mode_brut_sous_peu() {
    for (int essai = 0; essai < 200; ++essai) {
      const bool brut = !mode_ligne();
      usleep(10000);
      if (brut && !mode_ligne()) return true;
    }
    return false;
  }

  // The dialogue up to the key wait before the zero-revolution screen.
  void jusqu_a_la_premiere_touche() {
    ASSERT_TRUE(attendre("(o/n): "));
    taper("n\n0\n7000 0 0\n0 42164 0\n0.3\n0\n1\n");
    ASSERT_TRUE(attendre("est possible!!"));
    ASSERT_TRUE(attendre("Appuyez sur une touche."));
  }

  pid_t pid_ = -1;
  int maitre_ = -1;
  int continuer_[2] = {-1, -1};
  std::string dossier_;  // the program's current folder
  std::string ecran_;
  std::size_t lu_ = 0;
};

// One letter, an accented letter (two bytes), an arrow (three bytes) and a
// function key each answer exactly one key wait, without Enter; the
// terminal is back in line mode between the waits; the file name prompt
// shows before the name is typed, and the name keeps its inner blank; the
// restart answer typed as a word ends the program with status 0.
TEST_F(Terminal, UneToucheParAttente) {
  lancer();
  jusqu_a_la_premiere_touche();
  taper("k");
  ASSERT_TRUE(attendre("ON EST A ZERO TOUR")) << ecran_;
  ASSERT_TRUE(attendre("Appuyez sur une touche."));
  taper("\xC3\xA9");
  ASSERT_TRUE(attendre("sauvegarder les résultats dans un fichier (o/n):")) << ecran_;
  EXPECT_TRUE(mode_ligne());
  taper("oui\n");
  ASSERT_TRUE(attendre("Entrer le nom du fichier: ")) << "the prompt must show before the name";
  taper("  mes resultats.txt \n");
  ASSERT_TRUE(attendre("PROJET: RESOLUTION DU PROBLEME DE LAMBERT"));
  ASSERT_TRUE(attendre("Appuyez sur une touche."));
  taper("\x1b[A");
  ASSERT_TRUE(attendre("RAPPEL DE LA MISSION:")) << ecran_;
  ASSERT_TRUE(attendre("EFFACES"));
  taper("\x1bOP");
  ASSERT_TRUE(attendre("PARAMETRES ORBITAUX")) << ecran_;
  ASSERT_TRUE(attendre("EFFACES"));
  EXPECT_EQ(ecran_.find("Durée du voyage", lu_), std::string::npos) << "a screen was skipped";
  taper("a");
  ASSERT_TRUE(attendre("Durée du voyage"));
  ASSERT_TRUE(attendre("EFFACES"));
  taper("b");
  ASSERT_TRUE(attendre("Norme de la vitesse d'arrivée"));
  ASSERT_TRUE(attendre("EFFACES"));
  taper("c");
  ASSERT_TRUE(attendre("autre mission? (o/n):"));
  EXPECT_TRUE(mode_ligne());
  taper("non\n");
  int etat = 0;
  ASSERT_EQ(waitpid(pid_, &etat, 0), pid_);
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << ecran_;
  std::ifstream fichier(dossier_ + "/mes resultats.txt");
  std::string premiere;
  std::getline(fichier, premiere);
  EXPECT_EQ(premiere, std::string(79, '*'));
}

// Ctrl-C at a key wait: the program ends by SIGINT and the terminal is back
// in line mode with echo.
TEST_F(Terminal, InterruptionPendantUneAttenteRendLeTerminal) {
  lancer();
  jusqu_a_la_premiere_touche();
  ASSERT_TRUE(mode_brut_sous_peu());
  taper("\x03");
  int etat = 0;
  ASSERT_EQ(waitpid(pid_, &etat, 0), pid_);
  EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGINT);
  EXPECT_TRUE(mode_ligne());
}

// Ctrl-Z at a key wait: the terminal is back in line mode with echo while
// the program is stopped; once continued, the key wait takes raw mode again
// and one key press answers it.
TEST_F(Terminal, SuspensionPendantUneAttente) {
  lancer(true);
  jusqu_a_la_premiere_touche();
  ASSERT_TRUE(mode_brut_sous_peu());
  taper("\x1a");
  ASSERT_TRUE(attendre("ARRET")) << ecran_;
  EXPECT_TRUE(mode_ligne());
  ASSERT_EQ(write(continuer_[1], "x", 1), 1);
  ASSERT_TRUE(mode_brut_sous_peu());
  taper("k");
  ASSERT_TRUE(attendre("ON EST A ZERO TOUR")) << ecran_;
}

}  // namespace

#include "session.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace soak {

namespace {

namespace fs = std::filesystem;

// A fresh folder under TMPDIR (or /tmp).
std::string dossier_temporaire() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp overwrites the X's in place, so the template must be
  // a writable string.
  std::string modele = std::string(base && *base ? base : "/tmp") + "/soak-XXXXXX";
  if (!mkdtemp(modele.data())) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  return modele;
}

// Wall-clock time allowed a session, as a multiple of its processor time:
// only a program blocked without computing reaches it, since the processor
// time limit ends one that computes, however busy the machine is.
constexpr double kMurParSecondeDeProcesseur = 30.0;

// In the child: the pipes become its standard streams, the folder its
// current folder, `secondes` the processor time it may use (SIGXCPU then,
// SIGKILL one second later), then the program replaces it.
[[noreturn]] void lancer(const std::string& binaire, const std::string& dossier, int entree,
                         int sortie, int erreur, double secondes) {
  const rlim_t processeur = static_cast<rlim_t>(secondes) + 1;
  const rlimit limite{processeur, processeur + 1};
  if (setrlimit(RLIMIT_CPU, &limite) != 0) _exit(126);
  dup2(entree, STDIN_FILENO);
  dup2(sortie, STDOUT_FILENO);
  dup2(erreur, STDERR_FILENO);
  for (int fd = 3; fd < 256; ++fd) close(fd);
  if (chdir(dossier.c_str()) != 0) _exit(126);
  signal(SIGPIPE, SIG_DFL);
  execl(binaire.c_str(), binaire.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Appends what can be read from fd to texte; false once fd is at its end.
bool recueillir(int fd, std::string& texte) {
  char tampon[65536];
  ssize_t n = read(fd, tampon, sizeof tampon);
  if (n > 0) {
    texte.append(tampon, static_cast<std::size_t>(n));
    return true;
  }
  // An interrupted or not yet ready read is not the end of the stream, so the caller keeps
  // polling.
  return n < 0 && (errno == EINTR || errno == EAGAIN);
}

void lire_fichiers(const std::string& dossier, Resultat& r) {
  for (const fs::directory_entry& e : fs::directory_iterator(dossier)) {
    if (!e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    r.fichiers[e.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
}

}  // namespace

Resultat executer(const std::string& binaire, const std::string& entree, double limite) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::string dossier = dossier_temporaire();
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
    std::perror("pipe");
    std::exit(2);
  }
  pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) lancer(binaire, dossier, in[0], out[1], err[1], limite);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  fcntl(in[1], F_SETFL, O_NONBLOCK);

  Resultat r;
  const auto echeance =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(limite * kMurParSecondeDeProcesseur);
  std::size_t ecrit = 0;
  int fd_entree = in[1];
  if (entree.empty()) {
    close(fd_entree);
    fd_entree = -1;
  }
  bool sortie_ouverte = true, erreur_ouverte = true;
  bool tue = false;
  // The session's input goes in while its output comes out, so that neither
  // side blocks on a full pipe.
  while (sortie_ouverte || erreur_ouverte) {
    auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
        echeance - std::chrono::steady_clock::now()).count();
    if (reste <= 0) {
      kill(pid, SIGKILL);
      tue = true;
      break;
    }
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {fd_entree, POLLOUT, 0}};
    int n = poll(fds, fd_entree >= 0 ? 3 : 2, static_cast<int>(reste));
    if (n < 0 && errno != EINTR) break;
    if (n <= 0) continue;
    if (fds[0].revents) sortie_ouverte = recueillir(out[0], r.ecran) && sortie_ouverte;
    if (fds[1].revents) erreur_ouverte = recueillir(err[0], r.erreurs) && erreur_ouverte;
    if (fd_entree >= 0 && fds[2].revents) {
      ssize_t m = (fds[2].revents & POLLOUT)
                      ? write(fd_entree, entree.data() + ecrit, entree.size() - ecrit)
                      : -1;
      if (m > 0) ecrit += static_cast<std::size_t>(m);
      if (m < 0 && errno == EAGAIN) continue;
      if (m < 0 || ecrit == entree.size()) {  // all written, or the program left
        close(fd_entree);
        fd_entree = -1;
      }
    }
  }
  if (fd_entree >= 0) close(fd_entree);
  close(out[0]);
  close(err[0]);

  int etat = 0;
  while (waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
  }
  if (tue) {
    r.fin = "killed after " + std::to_string(limite * kMurParSecondeDeProcesseur) +
            " s without ending: blocked";
  } else if (WIFSIGNALED(etat) && WTERMSIG(etat) == SIGXCPU) {
    r.fin = "killed after " + std::to_string(limite) + " s of processor time: did not end by itself";
  } else if (WIFSIGNALED(etat)) {
    r.termine = true;
    r.signal = true;
    r.numero = WTERMSIG(etat);
    r.fin = std::string("died by signal ") + strsignal(r.numero);
  } else {
    r.termine = true;
    r.numero = WEXITSTATUS(etat);
    r.fin = "exit status " + std::to_string(r.numero);
  }
  lire_fichiers(dossier, r);
  std::error_code ignore;
  fs::remove_all(dossier, ignore);
  return r;
}

}  // namespace soak

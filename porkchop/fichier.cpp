#include "porkchop/fichier.h"

#include "astro/erreurs.h"
#include "astro/texte.h"
#include "trace/surface.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace porkchop {

namespace {

// Permissions of a new file under the process's umask (0666 & ~umask).
mode_t permissions_ordinaires() {
  const mode_t masque = ::umask(0);
  ::umask(masque);
  return 0666 & ~masque;
}

// The reason of a failed system call; EEXIST stands here for a name taken by
// something that is not a regular file.
std::string raison(int erreur) {
  return erreur == EEXIST ? "ce n'est pas un fichier ordinaire" : trace::raison_systeme(erreur);
}

[[noreturn]] void echouer(const std::string& chemin, const char* quoi, int erreur) {
  throw astro::ErreurExecution("impossible d'écrire " + astro::entre_guillemets(chemin) + " : " + quoi + " (" +
                        raison(erreur) + ")");
}

// The temporary file being written, removed by the handler of SIGINT, SIGTERM
// and SIGHUP so that an interrupted run leaves nothing beside the target.
std::atomic<const char*> temporaire_en_cours{nullptr};

extern "C" void supprimer_temporaire(int signal) {
  if (const char* nom = temporaire_en_cours.load()) ::unlink(nom);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Keeps the name of the temporary file where the signal handlers see it for
// as long as it exists.
class Surveillance {
 public:
  explicit Surveillance(const std::string& nom) {
    temporaire_en_cours = nom.c_str();
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
      // A signal the program ignores (nohup, a background job) stays ignored.
      struct sigaction actuelle {};
      ::sigaction(s, nullptr, &actuelle);
      precedents_[n_++] = actuelle.sa_handler == SIG_IGN ? SIG_IGN : std::signal(s, supprimer_temporaire);
    }
  }
  ~Surveillance() {
    int k = 0;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, precedents_[k++]);
    temporaire_en_cours = nullptr;
  }
  Surveillance(const Surveillance&) = delete;
  Surveillance& operator=(const Surveillance&) = delete;

 private:
  void (*precedents_[3])(int) = {};
  int n_ = 0;
};

}  // namespace

void verifier_fichier_ecrivable(const std::string& chemin, const std::string& role) {
  if (chemin.empty()) throw astro::ErreurUsage(role + " : nom de fichier vide");
  if (!chemin.empty() && chemin.back() == '/')
    throw astro::ErreurUsage(role + " " + astro::entre_guillemets(chemin) + " est un dossier");
  struct stat info {};
  if (::stat(chemin.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw astro::ErreurUsage(role + " " + astro::entre_guillemets(chemin) + " est un dossier");
    if (!S_ISREG(info.st_mode))
      throw astro::ErreurUsage(role + " " + astro::entre_guillemets(chemin) + " n'est pas un fichier ordinaire");
  }
  const std::string dossier = trace::dossier_de(chemin);
  struct stat d {};
  if (::stat(dossier.c_str(), &d) != 0 || !S_ISDIR(d.st_mode))
    throw astro::ErreurUsage(role + " " + astro::entre_guillemets(chemin) + " : le dossier " + astro::entre_guillemets(dossier) +
                      " n'existe pas");
  if (::access(dossier.c_str(), W_OK | X_OK) != 0)
    throw astro::ErreurUsage(role + " " + astro::entre_guillemets(chemin) + " : pas le droit d'écrire dans le dossier " +
                      astro::entre_guillemets(dossier));
}

void ecrire_fichier(const std::string& chemin, const std::function<void(std::FILE*)>& ecrire) {
  struct stat info {};
  const bool existe = ::stat(chemin.c_str(), &info) == 0;
  if (existe && !S_ISREG(info.st_mode)) echouer(chemin, "le nom est pris", EEXIST);
  // ".NOM.XXXXXX" beside the target, for mkstemp.
  const std::string_view suffixe = ".XXXXXX";
  std::string modele = trace::debut_temporaire(chemin, suffixe.size()) + std::string(suffixe);
  std::vector<char> nom(modele.begin(), modele.end());
  nom.push_back('\0');
  const int fd = ::mkstemp(nom.data());
  if (fd < 0) echouer(chemin, "fichier temporaire impossible à créer", errno);
  const std::string temporaire = nom.data();
  const Surveillance surveillance(temporaire);
  std::FILE* f = ::fdopen(fd, "w");
  if (f == nullptr) {
    const int e = errno;
    ::close(fd);
    ::unlink(temporaire.c_str());
    echouer(chemin, "fichier temporaire impossible à ouvrir", e);
  }
  // A replaced file keeps its permissions (a private table stays private).
  ::fchmod(fd, existe ? info.st_mode & 07777 : permissions_ordinaires());
  errno = 0;
  try {
    ecrire(f);
  } catch (...) {
    std::fclose(f);
    ::unlink(temporaire.c_str());
    throw;
  }
  int e = 0;
  if (std::fflush(f) != 0 || std::ferror(f)) e = errno ? errno : EIO;
  if (e == 0 && ::fsync(fd) != 0) e = errno;
  if (std::fclose(f) != 0 && e == 0) e = errno ? errno : EIO;
  if (e == 0 && ::rename(temporaire.c_str(), chemin.c_str()) != 0) e = errno;
  if (e != 0) {
    ::unlink(temporaire.c_str());
    echouer(chemin, "échec de l'écriture", e);
  }
}

}  // namespace porkchop

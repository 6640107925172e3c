// Output files written whole or not at all, by the usual safe-save method:
// a temporary file in the target's folder (created with O_EXCL, so never
// through an existing name or link), every byte written and synced to the
// disk (fsync), then rename(2) over the target, which the system makes
// atomic within one file system. Signals that end the program remove the
// temporary file first (sigaction handlers over fixed slots, unlink(2) being
// async-signal-safe). Every failure is one French line with the reason of
// the system call that failed.
#include "trace/fichier.h"

#include "astro/erreurs.h"
#include "astro/texte.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <utility>

namespace trace {

namespace {

// ---- Names beside the target.

// The last component of a path.
std::string nom_de(const std::string& chemin) {
  auto barre = chemin.find_last_of('/');
  return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// The folder that holds `chemin` ("." for a bare name, "/" at the root).
std::string dossier_de(const std::string& chemin) {
  auto barre = chemin.find_last_of('/');
  if (barre == std::string::npos) return ".";
  if (barre == 0) return "/";
  return chemin.substr(0, barre);
}

// "DOSSIER/.NOM", the start of a hidden temporary file beside `chemin`: its
// name cut so that `suite` more bytes still fit in NAME_MAX, as the target's
// own name does.
std::string debut_temporaire(const std::string& chemin, std::size_t suite) {
  std::string nom = nom_de(chemin);
  const std::size_t place = NAME_MAX - 1 - suite;
  if (nom.size() > place) nom.resize(place);
  return dossier_de(chemin) + "/." + nom;
}

// A temporary file just created: its descriptor (-1 when none could be,
// errno then set) and its name.
struct Temporaire {
  int descripteur = -1;
  std::string nom;
};

// Creates a new file "DOSSIER/.NOM.PID.N" beside the target, exclusively,
// mode 0666 less the umask; a name already taken moves on to the next N, a
// hundred times at most.
Temporaire creer_temporaire(const std::string& chemin) {
  static std::atomic<unsigned> compteur{0};
  const std::string pid = "." + std::to_string(::getpid()) + ".";
  const std::size_t chiffres_compteur = 10;  // an unsigned counter
  const std::string debut = debut_temporaire(chemin, pid.size() + chiffres_compteur) + pid;
  for (int essai = 0; essai < 100; ++essai) {
    std::string nom = debut + std::to_string(compteur++);
    int fd = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return {fd, nom};
    if (errno != EEXIST) break;
  }
  return {};
}

// ---- Temporary files removed on a signal.

// Temporary files being written, removed by the handler of SIGINT, SIGTERM
// and SIGHUP before the signal takes its previous course. Fixed slots: the
// handler only reads them and calls unlink(2).
constexpr int kPlaces = 8;
char noms_temporaires[kPlaces][4096];
volatile std::sig_atomic_t places_prises[kPlaces];
std::mutex verrou_places;
int nombre_pris = 0;
constexpr int kSignaux[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kNombreSignaux = 3;
struct sigaction anciennes_actions[kNombreSignaux];

extern "C" void supprimer_temporaires(int signal) {
  for (int k = 0; k < kPlaces; ++k)
    if (places_prises[k]) ::unlink(noms_temporaires[k]);
  for (int n = 0; n < kNombreSignaux; ++n)
    if (kSignaux[n] == signal) ::sigaction(signal, &anciennes_actions[n], nullptr);
  ::raise(signal);
}

// Installs the handler on each of the three signals, keeping the previous
// action; a signal the program ignores (nohup) stays ignored.
void installer_gestionnaires() {
  for (int n = 0; n < kNombreSignaux; ++n) {
    struct sigaction action {};
    action.sa_handler = supprimer_temporaires;
    sigemptyset(&action.sa_mask);
    ::sigaction(kSignaux[n], nullptr, &anciennes_actions[n]);
    if (anciennes_actions[n].sa_handler != SIG_IGN) ::sigaction(kSignaux[n], &action, nullptr);
  }
}

// Gives each signal back the action it had before installer_gestionnaires.
void rendre_gestionnaires() {
  for (int n = 0; n < kNombreSignaux; ++n)
    if (anciennes_actions[n].sa_handler != SIG_IGN) ::sigaction(kSignaux[n], &anciennes_actions[n], nullptr);
}

// Keeps `nom` where the handler sees it; returns its slot, or -1 when the
// name is too long or every slot is taken (the file is then still removed on
// every failure, only not on a signal).
int inscrire_temporaire(const std::string& nom) {
  std::lock_guard<std::mutex> garde(verrou_places);
  if (nom.size() >= sizeof noms_temporaires[0]) return -1;
  for (int k = 0; k < kPlaces; ++k) {
    if (places_prises[k]) continue;
    std::memcpy(noms_temporaires[k], nom.c_str(), nom.size() + 1);
    if (nombre_pris++ == 0) installer_gestionnaires();
    places_prises[k] = 1;
    return k;
  }
  return -1;
}

// Frees the slot taken by inscrire_temporaire (nothing for -1).
void desinscrire_temporaire(int place) {
  if (place < 0) return;
  std::lock_guard<std::mutex> garde(verrou_places);
  places_prises[place] = 0;
  if (--nombre_pris == 0) rendre_gestionnaires();
}

// SIGINT, SIGTERM and SIGHUP held back in this thread for its lifetime, so
// that none lands between the creation of a temporary file and its slot;
// one that came meanwhile is delivered when they are let through again.
class SignauxRetenus {
 public:
  SignauxRetenus() {
    sigset_t retenus;
    sigemptyset(&retenus);
    for (int s : kSignaux) sigaddset(&retenus, s);
    ::pthread_sigmask(SIG_BLOCK, &retenus, &avant_);
  }
  ~SignauxRetenus() { ::pthread_sigmask(SIG_SETMASK, &avant_, nullptr); }
  SignauxRetenus(const SignauxRetenus&) = delete;
  SignauxRetenus& operator=(const SignauxRetenus&) = delete;

 private:
  sigset_t avant_;
};

// ---- The file's own failures.

[[noreturn]] void refuser_cible(const std::string& chemin, const char* raison) {
  throw astro::ErreurExecution("impossible d'écrire " + astro::entre_guillemets(chemin) + " : " + raison);
}

}  // namespace

std::string raison_systeme(int erreur) {
  switch (erreur) {
    case ENOSPC: return "plus de place sur le disque";
    case EFBIG: return "fichier trop grand pour la limite de taille";
    case EDQUOT: return "quota de disque dépassé";
    case EACCES:
    case EPERM: return "permission refusée";
    case EROFS: return "système de fichiers en lecture seule";
    case EIO: return "erreur d'entrée-sortie";
    case ENOENT: return "dossier inexistant";
    case EISDIR: return "c'est un dossier";
    case ENAMETOOLONG: return "nom de fichier trop long";
    default: return std::strerror(erreur);
  }
}

void verifier_fichier_ecrivable(const std::string& chemin, const std::string& role) {
  if (chemin.empty()) throw astro::ErreurUsage(role + " : nom de fichier vide");
  const std::string cite = role + " " + astro::entre_guillemets(chemin);
  if (chemin.back() == '/') throw astro::ErreurUsage(cite + " est un dossier");
  struct stat info {};
  if (::stat(chemin.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw astro::ErreurUsage(cite + " est un dossier");
    if (!S_ISREG(info.st_mode)) throw astro::ErreurUsage(cite + " n'est pas un fichier ordinaire");
  }
  const std::string dossier = dossier_de(chemin);
  struct stat d {};
  if (::stat(dossier.c_str(), &d) != 0 || !S_ISDIR(d.st_mode))
    throw astro::ErreurUsage(cite + " : le dossier " + astro::entre_guillemets(dossier) + " n'existe pas");
  if (::access(dossier.c_str(), W_OK | X_OK) != 0)
    throw astro::ErreurUsage(cite + " : pas le droit d'écrire dans le dossier " + astro::entre_guillemets(dossier));
}

FichierSortie::FichierSortie(const std::string& chemin) : chemin_(chemin) {
  struct stat etat {};
  const bool existe = ::stat(chemin.c_str(), &etat) == 0;
  if (existe && S_ISDIR(etat.st_mode)) refuser_cible(chemin, "c'est un dossier");
  if (existe && !S_ISREG(etat.st_mode)) refuser_cible(chemin, "ce n'est pas un fichier ordinaire");
  {
    const SignauxRetenus retenus;
    Temporaire t = creer_temporaire(chemin);
    if (t.descripteur < 0) echouer("d'écrire", errno);
    descripteur_ = t.descripteur;
    temporaire_ = std::move(t.nom);
    place_ = inscrire_temporaire(temporaire_);
  }
  // A new file's mode is 0666 less the umask, set by open(2); a replaced
  // file keeps its own (a private table or picture stays private).
  if (existe) (void)::fchmod(descripteur_, etat.st_mode & 07777);
}

FichierSortie::~FichierSortie() {
  if (!termine_) abandonner();
}

void FichierSortie::abandonner() {
  if (descripteur_ >= 0) ::close(descripteur_);
  descripteur_ = -1;
  if (!temporaire_.empty()) ::unlink(temporaire_.c_str());
  desinscrire_temporaire(place_);
  place_ = -1;
  termine_ = true;
}

void FichierSortie::echouer(const char* verbe, int erreur) {
  abandonner();
  throw astro::ErreurExecution(std::string("impossible ") + verbe + " " + astro::entre_guillemets(chemin_) + " : " +
                               raison_systeme(erreur));
}

bool FichierSortie::ecrire(const void* octets, std::size_t longueur) {
  if (erreur_ != 0 || descripteur_ < 0) return false;
  const auto* o = static_cast<const unsigned char*>(octets);
  while (longueur > 0) {
    ssize_t n = ::write(descripteur_, o, longueur);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      erreur_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    o += n;
    longueur -= static_cast<std::size_t>(n);
  }
  return true;
}

void FichierSortie::noter_erreur(int erreur) {
  if (erreur_ == 0) erreur_ = erreur;
}

void FichierSortie::verifier_ecriture() {
  if (erreur_ != 0) echouer("d'écrire", erreur_);
}

void FichierSortie::terminer() {
  if (termine_) refuser_cible(chemin_, "déjà terminé");
  // A file system that cannot sync (EINVAL) still gets the file.
  if (erreur_ == 0 && ::fsync(descripteur_) != 0 && errno != EINVAL) erreur_ = errno;
  const int fermeture = ::close(descripteur_);
  descripteur_ = -1;
  if (fermeture != 0 && erreur_ == 0) erreur_ = errno;
  if (erreur_ != 0) echouer("d'écrire", erreur_);
  if (::rename(temporaire_.c_str(), chemin_.c_str()) != 0) echouer("de remplacer", errno);
  termine_ = true;
  desinscrire_temporaire(place_);
  place_ = -1;
}

namespace {

// A stream of the C library over the file's descriptor (a duplicate, which
// fclose closes, so that the file stays open for terminer()).
std::FILE* ouvrir_flux(FichierSortie& fichier) {
  const int copie = ::dup(fichier.descripteur());
  std::FILE* f = copie >= 0 ? ::fdopen(copie, "w") : nullptr;
  if (f == nullptr) {
    fichier.noter_erreur(errno != 0 ? errno : EIO);
    if (copie >= 0) ::close(copie);
    fichier.verifier_ecriture();
  }
  return f;
}

// Flushes and closes the stream; its first failure becomes the file's.
void fermer_flux(FichierSortie& fichier, std::FILE* f) {
  int e = 0;
  if (std::fflush(f) != 0 || std::ferror(f)) e = errno ? errno : EIO;
  if (std::fclose(f) != 0 && e == 0) e = errno ? errno : EIO;
  if (e != 0) fichier.noter_erreur(e);
}

}  // namespace

void ecrire_fichier(const std::string& chemin, const std::function<void(std::FILE*)>& ecrire) {
  FichierSortie fichier(chemin);
  std::FILE* f = ouvrir_flux(fichier);
  errno = 0;
  try {
    ecrire(f);
  } catch (...) {
    std::fclose(f);
    throw;
  }
  fermer_flux(fichier, f);
  fichier.terminer();
}

}  // namespace trace

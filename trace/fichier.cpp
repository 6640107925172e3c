// Output files written whole or not at all, by the usual safe-save method:
// a temporary file in the target's folder (created with O_EXCL, so never
// through an existing name or link), every byte written and synced to the
// disk (fsync), then rename(2) over the target, which the system makes
// atomic within one file system, and the folder synced so that the new name
// survives a power loss. Symbolic links are followed to the file they name;
// a file with several hard links, or whose owner a new file could not be
// given, is overwritten in place from the complete temporary copy instead,
// with the catchable signals held. Every name is looked up from the target's
// folder (openat(2) and its kin), so that only the folder's path must fit in
// PATH_MAX. Signals that end the program remove the temporary file first
// (sigaction handlers over fixed slots, unlinkat(2) being
// async-signal-safe). Every failure is one French line with the reason of
// the system call that failed.
#include "trace/fichier.h"

#include "astro/erreurs.h"
#include "astro/texte.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <utility>

namespace trace {

namespace {

// ---- Names of the target and beside it.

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

// Longest name, bytes, that the folder `dossier` holds (its _PC_NAME_MAX;
// NAME_MAX when the system cannot tell).
std::size_t nom_max_du_dossier(const std::string& dossier) {
  const long n = ::pathconf(dossier.c_str(), _PC_NAME_MAX);
  return n > 0 ? static_cast<std::size_t>(n) : NAME_MAX;
}

// The file a write to `chemin` reaches: `chemin` itself, or the end of the
// chain of symbolic links that starts there (a relative link read from the
// folder of the link), at most 40 links as the system itself allows. Sets
// `erreur` to ELOOP beyond, to the errno of a link that cannot be read.
std::string cible_des_liens(const std::string& chemin, int& erreur) {
  constexpr int kLiensMax = 40;
  std::string cible = chemin;
  erreur = 0;
  for (int n = 0; n <= kLiensMax; ++n) {
    struct stat info {};
    if (::lstat(cible.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return cible;
    if (n == kLiensMax) break;
    char lien[PATH_MAX];
    const ssize_t longueur = ::readlink(cible.c_str(), lien, sizeof lien);
    if (longueur < 0 || static_cast<std::size_t>(longueur) >= sizeof lien) {
      erreur = longueur < 0 ? errno : ENAMETOOLONG;
      return cible;
    }
    const std::string suite(lien, static_cast<std::size_t>(longueur));
    cible = suite.starts_with('/') ? suite : dossier_de(cible) + "/" + suite;
  }
  erreur = ELOOP;
  return cible;
}

// True when a new file could not take the place of the file described by
// `info` without changing it for its other users: a second hard link would
// keep the old content, or its owner and group are not those a file created
// by this process gets and the process may not give them (only the
// superuser gives a file to another user; a user may give it any group of
// his own).
bool renommer_changerait(const struct stat& info) {
  if (info.st_nlink > 1) return true;
  if (::geteuid() == 0) return false;
  if (info.st_uid != ::geteuid()) return true;
  if (info.st_gid == ::getegid()) return false;
  gid_t groupes[NGROUPS_MAX];
  const int n = ::getgroups(NGROUPS_MAX, groupes);
  return n < 0 || std::find(groupes, groupes + n, info.st_gid) == groupes + n;
}

// ".NOM.PID.", the start of a hidden temporary file's name beside the
// target NOM in a folder whose names hold `nom_max` bytes: NOM cut (never
// inside a UTF-8 character) so that the counter's 10 digits still fit.
std::string debut_temporaire(const std::string& nom, std::size_t nom_max) {
  const std::string pid = "." + std::to_string(::getpid()) + ".";
  const std::size_t chiffres_compteur = 10;  // an unsigned counter
  const std::size_t reserve = 1 + pid.size() + chiffres_compteur;
  std::size_t garde = nom_max > reserve ? std::min(nom.size(), nom_max - reserve) : 0;
  while (garde > 0 && garde < nom.size() && (static_cast<unsigned char>(nom[garde]) & 0xC0) == 0x80) --garde;
  return "." + nom.substr(0, garde) + pid;
}

// A temporary file just created: its descriptor (-1 when none could be,
// errno then set) and its name in the folder.
struct Temporaire {
  int descripteur = -1;
  std::string nom;
};

// Creates a new file ".NOM.PID.N" in the folder `dossier` (a descriptor)
// beside its file `nom`, exclusively, mode 0666 less the umask, open for
// reading too (an in-place copy reads it back); a name
// already taken moves on to the next N, a hundred times at most.
Temporaire creer_temporaire(int dossier, const std::string& nom, std::size_t nom_max) {
  static std::atomic<unsigned> compteur{0};
  const std::string debut = debut_temporaire(nom, nom_max);
  for (int essai = 0; essai < 100; ++essai) {
    std::string t = debut + std::to_string(compteur++);
    int fd = ::openat(dossier, t.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return {fd, t};
    if (errno != EEXIST) break;
  }
  return {};
}

// The folder `dossier` opened for the lookups of its names (and for
// fsync(2) when it may be read); -1 with errno set when it cannot be.
int ouvrir_dossier(const std::string& dossier) {
  const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::open(dossier.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Syncs a folder, so that the names created or renamed in it survive a
// power loss; a folder that cannot be synced (opened without reading, or a
// file system without it) is left to the system: 0, or the errno of an I/O
// failure.
int synchroniser_dossier(int dossier) {
  if (::fsync(dossier) == 0 || errno == EINVAL || errno == EBADF || errno == EROFS) return 0;
  return errno;
}

// ---- Temporary files removed on a signal.

// Temporary files being written, removed by the handler of SIGINT, SIGTERM,
// SIGHUP and SIGQUIT before the signal takes its previous course. Fixed
// slots (a folder descriptor and a name): the handler only reads them and
// calls unlinkat(2).
//
// A signal sent to the process reaches any thread that does not block it.
// So that none lands while a thread has created a temporary file and not yet
// put it in its slot, or has begun an in-place copy, such a thread works in
// a held section (SectionRetenue): the signals blocked in it, and counted in
// sections_retenues. The handler, in whichever thread it runs, first marks
// signal_en_cours, then waits until no thread is in a held section before
// it removes the files; a thread about to enter one while a signal is being
// handled waits instead (the process is about to end, or the program's own
// handler is about to run). The count and the mark are sequentially
// consistent atomics: of the handler and the entering thread, at least one
// sees the other.
constexpr int kPlaces = 8;
char noms_temporaires[kPlaces][NAME_MAX + 1];
int dossiers_temporaires[kPlaces];
volatile std::sig_atomic_t places_prises[kPlaces];
std::atomic<int> sections_retenues{0};
std::atomic<int> signal_en_cours{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads these");
std::mutex verrou_places;
bool places_reservees[kPlaces];  // under the lock; the handler reads places_prises
int nombre_pris = 0;
constexpr int kSignaux[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kNombreSignaux = 4;
struct sigaction anciennes_actions[kNombreSignaux];

// Sleeps a millisecond (nanosleep(2), async-signal-safe): the step of the
// waits for a held section or for a signal being handled.
void patienter() {
  const timespec pas{0, 1000000};
  ::nanosleep(&pas, nullptr);
}

extern "C" void supprimer_temporaires(int signal) {
  ++signal_en_cours;
  while (sections_retenues.load() > 0) patienter();
  for (int k = 0; k < kPlaces; ++k)
    if (places_prises[k]) ::unlinkat(dossiers_temporaires[k], noms_temporaires[k], 0);
  bool fatal = true;
  for (int n = 0; n < kNombreSignaux; ++n)
    if (kSignaux[n] == signal) {
      ::sigaction(signal, &anciennes_actions[n], nullptr);
      fatal = anciennes_actions[n].sa_handler == SIG_DFL;
    }
  // Delivered when this handler returns: the default action ends the
  // process (the mark stays, so that no new file is begun meanwhile); the
  // program's own handler runs, and the other threads may go on.
  ::raise(signal);
  if (!fatal) --signal_en_cours;
}

// Installs the handler on each of the signals, keeping the previous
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

// A held section for the lifetime of this object: SIGINT, SIGTERM, SIGHUP
// and SIGQUIT blocked in this thread (one that comes meanwhile is delivered
// when they are let through again) and counted in sections_retenues for the
// handler in the other threads. Nested sections count once.
class SectionRetenue {
 public:
  SectionRetenue() {
    if (profondeur_++ > 0) return;
    sigset_t retenus;
    sigemptyset(&retenus);
    for (int s : kSignaux) sigaddset(&retenus, s);
    ::pthread_sigmask(SIG_BLOCK, &retenus, &avant_);
    for (;;) {
      ++sections_retenues;
      if (signal_en_cours.load() == 0) break;
      --sections_retenues;  // a handler waits for the sections to end
      patienter();
    }
  }
  // A handler that waited for this section then acts before this thread
  // goes on: the program does not end normally, nor begin a new file,
  // while a signal taken meanwhile is still on its way.
  ~SectionRetenue() {
    if (--profondeur_ > 0) return;
    --sections_retenues;
    ::pthread_sigmask(SIG_SETMASK, &avant_, nullptr);
    while (signal_en_cours.load() > 0) patienter();
  }
  SectionRetenue(const SectionRetenue&) = delete;
  SectionRetenue& operator=(const SectionRetenue&) = delete;

 private:
  static thread_local int profondeur_;
  sigset_t avant_;
};

thread_local int SectionRetenue::profondeur_ = 0;

// Takes a free slot for a temporary file about to be created, the handlers
// installed first (so that a signal never finds a file created under the
// default action); -1 when every slot is taken (the file is then still
// removed on every failure, only not on a signal). Called in a held
// section, as every use of the slots' lock, which a handler never waits on.
int reserver_place() {
  std::lock_guard<std::mutex> garde(verrou_places);
  for (int k = 0; k < kPlaces; ++k) {
    if (places_reservees[k]) continue;
    places_reservees[k] = true;
    if (nombre_pris++ == 0) installer_gestionnaires();
    return k;
  }
  return -1;
}

// Puts the file `nom` (in the folder `dossier`), just created, in its slot
// `place`, where the handler sees it (nothing for -1).
void occuper_place(int place, int dossier, const std::string& nom) {
  if (place < 0 || nom.size() >= sizeof noms_temporaires[0]) return;
  std::memcpy(noms_temporaires[place], nom.c_str(), nom.size() + 1);
  dossiers_temporaires[place] = dossier;
  places_prises[place] = 1;
}

// Frees the slot taken by reserver_place (nothing for -1); the handlers go
// with the last one.
void desinscrire_temporaire(int place) {
  if (place < 0) return;
  const SectionRetenue section;
  std::lock_guard<std::mutex> garde(verrou_places);
  places_prises[place] = 0;
  places_reservees[place] = false;
  if (--nombre_pris == 0) rendre_gestionnaires();
}

// ---- Copying in place.

// Writes all `longueur` bytes of `octets` at `position` of the file `fd`;
// 0, or the errno of the failure.
int ecrire_a(int fd, const unsigned char* octets, std::size_t longueur, off_t position) {
  while (longueur > 0) {
    const ssize_t n = ::pwrite(fd, octets, longueur, position);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    octets += n;
    position += n;
    longueur -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Copies the `taille` bytes of the file `source` over the start of the file
// `cible`, 64 KiB at a time; 0, or the errno of the first failure.
int copier_octets(int source, int cible, off_t taille) {
  unsigned char tampon[1 << 16];
  for (off_t position = 0; position < taille;) {
    const ssize_t lu = ::pread(source, tampon, sizeof tampon, position);
    if (lu < 0 && errno == EINTR) continue;
    if (lu <= 0) return lu < 0 ? errno : EIO;
    if (const int e = ecrire_a(cible, tampon, static_cast<std::size_t>(lu), position); e != 0) return e;
    position += lu;
  }
  return 0;
}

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
    case ELOOP: return "trop de liens symboliques";
    case ENOMEM: return "mémoire insuffisante";
    default: return std::strerror(erreur);
  }
}

void verifier_fichier_ecrivable(const std::string& chemin, const std::string& role) {
  if (chemin.empty()) throw astro::ErreurUsage(role + " : nom de fichier vide");
  const std::string cite = role + " " + astro::entre_guillemets(chemin);
  if (chemin.back() == '/') throw astro::ErreurUsage(cite + " est un dossier");
  if (chemin.size() >= PATH_MAX)
    throw astro::ErreurUsage(cite + " : nom trop long (" + std::to_string(chemin.size()) + " octets, au plus " +
                             std::to_string(PATH_MAX - 1) + ")");
  int erreur = 0;
  const std::string cible = cible_des_liens(chemin, erreur);
  if (erreur != 0) throw astro::ErreurUsage(cite + " : " + raison_systeme(erreur));
  struct stat info {};
  const bool existe = ::stat(cible.c_str(), &info) == 0;
  if (existe && S_ISDIR(info.st_mode)) throw astro::ErreurUsage(cite + " est un dossier");
  if (existe && !S_ISREG(info.st_mode)) throw astro::ErreurUsage(cite + " n'est pas un fichier ordinaire");
  const std::string dossier = dossier_de(cible);
  struct stat d {};
  if (::stat(dossier.c_str(), &d) != 0 || !S_ISDIR(d.st_mode))
    throw astro::ErreurUsage(cite + " : le dossier " + astro::entre_guillemets(dossier) + " n'existe pas");
  const std::size_t nom = nom_de(cible).size(), nom_max = nom_max_du_dossier(dossier);
  if (nom > nom_max)
    throw astro::ErreurUsage(cite + " : nom trop long (" + std::to_string(nom) + " octets, au plus " +
                             std::to_string(nom_max) + " dans ce dossier)");
  if (::access(dossier.c_str(), W_OK | X_OK) != 0)
    throw astro::ErreurUsage(cite + " : pas le droit d'écrire dans le dossier " + astro::entre_guillemets(dossier));
  if (existe && renommer_changerait(info) && ::faccessat(AT_FDCWD, cible.c_str(), W_OK, AT_EACCESS) != 0)
    throw astro::ErreurUsage(cite + " : pas le droit d'écrire ce fichier");
}

// The steps: 1. the target at the end of the symbolic links; 2. its folder
// opened, the target checked; 3. the temporary file created and put in a
// slot, in a held section; 4. the mode, owner and group of a
// file replaced given to it, or the choice to overwrite in place.
FichierSortie::FichierSortie(const std::string& chemin) : chemin_(chemin) {
  int erreur = 0;
  const std::string cible = cible_des_liens(chemin, erreur);
  if (erreur != 0) echouer("d'écrire", erreur);
  nom_cible_ = nom_de(cible);
  dossier_cible_ = dossier_de(cible);
  const std::string& dossier = dossier_cible_;
  dossier_.fd = ouvrir_dossier(dossier);
  if (dossier_.fd < 0) echouer("d'écrire", errno == ENOTDIR ? ENOENT : errno);
  struct stat etat {};
  const bool existe = ::fstatat(dossier_.fd, nom_cible_.c_str(), &etat, 0) == 0;
  if (existe && S_ISDIR(etat.st_mode)) {
    abandonner();
    refuser_cible(chemin, "c'est un dossier");
  }
  if (existe && !S_ISREG(etat.st_mode)) {
    abandonner();
    refuser_cible(chemin, "ce n'est pas un fichier ordinaire");
  }
  {
    const SectionRetenue section;
    place_ = reserver_place();
    Temporaire t = creer_temporaire(dossier_.fd, nom_cible_, nom_max_du_dossier(dossier));
    if (t.descripteur < 0) echouer("d'écrire", errno);
    descripteur_ = t.descripteur;
    temporaire_ = std::move(t.nom);
    occuper_place(place_, dossier_.fd, temporaire_);
  }
  if (!existe) return;  // mode 0666 less the umask, set by open(2)
  en_place_ = renommer_changerait(etat);
  if (!en_place_ && (etat.st_uid != ::geteuid() || etat.st_gid != ::getegid()))
    en_place_ = ::fchown(descripteur_, etat.st_uid, etat.st_gid) != 0;
  // A replaced file keeps its own mode (a private table or picture stays
  // private), set after the owner, whose change clears set-user-ID bits.
  (void)::fchmod(descripteur_, etat.st_mode & 07777);
}

FichierSortie::~FichierSortie() {
  if (!termine_) abandonner();
}

FichierSortie::Dossier::~Dossier() {
  if (fd >= 0) ::close(fd);
}

void FichierSortie::abandonner() {
  if (descripteur_ >= 0) ::close(descripteur_);
  descripteur_ = -1;
  if (!temporaire_.empty()) ::unlinkat(dossier_.fd, temporaire_.c_str(), 0);
  temporaire_.clear();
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
  if (erreur_ != 0) echouer("d'écrire", erreur_);
  if (en_place_)
    copier_en_place();
  else
    renommer();
}

// The rename path: the synced temporary file takes the target's name, then
// the folder is synced so that the new name is on the disk too.
void FichierSortie::renommer() {
  const int fermeture = ::close(descripteur_);
  descripteur_ = -1;
  if (fermeture != 0) echouer("d'écrire", errno);
  if (::renameat(dossier_.fd, temporaire_.c_str(), dossier_.fd, nom_cible_.c_str()) != 0) echouer("de remplacer", errno);
  temporaire_.clear();
  termine_ = true;
  desinscrire_temporaire(place_);
  place_ = -1;
  if (const int e = synchroniser_dossier(dossier_.fd); e != 0) echouer("d'écrire", e);
}

// The in-place path, in a held section: 1. the folder synced, so that the
// complete copy's name is on the disk before the target changes; 2. the
// target opened, locked (flock(2), against another run writing it at the
// same time) and grown to the new size (a full disk or a size limit
// fails here, the target cut back to its old size); 3. the copy written
// over it, cut to its size and synced; 4. the temporary copy removed. A
// failure in 3 keeps the temporary copy, which alone is whole, and names
// it.
void FichierSortie::copier_en_place() {
  const SectionRetenue section;
  if (const int e = synchroniser_dossier(dossier_.fd); e != 0) echouer("d'écrire", e);
  struct stat copie {}, ancien {};
  if (::fstat(descripteur_, &copie) != 0) echouer("d'écrire", errno);
  const int cible = ::openat(dossier_.fd, nom_cible_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (cible < 0) echouer("d'écrire", errno);
  // Another run copying into the same file waits its turn: two copies
  // interleaved would give neither content.
  while (::flock(cible, LOCK_EX) != 0 && errno == EINTR) {
  }
  if (::fstat(cible, &ancien) != 0 || !S_ISREG(ancien.st_mode)) {
    const int e = errno;
    ::close(cible);
    if (!S_ISREG(ancien.st_mode)) refuser_cible(chemin_, "ce n'est pas un fichier ordinaire");
    echouer("d'écrire", e);
  }
  if (copie.st_size > ancien.st_size) {
    const int e = ::posix_fallocate(cible, ancien.st_size, copie.st_size - ancien.st_size);
    if (e != 0 && e != EOPNOTSUPP && e != EINVAL) {
      (void)::ftruncate(cible, ancien.st_size);
      ::close(cible);
      echouer("d'écrire", e);
    }
  }
  int e = copier_octets(descripteur_, cible, copie.st_size);
  if (e == 0 && ::ftruncate(cible, copie.st_size) != 0) e = errno;
  if (e == 0 && ::fsync(cible) != 0 && errno != EINVAL) e = errno;
  if (::close(cible) != 0 && e == 0) e = errno;
  if (e != 0) garder_la_copie(e);
  abandonner();  // the copy removed: the target holds it whole
}

// An in-place copy that failed after the target began to change: the
// temporary copy, complete and synced, is kept as the way back and named.
void FichierSortie::garder_la_copie(int erreur) {
  const std::string copie = dossier_cible_ + "/" + temporaire_;
  ::close(descripteur_);
  descripteur_ = -1;
  temporaire_.clear();
  desinscrire_temporaire(place_);
  place_ = -1;
  termine_ = true;
  throw astro::ErreurExecution("impossible d'écrire " + astro::entre_guillemets(chemin_) + " : " +
                               raison_systeme(erreur) + " ; son nouveau contenu complet est gardé dans " +
                               astro::entre_guillemets(copie));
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

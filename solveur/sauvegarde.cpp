// Safe writing of a results file: a temporary file beside it, flushed to the
// disk and renamed over the name (POSIX rename replaces atomically), or, where
// that cannot be done, in place under an advisory lock, with a rollback
// journal of the former content beside it (as a database's rollback journal)
// and undone on failure. The asynchronous signals are held while the disk
// changes, so that they act only once the file is whole.
#include "sauvegarde.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace solveur {

namespace {

// How long a save waits for another program that writes the same file in
// place (advisory lock): 50 tries 0.1 s apart, 5 s in all.
constexpr int essais_verrou = 50;
constexpr long pause_verrou_ns = 100000000L;

// The asynchronous signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP,
// SIGALRM, SIGUSR1...) held, blocked, for the lifetime of the object, then
// the former mask given back: a signal that came meanwhile acts then, once
// the file is whole. The faults that the program raises itself (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT) are never held; SIGKILL
// and SIGSTOP cannot be.
class SignauxRetenus {
 public:
  SignauxRetenus() {
    sigset_t retenus;
    sigfillset(&retenus);
    for (int faute : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT})
      sigdelset(&retenus, faute);
    sigprocmask(SIG_BLOCK, &retenus, &avant_);
  }
  ~SignauxRetenus() { sigprocmask(SIG_SETMASK, &avant_, nullptr); }
  SignauxRetenus(const SignauxRetenus&) = delete;
  SignauxRetenus& operator=(const SignauxRetenus&) = delete;

 private:
  sigset_t avant_;
};

Sauvegarde echec_creation(std::string raison) {
  Sauvegarde s;
  s.a_la_creation = true;
  s.ancien_conserve = true;  // nothing was written
  s.raison = std::move(raison);
  return s;
}

Sauvegarde echec_ecriture(int erreur, bool ancien_conserve) {
  Sauvegarde s;
  s.ancien_conserve = ancien_conserve;
  s.raison = std::strerror(erreur);
  return s;
}

Sauvegarde reussite() {
  Sauvegarde s;
  s.reussie = true;
  s.ancien_conserve = false;
  return s;
}

// Why a name that exists and is not a regular file cannot hold results, or
// an empty text when it can (regular file, character device).
std::string refus_du_type(mode_t mode) {
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "c'est un tube nommé (FIFO), pas un fichier ordinaire";
  if (S_ISSOCK(mode)) return "c'est une socket, pas un fichier ordinaire";
  if (S_ISBLK(mode)) return "c'est un périphérique de blocs, pas un fichier ordinaire";
  return std::string();
}

// Writes the `taille` bytes of `donnees` at offset `position` of fd (-1: at
// the current offset); `fait` counts the bytes written. Returns 0, or the
// error number of the failed write.
int ecrire_tout(int fd, const char* donnees, std::size_t taille, off_t position,
                std::size_t& fait) {
  fait = 0;
  while (fait < taille) {
    const ssize_t n = position < 0
        ? write(fd, donnees + fait, taille - fait)
        : pwrite(fd, donnees + fait, taille - fait, position + static_cast<off_t>(fait));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    fait += static_cast<std::size_t>(n);
  }
  return 0;
}
int ecrire_tout(int fd, const char* donnees, std::size_t taille, off_t position) {
  std::size_t fait = 0;
  return ecrire_tout(fd, donnees, taille, position, fait);
}

// The whole content of the regular file fd, into `contenu`. Returns 0 or
// the error number.
int lire_tout(int fd, std::string& contenu) {
  char tampon[65536];
  off_t position = 0;
  for (;;) {
    const ssize_t n = pread(fd, tampon, sizeof tampon, position);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    contenu.append(tampon, static_cast<std::size_t>(n));
    position += n;
  }
}

// Opened without blocking (a named pipe without a reader would wait for one
// for ever), then made blocking again for the writes.
int ouvrir_sans_attendre(const char* nom, int drapeaux, mode_t mode = 0) {
  const int fd = open(nom, drapeaux | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Exclusive advisory lock on fd, waited for 5 s at most. Returns 0 or the
// error number (EWOULDBLOCK: another program still holds it).
int verrouiller(int fd) {
  for (int essai = 0;; ++essai) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (essai == essais_verrou) return EWOULDBLOCK;
    const timespec pause = {0, pause_verrou_ns};
    nanosleep(&pause, nullptr);
  }
}

// Closes fd; returns 0 or the error number of the close (a write that the
// file system refuses late shows there).
int fermer(int fd) { return close(fd) == 0 ? 0 : errno; }

// Writes the whole of `contenu` at fd's offset, flushes it to the disk when
// `vers_le_disque` (a device has no disk to flush), then closes fd. Returns 0
// or the error number of the first step that failed; fd is closed either way.
int ecrire_et_fermer(int fd, const std::string& contenu, bool vers_le_disque) {
  int erreur = ecrire_tout(fd, contenu.data(), contenu.size(), -1);
  if (erreur == 0 && vers_le_disque && fsync(fd) != 0) erreur = errno;
  const int a_la_fermeture = fermer(fd);
  return erreur != 0 ? erreur : a_la_fermeture;
}

// A character device (/dev/null, /dev/full): written as it is.
Sauvegarde ecrire_peripherique(const char* nom, const std::string& contenu) {
  const int fd = ouvrir_sans_attendre(nom, O_WRONLY);
  if (fd < 0) return echec_creation(std::strerror(errno));
  const int erreur = ecrire_et_fermer(fd, contenu, false);
  return erreur == 0 ? reussite() : echec_ecriture(erreur, false);
}

// The folder that holds the name `nom` flushed to the disk, so that a name
// just given or removed in it survives a power loss. A file system that
// cannot flush a folder is not an error: the name is there for the system.
void forcer_dossier(const char* nom) {
  const std::string chemin = nom;
  const std::size_t barre = chemin.rfind('/');
  const std::string dossier = barre == std::string::npos ? "."
                              : barre == 0               ? "/"
                                                         : chemin.substr(0, barre);
  const int fd = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Rollback journal of an in-place rewrite of `nom`: the former content
// `ancien` written whole to NAME.XXXXXX beside the name (mode 0600, ours),
// flushed to the disk, then renamed NAME.XXXXXX.ancien (never over a name
// that exists) and the folder flushed. A NAME.XXXXXX.ancien is thus always
// the former content whole, and a NAME.XXXXXX left by a kill is an unfinished
// copy beside a file still untouched. Returns the journal's name, or an
// empty text when it cannot be made (a folder we may not write in, a full
// disk, a size limit, a file system without that rename): the rewrite then
// goes on without it.
// Both names are allocated before the copy is made, so that running out of
// memory cannot leave a NAME.XXXXXX behind.
std::string ecrire_journal(const char* nom, const std::string& ancien) {
  std::string journal = std::string(nom) + ".XXXXXX.ancien";
  std::string temporaire = journal.substr(0, journal.size() - std::strlen(".ancien"));
  const int fd = mkostemp(temporaire.data(), O_CLOEXEC);
  if (fd < 0) return std::string();
  journal.replace(0, temporaire.size(), temporaire);  // same length: no allocation
  if (ecrire_et_fermer(fd, ancien, true) != 0 ||
      renameat2(AT_FDCWD, temporaire.c_str(), AT_FDCWD, journal.c_str(), RENAME_NOREPLACE) != 0) {
    unlink(temporaire.c_str());
    return std::string();
  }
  forcer_dossier(nom);
  return journal;
}

// Removes the journal `journal` (empty: there is none) once the file is
// whole again.
void effacer_journal(const std::string& journal) {
  if (!journal.empty()) unlink(journal.c_str());
}

// The file fd of `nom` opened for an in-place rewrite: a regular file, locked,
// its former content read into `ancien`. Returns fd, or -1 with `echec` set.
int ouvrir_sur_place(const char* nom, std::string& ancien, Sauvegarde& echec) {
  const int fd = ouvrir_sans_attendre(nom, O_RDWR);
  if (fd < 0) {
    echec = echec_creation(std::strerror(errno));
    return -1;
  }
  struct stat etat = {};
  std::string refus = fstat(fd, &etat) != 0 ? std::strerror(errno) : refus_du_type(etat.st_mode);
  if (refus.empty() && !S_ISREG(etat.st_mode)) refus = std::strerror(EINVAL);
  if (!refus.empty()) {
    close(fd);
    echec = echec_creation(refus);
    return -1;
  }
  int erreur = verrouiller(fd);
  if (erreur == 0) erreur = lire_tout(fd, ancien);
  if (erreur != 0) {
    close(fd);
    echec = echec_ecriture(erreur, true);
    return -1;
  }
  return fd;
}

// In place, for a file that cannot be replaced: the former content is read
// first, copied to a rollback journal, and put back, at its length, when the
// new one cannot be written, cut to its length and flushed; the journal goes
// once the file is whole, new or former. Signals are held from the journal
// on. Owner, group, mode and links are untouched.
Sauvegarde ecrire_sur_place(const char* nom, const std::string& contenu) {
  std::string ancien;
  Sauvegarde echec;
  const int fd = ouvrir_sur_place(nom, ancien, echec);
  if (fd < 0) return echec;
  const SignauxRetenus retenus;
  const std::string journal = ecrire_journal(nom, ancien);
  std::size_t ecrits = 0;  // bytes of the former content overwritten
  int erreur = ecrire_tout(fd, contenu.data(), contenu.size(), 0, ecrits);
  if (erreur == 0 && ftruncate(fd, static_cast<off_t>(contenu.size())) != 0) erreur = errno;
  else if (erreur == 0) ecrits = ancien.size();  // cut to the new length
  if (erreur == 0 && fsync(fd) != 0) erreur = errno;
  if (erreur == 0) {
    erreur = fermer(fd);
    if (erreur != 0) return echec_ecriture(erreur, false);
    effacer_journal(journal);
    return reussite();
  }
  // The former content back where it was overwritten, then its length: its
  // bytes were allocated before, so they fit again even on a full disk, and
  // under a size limit only bytes below the limit were changed.
  const std::size_t a_remettre = ecrits < ancien.size() ? ecrits : ancien.size();
  bool remis = ecrire_tout(fd, ancien.data(), a_remettre, 0) == 0 &&
               ftruncate(fd, static_cast<off_t>(ancien.size())) == 0 && fsync(fd) == 0;
  remis = fermer(fd) == 0 && remis;
  if (remis) effacer_journal(journal);
  return echec_ecriture(erreur, remis);
}

// Mode of a new file: read and write for everyone, less the umask.
mode_t mode_nouveau_fichier() {
  const mode_t masque = umask(0);
  umask(masque);
  return static_cast<mode_t>(0666 & ~masque);
}

// Outcome of an attempt at a temporary file beside the name.
enum class Remplacement { fait, impossible };

// Writes `contenu` to NAME.XXXXXX beside the name, with the mode `mode` and
// the group `groupe` (-1: the one it gets), flushes it and renames it over
// the name, then flushes the folder so that the new name survives a power
// loss; signals are held meanwhile. `impossible` (nothing changed, no
// temporary file left) when the temporary file cannot be made or given that
// group; otherwise `resultat` tells how the write ended.
Remplacement remplacer(const char* nom, const std::string& contenu, mode_t mode, gid_t groupe,
                       bool ancien_existe, Sauvegarde& resultat) {
  const SignauxRetenus retenus;
  std::string temporaire = std::string(nom) + ".XXXXXX";
  const int fd = mkostemp(temporaire.data(), O_CLOEXEC);
  if (fd < 0) return Remplacement::impossible;
  struct stat etat = {};
  const bool groupe_garde = groupe == static_cast<gid_t>(-1) ||
                            (fstat(fd, &etat) == 0 && etat.st_gid == groupe) ||
                            fchown(fd, static_cast<uid_t>(-1), groupe) == 0;
  if (!groupe_garde || fchmod(fd, mode) != 0) {
    close(fd);
    unlink(temporaire.c_str());
    return Remplacement::impossible;
  }
  int erreur = ecrire_et_fermer(fd, contenu, true);
  if (erreur == 0 && rename(temporaire.c_str(), nom) != 0) erreur = errno;
  if (erreur != 0) {
    unlink(temporaire.c_str());
    resultat = echec_ecriture(erreur, ancien_existe);
  } else {
    forcer_dossier(nom);
    resultat = reussite();
  }
  return Remplacement::fait;
}

// A new file in a folder where no temporary file can be made: created
// under its own name (which fails too, most often, with the reason), and
// removed again when it cannot be written whole; signals are held meanwhile.
Sauvegarde creer_directement(const char* nom, const std::string& contenu, mode_t mode) {
  const SignauxRetenus retenus;
  const int fd = ouvrir_sans_attendre(nom, O_WRONLY | O_CREAT | O_EXCL, mode);
  if (fd < 0) return echec_creation(std::strerror(errno));
  const int erreur = ecrire_et_fermer(fd, contenu, true);
  if (erreur == 0) return reussite();
  unlink(nom);
  return echec_ecriture(erreur, false);
}

}  // namespace

Sauvegarde sauvegarder_fichier(const char* nom, const std::string& contenu) {
  struct stat lien = {};
  if (lstat(nom, &lien) != 0) {
    if (errno != ENOENT) return echec_creation(std::strerror(errno));
    const mode_t mode = mode_nouveau_fichier();
    Sauvegarde resultat;
    if (remplacer(nom, contenu, mode, static_cast<gid_t>(-1), false, resultat) ==
        Remplacement::fait)
      return resultat;
    return creer_directement(nom, contenu, mode);
  }
  // A symbolic link is judged by what it points to, and written through, in
  // place, so that it stays a link.
  const bool est_un_lien = S_ISLNK(lien.st_mode);
  struct stat etat = lien;
  if (est_un_lien && stat(nom, &etat) != 0) return echec_creation(std::strerror(errno));
  if (S_ISCHR(etat.st_mode)) return ecrire_peripherique(nom, contenu);
  const std::string refus = refus_du_type(etat.st_mode);
  if (!refus.empty()) return echec_creation(refus);
  if (!S_ISREG(etat.st_mode)) return echec_creation(std::strerror(EINVAL));
  if (est_un_lien) return ecrire_sur_place(nom, contenu);
  // A file we may not write is left alone, as opening it would refuse.
  if (faccessat(AT_FDCWD, nom, W_OK, AT_EACCESS) != 0) return echec_creation(std::strerror(errno));
  if (lien.st_nlink == 1 && lien.st_uid == geteuid()) {
    Sauvegarde resultat;
    if (remplacer(nom, contenu, lien.st_mode & 07777, lien.st_gid, true, resultat) ==
        Remplacement::fait)
      return resultat;
  }
  return ecrire_sur_place(nom, contenu);
}

}  // namespace solveur

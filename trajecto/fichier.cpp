// Results text file of a voyage. The dialogue asks for a name, then creates
// the file, or overwrites or adds to an existing one. The content is the
// recapitulation framed by the point names and followed by the description of
// the flight cases, converted to Windows-1252 with CR LF line ends.
//
// No data is lost. Every write holds an exclusive advisory lock (fcntl) on
// the file, waited for a few seconds at most, so that runs writing to one
// file at once each write a whole block. An overwrite writes a new file
// beside the old one and renames it over the old one once it is complete;
// where that would change the file's identity (other links, another owner)
// or no file can be made in the folder, it writes in place and puts the old
// content back on failure. An addition finds the end of the file under the
// lock and, when it fails, brings the file back to that length and content.
// A file-size limit is a write failure like a full disk. A directory, a
// named pipe or a socket is refused without ever blocking.
//
// The signals that end a program from outside (Ctrl-C, a hang-up, a kill)
// are held from the moment the lock is taken until the file is closed, and
// from the creation of a new file until it is written: one that comes
// meanwhile takes effect once the file is whole, so that no temporary file
// is left and the file holds its old content or its new one. SIGKILL cannot
// be held: it may leave the temporary file NAME.XXXXXX beside an intact old
// file, and in an overwrite in place the new bytes followed by the end of
// the old ones (in place nothing but the file itself can hold the way back). Every write,
// flush and close is checked, and a failure is reported on the window. The
// typed name is used as a path only.
//
// The dialogue's texts are kept as the program has always written them:
// "DEJA EXISTER . SINON", the DOS path of the example, "?????  ", "Reponse? "
// without its accent. They are deliberate; do not correct them.
#include "fichier.h"

#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "decoupe_utf8.h"
#include "fenetre.h"
#include "forme_recap.h"
#include "mission.h"
#include "signaux_retenus.h"
#include "textes.h"

namespace trajecto {

ssize_t (*ecrire_octets)(int, const void*, std::size_t) = ::write;
int delai_verrou = 5;

namespace {

// The file system receives the first 79 characters of the typed name.
constexpr std::size_t longueur_chemin_max = 79;
// An end-of-file mark (Ctrl-Z) is looked for in the last 128 bytes.
constexpr off_t zone_marque_fin = 128;
constexpr char marque_fin = '\x1A';

// ---------------------------------------------------------------- content

// The voyage's lines (UTF-8): lines 1 to 4 of the recapitulation, the point
// names, lines 5 onwards without the key prompt (line 22), then the file form
// of the description of the flight cases (its 27 rows and its closing lines).
std::vector<std::string> contenu_voyage() {
  std::vector<std::string> lignes;
  const int derniere = std::min(nb_lignes_recap, derniere_ligne_table);
  for (int i = 1; i <= std::min(4, derniere); ++i) lignes.push_back(lignes_recap[i]);
  lignes.push_back("  DEPART :" + nom_depart);
  lignes.push_back("  ARRIVEE :" + nom_arrivee);
  for (int i = 5; i <= derniere; ++i) {
    if (i != ligne_invite_notez) lignes.push_back(lignes_recap[i]);
  }
  const auto& description = description_cas_fichier();
  lignes.insert(lignes.end(), description.begin(), description.end());
  return lignes;
}

// Converts UTF-8 text to Windows-1252 through iconv; a character that
// Windows-1252 lacks, or a malformed byte, becomes '?'.
std::string en_windows_1252(iconv_t convertisseur, const std::string& texte) {
  std::string sortie;
  std::vector<char> entree(texte.begin(), texte.end());
  char* lu = entree.data();
  std::size_t reste = entree.size();
  char tampon[256];
  while (reste > 0) {
    char* ecrit = tampon;
    std::size_t place = sizeof tampon;
    const std::size_t r = iconv(convertisseur, &lu, &reste, &ecrit, &place);
    sortie.append(tampon, static_cast<std::size_t>(ecrit - tampon));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      sortie.push_back('?');
      const std::size_t saut = std::min(reste, longueur_sequence(static_cast<unsigned char>(*lu)));
      lu += saut;
      reste -= saut;
    }
  }
  return sortie;
}

// The converter from UTF-8 to Windows-1252. The C library maps its module
// on demand and says EINVAL, not ENOMEM, when memory is what failed; so when
// the program holds a reserve of memory (its new-handler gives it back and
// throws std::bad_alloc), the converter is asked for again once the reserve
// is given back. Had for the asking then, memory was the cause: the program
// ends for want of memory (std::bad_alloc). (iconv_t)-1 when none can be had.
iconv_t ouvrir_convertisseur() {
  const iconv_t convertisseur = iconv_open("WINDOWS-1252", "UTF-8");
  const std::new_handler gestionnaire = std::get_new_handler();
  if (convertisseur != reinterpret_cast<iconv_t>(-1) || gestionnaire == nullptr) return convertisseur;
  try {
    gestionnaire();
  } catch (const std::bad_alloc&) {
    // The reserve is given back; when the converter is missing for another
    // cause, the run goes on without it, a write error reported.
  }
  const iconv_t second = iconv_open("WINDOWS-1252", "UTF-8");
  if (second == reinterpret_cast<iconv_t>(-1)) return second;
  iconv_close(second);
  throw std::bad_alloc();
}

// The bytes of the voyage's block: Windows-1252, each line ended by CR LF.
std::optional<std::string> octets_du_voyage() {
  iconv_t convertisseur = ouvrir_convertisseur();
  if (convertisseur == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string octets;
  for (const std::string& ligne : contenu_voyage()) {
    octets += en_windows_1252(convertisseur, ligne);
    octets += "\r\n";
  }
  iconv_close(convertisseur);
  return octets;
}

// ---------------------------------------------------------------- files

// Writes all the bytes through the write seam; false on any failure (a full
// device, or a file-size limit: EFBIG, SIGXFSZ being ignored). `fait` counts
// the bytes written, also on failure.
bool ecrire_tout(int fd, const std::string& octets, std::size_t& fait) {
  fait = 0;
  while (fait < octets.size()) {
    const ssize_t n = ecrire_octets(fd, octets.data() + fait, octets.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    fait += static_cast<std::size_t>(n);
  }
  return true;
}
bool ecrire_tout(int fd, const std::string& octets) {
  std::size_t fait = 0;
  return ecrire_tout(fd, octets, fait);
}

// Reads `nombre` bytes at `position`; false when they cannot all be read.
bool lire_tout(int fd, std::string& octets, std::size_t nombre, off_t position) {
  octets.assign(nombre, '\0');
  std::size_t fait = 0;
  while (fait < nombre) {
    const ssize_t n = ::pread(fd, octets.data() + fait, nombre - fait, position + static_cast<off_t>(fait));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    fait += static_cast<std::size_t>(n);
  }
  return true;
}

// A regular file, or a character device such as /dev/null or /dev/full; a
// directory, a named pipe or a socket is never a results file.
bool nature_acceptee(mode_t mode) { return S_ISREG(mode) || S_ISCHR(mode); }

// Why a name that exists cannot be a results file, or "" when it may be one
// (or does not exist).
std::string raison_de_nature(const std::string& chemin) {
  struct stat etat;
  if (::stat(chemin.c_str(), &etat) != 0) return "";
  if (S_ISDIR(etat.st_mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(etat.st_mode)) return "CE NOM EST CELUI D'UN TUBE NOMME, PAS D'UN FICHIER";
  if (S_ISSOCK(etat.st_mode)) return "CE NOM EST CELUI D'UNE PRISE RESEAU, PAS D'UN FICHIER";
  return "";
}

// Opens an existing name without ever blocking (a named pipe with no reader
// would hold the open for ever) and keeps it only when it may be a results
// file; -1 otherwise. A device is then used in blocking mode, as a file is.
int ouvrir_existant(const std::string& chemin, int mode) {
  const int fd = ::open(chemin.c_str(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat etat;
  if (::fstat(fd, &etat) != 0 || !nature_acceptee(etat.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Whether the name can be opened for appending (an existing regular file or
// device that may be written); otherwise why not, for the message that
// follows a failed creation. Nothing is written.
struct Essai {
  bool ouvrable;
  std::string raison;
};
Essai essayer_en_ajout(const std::string& chemin) {
  const int fd = ouvrir_existant(chemin, O_WRONLY | O_APPEND);
  const int erreur = errno;
  if (fd >= 0) {
    ::close(fd);
    return {true, ""};
  }
  const std::string nature = raison_de_nature(chemin);
  return {false, nature.empty() ? std::strerror(erreur) : nature};
}

// Creates the new, empty file; returns "" on success, else the reason. When
// the name exists (another program may have made it since it was tried),
// it is examined again: why it cannot be written, or that it exists. An
// existing file is never emptied here.
std::string creer_vide(const std::string& chemin) {
  const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {
    const Essai essai = essayer_en_ajout(chemin);
    return essai.ouvrable ? std::strerror(EEXIST) : essai.raison;
  }
  if (fd < 0) return std::strerror(errno);
  return ::close(fd) == 0 ? "" : std::strerror(errno);
}

// ---------------------------------------------------------------- lock

volatile sig_atomic_t attente_depassee = 0;
void sur_alarme(int) { attente_depassee = 1; }

// Whether the name designates the open file (a device always does).
bool meme_fichier(const std::string& chemin, int fd) {
  struct stat ouvert, nomme;
  if (::fstat(fd, &ouvert) != 0) return false;
  if (!S_ISREG(ouvert.st_mode)) return true;
  return ::stat(chemin.c_str(), &nomme) == 0 && nomme.st_dev == ouvert.st_dev && nomme.st_ino == ouvert.st_ino;
}

// How a write of the voyage ended.
enum class Bilan { ecrit, echec, occupe };

// Takes the exclusive advisory lock (fcntl) on the whole file, waiting at
// most delai_verrou seconds for the run that holds it. Under the lock the
// name must still designate the file locked: an overwrite by another run may
// have put a new file in its place meanwhile, which is then opened and locked
// in turn. Returns the locked descriptor, or -1 (errno EWOULDBLOCK when the
// wait ran out).
int ouvrir_verrouille(const std::string& chemin, int mode) {
  struct sigaction alarme = {};
  struct sigaction avant = {};
  alarme.sa_handler = sur_alarme;  // no SA_RESTART: the wait is interrupted
  sigemptyset(&alarme.sa_mask);
  ::sigaction(SIGALRM, &alarme, &avant);
  attente_depassee = 0;
  // The alarm comes back every 0.1 s once the wait has run out, so that a
  // wait begun just after the first alarm is interrupted too.
  struct itimerval minuterie = {};
  minuterie.it_value.tv_sec = std::max(delai_verrou, 1);
  minuterie.it_interval.tv_usec = 100000;
  ::setitimer(ITIMER_REAL, &minuterie, nullptr);
  int fd = -1;
  int erreur = 0;
  for (;;) {
    fd = ouvrir_existant(chemin, mode);
    if (fd < 0) {
      erreur = errno;
      break;
    }
    struct flock verrou = {};
    verrou.l_type = F_WRLCK;
    verrou.l_whence = SEEK_SET;  // from byte 0, l_len 0: the whole file
    const bool interrompu = ::fcntl(fd, F_SETLKW, &verrou) != 0 && errno == EINTR;
    // Locked, or on a file system that has no locks (written as before,
    // without one): the name must still designate this file.
    if (!interrompu && meme_fichier(chemin, fd)) break;
    ::close(fd);  // releases the lock, if it was taken on a file since replaced
    fd = -1;
    if (attente_depassee) {
      erreur = EWOULDBLOCK;
      break;
    }
  }
  const struct itimerval arret = {};
  ::setitimer(ITIMER_REAL, &arret, nullptr);
  ::sigaction(SIGALRM, &avant, nullptr);
  errno = erreur;
  return fd;
}

// ---------------------------------------------------------------- writing

// Puts back the bytes from `debut` onwards as they were before the write:
// the first `changes` bytes of `ancien`, which the write replaced, then the
// length found under the lock. Only bytes the write could change are written
// again: they held their place in the file a moment ago, so they fit again on
// a full disk, and under a size limit they lie below it (the bytes of a file
// already beyond the limit cannot be written, so they were not changed).
void restaurer(int fd, off_t debut, const std::string& ancien, std::size_t changes) {
  const std::size_t a_remettre = std::min(changes, ancien.size());
  std::size_t fait = 0;
  while (fait < a_remettre) {
    const ssize_t n = ::pwrite(fd, ancien.data() + fait, a_remettre - fait, debut + static_cast<off_t>(fait));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    fait += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd, debut + static_cast<off_t>(ancien.size())) == 0) ::fsync(fd);
}

// Where the new block starts in a regular file of `longueur` bytes: at the
// first end-of-file mark of its last 128 bytes, else at its end; -1 when the
// file cannot be read.
off_t debut_du_bloc(int fd, off_t longueur) {
  const off_t zone = std::min(longueur, zone_marque_fin);
  std::string fin;
  if (!lire_tout(fd, fin, static_cast<std::size_t>(zone), longueur - zone)) return -1;
  const std::size_t marque = fin.find(marque_fin);
  return marque == std::string::npos ? longueur : longueur - zone + static_cast<off_t>(marque);
}

// Writes the block at `debut` of the locked regular file and cuts it just
// after; on failure the bytes from `debut` on are put back as they were.
bool ecrire_a_partir_de(int fd, off_t debut, const std::string& bloc, const std::string& ancien) {
  std::size_t changes = 0;  // bytes of `ancien` replaced so far
  bool ok = ::lseek(fd, debut, SEEK_SET) == debut && ecrire_tout(fd, bloc, changes) &&
            ::ftruncate(fd, debut + static_cast<off_t>(bloc.size())) == 0;
  if (ok) changes = std::max(changes, ancien.size());  // what followed the block is cut
  ok = ok && ::fsync(fd) == 0;
  if (!ok) restaurer(fd, debut, ancien, changes);
  return ok;
}

// Opens the file under its lock and hands a regular file, with its state,
// to `ecrire`; a device (/dev/null, /dev/full) takes the bytes as they come.
// Closing releases the lock.
Bilan sous_verrou(const std::string& chemin, const std::string& bloc,
                  const std::function<bool(int, const struct stat&)>& ecrire) {
  const int fd = ouvrir_verrouille(chemin, O_RDWR);
  if (fd < 0) return errno == EWOULDBLOCK ? Bilan::occupe : Bilan::echec;
  const SignauxRetenus retenus;  // until the file is closed, whole
  struct stat etat;
  const bool ok = ::fstat(fd, &etat) == 0 && (S_ISREG(etat.st_mode) ? ecrire(fd, etat) : ecrire_tout(fd, bloc));
  return ::close(fd) == 0 && ok ? Bilan::ecrit : Bilan::echec;
}

// Adds the block after the existing text, at its end-of-file mark (which goes
// with what follows it), both found under the lock, so that runs adding to
// the same file at once each add a whole block. On failure the file is
// brought back as it was.
Bilan ajouter_au_fichier(const std::string& chemin, const std::string& bloc) {
  return sous_verrou(chemin, bloc, [&](int fd, const struct stat& etat) {
    const off_t debut = debut_du_bloc(fd, etat.st_size);
    std::string ancien;
    return debut >= 0 && lire_tout(fd, ancien, static_cast<std::size_t>(etat.st_size - debut), debut) &&
           ecrire_a_partir_de(fd, debut, bloc, ancien);
  });
}

// The name the file is known by in its folder: through a symbolic link, the
// file it designates.
std::optional<std::string> nom_reel(const std::string& chemin) {
  struct stat lien;
  if (::lstat(chemin.c_str(), &lien) != 0 || !S_ISLNK(lien.st_mode)) return chemin;
  char resolu[PATH_MAX];
  if (::realpath(chemin.c_str(), resolu) == nullptr) return std::nullopt;
  return std::string(resolu);
}

// Overwrite through a new file made beside the old one, with its mode and
// group, and renamed over it once complete. Returns nullopt when no such file
// can be made with the same identity (a folder that may not be written, a
// group that cannot be given), so that the caller writes in place.
std::optional<bool> remplacer_par_renommage(const std::string& cible, const struct stat& etat,
                                            const std::string& bloc) {
  std::string provisoire = cible + ".XXXXXX";
  const int fd = ::mkostemp(provisoire.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat nouveau;
  const bool meme_identite = ::fstat(fd, &nouveau) == 0 && ::fchmod(fd, etat.st_mode & 07777) == 0 &&
                             (nouveau.st_gid == etat.st_gid || ::fchown(fd, static_cast<uid_t>(-1), etat.st_gid) == 0);
  if (!meme_identite) {
    ::close(fd);
    ::unlink(provisoire.c_str());
    return std::nullopt;
  }
  bool ok = ecrire_tout(fd, bloc) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(provisoire.c_str(), cible.c_str()) == 0;
  if (!ok) ::unlink(provisoire.c_str());
  return ok;
}

// Replaces the content of an existing file with the block, under the lock.
// A file of this user with one link is replaced by a new file renamed over
// it, so that the old content stays whole until the new one is. A file with
// other links, of another user, or in a folder where no file can be made is
// written in place: its old content, kept in memory, is put back when the
// new one cannot be written whole. Owner, group, mode and links stay.
Bilan remplacer_fichier(const std::string& chemin, const std::string& bloc) {
  const std::optional<std::string> cible = nom_reel(chemin);
  if (!cible) return Bilan::echec;
  return sous_verrou(*cible, bloc, [&](int fd, const struct stat& etat) {
    std::optional<bool> ok;
    if (etat.st_nlink == 1 && etat.st_uid == ::geteuid()) ok = remplacer_par_renommage(*cible, etat, bloc);
    if (ok) return *ok;
    std::string ancien;
    return lire_tout(fd, ancien, static_cast<std::size_t>(etat.st_size), 0) &&
           ecrire_a_partir_de(fd, 0, bloc, ancien);
  });
}

// Writes the voyage's block (nullopt: it could not be converted), by
// overwriting or by adding. A file-size limit makes the write fail (EFBIG)
// instead of ending the program.
Bilan ecrire_voyage(const std::string& chemin, const std::optional<std::string>& bloc, bool ecraser) {
  std::signal(SIGXFSZ, SIG_IGN);
  if (!bloc) return Bilan::echec;
  return ecraser ? remplacer_fichier(chemin, *bloc) : ajouter_au_fichier(chemin, *bloc);
}

// ---------------------------------------------------------------- dialogue

// Name prompt; an empty name (which would designate the program's own input
// or output) brings the prompt again.
void demander_nom() {
  do {
    ecrire_ligne("  DONNEZ LE NOM DU FICHIER TEXTE DANS LEQUEL VOUS VOULEZ ECRIRE");
    ecrire_ligne("  CE FICHIER PEUT DEJA EXISTER . SINON NOUS LE CREONS.");
    ecrire_ligne("  Chemin complet (pas de nom long)---> Exemple : E:\\Satellite\\...\\..\\Liste.txt");
    a_la_ligne();
    ecrire("      NOM CHOISI (Chemin complet) = ");
    nom_fichier = premiers_caracteres(lire_ligne(), longueur_texte_max);
    a_la_ligne();
  } while (nom_fichier.empty());
}

// Overwrite (1) or add (2, or any other number); a line that holds no number
// brings the question again.
bool choisir_ecrasement() {
  int choix = 0;
  for (;;) {
    ecrire_ligne("     SOUHAITEZ-VOUS ECRASER LE FICHIER EXISTANT ( Choisir --> 1 )  ??");
    ecrire_ligne("     SOUHAITEZ-VOUS AJOUTER AU FICHIER EXISTANT ( Choisir --> 2 )  ??");
    ecrire(" Reponse? ");
    if (lire_entier(choix)) return choix == 1;
  }
}

bool oui(char reponse) { return reponse == 'o' || reponse == 'O'; }
bool non(char reponse) { return reponse == 'n' || reponse == 'N'; }

// Writes the voyage, then reports a failure on the window: a file that
// another run kept locked all along the wait is said to be busy first.
void ecrire_et_signaler(const std::string& chemin, const std::optional<std::string>& bloc, bool ecraser) {
  a_la_ligne();
  const Bilan bilan = ecrire_voyage(chemin, bloc, ecraser);
  if (bilan == Bilan::occupe) ecrire_ligne("  LE FICHIER EST OCCUPE PAR UN AUTRE PROGRAMME");
  if (bilan != Bilan::ecrit) {
    ecrire_ligne("  ERREUR D'ECRITURE DU FICHIER : SON CONTENU ANTERIEUR EST CONSERVE");
    a_la_ligne();
  }
}

// The file just created, removed when nothing can be written in it (the
// memory ran out, or the block could not be converted): no empty results
// file is left by a save that never began. A file that has received a block
// (another run adding to it meanwhile) is kept.
void oter_si_vide(const std::string& chemin) {
  struct stat etat;
  if (::stat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size == 0) ::unlink(chemin.c_str());
}

// Creates the new file and writes the voyage in it, the signals held from
// the creation to the end of the write (the file is then whole); returns ""
// once written, else the reason the file could not be created.
std::string creer_et_ecrire(const std::string& chemin) {
  const SignauxRetenus retenus;
  const std::string raison = creer_vide(chemin);
  if (raison.empty()) {
    try {
      a_la_ligne();
      const std::optional<std::string> bloc = octets_du_voyage();
      if (!bloc) oter_si_vide(chemin);
      ecrire_et_signaler(chemin, bloc, false);
    } catch (const std::bad_alloc&) {
      oter_si_vide(chemin);
      throw;
    }
  }
  return raison;
}

}  // namespace

void ecriture_fichier() {
  for (;;) {
    demander_nom();
    const std::string chemin = premiers_caracteres(nom_fichier, longueur_chemin_max);
    const Essai essai = essayer_en_ajout(chemin);
    if (essai.ouvrable) {
      ecrire_ligne("      UN FICHIER DU MÊME NOM A ETE TROUVE ?????  ");
      ecrire("      FAUT-IL CONTINUER ???? (o/n)");
      if (!oui(lire_caractere())) return;
      a_la_ligne();
      const bool ecraser = choisir_ecrasement();
      ecrire_et_signaler(chemin, octets_du_voyage(), ecraser);
      return;
    }
    ecrire("     LE FICHIER N'EXISTE PAS, VOULEZ-VOUS LE CREER ? (o/n)");
    const char reponse = lire_caractere();
    if (non(reponse)) return;
    if (!oui(reponse)) fermer_fenetre(0);
    const std::string raison = creer_et_ecrire(chemin);
    if (raison.empty()) return;
    ecrire_ligne("  UN LECTEUR OU UN REPERTOIRE ASSIGNE N'EXISTE CERTAINEMENT PAS");
    ecrire_ligne("  CAUSE : " + raison);
    a_la_ligne();
  }
}

}  // namespace trajecto

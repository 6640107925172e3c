// Results text file of a voyage. The dialogue asks for a name, then creates
// the file, or overwrites or adds to an existing one. The content is the
// recapitulation framed by the point names and followed by the description of
// the flight cases, converted to Windows-1252 with CR LF line ends.
//
// No data is lost: an overwrite writes a new file beside the old one and
// renames it over the old one once it is complete; an addition that fails
// brings the file back to its former length and content. Every write, flush
// and close is checked, and a failure is reported on the window. The typed
// name is used as a path only.
#include "fichier.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "decoupe_utf8.h"
#include "fenetre.h"
#include "mission.h"
#include "textes.h"

namespace trajecto {

ssize_t (*ecrire_octets)(int, const void*, std::size_t) = ::write;

namespace {

// The file system receives the first 79 characters of the typed name.
constexpr std::size_t longueur_chemin_max = 79;
constexpr std::size_t longueur_texte_max = 255;
// An end-of-file mark (Ctrl-Z) is looked for in the last 128 bytes.
constexpr off_t zone_marque_fin = 128;
constexpr char marque_fin = '\x1A';
constexpr int derniere_ligne_table = 100;

const std::string invite_notez =
    " oooooooooo NOTEZ ET APPUYEZ SUR UNE TOUCHE POUR CONTINUER oooooooooooooooooo";

// ---------------------------------------------------------------- content

// The voyage's lines (UTF-8): lines 1 to 4 of the recapitulation, the point
// names, lines 5 onwards without the key prompt, then the file form of the
// description of the flight cases (its 27 rows and its closing lines).
std::vector<std::string> contenu_voyage() {
  std::vector<std::string> lignes;
  const int derniere = std::min(nb_lignes_recap, derniere_ligne_table);
  for (int i = 1; i <= std::min(4, derniere); ++i) lignes.push_back(lignes_recap[i]);
  lignes.push_back("  DEPART :" + nom_depart);
  lignes.push_back("  ARRIVEE :" + nom_arrivee);
  for (int i = 5; i <= derniere; ++i) {
    if (lignes_recap[i] != invite_notez) lignes.push_back(lignes_recap[i]);
  }
  const auto& description = description_cas_fichier();
  lignes.insert(lignes.end(), description.begin(), description.end());
  return lignes;
}

// Length in bytes of the UTF-8 character that starts with `octet` (1 for a
// byte that starts none).
std::size_t longueur_sequence(unsigned char octet) {
  if (octet >= 0xF0 && octet <= 0xF4) return 4;
  if (octet >= 0xE0) return octet <= 0xEF ? 3 : 1;
  if (octet >= 0xC2) return 2;
  return 1;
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

// The bytes of the voyage's block: Windows-1252, each line ended by CR LF.
std::optional<std::string> octets_du_voyage() {
  iconv_t convertisseur = iconv_open("WINDOWS-1252", "UTF-8");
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

// Writes all the bytes through the write seam; false on any failure.
bool ecrire_tout(int fd, const std::string& octets) {
  std::size_t fait = 0;
  while (fait < octets.size()) {
    const ssize_t n = ecrire_octets(fd, octets.data() + fait, octets.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    fait += static_cast<std::size_t>(n);
  }
  return true;
}

// Whether the name can be opened for appending (the file exists and may be
// written). Nothing is written.
bool ouvrable_en_ajout(const std::string& chemin) {
  const int fd = ::open(chemin.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Creates the new, empty file; false when the folder is missing or the name
// cannot be created. An existing file is never emptied here.
bool creer_vide(const std::string& chemin) {
  const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

// Where the new block starts in a regular file of `longueur` bytes: at the
// first end-of-file mark of its last 128 bytes, else at its end; -1 when the
// file cannot be read.
off_t debut_du_bloc(int fd, off_t longueur) {
  const off_t zone = std::min(longueur, zone_marque_fin);
  std::string fin(static_cast<std::size_t>(zone), '\0');
  if (zone > 0 && ::pread(fd, fin.data(), fin.size(), longueur - zone) != zone) return -1;
  const std::size_t marque = fin.find(marque_fin);
  return marque == std::string::npos ? longueur : longueur - zone + static_cast<off_t>(marque);
}

// Puts back the bytes from `debut` onwards as they were before the addition.
void restaurer(int fd, off_t debut, const std::string& queue) {
  bool ok = ::ftruncate(fd, debut) == 0;
  if (ok && !queue.empty())
    ok = ::pwrite(fd, queue.data(), queue.size(), debut) == static_cast<ssize_t>(queue.size());
  if (ok) ::fsync(fd);
}

// Adds the block after the existing text (at its end-of-file mark, which goes
// with what follows it). On failure the file is brought back as it was.
bool ajouter_au_fichier(const std::string& chemin, const std::string& bloc) {
  const int fd = ::open(chemin.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat etat;
  if (::fstat(fd, &etat) != 0) {
    ::close(fd);
    return false;
  }
  if (!S_ISREG(etat.st_mode)) {  // a device or a pipe: written as it comes
    const bool ok = ecrire_tout(fd, bloc);
    return ::close(fd) == 0 && ok;
  }
  const off_t debut = debut_du_bloc(fd, etat.st_size);
  std::string queue(static_cast<std::size_t>(std::max<off_t>(etat.st_size - debut, 0)), '\0');
  bool ok = debut >= 0 &&
            (queue.empty() || ::pread(fd, queue.data(), queue.size(), debut) ==
                                  static_cast<ssize_t>(queue.size()));
  if (ok) {
    ok = ::lseek(fd, debut, SEEK_SET) == debut && ecrire_tout(fd, bloc) &&
         ::ftruncate(fd, debut + static_cast<off_t>(bloc.size())) == 0 && ::fsync(fd) == 0;
    if (!ok) restaurer(fd, debut, queue);
  }
  return ::close(fd) == 0 && ok;
}

// Replaces the content of an existing file with the block. A regular file is
// replaced by a new file written beside it and renamed over it once complete
// (through a symbolic link, the file it designates); its permissions are kept.
bool remplacer_fichier(const std::string& chemin, const std::string& bloc) {
  struct stat etat;
  if (::stat(chemin.c_str(), &etat) != 0) return false;
  if (!S_ISREG(etat.st_mode)) {  // a device or a pipe: nothing to replace
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ecrire_tout(fd, bloc);
    return ::close(fd) == 0 && ok;
  }
  std::string cible = chemin;
  struct stat lien;
  if (::lstat(chemin.c_str(), &lien) == 0 && S_ISLNK(lien.st_mode)) {
    char resolu[PATH_MAX];
    if (::realpath(chemin.c_str(), resolu) == nullptr) return false;
    cible = resolu;
  }
  std::string provisoire = cible + ".XXXXXX";
  const int fd = ::mkostemp(provisoire.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, etat.st_mode & 07777) == 0 && ecrire_tout(fd, bloc) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(provisoire.c_str(), cible.c_str()) == 0;
  if (!ok) ::unlink(provisoire.c_str());
  return ok;
}

// Writes the voyage's block, by overwriting or by adding.
bool ecrire_voyage(const std::string& chemin, bool ecraser) {
  const std::optional<std::string> bloc = octets_du_voyage();
  if (!bloc) return false;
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

// Writes the voyage, then reports a failure on the window.
void ecrire_et_signaler(const std::string& chemin, bool ecraser) {
  a_la_ligne();
  if (!ecrire_voyage(chemin, ecraser)) {
    ecrire_ligne("  ERREUR D'ECRITURE DU FICHIER : SON CONTENU ANTERIEUR EST CONSERVE");
    a_la_ligne();
  }
}

}  // namespace

void ecriture_fichier() {
  for (;;) {
    demander_nom();
    const std::string chemin = premiers_caracteres(nom_fichier, longueur_chemin_max);
    if (ouvrable_en_ajout(chemin)) {
      ecrire_ligne("      UN FICHIER DU MÊME NOM A ETE TROUVE ?????  ");
      ecrire("      FAUT-IL CONTINUER ???? (o/n)");
      if (!oui(lire_caractere())) return;
      a_la_ligne();
      ecrire_et_signaler(chemin, choisir_ecrasement());
      return;
    }
    ecrire("     LE FICHIER N'EXISTE PAS, VOULEZ-VOUS LE CREER ? (o/n)");
    const char reponse = lire_caractere();
    if (non(reponse)) return;
    if (!oui(reponse)) fermer_fenetre(0);
    if (creer_vide(chemin)) {
      a_la_ligne();
      ecrire_et_signaler(chemin, false);
      return;
    }
    ecrire_ligne("  UN LECTEUR OU UN REPERTOIRE ASSIGNE N'EXISTE CERTAINEMENT PAS");
    a_la_ligne();
  }
}

}  // namespace trajecto

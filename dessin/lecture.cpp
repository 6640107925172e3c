// Reading a results file: its bytes, safely (never blocking on a named pipe,
// refusing what is not a regular file), then which program wrote it
// (solveur's banner, or trajecto's framed title before its conditions line),
// then its transfers, trajecto's lines first brought to UTF-8 (codage.h:
// its own Windows-1252 or a converted file); every fault becomes one French
// line, thrown as astro::ErreurUsage.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "astro/erreurs.h"
#include "codage.h"
#include "lecture_solveur.h"
#include "lecture_texte.h"
#include "lecture_trajecto.h"
#include "releve.h"

namespace dessin {

namespace {

// Largest file read, in bytes: a results file of a few hundred voyages
// holds some hundred kilobytes.
constexpr off_t taille_max = 64L * 1024 * 1024;

// Why a file cannot be opened or read, in French, from its error number.
std::string raison(int erreur) {
  switch (erreur) {
    case ENOENT:
      return "fichier introuvable";
    case EACCES:
      return "lecture non permise";
    case EISDIR:
      return "c'est un dossier, pas un fichier";
    case ENOTDIR:
      return "un élément du chemin n'est pas un dossier";
    case ELOOP:
      return "trop de liens symboliques";
    case ENAMETOOLONG:
      return "nom trop long";
    default:
      return std::string("lecture impossible (") + std::strerror(erreur) + ")";
  }
}

// Why a file of this type cannot be read as results, or "" for a regular file.
std::string refus_du_type(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return raison(EISDIR);
  if (S_ISFIFO(mode)) return "c'est un tube nommé (FIFO), pas un fichier ordinaire";
  return "ce n'est pas un fichier ordinaire";
}

// The whole content of the regular file `chemin`. The open does not block
// (a named pipe without a writer would wait for ever) and the type is
// checked on the open file itself.
std::string lire_contenu(const std::string& chemin) {
  if (chemin.empty()) throw ErreurLecture(0, "nom de fichier vide");
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw ErreurLecture(0, raison(errno));
  struct stat etat = {};
  std::string refus = fstat(fd, &etat) != 0 ? raison(errno) : refus_du_type(etat.st_mode);
  if (refus.empty() && etat.st_size > taille_max)
    refus = "fichier trop grand pour un fichier de résultats (plus de 64 Mio)";
  std::string contenu;
  char tampon[65536];
  while (refus.empty()) {
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) refus = raison(errno);
    if (n <= 0) break;
    contenu.append(tampon, static_cast<std::size_t>(n));
    if (static_cast<off_t>(contenu.size()) > taille_max)
      refus = "fichier trop grand pour un fichier de résultats (plus de 64 Mio)";
  }
  ::close(fd);
  if (!refus.empty()) throw ErreurLecture(0, refus);
  if (contenu.empty()) throw ErreurLecture(0, "le fichier est vide");
  return contenu;
}

// The transfers of `contenu`, after recognising which program wrote it.
std::vector<Releve> lire_releves(const std::string& octets) {
  const std::string contenu = depuis_utf16(octets);
  if (contenu.find('\0') != std::string::npos)
    throw ErreurLecture(0,
                        "fichier binaire : ce n'est pas un fichier de résultats de solveur "
                        "ni de trajecto");
  const std::vector<Ligne> lignes = sans_marque_d_ordre(decouper_lignes(contenu));
  bool de_solveur = false, de_trajecto = false;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    de_solveur = de_solveur || debut_mission_solveur(lignes, i);
    de_trajecto = de_trajecto || debut_voyage_trajecto(lignes, i);
  }
  if (de_solveur && de_trajecto)
    throw ErreurLecture(0, "le fichier mêle des résultats de solveur et de trajecto");
  if (de_solveur) return lire_solveur(lignes);
  if (de_trajecto) return lire_trajecto(lignes_en_utf8(lignes));
  throw ErreurLecture(0, "ce n'est pas un fichier de résultats de solveur ni de trajecto");
}

}  // namespace

std::string nom_affichable(const std::string& chemin) { return texte_affichable(chemin, 4096); }

std::vector<Releve> lire_fichier_resultats(const std::string& chemin) {
  std::vector<Releve> releves;
  try {
    releves = lire_releves(lire_contenu(chemin));
  } catch (const ErreurLecture& e) {
    const std::string ligne = e.ligne > 0 ? ", ligne " + std::to_string(e.ligne) : "";
    throw astro::ErreurUsage(nom_affichable(chemin) + ligne + " : " + e.what());
  }
  for (Releve& r : releves) r.fichier = chemin;
  return releves;
}

}  // namespace dessin

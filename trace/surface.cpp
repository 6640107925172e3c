// Drawing targets written to a temporary file beside the target and renamed
// over it once complete, so that a failure never leaves half a picture.
#include "trace/surface.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trace {

// The temporary file being written and the first system error met.
struct Surface::Ecriture {
  int descripteur = -1;
  int erreur = 0;  // errno of the first failed write, 0 while all went well
};

namespace {

// Largest side of a PNG that Cairo's image surfaces accept, pixels.
constexpr double kPixelsMax = 32767.0;

std::string cite(const std::string& chemin) { return "« " + chemin + " »"; }

Resultat echec(std::string message) { return {false, std::move(message)}; }

// Cairo's write callback: all `longueur` bytes to the temporary file, retried
// after interruptions and short writes; the first error is kept.
cairo_status_t ecrire_octets(void* cible, const unsigned char* octets, unsigned int longueur) {
  auto* ecriture = static_cast<Surface::Ecriture*>(cible);
  if (ecriture->erreur != 0) return CAIRO_STATUS_WRITE_ERROR;
  while (longueur > 0) {
    ssize_t n = ::write(ecriture->descripteur, octets, longueur);
    if (n < 0) {
      if (errno == EINTR) continue;
      ecriture->erreur = errno;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    if (n == 0) {
      ecriture->erreur = ENOSPC;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    octets += n;
    longueur -= static_cast<unsigned int>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

// The last component of a path.
std::string nom_de(const std::string& chemin) {
  auto barre = chemin.find_last_of('/');
  return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// Creates a new file "dossier/.nom.PID.N" beside the target, exclusively
// (never through an existing name or link), mode 0666 less the umask; returns
// its descriptor, or -1 with errno set. A long name is cut so that the
// temporary one fits in NAME_MAX bytes, as any name of the target does.
int creer_temporaire(const std::string& chemin, std::string& temporaire) {
  static std::atomic<unsigned> compteur{0};
  const std::string pid = "." + std::to_string(::getpid()) + ".";
  const std::size_t chiffres_compteur = 10;  // an unsigned counter
  std::string debut = debut_temporaire(chemin, pid.size() + chiffres_compteur) + pid;
  for (int essai = 0; essai < 100; ++essai) {
    std::string nom = debut + std::to_string(compteur++);
    int fd = ::open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temporaire = nom;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Temporary files being written, removed by the handler of SIGINT, SIGTERM
// and SIGHUP before the signal takes its previous course, so that Ctrl-C
// during a drawing leaves nothing beside the target. Fixed slots: the
// handler only reads them and calls unlink(2), which is async-signal-safe.
constexpr int kPlaces = 8;
char noms_temporaires[kPlaces][4096];
volatile std::sig_atomic_t places_prises[kPlaces];
std::mutex verrou_places;
int nombre_pris = 0;
constexpr int kSignaux[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction anciennes_actions[3];

extern "C" void supprimer_temporaires(int signal) {
  for (int k = 0; k < kPlaces; ++k)
    if (places_prises[k]) ::unlink(noms_temporaires[k]);
  for (int n = 0; n < 3; ++n)
    if (kSignaux[n] == signal) ::sigaction(signal, &anciennes_actions[n], nullptr);
  ::raise(signal);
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
    if (nombre_pris++ == 0) {
      for (int n = 0; n < 3; ++n) {
        struct sigaction action {};
        action.sa_handler = supprimer_temporaires;
        sigemptyset(&action.sa_mask);
        ::sigaction(kSignaux[n], nullptr, &anciennes_actions[n]);
        // A signal the program ignores (nohup) stays ignored.
        if (anciennes_actions[n].sa_handler != SIG_IGN) ::sigaction(kSignaux[n], &action, nullptr);
      }
    }
    places_prises[k] = 1;
    return k;
  }
  return -1;
}

void desinscrire_temporaire(int place) {
  if (place < 0) return;
  std::lock_guard<std::mutex> garde(verrou_places);
  places_prises[place] = 0;
  if (--nombre_pris == 0)
    for (int n = 0; n < 3; ++n)
      if (anciennes_actions[n].sa_handler != SIG_IGN) ::sigaction(kSignaux[n], &anciennes_actions[n], nullptr);
}

// Surfaces alive now; the font caches are released at exit only when none is.
std::atomic<int> surfaces_ouvertes{0};

void liberer_a_la_sortie() {
  if (surfaces_ouvertes.load() == 0) liberer_polices();
}

}  // namespace

std::string dossier_de(const std::string& chemin) {
  auto barre = chemin.find_last_of('/');
  if (barre == std::string::npos) return ".";
  if (barre == 0) return "/";
  return chemin.substr(0, barre);
}

std::string debut_temporaire(const std::string& chemin, std::size_t suite) {
  std::string nom = nom_de(chemin);
  const std::size_t place = NAME_MAX - 1 - suite;
  if (nom.size() > place) nom.resize(place);
  return dossier_de(chemin) + "/." + nom;
}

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

void liberer_polices() {
  cairo_debug_reset_static_data();
  FcFini();
}

bool format_du_nom(const std::string& chemin, Format& format) {
  auto point = chemin.find_last_of("./");
  if (point == std::string::npos || chemin[point] != '.') return false;
  const char* extension = chemin.c_str() + point + 1;
  if (::strcasecmp(extension, "png") == 0) format = Format::png;
  else if (::strcasecmp(extension, "svg") == 0) format = Format::svg;
  else if (::strcasecmp(extension, "pdf") == 0) format = Format::pdf;
  else return false;
  return true;
}

Surface::Surface(const std::string& chemin, Format format, const Dimensions& dimensions)
    : chemin_(chemin), format_(format), dimensions_(dimensions), ecriture_(new Ecriture) {
  static const bool enregistre = std::atexit(liberer_a_la_sortie) == 0;
  (void)enregistre;
  ++surfaces_ouvertes;
}

std::unique_ptr<Surface> Surface::ouvrir(const std::string& chemin, const Dimensions& dimensions,
                                         std::string& erreur) {
  Format format;
  if (!format_du_nom(chemin, format)) {
    erreur = cite(chemin) + " : format inconnu, le nom doit finir par .png, .svg ou .pdf";
    return nullptr;
  }
  bool dimensions_bonnes = std::isfinite(dimensions.largeur) && dimensions.largeur > 0 &&
                           std::isfinite(dimensions.hauteur) && dimensions.hauteur > 0;
  if (format == Format::png)
    dimensions_bonnes = dimensions_bonnes && std::isfinite(dimensions.pixels_par_point) &&
                        dimensions.pixels_par_point > 0 &&
                        std::lround(dimensions.largeur * dimensions.pixels_par_point) >= 1 &&
                        std::lround(dimensions.hauteur * dimensions.pixels_par_point) >= 1 &&
                        dimensions.largeur * dimensions.pixels_par_point <= kPixelsMax &&
                        dimensions.hauteur * dimensions.pixels_par_point <= kPixelsMax;
  if (!dimensions_bonnes) {
    erreur = "impossible de dessiner " + cite(chemin) + " : dimensions de l'image hors limites";
    return nullptr;
  }
  struct stat etat;
  bool existe = ::stat(chemin.c_str(), &etat) == 0;
  if (existe && S_ISDIR(etat.st_mode)) {
    erreur = "impossible d'écrire " + cite(chemin) + " : c'est un dossier";
    return nullptr;
  }
  if (existe && !S_ISREG(etat.st_mode)) {
    erreur = "impossible d'écrire " + cite(chemin) + " : ce n'est pas un fichier ordinaire";
    return nullptr;
  }

  std::unique_ptr<Surface> surface(new Surface(chemin, format, dimensions));
  int fd = creer_temporaire(chemin, surface->temporaire_);
  if (fd < 0) {
    erreur = "impossible d'écrire " + cite(chemin) + " : " + raison_systeme(errno);
    return nullptr;
  }
  surface->inscription_ = inscrire_temporaire(surface->temporaire_);
  surface->ecriture_->descripteur = fd;
  // An overwritten picture keeps its permissions.
  if (existe) (void)::fchmod(fd, etat.st_mode & 07777);

  double w = dimensions.largeur, h = dimensions.hauteur;
  switch (format) {
    case Format::png:
      surface->surface_ = cairo_image_surface_create(
          CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(w * dimensions.pixels_par_point)),
          static_cast<int>(std::lround(h * dimensions.pixels_par_point)));
      break;
    case Format::svg:
      surface->surface_ = cairo_svg_surface_create_for_stream(ecrire_octets, surface->ecriture_.get(), w, h);
      cairo_svg_surface_set_document_unit(surface->surface_, CAIRO_SVG_UNIT_PT);
      break;
    case Format::pdf:
      surface->surface_ = cairo_pdf_surface_create_for_stream(ecrire_octets, surface->ecriture_.get(), w, h);
      break;
  }
  surface->cr_ = cairo_create(surface->surface_);
  if (format == Format::png) cairo_scale(surface->cr_, dimensions.pixels_par_point, dimensions.pixels_par_point);
  if (cairo_status(surface->cr_) != CAIRO_STATUS_SUCCESS) {
    erreur = "impossible de dessiner " + cite(chemin) + " : " +
             cairo_status_to_string(cairo_status(surface->cr_));
    return nullptr;  // the destructor removes the temporary file
  }
  return surface;
}

Surface::~Surface() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) {
    // A vector surface still open would flush its end into the file: stop
    // its writes first, the file is removed anyway.
    if (!termine_) ecriture_->erreur = ecriture_->erreur != 0 ? ecriture_->erreur : ECANCELED;
    cairo_surface_destroy(surface_);
  }
  if (ecriture_->descripteur >= 0) ::close(ecriture_->descripteur);
  if (!termine_ && !temporaire_.empty()) ::unlink(temporaire_.c_str());
  desinscrire_temporaire(inscription_);
  --surfaces_ouvertes;
}

Resultat Surface::page_suivante() {
  if (format_ != Format::pdf)
    return echec("impossible d'ajouter une page à " + cite(chemin_) +
                 " : seul un PDF peut avoir plusieurs pages");
  cairo_show_page(cr_);
  if (ecriture_->erreur != 0)
    return echec("impossible d'écrire " + cite(chemin_) + " : " + raison_systeme(ecriture_->erreur));
  return {};
}

// Encodes the image into the temporary file.
Resultat Surface::ecrire_png() {
  cairo_surface_flush(surface_);
  cairo_status_t etat = cairo_surface_write_to_png_stream(surface_, ecrire_octets, ecriture_.get());
  if (etat != CAIRO_STATUS_SUCCESS && ecriture_->erreur == 0)
    return echec("impossible de dessiner " + cite(chemin_) + " : " + cairo_status_to_string(etat));
  return {};
}

Resultat Surface::terminer() {
  if (termine_ || cr_ == nullptr) return echec("impossible d'écrire " + cite(chemin_) + " : déjà terminé");
  Resultat dessin;
  cairo_status_t etat = cairo_status(cr_);
  if (etat != CAIRO_STATUS_SUCCESS && ecriture_->erreur == 0)
    dessin = echec("impossible de dessiner " + cite(chemin_) + " : " + cairo_status_to_string(etat));
  cairo_destroy(cr_);
  cr_ = nullptr;
  if (dessin && format_ == Format::png) dessin = ecrire_png();
  cairo_surface_finish(surface_);
  etat = cairo_surface_status(surface_);
  if (dessin && etat != CAIRO_STATUS_SUCCESS && ecriture_->erreur == 0)
    dessin = echec("impossible de dessiner " + cite(chemin_) + " : " + cairo_status_to_string(etat));
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  return finir_fichier(dessin);
}

// Flushes the temporary file to the disk, closes it and renames it over the
// target; on any failure removes it.
Resultat Surface::finir_fichier(Resultat dessin) {
  int fd = ecriture_->descripteur;
  ecriture_->descripteur = -1;
  int erreur = ecriture_->erreur;
  if (dessin && erreur == 0 && ::fsync(fd) != 0 && errno != EINVAL) erreur = errno;
  if (::close(fd) != 0 && erreur == 0 && dessin) erreur = errno;
  if (dessin && erreur == 0 && ::rename(temporaire_.c_str(), chemin_.c_str()) != 0) {
    int e = errno;
    ::unlink(temporaire_.c_str());
    termine_ = true;
    return echec("impossible de remplacer " + cite(chemin_) + " : " + raison_systeme(e));
  }
  termine_ = true;
  if (!dessin || erreur != 0) {
    ::unlink(temporaire_.c_str());
    if (dessin) return echec("impossible d'écrire " + cite(chemin_) + " : " + raison_systeme(erreur));
    return dessin;
  }
  return {};
}

}  // namespace trace

// The progress bar of the long steps: nothing during the run's first
// second, then redrawn in place (carriage return) each time the percentage
// or the step changes, fitted to the terminal's width at each redraw (a
// terminal resized meanwhile is followed), erased (ESC [ K) once a step is
// done.
#include "porkchop/progression.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

namespace porkchop {

namespace {

// Widest bar, characters, and the narrowest worth drawing.
constexpr int kBarreMax = 50;
constexpr int kBarreMin = 10;

}  // namespace

std::string ligne_de_progression(const std::string& libelle, long long faites, long long total, int colonnes) {
  const int pourcentage = total > 0 ? static_cast<int>(100 * faites / total) : 0;
  char pour_cent[16];
  std::snprintf(pour_cent, sizeof pour_cent, "%3d %%", pourcentage);
  const int place = colonnes - 1;
  const int l = static_cast<int>(libelle.size());
  // LIBELLE [BARRE] NNN %: the label, 2 for " [", 2 for "] ", 5 for "NNN %".
  const int barre = std::min(kBarreMax, place - l - 9);
  if (barre >= kBarreMin) {
    const int pleins = total > 0 ? static_cast<int>(barre * faites / total) : 0;
    return libelle + " [" + std::string(static_cast<std::size_t>(pleins), '#') +
           std::string(static_cast<std::size_t>(barre - pleins), '.') + "] " + pour_cent;
  }
  if (l + 6 <= place) return libelle + " " + pour_cent;
  if (5 <= place) return pour_cent;
  return "";
}

BarreProgression::BarreProgression(std::FILE* flux, bool terminal, std::chrono::steady_clock::duration attente)
    : flux_(flux), terminal_(terminal), montre_des_(std::chrono::steady_clock::now() + attente) {}

Suivi BarreProgression::etape(std::string libelle) {
  return [this, libelle = std::move(libelle)](long long faites, long long total) { afficher(libelle, faites, total); };
}

// Columns of the terminal on the bar's stream; 80 when it does not say.
int BarreProgression::colonnes() const {
  winsize taille{};
  const int fd = ::fileno(flux_);
  if (fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &taille) == 0 && taille.ws_col > 0) return taille.ws_col;
  return 80;
}

void BarreProgression::afficher(const std::string& libelle, long long faites, long long total) {
  if (!terminal_ || total <= 0) return;
  if (faites >= total) {
    if (affichee_) std::fputs("\r\033[K", flux_);
    affichee_ = false;
    std::fflush(flux_);
    return;
  }
  if (std::chrono::steady_clock::now() < montre_des_) return;
  const int pourcentage = static_cast<int>(100 * faites / total);
  if (affichee_ && pourcentage == dernier_pourcentage_ && libelle == dernier_libelle_) return;
  // The line is erased first: a shorter one (the terminal narrowed) leaves
  // nothing of the longer one behind.
  std::fprintf(flux_, "\r\033[K%s", ligne_de_progression(libelle, faites, total, colonnes()).c_str());
  std::fflush(flux_);
  affichee_ = true;
  dernier_pourcentage_ = pourcentage;
  dernier_libelle_ = libelle;
}

}  // namespace porkchop

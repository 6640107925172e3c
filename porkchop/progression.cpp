// The progress bar of the grid computation: nothing during the first
// second, then redrawn in place (carriage return) each time the percentage
// changes, erased (ESC [ K) once the grid is done.
#include "porkchop/progression.h"

#include <string>

namespace porkchop {

BarreProgression::BarreProgression(std::FILE* flux, bool terminal)
    : flux_(flux), terminal_(terminal), debut_(std::chrono::steady_clock::now()) {}

void BarreProgression::operator()(long long faites, long long total) {
  if (!terminal_ || total <= 0) return;
  if (faites >= total) {
    if (affichee_) std::fputs("\r\033[K", flux_);
    affichee_ = false;
    std::fflush(flux_);
    return;
  }
  if (std::chrono::steady_clock::now() - debut_ < std::chrono::seconds(1)) return;
  const int pourcentage = static_cast<int>(100 * faites / total);
  if (affichee_ && pourcentage == dernier_pourcentage_) return;
  constexpr int largeur = 50;
  const int pleins = static_cast<int>(largeur * faites / total);
  const std::string barre = std::string(pleins, '#') + std::string(largeur - pleins, '.');
  std::fprintf(flux_, "\rCalcul de la grille [%s] %3d %%", barre.c_str(), pourcentage);
  std::fflush(flux_);
  affichee_ = true;
  dernier_pourcentage_ = pourcentage;
}

}  // namespace porkchop

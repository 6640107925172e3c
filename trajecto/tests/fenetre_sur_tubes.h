// Test fixture: binds the text window, in the test's own process, to a pipe
// holding a scripted input and to a pipe that captures the screen output. For
// a piece that may end the program, fenetre_en_enfant.h runs it in a child.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "fenetre.h"

namespace essai_tubes {

class Capture {
 public:
  // Binds the window to a pipe holding `saisie` (then end of input) and to a
  // pipe whose content sortie() returns.
  explicit Capture(std::string_view saisie = "") {
    int entree[2];
    int sortie[2];
    if (::pipe(entree) != 0 || ::pipe(sortie) != 0) return;
    std::size_t fait = 0;
    while (fait < saisie.size()) {
      ssize_t n = ::write(entree[1], saisie.data() + fait, saisie.size() - fait);
      if (n <= 0) break;
      fait += static_cast<std::size_t>(n);
    }
    ::close(entree[1]);
    entree_ = entree[0];
    sortie_lue_ = sortie[0];
    sortie_ecrite_ = sortie[1];
    ::fcntl(sortie_lue_, F_SETFL, O_NONBLOCK);
    trajecto::lier_fenetre(entree_, sortie_ecrite_);
  }
  // The window goes back to the standard descriptors before its pipes close,
  // so that what later tests write reaches standard output, not a closed or
  // reused descriptor.
  ~Capture() {
    trajecto::lier_fenetre(STDIN_FILENO, STDOUT_FILENO);
    ::close(entree_);
    ::close(sortie_lue_);
    ::close(sortie_ecrite_);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // What the window has shown since the last call.
  std::string sortie() {
    trajecto::vider_sortie();
    std::string texte;
    char tampon[4096];
    ssize_t n;
    while ((n = ::read(sortie_lue_, tampon, sizeof tampon)) > 0) {
      texte.append(tampon, static_cast<std::size_t>(n));
    }
    return texte;
  }

 private:
  int entree_ = -1;
  int sortie_lue_ = -1;
  int sortie_ecrite_ = -1;
};

}  // namespace essai_tubes

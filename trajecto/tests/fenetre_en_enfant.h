// Test fixture: runs a piece of the window program in a child process (fork)
// whose keyboard is a scripted text in a file and whose window is captured in
// another file, so that a test sees exactly what the user would see, also for
// a piece that ends the program (end of input, a closing answer), with its
// exit status. For a piece that always returns, fenetre_sur_tubes.h is lighter.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "fenetre.h"

namespace essai_enfant {

struct Sortie {
  std::string fenetre;  // everything written on the window
  int statut;           // exit status; -1 when the child died of a signal
};

inline std::string fichier_temporaire(const std::string& contenu) {
  char nom[] = "/tmp/trajecto_essai.XXXXXX";
  const int fd = ::mkstemp(nom);
  if (fd < 0) std::abort();
  std::size_t fait = 0;
  while (fait < contenu.size()) {
    const ssize_t n = ::write(fd, contenu.data() + fait, contenu.size() - fait);
    if (n <= 0) std::abort();
    fait += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return nom;
}

inline std::string lire_fichier(const std::string& nom) {
  std::ifstream entree(nom, std::ios::binary);
  std::ostringstream texte;
  texte << entree.rdbuf();
  return texte.str();
}

// Runs `action` with `clavier` as typed input; the window is closed with
// status 0 when the action returns.
inline Sortie dans_la_fenetre(const std::function<void()>& action, const std::string& clavier) {
  const std::string entree = fichier_temporaire(clavier);
  const std::string sortie = fichier_temporaire("");
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    std::FILE* in = std::freopen(entree.c_str(), "rb", stdin);
    std::FILE* out = std::freopen(sortie.c_str(), "wb", stdout);
    if (in == nullptr || out == nullptr) ::_exit(98);
    trajecto::ouvrir_fenetre();
    action();
    trajecto::fermer_fenetre(0);
  }
  int etat = 0;
  ::waitpid(enfant, &etat, 0);
  Sortie resultat{lire_fichier(sortie), WIFEXITED(etat) ? WEXITSTATUS(etat) : -1};
  ::unlink(entree.c_str());
  ::unlink(sortie.c_str());
  return resultat;
}

}  // namespace essai_enfant

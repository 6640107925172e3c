// Progress bar of the long steps of a run (the grid, the search of the
// minima) on standard error, drawn only when standard error is a terminal and
// once the run has lasted a second: one line "Calcul de la grille
// [#####.....]  45 %" redrawn in place with a carriage return, as wide as the
// terminal allows (its width from TIOCGWINSZ, 80 columns when unknown),
// erased (ESC [ K) at the end of each step.
#pragma once

#include "porkchop/fils.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace porkchop {

// The text of the bar for `faites` of `total` done, at most colonnes − 1
// characters (the last column left free, where a terminal would wrap):
// "LIBELLE [####......]  45 %" with a bar of up to 50 characters, or without
// the bar when fewer than 10 would fit, or the percentage alone, or nothing.
std::string ligne_de_progression(const std::string& libelle, long long faites, long long total, int colonnes);

class BarreProgression {
 public:
  // `terminal`: whether to draw at all (standard error is a terminal);
  // `attente`: how long the run lasts before the bar shows.
  BarreProgression(std::FILE* flux, bool terminal,
                   std::chrono::steady_clock::duration attente = std::chrono::seconds(1));

  // The progress of one step, its line starting with `libelle`: the
  // callback shows `faites` of `total` done and erases the bar once all are.
  Suivi etape(std::string libelle);

  // Shows `faites` of `total` done in the step `libelle`.
  void afficher(const std::string& libelle, long long faites, long long total);

 private:
  int colonnes() const;

  std::FILE* flux_;
  bool terminal_;
  bool affichee_ = false;
  int dernier_pourcentage_ = -1;
  std::string dernier_libelle_;
  std::chrono::steady_clock::time_point montre_des_;  // the bar may show from then on
};

}  // namespace porkchop

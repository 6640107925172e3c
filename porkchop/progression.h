// Progress bar of the grid computation on standard error, drawn only when
// standard error is a terminal and once the computation has lasted a
// second: one line "Calcul de la grille [#####.....]  45 %" redrawn in place
// with a carriage return, erased at the end (ESC [ K).
#pragma once

#include <chrono>
#include <cstdio>

namespace porkchop {

class BarreProgression {
 public:
  // `terminal`: whether to draw at all (standard error is a terminal).
  BarreProgression(std::FILE* flux, bool terminal);

  // Shows `faites` of `total` rows done; erases the bar when all are done.
  void operator()(long long faites, long long total);

 private:
  std::FILE* flux_;
  bool terminal_;
  bool affichee_ = false;
  int dernier_pourcentage_ = -1;
  std::chrono::steady_clock::time_point debut_;
};

}  // namespace porkchop

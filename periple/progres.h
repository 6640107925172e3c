// The progress line of a search on standard error, when it is a terminal:
//   recherche : meilleur 4.9307 km/s · 3.9 M éval./s · 0:12 écoulé · 0:08 restant
// redrawn in place (carriage return, then ESC [ K to clear the rest of the
// line) at most five times a second, and erased at the end. The remaining
// time is the least of what the evaluation budget (at the present speed)
// and the time limit leave; unknown (—) when only a target ends the search.
#pragma once

#include "periple/recherche.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace periple {

class Progres {
 public:
  // `actif`: draw the line (standard error is a terminal, on rank 0);
  // `total`: the evaluation budget if any, `duree_max_s` the time limit.
  Progres(bool actif, std::optional<std::uint64_t> total, std::optional<double> duree_max_s, std::string unite);

  // Seconds since the search started.
  double ecoule_s() const;

  // Draws the line for `a` (at most every 0.2 s).
  void afficher(const Avancement& a);

  // Erases the line.
  void effacer();

 private:
  bool actif_;
  std::optional<std::uint64_t> total_;
  std::optional<double> duree_max_s_;
  std::string unite_;
  std::chrono::steady_clock::time_point debut_, dernier_;
  bool dessine_ = false;
};

// "m:ss" or "h:mm:ss" for a duration in seconds.
std::string duree_lisible(double secondes);

// The text of the line, without its escape sequences: for the tests.
std::string ligne_progres(const Avancement& a, double ecoule_s, std::optional<double> restant_s, std::string_view unite);

}  // namespace periple

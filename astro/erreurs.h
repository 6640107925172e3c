// The one way the mission-planning libraries and programs report a failure:
// an exception carrying one French line that says what failed and why. Two
// kinds, which set the program's exit status: input refused before anything
// is computed (a usage error, status 2), and a computation or an output file
// that failed (status 1). A routine that may legitimately find nothing (no
// Lambert arc for a duration) says so in its result instead (an empty list,
// an empty optional); an exception is for what the user must be told.
#pragma once

#include <stdexcept>
#include <string>

namespace astro {

// Any failure the user is told of: what() is the French line.
struct Erreur : std::runtime_error {
  explicit Erreur(const std::string& message) : std::runtime_error(message) {}
};

// Input refused before computing anything: status 2.
struct ErreurUsage : Erreur {
  explicit ErreurUsage(const std::string& message) : Erreur(message) {}
};

// A computation or an output file that failed: status 1.
struct ErreurExecution : Erreur {
  explicit ErreurExecution(const std::string& message) : Erreur(message) {}
};

}  // namespace astro

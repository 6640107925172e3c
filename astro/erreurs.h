// The one way the mission-planning libraries and programs report a failure:
// an exception carrying one French line that says what failed and why. Two
// kinds, which set the program's exit status: input refused before anything
// is computed (a usage error, status 2), and a computation or an output file
// that failed (status 1). A routine that may legitimately find nothing (no
// Lambert arc for a duration) says so in its result instead (an empty list,
// an empty optional); an exception is for what the user must be told.
#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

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

// Runs `faire` and gives back what it returns; a lack of memory in it
// (std::bad_alloc) becomes ErreurExecution "mémoire insuffisante pour
// QUOI", so that the message names what failed ("écrire le fichier CSV
// « t.csv »", "la grille demandée") and the objects built meanwhile are
// destroyed (temporary files removed) as the exception goes up.
template <class Faire>
decltype(auto) faute_de_memoire(const std::string& quoi, Faire&& faire) {
  try {
    return std::forward<Faire>(faire)();
  } catch (const std::bad_alloc&) {
    throw ErreurExecution("mémoire insuffisante pour " + quoi);
  }
}

}  // namespace astro

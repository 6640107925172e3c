// The two kinds of failure the launch-window program reports, each with one
// French line that says what and why: a usage error (bad command line, exit
// status 2) and a failure of a computation or of a file (exit status 1).
#pragma once

#include <stdexcept>
#include <string>

namespace astro {

// Input the program refuses before computing anything: status 2.
struct ErreurUsage : std::runtime_error {
  explicit ErreurUsage(const std::string& message) : std::runtime_error(message) {}
};

// A computation or an output file that failed: status 1.
struct ErreurExecution : std::runtime_error {
  explicit ErreurExecution(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace astro

// Output files of the program, written so that a failure never leaves half a
// file: the text goes to a temporary file created beside the target (same
// folder, so the final rename is atomic), which is flushed, synced and only
// then renamed over the target. Any failure removes the temporary file,
// leaves an existing target untouched and is reported in French with the
// system's reason.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace porkchop {

// Checks, before any computation, that `chemin` can be written: it is not a
// folder, a FIFO or a device, and its folder exists and is writable. Throws
// ErreurUsage saying why not.
void verifier_fichier_ecrivable(const std::string& chemin, const std::string& role);

// Writes the file through `ecrire`, which prints to the temporary file with
// the C standard output functions, then renames it over `chemin` (a file
// replaced keeps its permissions, a new one gets 0666 less the umask). Throws
// ErreurExecution naming the file and the reason when anything fails.
void ecrire_fichier(const std::string& chemin, const std::function<void(std::FILE*)>& ecrire);

}  // namespace porkchop

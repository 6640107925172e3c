// Results text file of a voyage: the dialogue (create, overwrite, add) and
// the writing of the recapitulation in Windows-1252 with CR LF line ends.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace trajecto {

// Asks for the results file, then creates, overwrites or adds to it with the
// recapitulation of the voyage (Windows-1252, CR LF line ends). Both take an
// exclusive lock on the file, so that runs writing to one file at once each
// write whole. An overwrite keeps the old content until the new one is
// completely written, or puts it back; an addition is written whole or the
// file is brought back as it was. The signals that end the program are held
// while the file is written (see signaux_retenus.h).
void ecriture_fichier();

// Low-level write used for the content of the results file, with the
// semantics of POSIX write(2) (`nombre` bytes; returns the bytes written, or
// -1). Tests replace it to make a write fail part way.
extern ssize_t (*ecrire_octets)(int descripteur, const void* octets, std::size_t nombre);

// Longest wait for the lock of another run writing the same file, seconds;
// after it the file is reported busy. Tests shorten it.
extern int delai_verrou;

}  // namespace trajecto

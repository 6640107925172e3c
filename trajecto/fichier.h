// Results text file: dialogue (create, overwrite, add) and writing.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace trajecto {

// Asks for the results file, then creates, overwrites or adds to it with the
// recapitulation of the voyage (Windows-1252, CR LF line ends). An overwrite
// replaces the old content only once the new one is completely written; an
// addition is written whole or the file is brought back as it was.
void ecriture_fichier();

// Low-level write used for the content of the results file, with the
// semantics of POSIX write(2). Tests replace it to make a write fail part way.
extern ssize_t (*ecrire_octets)(int descripteur, const void* octets, std::size_t nombre);

}  // namespace trajecto

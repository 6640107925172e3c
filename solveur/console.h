// Console reads and screen clearing shared by the dialogue and the reports.
//
// Reads go through the C standard input functions, so that a formatted read
// leaves the line end of its answer unread and a single-character read takes
// the very next character. Standard output is flushed before every read. End
// of input at any read ends the program at once with exit status 1.
#pragma once

#include <cstddef>

namespace solveur {

// Clears the screen: ESC [ H ESC [ 2 J on a terminal, a form feed otherwise.
void effacer_ecran();

// Reads one character (a key wait or a one-letter answer).
char lire_caractere();

// Formatted read of an integer. Returns false, after discarding the rest of
// the pending line, when the input is not an integer or is out of range.
// Several numbers may share a line ("7000 0 0"), but a number glued to other
// text ("1.5" or "1x" for an integer) counts as text.
bool lire_entier(int& valeur);

// Formatted read of a real. Returns false, after discarding the rest of the
// pending line, when the input is not a number or is not finite.
bool lire_reel(double& valeur);

// Discards the rest of the pending line, its line end included.
void vider_ligne();

// Reads one line into texte (taille bytes), its line end not stored. At most
// max_caracteres UTF-8 characters are kept, never a character cut in two;
// the rest of the line is discarded.
void lire_ligne(char* texte, std::size_t taille, std::size_t max_caracteres);

}  // namespace solveur

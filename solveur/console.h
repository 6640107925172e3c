// Console reads and screen clearing shared by the dialogue and the reports.
//
// Reads go through the C standard input functions, so that a formatted read
// leaves the line end of its answer unread and a single-character read takes
// the very next character. Standard output is flushed before every read, and
// a flush that fails ends the program (envoyer_sortie). A
// carriage return just before a line end is dropped by every read, so that
// scripts with CR LF line ends read as with LF. End of input at any read
// ends the program at once with exit status 1, after a line end so that the
// shell's prompt starts on a line of its own.
//
// When standard input is a terminal it is read without a buffer of the C
// library, so that what the user has typed and the program has not read yet
// stays with the terminal, and a key wait puts the terminal in raw mode (no
// line editing, no echo) for that one read only: one key press answers it.
// The terminal's settings are given back at once after the key, and before
// the program ends or stops on a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGTSTP); after SIGCONT a key wait still under way takes raw mode again.
// From a pipe or a file a key wait takes one byte, as any single-character
// read.
#pragma once

#include <cstddef>

namespace solveur {

// Sends what the program has printed to standard output. When it cannot be
// written (a full disk, /dev/full, a closed standard output), the program
// ends at once with status 1 after one line on standard error, "solveur :
// erreur d'écriture sur la sortie standard : " and the system's reason, the
// terminal's settings given back first; a results file already written is
// whole, since every save is done before the next flush.
void envoyer_sortie();

// Clears the screen: ESC [ H ESC [ 2 J on a terminal, a form feed otherwise.
void effacer_ecran();

// Reads one character: a key wait, or the line end left by an earlier
// answer. On a terminal one key press, the bytes of a key that sends
// several (an accented letter, an arrow) counting as one.
char lire_caractere();

// One-letter answer (o/n questions): the first character of the line; the
// rest of the line is dropped up to its line end, which is left unread as a
// single-character read leaves it. A line end read first (an empty line, or
// the line end of an earlier answer) is the answer itself.
char lire_reponse();

// True for the answer yes of an o/n question: o or O.
bool oui(char reponse);

// Formatted read of an integer. Returns false, after discarding the rest of
// the pending line, when the input is not an integer or is out of range.
// Several numbers may share a line ("7000 0 0"), but a number glued to other
// text ("1.5" or "1x" for an integer) counts as text.
bool lire_entier(int& valeur);

// Formatted read of a real in decimal notation: an optional sign, digits
// with an optional decimal point, an optional exponent (1.5e8, -.5, 3.,
// 2E-3). A decimal comma is read as the decimal point ("0,3" is 0.3), so a
// comma never separates two numbers. Returns false, after discarding the
// rest of the pending line, when the input is not such a number (text,
// hexadecimal 0x10 or 0x1p3, inf, nan, an exponent without digits) or is
// out of the range of doubles.
bool lire_reel(double& valeur);

// Discards the rest of the pending line, its line end included.
void vider_ligne();

// Reads one line into texte (taille bytes), its line end not stored. At most
// max_caracteres UTF-8 characters are kept, never a character cut in two;
// the rest of the line is discarded.
void lire_ligne(char* texte, std::size_t taille, std::size_t max_caracteres);

// Reads one answer line as a name (a file name): blanks and line ends before
// it are skipped (the line end of an earlier answer among them), the name is
// the rest of the line, blanks inside kept, blanks at its end dropped. The
// line end after it is left unread, as after any answer. Returns false when
// the line holds more than taille − 1 bytes (the rest of them is read and
// dropped) or the name more than max_caracteres UTF-8 characters.
bool lire_nom(char* texte, std::size_t taille, std::size_t max_caracteres);

}  // namespace solveur

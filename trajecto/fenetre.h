// Text window of the window program: 80 columns, lines wrapping at column 80,
// served by a terminal or, for scripts, by a pipe. Every exchange with the
// user goes through these operations. End of input at any read or key wait
// restores the terminal and ends the program with exit status 1.
#pragma once

#include <string>
#include <string_view>

namespace trajecto {

// The system's reasons for a failure (strerror) in the language of the
// user's messages locale, in UTF-8.
void choisir_langue_des_raisons();

// Platform start-up: the reasons' language, then binds the window to the
// terminal (title, modes).
void ouvrir_fenetre();

// Binds the window to other descriptors (input, output), as ouvrir_fenetre
// does for standard input and output; the column count starts at 0. Used by
// the tests to drive the window through a pipe or a pseudo-terminal.
void lier_fenetre(int entree, int sortie);

// Writes a text (UTF-8) without ending the line.
void ecrire(std::string_view texte);
// Ends the current line.
void a_la_ligne();
// Writes a text and ends the line.
void ecrire_ligne(std::string_view texte);

// Reads one typed line (at most 126 characters, echoed, Backspace edits).
std::string lire_ligne();
// Reads a typed line and returns its first character ('\0' for an empty
// line); the rest of the line is dropped.
char lire_caractere();
// Reads a typed line holding an integer; the rest of the line is dropped.
// Returns false when the line does not start with an integer (leading
// blanks skipped) ended by a blank or the end of the line.
bool lire_entier(int& valeur);
// Reads a typed line holding a finite real; the rest of the line is dropped.
// A decimal comma is read as the decimal point ("0,3" is 0.3). Returns false
// when the line does not start with a finite real (leading blanks skipped)
// ended by a blank or the end of the line. The real is written in decimal:
// an optional sign, digits with an optional decimal point, an optional
// exponent ("-2.5e3"); "0x10", "inf" or "nan" hold no number.
bool lire_reel(double& valeur);

// Waits for one key without echo and returns its first byte.
char attendre_touche();

// Clears the window.
void effacer_fenetre();

// Sends what has been written so far to the screen. An output that cannot be
// written ends the program: one line on standard error, status 1.
void vider_sortie();

// Closes the window, restores the terminal and ends the program.
[[noreturn]] void fermer_fenetre(int statut);

}  // namespace trajecto

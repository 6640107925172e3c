// The lines of a results file and the reading of the numbers printed in
// them, shared by the readers of both programs' files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "astro/erreurs.h"
#include "releve.h"

namespace dessin {

// One line of the file, without its line end (LF or CR LF), with its
// number (1-based).
struct Ligne {
  std::string texte;
  int numero = 0;
};

// What is wrong with the file, at line `ligne` (0: the whole file): a usage
// error whose what() is the reason alone. The readers throw it;
// `lire_fichier_resultats` gives the whole line with the file's name.
struct ErreurLecture : astro::ErreurUsage {
  int ligne;
  ErreurLecture(int ligne_fautive, const std::string& quoi)
      : astro::ErreurUsage(quoi), ligne(ligne_fautive) {}
};

// Splits `contenu` at LF; the CRs before the LF (one for CR LF, more where
// a file was converted twice) and every end-of-file mark (1A hexadecimal)
// are dropped. A text without any LF but with CRs (the line ends of old Mac
// editors) is split at CR.
std::vector<Ligne> decouper_lignes(const std::string& contenu);

// `texte` made fit to show: every byte that is not part of a valid UTF-8
// character, and every control character (C0, DEL and C1), becomes '?'; at most `maximum`
// characters are kept, then "…".
std::string texte_affichable(std::string_view texte, std::size_t maximum = 200);

// Whether `texte` begins with `debut`.
bool commence_par(std::string_view texte, std::string_view debut);

// The number printed in `ligne` after the text `avant` (then blanks) and
// before the text `apres` that ends the line ("" for none): digits with an
// optional sign and decimal point, as printf's %f writes them. `quoi` names
// the value in the message when the number cannot be read.
Valeur lire_valeur(const Ligne& ligne, std::string_view avant, std::string_view apres,
                   const std::string& quoi);

// The same for a whole number (no decimal point, below a million).
int lire_entier(const Ligne& ligne, std::string_view avant, std::string_view apres,
                const std::string& quoi);

// The lines of one mission or voyage, from `debut` to `fin` (excluded),
// read in order: each value is looked for from the line after the last one
// found. A text missing before `fin` means the block was cut short.
class Parcours {
 public:
  Parcours(const std::vector<Ligne>& lignes, std::size_t debut, std::size_t fin,
           std::string incomplet);

  // The next line that begins with `debut`. Missing: the block is
  // incomplete (named at its last line), or its line is damaged where a
  // line begins as `debut` does up to its first accented letter ("départ"
  // read in another character set), named at that line.
  const Ligne& trouver(std::string_view debut);
  // The same, or nullptr (and nothing consumed) when no such line comes
  // before one that begins with `borne`.
  const Ligne* trouver_avant(std::string_view debut, std::string_view borne);
  // The next line that begins with `debut`, read as a number up to `apres`.
  Valeur valeur(std::string_view debut, std::string_view apres, const std::string& quoi);
  // Three such numbers on the lines that begin with `debuts` (X, Y, Z): a
  // vector named `quoi` in the messages.
  Vecteur vecteur(const std::string_view (&debuts)[3], std::string_view apres,
                  const std::string& quoi);
  // The line after the last one found (it must exist).
  const Ligne& suivante();
  // Number of the last line of the block.
  int derniere_ligne() const;

 private:
  // The line left that begins as the label `debut` does before its first
  // byte beyond ASCII (at least six letters), or nullptr.
  const Ligne* ligne_abimee(std::string_view debut) const;

  const std::vector<Ligne>& lignes_;
  std::size_t position_, fin_;
  std::string nature_;  // "mission incomplète" or "voyage incomplet", for the message
};

}  // namespace dessin

// The lines of a results file brought to UTF-8, whichever form the file
// came in: trajecto writes Windows-1252, solveur UTF-8, and either may have
// been converted since (iconv, an editor that adds a byte order mark).
// solveur's lines are kept as written: its labels are ASCII, and a byte
// outside UTF-8 in a mission name is shown as '?' (texte_affichable).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lecture_texte.h"

namespace dessin {

// Whether `texte` is UTF-8 as the standard defines it: no byte outside a
// character, no overlong form, no surrogate, nothing beyond U+10FFFF.
bool utf8_valide(std::string_view texte);

// `contenu` in UTF-8 when it is UTF-16 with its byte order mark (FF FE or
// FE FF: what Windows editors call "Unicode"), else as it is; UTF-16 cut
// within a character or damaged is converted up to there.
std::string depuis_utf16(const std::string& contenu);

// `lignes` without the byte order mark (U+FEFF, EF BB BF) that an editor
// may put at the start of a file, or of each file put end to end.
std::vector<Ligne> sans_marque_d_ordre(std::vector<Ligne> lignes);

// The lines of a trajecto file in UTF-8, each on its own: a line that is
// valid UTF-8 is kept as it is (a converted file), any other is read as
// Windows-1252 (trajecto's own), its undefined bytes becoming '?'. Decided
// line by line, so that a file to which trajecto appended after a
// conversion reads whole. Line numbers are kept.
std::vector<Ligne> lignes_en_utf8(std::vector<Ligne> lignes);

}  // namespace dessin

// Reader of trajecto's results files: one or several voyages appended, each
// with one or two solutions, possibly after other text.
#pragma once

#include <string>
#include <vector>

#include "lecture_texte.h"
#include "releve.h"

namespace dessin {

// Whether line `indice` is the conditions line that opens a voyage of
// trajecto: after a framed title of 78 asterisks, before the departure name.
bool debut_voyage_trajecto(const std::vector<Ligne>& lignes, std::size_t indice);

// The solutions of the voyages of the file's lines (already in UTF-8), in
// order; throws ErreurLecture.
std::vector<Releve> lire_trajecto(const std::vector<Ligne>& lignes);

}  // namespace dessin

// Reader of solveur's results files: one or several missions one after
// another, each opened by the program's banner.
#pragma once

#include <string>
#include <vector>

#include "lecture_texte.h"
#include "releve.h"

namespace dessin {

// Whether line `indice` opens a mission of solveur: its banner's title line,
// framed by lines of 79 asterisks, with the mission's recapitulation after.
bool debut_mission_solveur(const std::vector<Ligne>& lignes, std::size_t indice);

// The missions of the file's lines, in order; throws ErreurLecture.
std::vector<Releve> lire_solveur(const std::vector<Ligne>& lignes);

}  // namespace dessin

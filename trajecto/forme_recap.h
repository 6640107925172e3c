// Shape of the recapitulation of a voyage: the line tables of the mission
// record, the lengths its texts are kept to, and the numbered lines that the
// result lines (resultats.cpp) build and the results file (fichier.cpp) reads.
#pragma once

#include <cstddef>
#include <string_view>

namespace trajecto {

// lignes_calcul and lignes_recap hold lines 1 to 100.
inline constexpr int derniere_ligne_table = 100;
// Longest line of those tables, characters.
inline constexpr std::size_t longueur_ligne_max = 85;
// Longest text of the mission record (names, title, file name), characters.
inline constexpr std::size_t longueur_texte_max = 255;

// One solution is 55 lines: lines 1 to 22 hold the title, the conditions and
// the points, stored once per voyage; lines 23 to 55 the results. With
// revolutions the second solution's lines 23 to 55 follow as lines 56 to 88.
inline constexpr int lignes_par_solution = 55;
inline constexpr int lignes_en_tete = 22;
inline constexpr int premiere_ligne_resultats = lignes_en_tete + 1;

// Line 22, the last of the head, is the key prompt: it ends the first page on
// the screen and is left out of the results file.
inline constexpr int ligne_invite_notez = lignes_en_tete;
inline constexpr std::string_view invite_notez =
    " oooooooooo NOTEZ ET APPUYEZ SUR UNE TOUCHE POUR CONTINUER oooooooooooooooooo";

}  // namespace trajecto

// Fixed explanatory texts of the window program, one entry per line; each
// line is written unchanged and then ended (an empty entry is an empty line).
#pragma once

#include <string>
#include <vector>

namespace trajecto {

// Preliminaries screen written at the start of every voyage: 23 lines, the
// last one the prompt for the key that clears it.
const std::vector<std::string>& texte_preliminaires();
// Description of the flight cases 1 to 18.
// Screen form: its 27 rows (G+ row reading 189°); the caller then writes the
// empty line and the prompt for the key.
const std::vector<std::string>& description_cas_ecran();
// File form: its 27 rows (G+ row reading 180°) followed by its three closing
// lines (one space, five spaces and 60 o, one space): 30 lines in all.
const std::vector<std::string>& description_cas_fichier();
// Reminder of the preliminaries shown at the end of each voyage: 22 lines.
const std::vector<std::string>& rappel_preliminaires();

}  // namespace trajecto

// Fixed explanatory texts of the window program, one entry per line.
#pragma once

#include <string>
#include <vector>

namespace trajecto {

// Preliminaries screen written at the start of every voyage.
const std::vector<std::string>& texte_preliminaires();
// Description of the flight cases 1 to 18: screen form and file form.
const std::vector<std::string>& description_cas_ecran();
const std::vector<std::string>& description_cas_fichier();
// Reminder of the preliminaries shown at the end of each voyage.
const std::vector<std::string>& rappel_preliminaires();

}  // namespace trajecto

// The checks made on every soak session.
#pragma once

#include "generateur.h"
#include "session.h"

#include <string>
#include <vector>

namespace soak {

// Position of the first "nan" or "inf" (any case, "infinity" included) that
// stands as a word, as a printed number does, in texte; npos when there is
// none. Words that merely contain the letters ("information", "infini",
// "nana") do not count, nor the mixed-case spellings the generator types
// ("nAn", "iNf"), which no program prints.
std::size_t non_fini_affiche(const std::string& texte);

// True when a results file of the program ends with its complete last row.
bool fichier_complet(Programme p, const std::string& contenu);

// The faults of one session, in words; empty when it passed.
std::vector<std::string> verifier(Programme p, const Resultat& r);

}  // namespace soak

// Results text file: dialogue (create, overwrite, add) and writing.
#pragma once

namespace trajecto {

void ecriture_fichier();

}  // namespace trajecto

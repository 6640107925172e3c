// Save dialogue that opens each result report: the save question, the advice,
// the file name, and the results file written in memory then saved whole.
#pragma once

#include "lignes_rapport.h"

namespace solveur {

// Asks on a cleared screen whether to save `resultats`; on o or O, asks the file
// name (at most 20 characters, asked again while longer), writes the results
// file under it (an existing file is replaced) and says in French why it could
// not be saved. Ends with the read that takes the line end of the last answer,
// and one more key wait after a failure, so that its message can be read.
void dialogue_sauvegarde(const Resultats& resultats);

}  // namespace solveur

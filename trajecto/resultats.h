// Result lines of each solution and the recapitulation screens.
#pragma once

namespace trajecto {

// Builds the result lines of the computation just made and stores them in
// the recapitulation (lignes_recap, nb_lignes_recap).
void resultats_calcul();
// Recapitulation pages, description of the flight cases, reminder.
void recapitulation();

}  // namespace trajecto

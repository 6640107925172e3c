// Dialogues of a voyage: preliminaries, mission and points, flight type.
#pragma once

namespace trajecto {

void preliminaires();
void saisie_mission();
void choix_type_vol();

}  // namespace trajecto

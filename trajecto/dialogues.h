// Dialogues of a voyage: preliminaries, mission and points, flight type.
#pragma once

namespace trajecto {

// Preliminaries screen, key wait, clearing, start banner.
void preliminaires();
// Results-file question, names, central body and Mu, the two points.
void saisie_mission();
// Geometry of the two points, flight-type choice, revolutions, Delta, W, Lambda.
void choix_type_vol();

}  // namespace trajecto

// Dialogues that open a voyage: preliminaries, mission and points, flight
// type; they fill the mission record (mission.h) with the inputs and the
// geometry of the triangle centre, P1, P2.
#pragma once

namespace trajecto {

// Preliminaries screen, key wait, clearing, start banner.
void preliminaires();
// Results-file question, names, central body and Mu (km³/s²), the two points
// P1, P2 (km) and their cross product W12 (km²).
void saisie_mission();
// Geometry of the two points (R1, R2, chord D, semi-perimeter S: km; Angle:
// rad), flight-type choice, revolutions NTour, transfer angle Delta (rad),
// plane normal W (km²) and Lagrange's Lambda (no dimension).
void choix_type_vol();

}  // namespace trajecto

// Voyage loop of the window program: one transfer problem after another,
// each from the preliminaries to the recapitulation, until the user declines.
#pragma once

namespace trajecto {

// Runs one voyage: preliminaries, dialogues, duration, the solution branch,
// the results file when asked for, the recapitulation. Returns after the
// recapitulation (or after the message that no trajectory exists).
void un_voyage();
// Asks whether to start another voyage; true only for a lowercase o.
bool autre_voyage();
// Runs voyages until the user declines another one, then closes the window.
[[noreturn]] void voyages_de_lambert();

}  // namespace trajecto

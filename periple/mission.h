// Mission files: a tour described in TOML (toml++), its keys in French —
// name, model, body model, sequence, per-leg sense, launch and arrival,
// bounds of every variable, flyby altitudes and small bodies. The keys are
// documented in periple/missions/README.md and in a comment block at the
// top of each shipped mission.
//
// A file that cannot be used is refused with one French line naming the
// file, the line and the key: a TOML syntax error (toml++'s own
// description), an unknown key or body, a missing key, a value of the wrong
// type or out of its range, a bound whose low end exceeds its high end, a
// sequence too short or too long.
#pragma once

#include "periple/definition.h"

#include <string>
#include <string_view>
#include <vector>

namespace periple {

struct Mission {
  DefinitionTour tour;
  std::vector<double> bas, haut;   // bounds of x, in the order of noms
  std::vector<std::string> noms;   // names of the variables (noms_variables)
};

// Reads the mission file at `chemin`. Throws astro::ErreurUsage with the
// French line "CHEMIN:LIGNE : ..." when it cannot be read or used, or when
// it lists several candidate sequences.
Mission lire_mission(const std::string& chemin);

// The same from the text of a file, named `nom` in the messages.
Mission lire_mission_texte(std::string_view texte, std::string_view nom);

// A mission file with its candidate sequences: the key `sequences`, a list
// of sequences, in place of `sequence`, gives one mission per candidate,
// each read as if its file named that sequence alone (the other keys, bounds
// included, must suit each). A file with `sequence` gives one mission.
std::vector<Mission> lire_missions(const std::string& chemin);
std::vector<Mission> lire_missions_texte(std::string_view texte, std::string_view nom);

}  // namespace periple

// Generated standard inputs for the soak test: valid answers mixed with bad
// ones, drawn from a seed so that every session can be replayed.
#pragma once

#include <cstdint>
#include <string>

namespace soak {

enum class Programme { solveur, trajecto };

// "solveur" or "trajecto" into p; false for any other name.
bool programme_de(const char* nom, Programme& p);
const char* nom(Programme p);

// The whole standard input of one session drawn from graine.
std::string generer(Programme p, std::uint64_t graine);

}  // namespace soak

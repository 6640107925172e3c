// Memory that runs out (an address-space limit, ulimit -v): the program
// ends cleanly, with one line on standard error and status 1.
#pragma once

namespace trajecto {

// From the start of main on, a failed allocation throws std::bad_alloc,
// which main catches once the destructors have run. Before it (the program's
// objects being built) it ends the program at once: nothing is open yet.
void commencer_sous_reserve();

// Line of standard error of a program that ran out of memory.
void dire_memoire_insuffisante();

}  // namespace trajecto

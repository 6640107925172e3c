// Running out of memory (an address-space limit, ulimit -v): a reserve kept
// from the start, so that the failure can still be thrown, unwound and told.
#pragma once

namespace solveur {

// Takes the reserve (64 KiB) and installs the handler of a failed allocation,
// which frees it and throws std::bad_alloc. False when even the reserve
// cannot be had: nothing has been done yet, the program ends at once.
bool garder_reserve_memoire();

// The one line of standard error that ends the program for want of memory,
// the screen written so far sent first.
void signaler_memoire_insuffisante();

}  // namespace solveur

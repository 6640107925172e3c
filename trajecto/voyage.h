// Voyage loop of the window program.
#pragma once

namespace trajecto {

// Runs voyages until the user declines another one, then closes the window.
[[noreturn]] void voyages_de_lambert();

}  // namespace trajecto

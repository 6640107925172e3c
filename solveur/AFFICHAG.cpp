#include "AFFICHAG.h"

#include "console.h"
#include "mission.h"

namespace solveur {

// ---------------------------------------------------------------------------
// Mission driver.
// ---------------------------------------------------------------------------

void repeter() {}

// ---------------------------------------------------------------------------
// Result reports.
// ---------------------------------------------------------------------------

void afficher_elliptique() {}

void afficher_hyperbolique() {}

}  // namespace solveur

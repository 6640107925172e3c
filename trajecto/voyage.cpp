#include "voyage.h"

#include "fenetre.h"
#include "mission.h"

namespace trajecto {

void voyages_de_lambert() { fermer_fenetre(0); }

}  // namespace trajecto

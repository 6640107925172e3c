#include "resultats.h"

#include "fenetre.h"
#include "mission.h"

namespace trajecto {

void resultats_calcul() {}
void recapitulation() {}

}  // namespace trajecto

#include "fichier.h"

#include "fenetre.h"
#include "mission.h"

namespace trajecto {

void ecriture_fichier() {}

}  // namespace trajecto

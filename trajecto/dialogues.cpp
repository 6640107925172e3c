#include "dialogues.h"

#include "fenetre.h"
#include "mission.h"

namespace trajecto {

void preliminaires() {}
void saisie_mission() {}
void choix_type_vol() {}

}  // namespace trajecto

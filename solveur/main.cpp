// solveur: Lambert's problem around the Sun or the Earth, console dialogue.
#include "AFFICHAG.h"
#include "console.h"
#include "mission.h"

int main() {
  solveur::effacer_ecran();
  solveur::encore = 'o';
  solveur::saisie = 1;
  solveur::repeter();
  return 0;
}

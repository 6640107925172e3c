// solveur: Lambert's problem around the Sun or the Earth, console dialogue.
#include "AFFICHAG.h"
#include "console.h"
#include "mission.h"
#include "options.h"

int main(int argc, char* argv[]) {
  solveur::traiter_arguments(argc, argv);
  solveur::effacer_ecran();
  solveur::encore = 'o';
  solveur::saisie = 1;
  solveur::repeter();
  return 0;
}

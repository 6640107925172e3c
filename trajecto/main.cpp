// trajecto: Lambert's problem around the Earth, the Sun, Mars or any body,
// in an 80-column text window.
#include "fenetre.h"
#include "options.h"
#include "voyage.h"

int main(int argc, char* argv[]) {
  trajecto::traiter_arguments(argc, argv);
  trajecto::ouvrir_fenetre();
  trajecto::voyages_de_lambert();
}

// trajecto: Lambert's problem around the Earth, the Sun, Mars or any body,
// in an 80-column text window.
#include "fenetre.h"
#include "voyage.h"

int main() {
  trajecto::ouvrir_fenetre();
  trajecto::voyages_de_lambert();
}

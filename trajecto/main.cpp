// trajecto: Lambert's problem around the Earth, the Sun, Mars or any body,
// in an 80-column text window, solved with Lagrange's time equation in the
// Lagrange parameter alpha (Battin 1999): answers the command line,
// opens the window and runs the voyages.
#include <new>

#include "fenetre.h"
#include "memoire.h"
#include "options.h"
#include "voyage.h"

int main(int argc, char* argv[]) {
  trajecto::commencer_sous_reserve();
  try {
    trajecto::choisir_langue_des_raisons();  // also for the reasons of --help
    trajecto::traiter_arguments(argc, argv);
    trajecto::ouvrir_fenetre();
    trajecto::voyages_de_lambert();
  } catch (const std::bad_alloc&) {
    // The window as far as it went, then why it stops; the terminal is given
    // back and a results file is whole, new or former, with no file beside it.
    trajecto::vider_sortie();
    trajecto::dire_memoire_insuffisante();
    trajecto::fermer_fenetre(1);
  }
}

// solveur: Lambert's problem around the Sun or the Earth, console dialogue:
// the conic that joins two points in a given time, from Lagrange's time
// equation in the Lagrange parameter (Battin 1999, ch. 7). Entry point.
#include <libintl.h>

#include <clocale>
#include <csignal>
#include <new>

#include "AFFICHAG.h"
#include "console.h"
#include "memoire.h"
#include "mission.h"
#include "options.h"

int main(int argc, char* argv[]) {
  // The system's reasons for a file that cannot be written in the user's
  // language; numbers keep their decimal point (LC_NUMERIC stays "C").
  std::setlocale(LC_MESSAGES, "");
  // The C library gives them in the character set of LC_CTYPE, which stays
  // "C" (ASCII: "p?riph?rique"); the screens are UTF-8, and so are they.
  bind_textdomain_codeset("libc", "UTF-8");
  // Past a size limit (RLIMIT_FSIZE) a write fails with EFBIG instead of
  // ending the program: a results file says so like a full disk, and
  // standard output ends the program with its error line.
  std::signal(SIGXFSZ, SIG_IGN);
  // Out of memory: one line on standard error and status 1, after the
  // unwinding has removed any temporary file (a results file keeps its former
  // content or holds the new one whole).
  if (!solveur::garder_reserve_memoire()) {
    solveur::signaler_memoire_insuffisante();
    return 1;
  }
  try {
    solveur::traiter_arguments(argc, argv);
    solveur::effacer_ecran();
    solveur::encore = 'o';
    solveur::saisie = 1;
    solveur::repeter();
    solveur::envoyer_sortie();
  } catch (const std::bad_alloc&) {
    solveur::signaler_memoire_insuffisante();
    return 1;
  }
  return 0;
}

// Holding the signals that end the program while a results file is written
// (sigprocmask): the file is either as it was or as it must become when such
// a signal takes effect.
#include "signaux_retenus.h"

#include <initializer_list>

namespace trajecto {

namespace {

// Every signal but those the program needs during a write, those its own
// faults raise, and those of job control.
sigset_t signaux_a_retenir() {
  sigset_t ensemble;
  sigfillset(&ensemble);
  for (int numero : {SIGALRM, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGXFSZ, SIGTSTP,
                     SIGTTIN, SIGTTOU, SIGCONT, SIGCHLD, SIGWINCH, SIGURG})
    sigdelset(&ensemble, numero);
  return ensemble;
}

}  // namespace

SignauxRetenus::SignauxRetenus() {
  const sigset_t retenus = signaux_a_retenir();
  sigprocmask(SIG_BLOCK, &retenus, &avant_);
}

SignauxRetenus::~SignauxRetenus() { sigprocmask(SIG_SETMASK, &avant_, nullptr); }

}  // namespace trajecto

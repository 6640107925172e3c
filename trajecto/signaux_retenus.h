// Signals that would end the program, held while a results file is written:
// a Ctrl-C, a hang-up or a kill sent meanwhile is acted on once the file is
// whole (renamed, restored or complete), never in the middle of the write.
#pragma once

#include <signal.h>

namespace trajecto {

// While an instance lives, the signals that end a program from outside
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, the real-time
// signals...) are blocked; its end restores the mask it found, and a signal
// that came meanwhile is delivered then. The alarm (SIGALRM, the lock's wait),
// the faults of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP,
// SIGSYS, SIGABRT), the file-size signal (SIGXFSZ, ignored during a write)
// and job control (SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGCHLD, SIGWINCH,
// SIGURG) are not held. SIGKILL and SIGSTOP cannot be.
class SignauxRetenus {
 public:
  SignauxRetenus();
  ~SignauxRetenus();
  SignauxRetenus(const SignauxRetenus&) = delete;
  SignauxRetenus& operator=(const SignauxRetenus&) = delete;

 private:
  sigset_t avant_;  // the mask found, restored at the end
};

}  // namespace trajecto

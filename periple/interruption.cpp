#include "periple/interruption.h"

#include <csignal>

namespace periple {

namespace {

volatile std::sig_atomic_t recue = 0;

extern "C" void noter_interruption(int signal) {
  recue = 1;
  std::signal(signal, SIG_DFL);  // the next one ends the program
}

}  // namespace

void surveiller_interruption() {
  std::signal(SIGINT, noter_interruption);
  std::signal(SIGTERM, noter_interruption);
}

bool interruption_demandee() { return recue != 0; }

void cesser_surveillance() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

}  // namespace periple

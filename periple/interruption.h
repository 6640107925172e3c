// Ctrl-C during a search. The first SIGINT (or SIGTERM, as a batch
// system's time limit sends) only asks the search to stop at the end of its
// round, so that the best tour found is still printed and written; the
// handler then gives the signal back its default action, so that a second
// one ends the program at once.
#pragma once

namespace periple {

// Installs the handler of SIGINT and SIGTERM.
void surveiller_interruption();

// True once SIGINT or SIGTERM has been received.
bool interruption_demandee();

// Gives SIGINT and SIGTERM back their default action, once the search is
// over: an interruption while the outputs are written ends the program
// (the file being written is removed by the writer, trace/fichier.h).
void cesser_surveillance();

}  // namespace periple

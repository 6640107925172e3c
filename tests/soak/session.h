// Runs a program once on a given standard input, in a fresh temporary folder,
// with a time limit, and collects what it left behind.
#pragma once

#include <map>
#include <string>

namespace soak {

struct Resultat {
  bool termine = false;     // ended by itself within the limits
  bool signal = false;      // died by a signal
  int numero = 0;           // exit status, or the signal number
  std::string fin;          // the end of the session in words
  std::string ecran;        // standard output
  std::string erreurs;      // standard error
  std::map<std::string, std::string> fichiers;  // files left in the folder, by name
};

// Runs binaire in a new temporary folder with entree on its standard input
// (closed after the last byte), killing it once it has used about limite
// seconds of processor time (a bound that a busy machine does not bring
// nearer), or after 30 times as long on the clock when it waits without
// computing. The folder and everything in it are removed afterwards.
Resultat executer(const std::string& binaire, const std::string& entree, double limite);

}  // namespace soak

// Runs of the solveur program itself for the tests: a fresh folder, the
// README's geocentric transfer (7000 km to 42164 km in 0.3 day) saved under
// a name typed at the save question, and the results file it must give.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace programme_essai {

namespace fs = std::filesystem;

// The bytes of the file `chemin` (empty when it cannot be read).
inline std::string lire(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Writes `contenu` to the file `chemin`, replacing it.
inline void ecrire(const fs::path& chemin, const std::string& contenu) {
  std::ofstream(chemin, std::ios::binary) << contenu;
}

// The answers of the README's transfer, its results saved as `fichier`,
// then no other mission.
inline std::string script_du_transfert(const std::string& fichier) {
  return "o\nTransfert GEO\n0\n7000 0 0\n0 42164 0\n0.3\n0\n1\n\n\no\n" + fichier +
         "\n\n\n\n\n\n\nn\n";
}

// The results file of that transfer, byte for byte.
inline std::string fichier_du_transfert() {
  return lire(fs::path(SOLVEUR_TRANSCRIPTS) / "mission_zero_tour_nom_fichier/files/geo.txt");
}

// The names in the folder `dossier`.
inline std::set<std::string> noms(const fs::path& dossier) {
  std::set<std::string> r;
  for (const auto& e : fs::directory_iterator(dossier)) r.insert(e.path().filename().string());
  return r;
}

// A fresh folder under /tmp for one run, with `travail` inside it as the
// program's current folder and the script file `entree` beside it; removed
// with all it holds at the end.
class Dossier {
 public:
  Dossier() {
    char modele[] = "/tmp/solveur_essaiXXXXXX";
    if (mkdtemp(modele) != nullptr) racine_ = modele;
    fs::create_directory(travail());
  }
  ~Dossier() {
    std::error_code ignore;
    fs::remove_all(racine_, ignore);
  }
  Dossier(const Dossier&) = delete;
  Dossier& operator=(const Dossier&) = delete;

  fs::path racine() const { return racine_; }
  fs::path travail() const { return racine_ / "travail"; }
  fs::path entree() const { return racine_ / "entree"; }

 private:
  fs::path racine_;
};

// In a child process: standard input from the file `entree`, `travail` as
// the current folder, then solveur with LC_ALL=C.UTF-8 and the system's
// reasons in English. Returns only if the program cannot be started.
inline void executer_solveur(const fs::path& entree, const fs::path& travail) {
  const int in = open(entree.c_str(), O_RDONLY);
  if (in < 0 || dup2(in, STDIN_FILENO) < 0 || chdir(travail.c_str()) != 0) return;
  if (in != STDIN_FILENO) close(in);  // a closed standard output stays closed
  char* env[] = {const_cast<char*>("LC_ALL=C.UTF-8"), const_cast<char*>("LANGUAGE="), nullptr};
  execle(SOLVEUR_PROGRAMME, "solveur", static_cast<char*>(nullptr), env);
}

}  // namespace programme_essai

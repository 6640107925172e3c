// Entry point of a fuzzed program: the program's own main (compiled under the
// name main_du_programme), started by AFL++ in a scratch folder that is
// emptied before every execution, so that each run finds the same files
// (none) whatever the earlier runs wrote.
//
// The scratch folder is $LAMBERT_BROUILLON; the program runs in its
// subfolder a/b/c/travail, deep enough that a results file named "../x" or
// "../../x" still lands inside it and is removed with the rest.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main_du_programme(int argc, char* argv[]);

#ifdef __AFL_HAVE_MANUAL_CONTROL
__AFL_COVERAGE();
#endif

namespace {

std::string racine;

// nftw callback: removes each file and folder below the scratch folder,
// children before their folder; the scratch folder itself stays.
int retirer(const char* chemin, const struct stat*, int, struct FTW* position) {
  if (position->level > 0) std::remove(chemin);
  return 0;
}

// Empties the scratch folder and makes the working folder again; false when
// it cannot be entered.
bool preparer_brouillon() {
  nftw(racine.c_str(), retirer, 16, FTW_DEPTH | FTW_PHYS);
  std::string chemin = racine;
  for (const char* niveau : {"/a", "/b", "/c", "/travail"}) {
    chemin += niveau;
    mkdir(chemin.c_str(), 0700);
  }
  return chdir(chemin.c_str()) == 0;
}

// Under AFL++, switches the coverage map on or off: the emptying is left out
// of it, since its work depends on what the previous run left, not on the
// input.
void couverture(bool active) {
#ifdef __AFL_HAVE_MANUAL_CONTROL
  if (active)
    __AFL_COVERAGE_ON();
  else
    __AFL_COVERAGE_OFF();
#else
  (void)active;
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* brouillon = std::getenv("LAMBERT_BROUILLON");
  if (brouillon == nullptr || *brouillon == '\0') {
    std::fputs("LAMBERT_BROUILLON: scratch folder not set\n", stderr);
    return 2;
  }
  racine = brouillon;
  // Everything above runs once; from here on, once per execution.
#ifdef __AFL_HAVE_MANUAL_CONTROL
  __AFL_INIT();
#endif
  couverture(false);
  const bool pret = preparer_brouillon();
  couverture(true);
  if (!pret) {
    std::perror(brouillon);
    return 2;
  }
  return main_du_programme(argc, argv);
}

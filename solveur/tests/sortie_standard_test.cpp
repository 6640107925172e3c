// solveur when its standard output cannot be written: a full device, a
// closed standard output, a file under a size limit (from its first screen,
// or only after a results file was saved). The program must say so in one
// line on standard error and end at once with status 1, and a results file
// saved before stays whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "programme_essai.h"

namespace {

using namespace programme_essai;

// What standard output is for one run.
enum class Sortie {
  peripherique_plein,  // /dev/full
  fermee,              // no file descriptor 1 at all
  fichier_limite       // a file, under a size limit (RLIMIT_FSIZE)
};

struct CasSortie {
  const char* nom;
  Sortie sortie;
  rlim_t limite;  // bytes, for a file under a size limit
  int erreur;     // the error whose reason ends the line
  bool sauve;     // the results file was saved before standard output failed
};

void PrintTo(const CasSortie& c, std::ostream* os) { *os << c.nom; }

// Standard output of the child as the row wants it.
bool preparer_sortie(const CasSortie& c, const Dossier& d) {
  if (c.sortie == Sortie::fermee) return close(STDOUT_FILENO) == 0;
  const std::string chemin =
      c.sortie == Sortie::peripherique_plein ? "/dev/full" : (d.racine() / "ecran").string();
  const int fd = open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) return false;
  close(fd);
  const rlimit limite = {c.limite, c.limite};
  return c.sortie != Sortie::fichier_limite || setrlimit(RLIMIT_FSIZE, &limite) == 0;
}

class SortieStandard : public testing::TestWithParam<CasSortie> {};

TEST_P(SortieStandard, UneLigneSurLErreurStandardEtStatut1) {
  const CasSortie& c = GetParam();
  Dossier d;
  ecrire(d.entree(), script_du_transfert("res.txt"));
  int tube_erreur[2];
  ASSERT_EQ(pipe(tube_erreur), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(tube_erreur[1], STDERR_FILENO);
    close(tube_erreur[0]);
    close(tube_erreur[1]);
    if (preparer_sortie(c, d)) executer_solveur(d.entree(), d.travail());
    _exit(127);
  }
  close(tube_erreur[1]);
  std::string erreur;
  char tampon[4096];
  for (ssize_t n; (n = read(tube_erreur[0], tampon, sizeof tampon)) > 0;)
    erreur.append(tampon, static_cast<std::size_t>(n));
  close(tube_erreur[0]);
  int etat = 0;
  ASSERT_EQ(waitpid(pid, &etat, 0), pid);

  ASSERT_TRUE(WIFEXITED(etat)) << "ended by signal " << WTERMSIG(etat);
  EXPECT_EQ(WEXITSTATUS(etat), 1);
  EXPECT_EQ(erreur, std::string("solveur : erreur d'écriture sur la sortie standard : ") +
                        std::strerror(c.erreur) + "\n");
  // A failure at the first screen ends the program there, long before the
  // save the script asks for; a file saved before is whole.
  if (c.sauve) {
    EXPECT_EQ(noms(d.travail()), std::set<std::string>{"res.txt"});
    EXPECT_EQ(lire(d.travail() / "res.txt"), fichier_du_transfert());
  } else {
    EXPECT_EQ(noms(d.travail()), std::set<std::string>{});
  }
}

// The screen up to the file name question is about 1.6 KB and the whole
// run's screen 4.6 KB; the results file is about 1.9 KB.
INSTANTIATE_TEST_SUITE_P(
    Table, SortieStandard,
    testing::Values(
        CasSortie{"peripherique_plein", Sortie::peripherique_plein, 0, ENOSPC, false},
        CasSortie{"sortie_fermee", Sortie::fermee, 0, EBADF, false},
        CasSortie{"fichier_limite_des_la_banniere", Sortie::fichier_limite, 100, EFBIG, false},
        CasSortie{"fichier_limite_apres_la_sauvegarde", Sortie::fichier_limite, 2500, EFBIG,
                  true}),
    [](const testing::TestParamInfo<CasSortie>& i) { return std::string(i.param.nom); });

}  // namespace

// dessin: the picture of a transfer from a results file of solveur or trajecto.
#include <libintl.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "astro/erreurs.h"
#include "geometrie.h"
#include "image.h"
#include "options.h"
#include "releve.h"

int main(int argc, char* argv[]) {
  // The system's reasons in the user's language; numbers keep their point.
  std::setlocale(LC_MESSAGES, "");
  // The C library gives them in the character set of LC_CTYPE, which stays
  // "C" (ASCII: "p?riph?rique"); the screens are UTF-8, and so are they.
  bind_textdomain_codeset("libc", "UTF-8");
  // A file-size limit makes a write fail with EFBIG, reported like any
  // other, instead of killing the program with its temporary file left.
  std::signal(SIGXFSZ, SIG_IGN);
  using namespace dessin;
  Options options;
  const Langue langue = langue_des_messages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  if (auto statut = lire_options(argc, argv, langue, std::cout, std::cerr, options)) return *statut;

  Lecture lecture = lire_fichier_resultats(options.fichier);
  if (!lecture.erreur.empty()) {
    std::cerr << "dessin : " << lecture.erreur << '\n';
    return 2;
  }
  if (lecture.releves.empty()) {
    std::cerr << "dessin : " << options.fichier << " : aucun transfert à dessiner\n";
    return 2;
  }
  // Every transfer is checked before anything is drawn.
  std::vector<Transfert> transferts;
  for (const Releve& r : lecture.releves) {
    Geometrie g = construire_conique(r);
    if (!g.conique) {
      std::cerr << "dessin : " << g.erreur << '\n';
      return 2;
    }
    transferts.push_back({r, *g.conique});
    if (std::string loin = hors_du_dessin(transferts.back()); !loin.empty()) {
      std::cerr << "dessin : " << loin << '\n';
      return 2;
    }
  }
  std::string erreur;
  std::vector<std::string> noms = noms_des_images(options, transferts.size(), erreur);
  if (noms.empty()) {
    std::cerr << "dessin : " << erreur << '\n';
    return 2;
  }
  for (std::size_t k = 0; k < noms.size(); ++k) {
    std::vector<Transfert> pages = noms.size() == 1 ? transferts : std::vector<Transfert>{transferts[k]};
    try {
      ecrire_pages(noms[k], pages);
    } catch (const astro::ErreurExecution& e) {
      std::cerr << "dessin : " << e.what() << '\n';
      return 1;
    }
    errno = 0;
    std::cout << noms[k] << '\n';
  }
  std::cout.flush();
  if (!std::cout) return erreur_d_ecriture(errno, std::cerr);
  return 0;
}

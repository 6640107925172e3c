// dessin: the picture of a transfer from a results file of solveur or
// trajecto. The file is read and every transfer's conic is built and checked
// before anything is drawn; then each picture is written whole (temporary
// file renamed) and its name printed. A refused input ends with its French
// line and status 2 (astro::ErreurUsage), a picture or the output that
// cannot be written with status 1 (astro::ErreurExecution).
#include <libintl.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "astro/erreurs.h"
#include "astro/texte.h"
#include "geometrie.h"
#include "image.h"
#include "options.h"
#include "releve.h"
#include "trace/fichier.h"

namespace dessin {
namespace {

// The transfers of the results file `fichier`, each with its conic checked
// against the file's values, against its duration and against what the
// drawing holds.
std::vector<Transfert> transferts_du_fichier(const std::string& fichier) {
  const std::vector<Releve> releves = lire_fichier_resultats(fichier);
  if (releves.empty()) throw astro::ErreurUsage(nom_affichable(fichier) + " : aucun transfert à dessiner");
  std::vector<Transfert> transferts;
  for (const Releve& r : releves) {
    transferts.push_back({r, construire_conique(r)});
    verifier_la_duree(r, transferts.back().conique);
    verifier_dans_le_dessin(transferts.back());
  }
  return transferts;
}

// Checks every picture's name before any is drawn (a name too long for the
// system, a folder, a FIFO, a folder missing or closed): refused with the
// status of a picture that cannot be written, 1.
void verifier_images(const std::vector<std::string>& noms) {
  for (const std::string& nom : noms) {
    try {
      trace::verifier_fichier_ecrivable(nom, "image");
    } catch (const astro::ErreurUsage& e) {
      throw astro::ErreurExecution(e.what());
    }
  }
}

// Writes the pictures `noms` (one holding all the transfers, or one each),
// every name checked first, and prints each name on standard output once
// written; the status. A lack of memory names the picture it stopped.
int ecrire_les_images(const std::vector<std::string>& noms, const std::vector<Transfert>& transferts) {
  verifier_images(noms);
  for (std::size_t k = 0; k < noms.size(); ++k) {
    astro::faute_de_memoire("dessiner l'image " + astro::entre_guillemets(noms[k]), [&] {
      std::vector<Transfert> pages = noms.size() == 1 ? transferts : std::vector<Transfert>{transferts[k]};
      ecrire_pages(noms[k], pages);
    });
    errno = 0;
    std::cout << nom_affiche(noms[k]) << '\n';
  }
  std::cout.flush();
  if (!std::cout) return erreur_d_ecriture(errno, std::cerr);
  return 0;
}

}  // namespace
}  // namespace dessin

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
  const Langue langue = astro::langue_de_l_environnement();
  if (auto statut = lire_options(argc, argv, langue, std::cout, std::cerr, options)) return *statut;
  try {
    // Every transfer is checked before anything is drawn.
    const std::vector<Transfert> transferts = astro::faute_de_memoire(
        "lire " + astro::entre_guillemets(options.fichier), [&] { return transferts_du_fichier(options.fichier); });
    return ecrire_les_images(noms_des_images(options, transferts.size()), transferts);
  } catch (const astro::ErreurUsage& e) {
    std::cerr << "dessin : " << e.what() << '\n';
    return 2;
  } catch (const astro::ErreurExecution& e) {
    std::cerr << "dessin : " << e.what() << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    // Caught here, not left to std::terminate, so that the pictures' temporary
    // files have been removed on the way.
    std::cerr << "dessin : mémoire insuffisante\n";
    return 1;
  }
}

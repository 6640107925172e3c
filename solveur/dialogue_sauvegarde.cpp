// Save dialogue of the result reports and the results file of one solution:
// the banner, the mission recap, the orbital elements, the flight case and
// the velocities, in the file's own formats (plain text, no accents, LF).
#include "dialogue_sauvegarde.h"

#include <cstdio>
#include <string>

#include "console.h"
#include "sauvegarde.h"

namespace solveur {

namespace {

// The file name holds at most 20 characters, of up to 4 bytes each in UTF-8.
constexpr int kLongueurNomFichier = 20;
constexpr int kOctetsNomFichier = 4 * kLongueurNomFichier;

// Results file of one solution, in the order of its table.
void ecrire_fichier_resultats(const Sortie& sortie, const Resultats& resultats) {
  ecrire_cadre(sortie, {kEtoiles, kTitre, kCredit1, kCredit2, kEtoiles});
  ecrire_rappel(sortie, resultats.conique);
  sortie.ecrire("%s\n\n", kParametres);
  ecrire_valeurs(sortie, resultats, 0, resultats.nombre_valeurs);
  sortie.ecrire("\n\n");
  ecrire_distances_et_cas(sortie, resultats);
  ecrire_vitesses(sortie, resultats);
  sortie.ecrire("\n");
}

// Advice before the file name; the two reports word two of its paragraphs
// differently. The rules it gives (8 characters, a drive letter) are not
// applied: any name of up to 20 characters is taken as typed. Deliberate: the
// advice is kept as the dialogue has always worded it.
void afficher_consignes(Conique conique) {
  std::printf("\nVous allez saisir le nom du fichier de sauvegarde.\n");
  std::printf("\n\n                      ATTENTION:\n\n");
  if (conique == Conique::ellipse) {
    std::printf("Pour éviter tout problème, il est préférable de placer ce dossier\n"
                "à la racine de votre disque.\n");
    std::printf("\nLe nom du fichier doit contenir 8 caractères au maximum sans compter\n"
                "le nom de votre disque (c: ou d:) ni .txt.\n");
  } else {
    std::printf("Pour éviter tout problème, il vaut mieux placer ce dossier\n"
                "à la racine de votre disque.\n");
    std::printf("\nLe nom du fichier doit contenir 8 caractères au maximum\n"
                "sans compter le nom de votre disque (c: ou d:) ni .txt.\n");
  }
  std::printf("\n\nExemple de nom de fichier acceptable: c:/test.txt ou d:/essai1.txt\n");
  std::printf("\n\nEntrer le nom du fichier: ");
}

// The file name `nomfichier` (kOctetsNomFichier + 1 bytes), the whole answer
// line (the line end of the save answer skipped), asked again while it holds
// more than 20 characters.
void lire_nom_fichier(char* nomfichier) {
  while (!lire_nom(nomfichier, kOctetsNomFichier + 1, kLongueurNomFichier)) {
    std::printf("\nCe nom de fichier est trop long : %d caractères au maximum.\n",
                kLongueurNomFichier);
    std::printf("\nEntrer le nom du fichier: ");
  }
}

// Tells the user, in French, that the results file `nomfichier` was not saved
// and why; after a failed write, whether a former file of that name kept its
// content.
void signaler_echec(const char* nomfichier, const Sauvegarde& echec) {
  if (echec.a_la_creation) {
    std::printf("\nImpossible de créer le fichier %s : %s\n\n%s", nomfichier,
                echec.raison.c_str(), kTouche);
    return;
  }
  std::printf("\nImpossible d'écrire dans le fichier %s : %s\n", nomfichier, echec.raison.c_str());
  std::printf("Les résultats n'ont pas été sauvegardés%s\n\n%s",
              echec.ancien_conserve ? " ; le fichier garde son contenu précédent." : ".",
              kTouche);
}

}  // namespace

void dialogue_sauvegarde(const Resultats& resultats) {
  effacer_ecran();
  std::printf("Voulez-vous sauvegarder les résultats dans un fichier (o/n):");
  const char rep = lire_reponse();
  bool echec = false;
  if (oui(rep)) {
    afficher_consignes(resultats.conique);
    char nomfichier[kOctetsNomFichier + 1];
    lire_nom_fichier(nomfichier);
    std::string sortie;  // the whole results file, before it is saved
    ecrire_fichier_resultats(Sortie(sortie), resultats);
    const Sauvegarde resultat = sauvegarder_fichier(nomfichier, sortie);
    echec = !resultat.reussie;
    if (echec) signaler_echec(nomfichier, resultat);
  }
  lire_caractere();
  if (echec) lire_caractere();
}

}  // namespace solveur

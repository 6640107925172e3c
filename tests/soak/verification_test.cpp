// The checks of the soak test: which words count as a printed non-finite
// number, and which results files count as complete.
#include "verification.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CasMot {
  const char* texte;
  bool non_fini;
};

// A word counts in all lower or all upper case, even with a sign before it or a degree sign after
// it. Mixed case does not count, nor do longer words that merely begin with inf or nan, such as
// "infra".
const CasMot cas_mots[] = {
    {"Demi grand axe:                  inf km", true},
    {"Argument nodal au périgée:      -nan°", true},
    {"    Excentricité =-NAN", true},
    {" 1.0E+00 INF", true},
    {"x=infinity", true},
    {"information sur l'infini", false},
    {"nana et infra", false},
    {"X1 = nAn", false},  // the soak's own spelling, echoed
    {"Durée = iNfInItY", false},
    {"", false},
};

// Only whether a position is found is checked, not which one; npos means no such word.
TEST(SoakVerification, NonFiniAffiche) {
  for (const CasMot& c : cas_mots)
    EXPECT_EQ(soak::non_fini_affiche(c.texte) != std::string::npos, c.non_fini) << c.texte;
}

struct CasFichier {
  const char* nom;
  soak::Programme programme;
  std::string contenu;
  bool complet;
};

// Both strings must stay above cas_fichiers: globals of one file are initialised in order, and its
// rows copy them.
const std::string etoiles = std::string(79, '*') + "\n";
const std::string fin_trajecto = "     " + std::string(60, 'o') + "\r\n \r\n";

// The last row has an intact ending, yet a single bare LF after the stars makes it incomplete.
const CasFichier cas_fichiers[] = {
    {"solveur_complet", soak::Programme::solveur,
     etoiles + "...\nNorme de la vitesse d'arrivee: 1.6835 km/s\n\n", true},
    {"solveur_coupe", soak::Programme::solveur, etoiles + "...\nv1: -1.1553\n", false},
    {"solveur_vide", soak::Programme::solveur, "", false},
    {"trajecto_complet", soak::Programme::trajecto, "*****\r\n CAS 18\r\n" + fin_trajecto, true},
    {"trajecto_coupe", soak::Programme::trajecto, "*****\r\n CAS 1", false},
    {"trajecto_fin_de_ligne_lf", soak::Programme::trajecto, "*****\n CAS 18\r\n" + fin_trajecto,
     false},
};

// A failure shows the row's name, since contents span several lines.
TEST(SoakVerification, FichierComplet) {
  for (const CasFichier& c : cas_fichiers)
    EXPECT_EQ(soak::fichier_complet(c.programme, c.contenu), c.complet) << c.nom;
}

}  // namespace

// Results file: the dialogue over its decision table, the file's bytes
// (Windows-1252, CR LF), the end-of-file mark on adding, and failures part way
// through an overwrite or an addition, which must leave the former content.
#include "fichier.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fenetre_en_enfant.h"
#include "fenetre.h"
#include "format.h"
#include "mission.h"
#include "textes.h"

namespace trajecto {
namespace {

const std::string invite_notez =
    " oooooooooo NOTEZ ET APPUYEZ SUR UNE TOUCHE POUR CONTINUER oooooooooooooooooo";

// UTF-8 → one byte per character for texts made of characters up to U+00FF,
// which Windows-1252 holds at the same code (written independently of the
// program's conversion).
std::string octets_latin1(const std::string& utf8) {
  std::string octets;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      octets.push_back(static_cast<char>(c));
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      octets.push_back(static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F)));
    } else {
      ADD_FAILURE() << "character beyond U+00FF in " << utf8;
    }
  }
  return octets;
}

// The recapitulation of the fixture: line i holds "ligne i", except a few
// lines that show the conversion (with their expected Windows-1252 bytes), the
// key prompt, an empty line and the tab of the orbital-elements rule.
struct LigneSpeciale {
  int numero;
  std::string texte, octets;
};
const std::vector<LigneSpeciale> lignes_speciales = {
    {2, "*  Œuvre → Vénus  *", "*  \x8Cuvre ? V\xE9nus  *"},
    {8, "", ""},
    {10, "  DUREE 12° à l'Est", "  DUREE 12\xB0 \xE0 l'Est"},
    {22, invite_notez, invite_notez},
    {30, "prix 5 € – fin", "prix 5 \x80 \x96 fin"},
    {34, " --- PARAMETRES\t-----", " --- PARAMETRES\t-----"},
};

void remplir_recapitulation(int nb_lignes, const std::string& prefixe) {
  for (int i = 1; i <= 100; ++i) lignes_recap[i] = prefixe + std::to_string(i);
  for (const auto& l : lignes_speciales) lignes_recap[l.numero] = l.texte;
  nb_lignes_recap = nb_lignes;
}

// Expected bytes of one voyage: lines 1 to 4, the point names, lines 5
// onwards without the key prompt, the file form of the description.
std::string bloc_attendu(int nb_lignes, const std::string& prefixe, const std::string& depart,
                         const std::string& arrivee) {
  auto ligne = [&](int i) {
    for (const auto& l : lignes_speciales)
      if (l.numero == i) return l.octets;
    return prefixe + std::to_string(i);
  };
  std::string bloc;
  for (int i = 1; i <= 4; ++i) bloc += ligne(i) + "\r\n";
  bloc += "  DEPART :" + depart + "\r\n";
  bloc += "  ARRIVEE :" + arrivee + "\r\n";
  for (int i = 5; i <= nb_lignes; ++i)
    if (i != 22) bloc += ligne(i) + "\r\n";
  const auto& description = description_cas_fichier();
  for (std::size_t i = 0; i < 27 && i < description.size(); ++i) bloc += octets_latin1(description[i]) + "\r\n";
  bloc += " \r\n     oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo\r\n \r\n";
  return bloc;
}

// ---------------------------------------------------------------- window texts

std::string invite_nom(const std::string& nom) {
  return "  DONNEZ LE NOM DU FICHIER TEXTE DANS LEQUEL VOUS VOULEZ ECRIRE\n"
         "  CE FICHIER PEUT DEJA EXISTER . SINON NOUS LE CREONS.\n"
         "  Chemin complet (pas de nom long)---> Exemple : E:\\Satellite\\...\\..\\Liste.txt\n"
         "\n"
         "      NOM CHOISI (Chemin complet) = " +
         nom + "\n\n";
}
std::string creer(const std::string& reponse) {
  return "     LE FICHIER N'EXISTE PAS, VOULEZ-VOUS LE CREER ? (o/n)" + reponse + "\n";
}
std::string trouve(const std::string& reponse) {
  return "      UN FICHIER DU MÊME NOM A ETE TROUVE ?????  \n"
         "      FAUT-IL CONTINUER ???? (o/n)" +
         reponse + "\n";
}
std::string choix(const std::string& reponse) {
  return "     SOUHAITEZ-VOUS ECRASER LE FICHIER EXISTANT ( Choisir --> 1 )  ??\n"
         "     SOUHAITEZ-VOUS AJOUTER AU FICHIER EXISTANT ( Choisir --> 2 )  ??\n"
         " Reponse? " +
         reponse + "\n";
}
// The reason the C library gives for `erreur`, in the words of the locale's
// messages, as the program sets them.
std::string raison(int erreur) {
  std::setlocale(LC_MESSAGES, "");
  return std::strerror(erreur);
}
std::string lecteur_absent(const std::string& cause) {
  return "  UN LECTEUR OU UN REPERTOIRE ASSIGNE N'EXISTE CERTAINEMENT PAS\n  CAUSE : " + cause + "\n\n";
}
const std::string erreur_ecriture = "  ERREUR D'ECRITURE DU FICHIER : SON CONTENU ANTERIEUR EST CONSERVE\n\n";
// Written by the test once the dialogue has returned (the voyage goes on).
const std::string apres = "APRES\n";

// ---------------------------------------------------------------- write seam

long octets_permis = 0;         // bytes the seam still lets through
std::size_t morceau_max = 0;    // most bytes written per call

ssize_t ecriture_limitee(int fd, const void* octets, std::size_t nombre) {
  if (octets_permis <= 0) {
    errno = ENOSPC;
    return -1;
  }
  const std::size_t n = std::min({nombre, morceau_max, static_cast<std::size_t>(octets_permis)});
  const ssize_t fait = ::write(fd, octets, n);
  if (fait > 0) octets_permis -= fait;
  return fait;
}

// ---------------------------------------------------------------- fixture

class FichierResultats : public ::testing::Test {
 protected:
  void SetUp() override {
    char modele[] = "/tmp/trajecto_fichier.XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    dossier = modele;
    remplir_recapitulation(55, "ligne ");
    nom_depart = "Terre";
    nom_arrivee = "Mars";
  }
  void TearDown() override {
    ecrire_octets = ::write;
    ::chmod(dossier.c_str(), 0700);
    std::system(("rm -rf '" + dossier + "'").c_str());
  }

  std::string chemin(const std::string& nom) const { return dossier + "/" + nom; }
  void poser(const std::string& nom, const std::string& contenu) const {
    std::FILE* f = std::fopen(chemin(nom).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(contenu.data(), 1, contenu.size(), f);
    std::fclose(f);
  }
  std::optional<std::string> contenu(const std::string& nom) const {
    if (::access(chemin(nom).c_str(), F_OK) != 0) return std::nullopt;
    return essai_enfant::lire_fichier(chemin(nom));
  }
  std::set<std::string> noms_du_dossier() const {
    std::set<std::string> noms;
    if (DIR* d = ::opendir(dossier.c_str())) {
      while (dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") noms.insert(e->d_name);
      ::closedir(d);
    }
    return noms;
  }
  // Runs `voyages` dialogues in the folder, each followed by the marker line;
  // `avant` runs first in the child (a size limit, another user).
  essai_enfant::Sortie dialogue(const std::string& clavier, int voyages = 1,
                         const std::function<void()>& avant = [] {}) const {
    const std::string ici = dossier;
    return essai_enfant::dans_la_fenetre(
        [ici, voyages, avant] {
          avant();
          if (::chdir(ici.c_str()) != 0) std::abort();
          for (int v = 1; v <= voyages; ++v) {
            ecriture_fichier();
            ecrire(apres);
            nom_depart = "Venus";
          }
        },
        clavier);
  }

  std::string dossier;
};

// ---------------------------------------------------------------- decision table

// One path through the dialogue: what exists before, what is typed, what the
// window shows and what the file holds afterwards ("<BLOC>" stands for the
// voyage's block; no value: the file must not exist).
struct Parcours {
  const char* nom;
  std::optional<std::string> existant;
  std::string clavier;
  std::string fenetre;
  std::optional<std::string> fichier;
  friend void PrintTo(const Parcours& p, std::ostream* os) { *os << p.nom; }
};

class DialogueFichier : public FichierResultats, public ::testing::WithParamInterface<Parcours> {};

std::string avec_bloc(std::string modele) {
  const std::string marque = "<BLOC>";
  const auto position = modele.find(marque);
  if (position != std::string::npos) modele.replace(position, marque.size(), bloc_attendu(55, "ligne ", "Terre", "Mars"));
  return modele;
}

TEST_P(DialogueFichier, TableDeDecision) {
  const Parcours& p = GetParam();
  if (p.existant) poser("res.txt", *p.existant);
  const essai_enfant::Sortie sortie = dialogue(p.clavier);
  EXPECT_EQ(sortie.statut, 0);
  EXPECT_EQ(sortie.fenetre, p.fenetre);
  const std::optional<std::string> obtenu = contenu("res.txt");
  if (p.fichier) {
    ASSERT_TRUE(obtenu.has_value()) << "res.txt was not written";
    EXPECT_EQ(*obtenu, avec_bloc(*p.fichier));
  } else {
    EXPECT_FALSE(obtenu.has_value()) << "res.txt should not exist";
  }
  EXPECT_LE(noms_du_dossier().size(), 1u) << "a file was left beside res.txt";
}

const std::string ancien = "ancien voyage\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, DialogueFichier,
    ::testing::Values(
        Parcours{"NouveauFichierCree", std::nullopt, "res.txt\no\n",
                 invite_nom("res.txt") + creer("o") + "\n\n" + apres, "<BLOC>"},
        Parcours{"NouveauFichierCreeAvecO", std::nullopt, "res.txt\nOui\n",
                 invite_nom("res.txt") + creer("Oui") + "\n\n" + apres, "<BLOC>"},
        Parcours{"NouveauFichierRefuse", std::nullopt, "res.txt\nn\n",
                 invite_nom("res.txt") + creer("n") + apres, std::nullopt},
        Parcours{"NouveauFichierRefuseAvecN", std::nullopt, "res.txt\nNon\n",
                 invite_nom("res.txt") + creer("Non") + apres, std::nullopt},
        Parcours{"AutreReponseFermeLaFenetre", std::nullopt, "res.txt\nx\n",
                 invite_nom("res.txt") + creer("x"), std::nullopt},
        Parcours{"ReponseVideFermeLaFenetre", std::nullopt, "res.txt\n\n",
                 invite_nom("res.txt") + creer(""), std::nullopt},
        Parcours{"ExistantNePasContinuer", ancien, "res.txt\nn\n",
                 invite_nom("res.txt") + trouve("n") + apres, ancien},
        Parcours{"ExistantReponseVideNeContinuePas", ancien, "res.txt\n\n",
                 invite_nom("res.txt") + trouve("") + apres, ancien},
        Parcours{"ExistantEcrase", ancien, "res.txt\no\n1\n",
                 invite_nom("res.txt") + trouve("o") + "\n" + choix("1") + "\n" + apres, "<BLOC>"},
        Parcours{"ExistantEcraseAvecO", ancien, "res.txt\nO\n1\n",
                 invite_nom("res.txt") + trouve("O") + "\n" + choix("1") + "\n" + apres, "<BLOC>"},
        Parcours{"ExistantAjoute", ancien, "res.txt\no\n2\n",
                 invite_nom("res.txt") + trouve("o") + "\n" + choix("2") + "\n" + apres, ancien + "<BLOC>"},
        Parcours{"ExistantAjouteAvec3", ancien, "res.txt\no\n3\n",
                 invite_nom("res.txt") + trouve("o") + "\n" + choix("3") + "\n" + apres, ancien + "<BLOC>"},
        Parcours{"ChoixNonNumeriqueRedemande", ancien, "res.txt\no\ndeux\n2\n",
                 invite_nom("res.txt") + trouve("o") + "\n" + choix("deux") + choix("2") + "\n" + apres,
                 ancien + "<BLOC>"},
        Parcours{"MarqueDeFinRetireeAvecLaSuite", ancien + "\x1A" + "reste\x1A", "res.txt\no\n2\n",
                 invite_nom("res.txt") + trouve("o") + "\n" + choix("2") + "\n" + apres, ancien + "<BLOC>"},
        Parcours{"MarqueDeFinAuDebutDesDerniers128Octets", "debut\x1A" + std::string(127, 'a'),
                 "res.txt\no\n2\n",
                 invite_nom("res.txt") + trouve("o") + "\n" + choix("2") + "\n" + apres, "debut<BLOC>"},
        Parcours{"MarqueDeFinAvantLesDerniers128Octets", "debut\x1A" + std::string(128, 'a'),
                 "res.txt\no\n2\n",
                 invite_nom("res.txt") + trouve("o") + "\n" + choix("2") + "\n" + apres,
                 "debut\x1A" + std::string(128, 'a') + "<BLOC>"},
        Parcours{"EcrasementOublieLaMarqueDeFin", ancien + "\x1A", "res.txt\no\n1\n",
                 invite_nom("res.txt") + trouve("o") + "\n" + choix("1") + "\n" + apres, "<BLOC>"},
        Parcours{"DossierAbsentPuisNomValide", std::nullopt, "absent/res.txt\no\nres.txt\no\n",
                 invite_nom("absent/res.txt") + creer("o") + lecteur_absent(raison(ENOENT)) +
                     invite_nom("res.txt") + creer("o") + "\n\n" + apres,
                 "<BLOC>"},
        Parcours{"DossierAbsentPuisRefus", std::nullopt, "absent/res.txt\no\nabsent/res.txt\nn\n",
                 invite_nom("absent/res.txt") + creer("o") + lecteur_absent(raison(ENOENT)) +
                     invite_nom("absent/res.txt") + creer("n") + apres,
                 std::nullopt},
        Parcours{"NomDeDossierPuisNomValide", std::nullopt, ".\no\nres.txt\no\n",
                 invite_nom(".") + creer("o") + lecteur_absent(raison(EISDIR)) + invite_nom("res.txt") +
                     creer("o") + "\n\n" + apres,
                 "<BLOC>"},
        Parcours{"NomVideRedemande", std::nullopt, "\nres.txt\no\n",
                 invite_nom("") + invite_nom("res.txt") + creer("o") + "\n\n" + apres, "<BLOC>"}),
    [](const ::testing::TestParamInfo<Parcours>& info) { return std::string(info.param.nom); });

// The file system receives the first 79 characters of the typed name.
TEST_F(FichierResultats, NomCoupeA79Caracteres) {
  struct Cas {
    std::string tape, ecrit;
  };
  const std::string a75(75, 'a');
  for (const Cas& cas : {Cas{std::string(90, 'n'), std::string(79, 'n')},
                         Cas{a75 + "éééééé", a75 + "éééé"}}) {
    const essai_enfant::Sortie sortie = dialogue(cas.tape + "\no\n");
    EXPECT_EQ(sortie.statut, 0);
    EXPECT_EQ(noms_du_dossier(), std::set<std::string>{cas.ecrit}) << cas.tape;
    EXPECT_EQ(contenu(cas.ecrit), bloc_attendu(55, "ligne ", "Terre", "Mars")) << cas.tape;
    std::system(("rm -f '" + dossier + "'/*").c_str());
  }
}

// Two voyages added to one file: two blocks, each with its description.
TEST_F(FichierResultats, DeuxVoyagesAjoutesAuMemeFichier) {
  const essai_enfant::Sortie sortie = dialogue("res.txt\no\nres.txt\no\n2\n", 2);
  EXPECT_EQ(sortie.statut, 0);
  EXPECT_EQ(sortie.fenetre, invite_nom("res.txt") + creer("o") + "\n\n" + apres + invite_nom("res.txt") +
                                trouve("o") + "\n" + choix("2") + "\n" + apres);
  EXPECT_EQ(contenu("res.txt"), bloc_attendu(55, "ligne ", "Terre", "Mars") +
                                    bloc_attendu(55, "ligne ", "Venus", "Mars"));
}

// With two solutions the file holds lines 1 to 4, the names, lines 5 to 21
// and 23 to 88, then the description.
TEST_F(FichierResultats, DeuxSolutions) {
  remplir_recapitulation(88, "ligne ");
  dialogue("res.txt\no\n");
  EXPECT_EQ(contenu("res.txt"), bloc_attendu(88, "ligne ", "Terre", "Mars"));
}

// Overwriting keeps the file's permissions, and through a symbolic link
// replaces the file it designates, leaving the link in place.
TEST_F(FichierResultats, EcrasementGardeDroitsEtLien) {
  poser("cible.txt", ancien);
  ASSERT_EQ(::chmod(chemin("cible.txt").c_str(), 0640), 0);
  ASSERT_EQ(::symlink("cible.txt", chemin("res.txt").c_str()), 0);
  dialogue("res.txt\no\n1\n");
  struct stat lien, cible;
  ASSERT_EQ(::lstat(chemin("res.txt").c_str(), &lien), 0);
  EXPECT_TRUE(S_ISLNK(lien.st_mode));
  ASSERT_EQ(::stat(chemin("cible.txt").c_str(), &cible), 0);
  EXPECT_EQ(cible.st_mode & 07777, 0640u);
  EXPECT_EQ(contenu("cible.txt"), bloc_attendu(55, "ligne ", "Terre", "Mars"));
  EXPECT_EQ(noms_du_dossier(), (std::set<std::string>{"cible.txt", "res.txt"}));
}

// ---------------------------------------------------------------- failures

// A write that fails after `permis` bytes (or succeeds in small pieces): the
// former content stays, the window says so, and the voyage goes on.
struct Panne {
  const char* nom;
  std::optional<std::string> existant;
  std::string clavier;
  long permis;             // bytes written before the failure (-1: no failure)
  std::string fichier;     // expected content afterwards ("<BLOC>": the block)
  friend void PrintTo(const Panne& p, std::ostream* os) { *os << p.nom; }
};

class PanneEcriture : public FichierResultats, public ::testing::WithParamInterface<Panne> {};

TEST_P(PanneEcriture, ContenuAnterieurConserve) {
  const Panne& p = GetParam();
  if (p.existant) poser("res.txt", *p.existant);
  const long taille_bloc = static_cast<long>(bloc_attendu(55, "ligne ", "Terre", "Mars").size());
  octets_permis = p.permis < 0 ? taille_bloc : std::min(p.permis, taille_bloc - 1);
  morceau_max = p.permis < 0 ? 7 : 50;
  ecrire_octets = ecriture_limitee;
  const essai_enfant::Sortie sortie = dialogue(p.clavier);
  EXPECT_EQ(sortie.statut, 0);
  const std::string fin = p.permis < 0 ? "\n" + apres : "\n" + erreur_ecriture + apres;
  ASSERT_GE(sortie.fenetre.size(), fin.size());
  EXPECT_EQ(sortie.fenetre.substr(sortie.fenetre.size() - fin.size()), fin);
  EXPECT_EQ(contenu("res.txt"), avec_bloc(p.fichier));
  EXPECT_EQ(noms_du_dossier(), std::set<std::string>{"res.txt"});
}

const std::string ancien_marque = ancien + "\x1A" + "queue";

INSTANTIATE_TEST_SUITE_P(
    Table, PanneEcriture,
    ::testing::Values(
        Panne{"EcrasementEchoueDesLeDebut", ancien, "res.txt\no\n1\n", 0, ancien},
        Panne{"EcrasementEchoueEnCours", ancien, "res.txt\no\n1\n", 120, ancien},
        Panne{"EcrasementEchoueAuDernierOctet", ancien, "res.txt\no\n1\n", 1L << 30, ancien},
        Panne{"AjoutEchoueDesLeDebut", ancien_marque, "res.txt\no\n2\n", 0, ancien_marque},
        Panne{"AjoutEchoueEnCours", ancien_marque, "res.txt\no\n2\n", 120, ancien_marque},
        Panne{"AjoutEchoueAuDernierOctet", ancien_marque, "res.txt\no\n2\n", 1L << 30, ancien_marque},
        Panne{"NouveauFichierEchoueEnCours", std::nullopt, "res.txt\no\n", 120, ""},
        Panne{"EcrasementParPetitsMorceaux", ancien, "res.txt\no\n1\n", -1, "<BLOC>"},
        Panne{"AjoutParPetitsMorceaux", ancien_marque, "res.txt\no\n2\n", -1, ancien + "<BLOC>"}),
    [](const ::testing::TestParamInfo<Panne>& info) { return std::string(info.param.nom); });

// Under a French locale the reason the C library gives is French, while the
// numbers keep their decimal point. The locale is built for the test with
// localedef into the test's folder (LOCPATH), so that it does not depend on
// the locales the machine has installed.
TEST_F(FichierResultats, RaisonDansLaLangueDeLUtilisateur) {
  const std::string locales = chemin("locales");
  const std::string commande = "localedef -i fr_FR -f UTF-8 '" + locales + "/fr_FR.UTF-8' >/dev/null 2>&1";
  if (::mkdir(locales.c_str(), 0755) != 0 || std::system(commande.c_str()) != 0)
    GTEST_SKIP() << "localedef cannot build the fr_FR.UTF-8 locale here (package locales missing)";
  const std::string ici = dossier;
  const essai_enfant::Sortie sortie = essai_enfant::dans_la_fenetre(
      [ici, locales] {
        ::setenv("LOCPATH", locales.c_str(), 1);
        ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
        ouvrir_fenetre();  // again, now under the French locale
        if (::chdir(ici.c_str()) != 0) std::abort();
        ecriture_fichier();
        double lu = 0.0;
        ecrire(lire_reel(lu) ? "REEL " + fixe(lu, 4, 2) + "\n" : "REFUSE\n");
        ecrire(std::string(std::strerror(ENOSPC)) + "\n");  // a reason with accents
      },
      "absent/res.txt\no\nres.txt\nn\n2.5\n");
  EXPECT_EQ(sortie.statut, 0);
  EXPECT_EQ(sortie.fenetre, invite_nom("absent/res.txt") + creer("o") +
                                lecteur_absent("Aucun fichier ou dossier de ce type") + invite_nom("res.txt") +
                                creer("n") + "2.5\nREEL 2.50\n" +
                                "Aucun espace disponible sur le périphérique\n");
}

// ---------------------------------------------------------------- faults

constexpr uid_t kNobody = 65534;  // an unprivileged user of the machine
constexpr gid_t kNogroup = 65534;

// Who runs the dialogue: the test's own user, or one without privileges
// (root ignores the permissions of folders and the ownership of files).
enum class Qui { soi, sans_privilege };

// One fault met while writing the results: what the folder holds before
// (`preparer`, given the folder), what is typed, a file-size limit in the
// child (bytes, 0: none), who runs it, what the window shows and what
// res.txt holds afterwards (no value: res.txt is not a regular file), the
// names left in the folder. A regular res.txt keeps its identity (inode,
// owner, group, mode, links).
struct Defaut {
  const char* nom;
  void (*preparer)(const std::string& dossier);
  std::string clavier;
  long limite;
  Qui qui;
  bool autre_proprietaire;  // res.txt belongs to another user (needs root)
  std::string fenetre;
  std::optional<std::string> fichier;
  std::set<std::string> noms;
  friend void PrintTo(const Defaut& d, std::ostream* os) { *os << d.nom; }
};

void ecrire_dans(const std::string& chemin, const std::string& contenu) {
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fwrite(contenu.data(), 1, contenu.size(), f);
  std::fclose(f);
}
void ancien_res(const std::string& d) { ecrire_dans(d + "/res.txt", ancien); }
void rien(const std::string&) {}
void tube(const std::string& d) { ::mkfifo((d + "/res.txt").c_str(), 0666); }
void repertoire(const std::string& d) { ::mkdir((d + "/res.txt").c_str(), 0777); }
void deux_liens(const std::string& d) {
  ancien_res(d);
  ::link((d + "/res.txt").c_str(), (d + "/lien.txt").c_str());
}
// res.txt writable by the user who runs the dialogue, in a folder he may
// read but not write.
void dossier_lecture_seule(const std::string& d) {
  ancien_res(d);
  if (::geteuid() == 0) ::chown((d + "/res.txt").c_str(), kNobody, kNogroup);
  ::chmod(d.c_str(), 0555);
}
void autre_utilisateur(const std::string& d) {
  ancien_res(d);
  ::chown((d + "/res.txt").c_str(), kNobody, kNogroup);
  ::chmod((d + "/res.txt").c_str(), 0644);
}

// The identity of a file, which an overwrite keeps.
struct Identite {
  ino_t inode;
  uid_t proprietaire;
  gid_t groupe;
  mode_t mode;
  nlink_t liens;
  bool operator==(const Identite&) const = default;
};
std::optional<Identite> identite(const std::string& chemin) {
  struct stat etat;
  if (::stat(chemin.c_str(), &etat) != 0 || !S_ISREG(etat.st_mode)) return std::nullopt;
  return Identite{etat.st_ino, etat.st_uid, etat.st_gid, etat.st_mode, etat.st_nlink};
}

class DefautEcriture : public FichierResultats, public ::testing::WithParamInterface<Defaut> {};

TEST_P(DefautEcriture, MessageEtContenuAnterieur) {
  const Defaut& d = GetParam();
  if (d.autre_proprietaire && ::geteuid() != 0)
    GTEST_SKIP() << "a file of another user can only be made by root";
  d.preparer(dossier);
  const std::optional<Identite> avant = identite(chemin("res.txt"));
  const long limite = d.limite;
  const bool sans_privilege = d.qui == Qui::sans_privilege && ::geteuid() == 0;
  const essai_enfant::Sortie sortie = dialogue(d.clavier, 1, [limite, sans_privilege] {
    ::alarm(60);  // a dialogue that blocks ends the child, and the row fails
    if (limite > 0) {
      const struct rlimit taille = {static_cast<rlim_t>(limite), static_cast<rlim_t>(limite)};
      if (::setrlimit(RLIMIT_FSIZE, &taille) != 0) std::abort();
    }
    if (sans_privilege && (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0))
      std::abort();
  });
  EXPECT_EQ(sortie.statut, 0);
  EXPECT_EQ(sortie.fenetre, avec_bloc(d.fenetre));
  if (d.fichier) {
    EXPECT_EQ(contenu("res.txt"), avec_bloc(*d.fichier));
    if (avant) {
      EXPECT_EQ(identite(chemin("res.txt")), avant) << "res.txt is no longer the same file";
    }
  }
  if (d.noms.count("lien.txt")) {
    EXPECT_EQ(contenu("lien.txt"), contenu("res.txt"));
  }
  EXPECT_EQ(noms_du_dossier(), d.noms) << "a temporary file was left, or a name lost";
}

const std::string ecraser = "res.txt\no\n1\n";
const std::string ajouter = "res.txt\no\n2\n";
std::string fenetre_ecrit(const std::string& nom, const std::string& reponse, bool erreur) {
  return invite_nom(nom) + trouve("o") + "\n" + choix(reponse) + "\n" + (erreur ? erreur_ecriture : "") + apres;
}
std::string fenetre_refus(const std::string& cause) {
  return invite_nom("res.txt") + creer("o") + lecteur_absent(cause) + invite_nom("res.txt") + creer("n") + apres;
}
const std::set<std::string> res_seul = {"res.txt"};
const std::set<std::string> res_et_lien = {"res.txt", "lien.txt"};
constexpr long kLimite = 1000;  // bytes: less than one voyage's block

// A former content already larger than the size limit: none of its bytes
// beyond the limit can be written again, so none may be removed.
const std::string ancien_gros = [] {
  std::string s;
  while (s.size() < 3 * kLimite) s += ancien;
  return s;
}();
void gros_deux_liens(const std::string& d) {
  ecrire_dans(d + "/res.txt", ancien_gros);
  ::link((d + "/res.txt").c_str(), (d + "/lien.txt").c_str());
}
void gros_avec_marque(const std::string& d) { ecrire_dans(d + "/res.txt", ancien_gros + "\x1A"); }

INSTANTIATE_TEST_SUITE_P(
    Table, DefautEcriture,
    ::testing::Values(
        Defaut{"LimiteDeTailleAjout", ancien_res, ajouter, kLimite, Qui::soi, false,
               fenetre_ecrit("res.txt", "2", true), ancien, res_seul},
        Defaut{"LimiteDeTailleEcrasement", ancien_res, ecraser, kLimite, Qui::soi, false,
               fenetre_ecrit("res.txt", "1", true), ancien, res_seul},
        Defaut{"LimiteDeTailleNouveauFichier", rien, "res.txt\no\n", kLimite, Qui::soi, false,
               invite_nom("res.txt") + creer("o") + "\n\n" + erreur_ecriture + apres, "", res_seul},
        Defaut{"PeripheriquePleinAjout", rien, "/dev/full\no\n2\n", 0, Qui::soi, false,
               fenetre_ecrit("/dev/full", "2", true), std::nullopt, {}},
        Defaut{"PeripheriquePleinEcrasement", rien, "/dev/full\no\n1\n", 0, Qui::soi, false,
               fenetre_ecrit("/dev/full", "1", true), std::nullopt, {}},
        Defaut{"PeripheriqueNul", rien, "/dev/null\no\n1\n", 0, Qui::soi, false,
               fenetre_ecrit("/dev/null", "1", false), std::nullopt, {}},
        Defaut{"TubeNommeSansLecteur", tube, "res.txt\no\nres.txt\nn\n", 0, Qui::soi, false,
               fenetre_refus("CE NOM EST CELUI D'UN TUBE NOMME, PAS D'UN FICHIER"), std::nullopt, res_seul},
        Defaut{"Repertoire", repertoire, "res.txt\no\nres.txt\nn\n", 0, Qui::soi, false,
               fenetre_refus(raison(EISDIR)), std::nullopt, res_seul},
        Defaut{"DossierEnLectureSeuleEcrasement", dossier_lecture_seule, ecraser, 0, Qui::sans_privilege,
               false, fenetre_ecrit("res.txt", "1", false), "<BLOC>", res_seul},
        Defaut{"DossierEnLectureSeuleEcrasementALaLimite", dossier_lecture_seule, ecraser, kLimite,
               Qui::sans_privilege, false, fenetre_ecrit("res.txt", "1", true), ancien, res_seul},
        Defaut{"DossierEnLectureSeuleAjout", dossier_lecture_seule, ajouter, 0, Qui::sans_privilege, false,
               fenetre_ecrit("res.txt", "2", false), ancien + "<BLOC>", res_seul},
        Defaut{"DeuxiemeLienEcrasement", deux_liens, ecraser, 0, Qui::soi, false,
               fenetre_ecrit("res.txt", "1", false), "<BLOC>", res_et_lien},
        Defaut{"DeuxiemeLienEcrasementALaLimite", deux_liens, ecraser, kLimite, Qui::soi, false,
               fenetre_ecrit("res.txt", "1", true), ancien, res_et_lien},
        Defaut{"DeuxiemeLienEcrasementDUnFichierPlusGrandQueLaLimite", gros_deux_liens, ecraser, kLimite,
               Qui::soi, false, fenetre_ecrit("res.txt", "1", true), ancien_gros, res_et_lien},
        Defaut{"AjoutAUnFichierPlusGrandQueLaLimite", gros_avec_marque, ajouter, kLimite, Qui::soi, false,
               fenetre_ecrit("res.txt", "2", true), ancien_gros + "\x1A", res_seul},
        Defaut{"AutreProprietaireEcrasement", autre_utilisateur, ecraser, 0, Qui::soi, true,
               fenetre_ecrit("res.txt", "1", false), "<BLOC>", res_seul},
        Defaut{"AutreProprietaireEcrasementALaLimite", autre_utilisateur, ecraser, kLimite, Qui::soi, true,
               fenetre_ecrit("res.txt", "1", true), ancien, res_seul}),
    [](const ::testing::TestParamInfo<Defaut>& info) { return std::string(info.param.nom); });

// A file that another run keeps locked all along the wait: the voyage says
// the file is busy, with the write-error line, and the old content stays.
TEST_F(FichierResultats, FichierOccupeParUnAutreProgramme) {
  for (const std::string& clavier : {ajouter, ecraser}) {
    poser("res.txt", ancien);
    const int fd = ::open(chemin("res.txt").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock verrou = {};
    verrou.l_type = F_WRLCK;
    verrou.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_SETLK, &verrou), 0);
    const essai_enfant::Sortie sortie = dialogue(clavier, 1, [] { delai_verrou = 1; });
    ::close(fd);
    EXPECT_EQ(sortie.statut, 0);
    EXPECT_EQ(sortie.fenetre, invite_nom("res.txt") + trouve("o") + "\n" + choix(clavier.substr(10, 1)) + "\n" +
                                  "  LE FICHIER EST OCCUPE PAR UN AUTRE PROGRAMME\n" + erreur_ecriture + apres)
        << clavier;
    EXPECT_EQ(contenu("res.txt"), ancien) << clavier;
    EXPECT_EQ(noms_du_dossier(), res_seul) << clavier;
  }
}

// Runs that add the same voyage to one file at the same moment: the file
// holds its old content and then exactly one whole block per run, and every
// run shows a write without error. The runs start together from a barrier
// (a pipe they all wait on); each round adds kRuns more blocks.
TEST_F(FichierResultats, AjoutsSimultanesGardentChaqueBloc) {
  constexpr int kRuns = 20;
  constexpr int kTours = 3;
  poser("res.txt", ancien);
  const std::string entree = essai_enfant::fichier_temporaire(ajouter);
  const std::string bloc = bloc_attendu(55, "ligne ", "Terre", "Mars");
  const std::string attendu_fenetre = fenetre_ecrit("res.txt", "2", false);
  std::string attendu = ancien;
  for (int tour = 1; tour <= kTours; ++tour) {
    int barriere[2];
    ASSERT_EQ(::pipe(barriere), 0);
    std::vector<std::pair<pid_t, std::string>> runs;
    for (int i = 0; i < kRuns; ++i) {
      const std::string sortie = essai_enfant::fichier_temporaire("");
      std::fflush(nullptr);
      const pid_t enfant = ::fork();
      ASSERT_GE(enfant, 0);
      if (enfant == 0) {
        ::close(barriere[1]);
        char octet;
        while (::read(barriere[0], &octet, 1) < 0 && errno == EINTR) {
        }
        if (std::freopen(entree.c_str(), "rb", stdin) == nullptr ||
            std::freopen(sortie.c_str(), "wb", stdout) == nullptr || ::chdir(dossier.c_str()) != 0)
          ::_exit(98);
        ouvrir_fenetre();
        ecriture_fichier();
        ecrire(apres);
        fermer_fenetre(0);
      }
      runs.emplace_back(enfant, sortie);
    }
    ::close(barriere[0]);
    ::close(barriere[1]);  // all the runs start now
    for (const auto& [enfant, sortie] : runs) {
      int etat = 0;
      ::waitpid(enfant, &etat, 0);
      EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "round " << tour;
      EXPECT_EQ(essai_enfant::lire_fichier(sortie), attendu_fenetre) << "round " << tour;
      ::unlink(sortie.c_str());
    }
    for (int i = 0; i < kRuns; ++i) attendu += bloc;
    const std::string obtenu = contenu("res.txt").value_or("");
    EXPECT_EQ(obtenu.size(), attendu.size()) << "round " << tour << ": " << obtenu.size() / bloc.size()
                                             << " whole blocks' worth of bytes";
    ASSERT_TRUE(obtenu == attendu) << "round " << tour << ": blocks lost, cut or mixed";
  }
  ::unlink(entree.c_str());
  EXPECT_EQ(noms_du_dossier(), res_seul);
}

// ---------------------------------------------------------------- signals

// A signal that comes while the results file is written. The test holds the
// save in progress: its write seam writes the first bytes it is given (half
// of them, or all), then stops the process with SIGSTOP, once. The test sees
// the child stopped (waitpid), checks that the save is indeed in progress
// (the temporary file beside the old one, or the file in place holding the
// new bytes followed by the end of the old ones, not yet cut), sends the
// signal, then SIGCONT. The child must end by that signal (its handler
// restores the terminal and ends the program) only once the file is whole:
// the new content, links and identity kept, no temporary file left.
enum class Arret { moitie, tout };
Arret arret_voulu = Arret::moitie;
bool arret_fait = false;

ssize_t ecriture_puis_arret(int fd, const void* octets, std::size_t nombre) {
  if (arret_fait) return ::write(fd, octets, nombre);
  const ssize_t fait = ::write(fd, octets, arret_voulu == Arret::moitie ? std::max<std::size_t>(nombre / 2, 1) : nombre);
  arret_fait = true;
  ::raise(SIGSTOP);
  return fait;
}

// An old content longer than the voyage's block: written over in place, the
// file holds the new bytes followed by the end of the old ones until it is
// cut.
const std::string ancien_long = [] {
  std::string s;
  while (s.size() < 20000) s += "ancien voyage plus long que le nouveau\r\n";
  return s;
}();
void ancien_long_deux_liens(const std::string& d) {
  ecrire_dans(d + "/res.txt", ancien_long);
  ::link((d + "/res.txt").c_str(), (d + "/lien.txt").c_str());
}
void ancien_long_seul(const std::string& d) { ecrire_dans(d + "/res.txt", ancien_long); }

// What the folder shows while the save is stopped.
enum class EnCours {
  provisoire,  // a temporary file beside res.txt, res.txt still the old one
  melange,     // res.txt holds the new block, then the end of the old content
  partiel,     // res.txt holds part of what it will hold
};

struct Sauvegarde {
  const char* nom;
  void (*preparer)(const std::string& dossier);
  std::string clavier;
  Arret arret;
  EnCours en_cours;
  std::string fichier;  // expected at the end ("<BLOC>": the block)
  std::set<std::string> noms;
};

struct SignalPendantSauvegarde {
  Sauvegarde sauvegarde;
  int signal;
  friend void PrintTo(const SignalPendantSauvegarde& s, std::ostream* os) {
    *os << s.sauvegarde.nom << " " << strsignal(s.signal);
  }
};

class SignalPendantLEcriture : public FichierResultats,
                               public ::testing::WithParamInterface<SignalPendantSauvegarde> {};

TEST_P(SignalPendantLEcriture, FichierEntierEtAucunFichierProvisoire) {
  const Sauvegarde& cas = GetParam().sauvegarde;
  const int numero = GetParam().signal;
  cas.preparer(dossier);
  const std::optional<Identite> avant = identite(chemin("res.txt"));
  const std::string bloc = bloc_attendu(55, "ligne ", "Terre", "Mars");
  const std::string entree = essai_enfant::fichier_temporaire(cas.clavier);
  const std::string sortie = essai_enfant::fichier_temporaire("");
  std::fflush(nullptr);
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    const struct rlimit sans_core = {0, 0};  // SIGQUIT leaves no core file in the folder
    ::setrlimit(RLIMIT_CORE, &sans_core);
    ::alarm(60);
    if (std::freopen(entree.c_str(), "rb", stdin) == nullptr ||
        std::freopen(sortie.c_str(), "wb", stdout) == nullptr || ::chdir(dossier.c_str()) != 0)
      ::_exit(98);
    ouvrir_fenetre();  // with the program's own handlers of SIGINT, SIGTERM, SIGHUP, SIGQUIT
    arret_voulu = cas.arret;
    ecrire_octets = ecriture_puis_arret;
    ecriture_fichier();
    ecrire(apres);
    fermer_fenetre(0);
  }
  int etat = 0;
  ASSERT_EQ(::waitpid(enfant, &etat, WUNTRACED), enfant);
  ASSERT_TRUE(WIFSTOPPED(etat)) << "the save never reached its write";
  const std::set<std::string> pendant = noms_du_dossier();
  const std::optional<std::string> contenu_pendant = contenu("res.txt");
  ::kill(enfant, numero);
  ::kill(enfant, SIGCONT);
  ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
  ::unlink(entree.c_str());
  ::unlink(sortie.c_str());

  switch (cas.en_cours) {
    case EnCours::provisoire:
      EXPECT_EQ(pendant.size(), cas.noms.size() + 1) << "no temporary file while the save was stopped";
      break;
    case EnCours::melange:
      EXPECT_EQ(contenu_pendant, bloc + ancien_long.substr(bloc.size())) << "the save was not stopped before the cut";
      break;
    case EnCours::partiel:
      EXPECT_NE(contenu_pendant, avec_bloc(cas.fichier)) << "the save was already complete when stopped";
      break;
  }
  EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == numero) << "the signal did not end the program: " << etat;
  EXPECT_EQ(contenu("res.txt"), avec_bloc(cas.fichier)) << "res.txt is neither the old file nor the new one";
  EXPECT_EQ(noms_du_dossier(), cas.noms) << "a temporary file was left, or a name lost";
  if (avant && cas.noms.count("lien.txt")) {
    EXPECT_EQ(identite(chemin("res.txt")), avant) << "res.txt is no longer the same file";
    EXPECT_EQ(contenu("lien.txt"), contenu("res.txt"));
  }
}

const Sauvegarde kSauvegardes[] = {
    {"EcrasementParRenommage", ancien_long_seul, ecraser, Arret::moitie, EnCours::provisoire, "<BLOC>", res_seul},
    {"EcrasementEnPlaceAvantLaCoupe", ancien_long_deux_liens, ecraser, Arret::tout, EnCours::melange, "<BLOC>",
     res_et_lien},
    {"EcrasementEnPlaceEnCours", ancien_long_deux_liens, ecraser, Arret::moitie, EnCours::partiel, "<BLOC>",
     res_et_lien},
    {"Ajout", ancien_res, ajouter, Arret::moitie, EnCours::partiel, ancien + "<BLOC>", res_seul},
    {"Creation", rien, "res.txt\no\n", Arret::moitie, EnCours::partiel, "<BLOC>", res_seul},
};

std::vector<SignalPendantSauvegarde> signaux_pendant_les_sauvegardes() {
  std::vector<SignalPendantSauvegarde> cas;
  for (const Sauvegarde& s : kSauvegardes)
    for (int numero : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) cas.push_back({s, numero});
  return cas;
}

std::string nom_du_cas(const ::testing::TestParamInfo<SignalPendantSauvegarde>& info) {
  const int n = info.param.signal;
  const char* signal = n == SIGINT ? "SIGINT" : n == SIGTERM ? "SIGTERM" : n == SIGHUP ? "SIGHUP" : "SIGQUIT";
  return std::string(info.param.sauvegarde.nom) + "_" + signal;
}

INSTANTIATE_TEST_SUITE_P(Table, SignalPendantLEcriture, ::testing::ValuesIn(signaux_pendant_les_sauvegardes()),
                         nom_du_cas);

// ---------------------------------------------------------------- creation race

// The results-file dialogue in a child, followed by the marker line, driven
// line by line through pipes: the test reads the window until a text
// appears, acts on the folder, then types the next answers. `avant` runs
// first in the child, `apres_dialogue` after the marker.
class DialogueEnDirect {
 public:
  explicit DialogueEnDirect(const std::string& dossier, const std::function<void()>& avant = [] {},
                            const std::function<void()>& apres_dialogue = [] {}) {
    int entree[2], sortie[2];
    if (::pipe(entree) != 0 || ::pipe(sortie) != 0) std::abort();
    std::fflush(nullptr);
    enfant_ = ::fork();
    if (enfant_ == 0) {
      ::alarm(60);
      ::dup2(entree[0], STDIN_FILENO);
      ::dup2(sortie[1], STDOUT_FILENO);
      ::close(entree[1]);
      ::close(sortie[0]);
      avant();
      if (::chdir(dossier.c_str()) != 0) ::_exit(98);
      ouvrir_fenetre();
      ecriture_fichier();
      ecrire(apres);
      apres_dialogue();
      fermer_fenetre(0);
    }
    ::close(entree[0]);
    ::close(sortie[1]);
    clavier_ = entree[1];
    ecran_ = sortie[0];
  }
  ~DialogueEnDirect() {
    ::close(clavier_);
    ::close(ecran_);
  }
  void taper(const std::string& lignes) const {
    if (::write(clavier_, lignes.data(), lignes.size()) != static_cast<ssize_t>(lignes.size())) std::abort();
  }
  // Reads the window until it shows `texte` (true) or ends (false).
  bool attendre(const std::string& texte) {
    char tampon[4096];
    while (vu_.find(texte) == std::string::npos) {
      const ssize_t n = ::read(ecran_, tampon, sizeof tampon);
      if (n <= 0) return false;
      vu_.append(tampon, static_cast<std::size_t>(n));
    }
    return true;
  }
  // Everything the window showed, once the dialogue has ended; its status.
  std::string fin(int& statut) {
    ::close(clavier_);
    clavier_ = -1;
    attendre(std::string(1, '\0'));  // reads to the end
    statut = statut_de_fin();
    return vu_;
  }
  // The window's reader goes away.
  void fermer_ecran() {
    ::close(ecran_);
    ecran_ = -1;
  }
  // Exit status of the child once it has ended (-1 when a signal ended it).
  int statut_de_fin() const {
    int etat = 0;
    ::waitpid(enfant_, &etat, 0);
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  }

 private:
  pid_t enfant_ = -1;
  int clavier_ = -1;
  int ecran_ = -1;
  std::string vu_;
};

// Another program makes the name while the dialogue asks whether to create
// it: the creation fails, and the reason shown is the one of the name as it
// now is (it exists, or is a folder, or a named pipe), not that it did not
// exist. The name is then asked again, and nothing is written over what the
// other program made.
struct NomApparu {
  const char* nom;
  void (*creer)(const std::string& chemin);
  std::string cause;
};

TEST_F(FichierResultats, NomCreeParUnAutrePendantLaQuestionRaisonVraie) {
  const NomApparu cas[] = {
      {"fichier", [](const std::string& c) { ecrire_dans(c, "de l'autre programme\n"); }, raison(EEXIST)},
      {"repertoire", [](const std::string& c) { ::mkdir(c.c_str(), 0777); }, raison(EISDIR)},
      {"tube", [](const std::string& c) { ::mkfifo(c.c_str(), 0666); },
       "CE NOM EST CELUI D'UN TUBE NOMME, PAS D'UN FICHIER"},
  };
  for (const NomApparu& c : cas) {
    DialogueEnDirect dialogue(dossier);
    dialogue.taper("res.txt\n");
    ASSERT_TRUE(dialogue.attendre("VOULEZ-VOUS LE CREER ? (o/n)")) << c.nom;
    c.creer(chemin("res.txt"));
    dialogue.taper("o\nautre.txt\nn\n");
    int statut = -1;
    EXPECT_EQ(dialogue.fin(statut), invite_nom("res.txt") + creer("o") + lecteur_absent(c.cause) +
                                        invite_nom("autre.txt") + creer("n") + apres)
        << c.nom;
    EXPECT_EQ(statut, 0) << c.nom;
    if (c.creer == cas[0].creer) {
      EXPECT_EQ(contenu("res.txt"), "de l'autre programme\n");
    }
    EXPECT_EQ(noms_du_dossier(), res_seul) << c.nom;
    std::system(("rm -rf '" + chemin("res.txt") + "'").c_str());
  }
}

// A window output lost after the results file was written (the reader of a
// pipe gone): the program ends at its next write with status 1 and the line
// on standard error, and the file it wrote stays whole.
TEST_F(FichierResultats, SortiePerdueApresLEcritureFichierEntier) {
  const std::string erreurs = chemin("erreurs");
  DialogueEnDirect dialogue(
      dossier,
      [erreurs] {
        ::signal(SIGPIPE, SIG_IGN);  // the write then fails with EPIPE
        if (std::freopen(erreurs.c_str(), "wb", stderr) == nullptr) ::_exit(98);
      },
      [] {
        lire_ligne();
        ecrire("QUESTION SUIVANTE\n");
        lire_ligne();
        ::_exit(7);  // the program went on after the failure
      });
  dialogue.taper("res.txt\no\n");
  ASSERT_TRUE(dialogue.attendre(apres));
  dialogue.fermer_ecran();
  dialogue.taper("suite\n");
  EXPECT_EQ(dialogue.statut_de_fin(), 1);
  EXPECT_EQ(essai_enfant::lire_fichier(erreurs),
            "trajecto : erreur d'écriture sur la sortie standard : " + raison(EPIPE) + "\n");
  EXPECT_EQ(contenu("res.txt"), bloc_attendu(55, "ligne ", "Terre", "Mars"));
  EXPECT_EQ(noms_du_dossier(), (std::set<std::string>{"res.txt", "erreurs"}));
}

}  // namespace
}  // namespace trajecto

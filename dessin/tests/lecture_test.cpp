// The reader of results files on the files kept with the transcripts of
// solveur and trajecto, and on damaged copies of them made here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astro/erreurs.h"
#include "octets.h"
#include "releve.h"

namespace dessin {
namespace {

namespace fs = std::filesystem;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// The build must define LAMBERT_SOURCE_DIR as a string literal, the root of the source tree. The
// kept files are read where they lie and nothing here writes under this root: every altered copy
// goes to the temporary folder of `Dossier`.
const fs::path sources = LAMBERT_SOURCE_DIR;
const fs::path transcripts_solveur = sources / "solveur/tests/transcripts";
const fs::path transcripts_trajecto = sources / "trajecto/tests/transcripts";

using essais::contenu;
using essais::ecrire_fichier;

// The first `n` lines of `texte`, with their line ends.
std::string premieres_lignes(const std::string& texte, int n) {
  // `fin` is the offset just after the last line feed found. With "a\nb\nc" and n = 2 it goes 0,
  // 2, 4, which keeps "a\nb\n". A text with fewer than `n` line feeds comes back whole, and n = 0
  // gives an empty string.
  std::size_t fin = 0;
  for (int k = 0; k < n && fin != std::string::npos; ++k) {
    fin = texte.find('\n', fin);
    // Step over the line feed, so that it stays in the result and the next search does not find it
    // again.
    if (fin != std::string::npos) ++fin;
  }
  return fin == std::string::npos ? texte : texte.substr(0, fin);
}

// `texte` cut just after the first `jusqua` (in the middle of its line).
std::string coupe_apres(const std::string& texte, const std::string& jusqua) {
  // When `jusqua` is absent the text comes back uncut. A damaged case whose marker has gone from
  // the kept file then reads without error and fails on its expected message, instead of passing
  // unnoticed.
  const auto ou = texte.find(jusqua);
  return ou == std::string::npos ? texte : texte.substr(0, ou + jusqua.size());
}

// `texte` with its first `ancien` (every one with `partout`) replaced by `nouveau`.
std::string remplace(std::string texte, const std::string& ancien, const std::string& nouveau,
                     bool partout = false) {
  // An `ancien` that is not found leaves the text as it is, so the caller's expectations have to
  // depend on the replacement. `ancien` must not be empty: an empty string is found at every
  // offset.
  for (auto ou = texte.find(ancien); ou != std::string::npos; ou = texte.find(ancien, ou)) {
    texte.replace(ou, ancien.size(), nouveau);
    if (!partout) break;
    // The search resumes after the inserted text. When "\n" becomes "\r\n", resuming at `ou` would
    // find the line feed just written and the loop would never end.
    ou += nouveau.size();
  }
  return texte;
}

// A fresh folder for the damaged copies, removed after each test.
class Dossier : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the six X, so the template has to be a modifiable
    // string and not a literal.
    std::string modele = (fs::temp_directory_path() / "dessin_lecture.XXXXXX").string();
    // A fatal failure here makes GoogleTest skip the test body but still call TearDown. `dossier_`
    // is then an empty path, and removing it deletes nothing.
    ASSERT_NE(mkdtemp(modele.data()), nullptr);
    dossier_ = modele;
  }
  // Recursive, since a test may leave a file, a folder or a FIFO under the name it used.
  void TearDown() override { fs::remove_all(dossier_); }
  fs::path dossier_;
};

// ------------------------------------------------ files kept with transcripts

struct Conserve {
  // Used as the suffix of the test's name: letters, digits and underscores only, and different in
  // each row of a table. The same holds for `nom` in the other parameter types below.
  const char* nom;
  fs::path chemin;
  Programme programme;
  std::size_t transferts;
};
// GoogleTest finds this overload through the argument's namespace and prints the name in its
// reports instead of the bytes of the structure. The other PrintTo functions here do the same.
void PrintTo(const Conserve& c, std::ostream* os) { *os << c.nom; }

// Built during static initialisation from the two transcript folders, which therefore have to be
// defined above it. A results file added to a transcript needs a row here, or LaTableLesCompteTous
// fails.
const Conserve conserves[] = {
    {"s_crlf", transcripts_solveur / "dialogue_fins_de_ligne_crlf/files/geo.txt",
     Programme::solveur, 1},
    {"s_mots", transcripts_solveur / "dialogue_reponses_en_mots/files/geo.txt", Programme::solveur,
     1},
    {"s_virgule", transcripts_solveur / "dialogue_virgule_decimale/files/geo.txt",
     Programme::solveur, 1},
    {"s_tours_1", transcripts_solveur / "mission_deux_tours/files/sol1.txt", Programme::solveur, 1},
    {"s_tours_2", transcripts_solveur / "mission_deux_tours/files/sol2.txt", Programme::solveur, 1},
    {"s_hyperbole", transcripts_solveur / "mission_hyperbole/files/hyper.txt", Programme::solveur,
     1},
    {"s_blancs",
     transcripts_solveur / "mission_nom_de_fichier_long_puis_avec_blancs/files/mes resultats.txt",
     Programme::solveur, 1},
    {"s_m1", transcripts_solveur / "mission_plusieurs_missions/files/m1.txt", Programme::solveur,
     1},
    {"s_m2", transcripts_solveur / "mission_plusieurs_missions/files/m2.txt", Programme::solveur,
     1},
    {"s_zero_tour", transcripts_solveur / "mission_zero_tour_nom_fichier/files/geo.txt",
     Programme::solveur, 1},
    {"t_deux_tours", transcripts_trajecto / "voyage_deux_tours/files/resultats.txt",
     Programme::trajecto, 2},
    {"t_deux_voyages", transcripts_trajecto / "voyage_deux_voyages/files/voyages.txt",
     Programme::trajecto, 3},
    {"t_dossier_absent", transcripts_trajecto / "voyage_fichier_dossier_absent/files/voyage.txt",
     Programme::trajecto, 1},
    {"t_hyperbole", transcripts_trajecto / "voyage_hyperbolique/files/resultats.txt",
     Programme::trajecto, 1},
    {"t_mars", transcripts_trajecto / "voyage_nom_court/files/mars.txt", Programme::trajecto, 1},
    {"t_soleil", transcripts_trajecto / "voyage_soleil_elliptique/files/voyage.txt",
     Programme::trajecto, 1},
    {"t_secondes", transcripts_trajecto / "voyage_terre_secondes/files/resultats.txt",
     Programme::trajecto, 1},
    {"t_terre_mars", transcripts_trajecto / "voyage_titre_terre_mars/files/recap.txt",
     Programme::trajecto, 1},
    {"t_fins_de_ligne_crlf", transcripts_trajecto / "voyage_fins_de_ligne_crlf/files/resultats.txt",
     Programme::trajecto, 1},
};

// Every value read names a line of the file, in the order of the file.
void verifier_lignes(const Releve& r, int nombre_de_lignes) {
  // Only values that are always present are listed, so their addresses can be taken without a
  // test. The optional ones are checked separately below.
  const Valeur* valeurs[] = {&r.p1.x,
                             &r.p1.y,
                             &r.p1.z,
                             &r.p2.x,
                             &r.p2.y,
                             &r.p2.z,
                             &r.a,
                             &r.e,
                             &r.i,
                             &r.noeud,
                             &r.argument_perigee,
                             &r.duree};
  for (const Valeur* v : valeurs) {
    EXPECT_GE(v->ligne, r.premiere_ligne);
    EXPECT_LE(v->ligne, nombre_de_lignes);
  }
  EXPECT_LT(r.p1.x.ligne, r.p2.x.ligne);
  // The optionals are tested before `v1` and `v2` are dereferenced below. A failed ASSERT leaves
  // this function only, and the caller's loop goes on to the next transfer.
  ASSERT_TRUE(r.v1 && r.v2 && r.r1 && r.r2 && r.rayon_perigee);
  EXPECT_LT(r.v1->z.ligne, r.v2->x.ligne);
  // An apogee radius is present exactly when the orbit is not a hyperbola, which has no apogee.
  EXPECT_EQ(r.rayon_apogee.has_value(), !r.hyperbolique);
}

class FichiersConserves : public ::testing::TestWithParam<Conserve> {};

TEST_P(FichiersConserves, SeLisentEnEntier) {
  const Conserve& c = GetParam();
  const std::vector<Releve> releves = lire_fichier_resultats(c.chemin.string());
  ASSERT_EQ(releves.size(), c.transferts);
  const std::string octets = contenu(c.chemin);
  const int lignes = static_cast<int>(std::count(octets.begin(), octets.end(), '\n'));
  for (std::size_t k = 0; k < releves.size(); ++k) {
    SCOPED_TRACE("transfert " + std::to_string(k + 1));
    const Releve& r = releves[k];
    EXPECT_EQ(r.programme, c.programme);
    EXPECT_EQ(r.numero, static_cast<int>(k + 1));
    EXPECT_EQ(r.fichier, c.chemin.string());
    verifier_lignes(r, lignes);
  }
}

INSTANTIATE_TEST_SUITE_P(Transcripts, FichiersConserves, ::testing::ValuesIn(conserves),
                         [](const auto& info) { return std::string(info.param.nom); });

// No results file kept with a transcript is left out of the table above.
TEST(FichiersConserves, LaTableLesCompteTous) {
  // Paths are compared by their elements, without looking at the disk. The match works because the
  // table and the iterators below start from the same two root paths.
  std::set<fs::path> dans_la_table;
  for (const Conserve& c : conserves) dans_la_table.insert(c.chemin);
  for (const fs::path& racine : {transcripts_solveur, transcripts_trajecto}) {
    // The check goes one way, from the disk to the table. A row whose file has disappeared is
    // caught by SeLisentEnEntier, which cannot read it.
    for (const auto& cas : fs::directory_iterator(racine)) {
      // A transcript without a "files" folder kept no results file. For a missing path
      // is_directory answers false and does not throw.
      if (!fs::is_directory(cas.path() / "files")) continue;
      for (const auto& f : fs::directory_iterator(cas.path() / "files"))
        EXPECT_TRUE(dans_la_table.count(f.path())) << f.path();
    }
  }
}

// ------------------------------------------------------------- key values

struct Cle {
  const char* nom;
  fs::path chemin;
  // Counted from 0, unlike `Releve::numero`: index 1 is the transfer numbered 2.
  std::size_t indice;  // which transfer of the file
  double a;
  // `decimales_a` is the number of digits printed after the point, trailing zeros included: 9456.2
  // has 1 and 183808919.70 has 2. The double alone could not tell the second from 183808919.7.
  int ligne_a, decimales_a;
  double e;
  int decimales_e;
  double i;
  double p2y;
  // `solution` is 1 or 2 for the paired solutions of one voyage, and 0 in the rows where there is
  // no such pair.
  int tours, solution;
  bool hyperbolique;
  const char* corps;
  // Empty when the transfer has no flight case number, as in the row of sol2.txt.
  std::optional<int> cas;
  // The number as printed, with no conversion. `en_secondes` tells how to read it: the rows hold
  // 1200.0 with true and 1100.0 with false.
  double duree;
  bool en_secondes;
};
void PrintTo(const Cle& c, std::ostream* os) { *os << c.nom; }

class ValeursCles : public ::testing::TestWithParam<Cle> {};

TEST_P(ValeursCles, CommeImprimees) {
  const Cle& c = GetParam();
  const std::vector<Releve> releves = lire_fichier_resultats(c.chemin.string());
  ASSERT_LT(c.indice, releves.size());
  const Releve& r = releves[c.indice];
  EXPECT_DOUBLE_EQ(r.a.v, c.a);
  EXPECT_EQ(r.a.ligne, c.ligne_a);
  EXPECT_EQ(r.a.decimales, c.decimales_a);
  EXPECT_DOUBLE_EQ(r.e.v, c.e);
  EXPECT_EQ(r.e.decimales, c.decimales_e);
  EXPECT_DOUBLE_EQ(r.i.v, c.i);
  EXPECT_DOUBLE_EQ(r.p2.y.v, c.p2y);
  EXPECT_EQ(r.tours, c.tours);
  EXPECT_EQ(r.solution, c.solution);
  EXPECT_EQ(r.hyperbolique, c.hyperbolique);
  EXPECT_EQ(r.corps_central, c.corps);
  EXPECT_EQ(r.cas_de_vol, c.cas);
  EXPECT_DOUBLE_EQ(r.duree.v, c.duree);
  EXPECT_EQ(r.duree_en_secondes, c.en_secondes);
}

const Cle cles[] = {
    {"solveur_deux_tours", transcripts_solveur / "mission_deux_tours/files/sol1.txt", 0, 9456.2, 33,
     1, 0.815622, 6, 0.0, 8000.0, 2, 0, false, "Terre", 2, 0.3, false},
    {"solveur_hyperbole", transcripts_solveur / "mission_hyperbole/files/hyper.txt", 0, 166.2, 34,
     1, 42.680598, 6, 0.0, 42164.0, 0, 0, true, "Terre", 12, 0.01, false},
    {"trajecto_premiere", transcripts_trajecto / "voyage_deux_tours/files/resultats.txt", 0,
     161228418.26, 38, 2, 0.61764, 5, 3.366, 170000000.0, 2, 1, false, "Soleil", 2, 1100.0, false},
    {"trajecto_deuxieme", transcripts_trajecto / "voyage_deux_tours/files/resultats.txt", 1,
     183808919.70, 71, 2, 0.19174, 5, 3.366, 170000000.0, 2, 2, false, "Soleil", 12, 1100.0, false},
    {"trajecto_hyperbole", transcripts_trajecto / "voyage_hyperbolique/files/resultats.txt", 0,
     5388.48, 38, 2, 2.21064, 5, 18.435, 12000.0, 0, 0, true, "Terre", 18, 1200.0, true},
    {"solveur_sans_cas", transcripts_solveur / "mission_deux_tours/files/sol2.txt", 0, 11531.7, 33,
     1, 0.413846, 6, 0.0, 8000.0, 2, 0, false, "Terre", std::nullopt, 0.3, false},
    {"trajecto_autre_planete", transcripts_trajecto / "voyage_deux_voyages/files/voyages.txt", 2,
     667854.70, 156, 2, 0.97118, 5, 0.0, 150000.0, 0, 0, false, "autre planète", 2, 300000.0, true},
    {"trajecto_mars", transcripts_trajecto / "voyage_nom_court/files/mars.txt", 0, 3922.19, 37, 2,
     0.50548, 5, 11.31, 5000.0, 0, 0, false, "Mars", 2, 4000.0, true},
};

INSTANTIATE_TEST_SUITE_P(Transcripts, ValeursCles, ::testing::ValuesIn(cles),
                         [](const auto& info) { return std::string(info.param.nom); });

// ------------------------------------------------------------ damaged files

enum class Sorte { fichier, dossier, fifo, absent };

// These paths must stay above `coupures`, which copies some of them during static initialisation.
// The functions in `abimes` and `assemblages` open the files only when their test runs.
const fs::path sol1 = transcripts_solveur / "mission_deux_tours/files/sol1.txt";
const fs::path hyper = transcripts_solveur / "mission_hyperbole/files/hyper.txt";
const fs::path deux_tours = transcripts_trajecto / "voyage_deux_tours/files/resultats.txt";
const fs::path t_hyper = transcripts_trajecto / "voyage_hyperbolique/files/resultats.txt";

struct Abime {
  const char* nom;
  Sorte sorte;
  // Null for the other kinds, so it may be called only when `sorte` is `fichier`.
  std::function<std::string()> contenu;  // for a file
  // The rest of the message in full: the test compares for equality, so any change of wording in
  // the reader has to be repeated here.
  const char* message;                   // after the file's name
};
void PrintTo(const Abime& a, std::ostream* os) { *os << a.nom; }

const Abime abimes[] = {
    {"solveur_coupe_entre_deux_lignes", Sorte::fichier,
     [] { return premieres_lignes(contenu(sol1), 46); },
     ", ligne 46 : mission incomplète, « Anomalie moyenne: » manque"},
    {"solveur_coupe_dans_un_nombre", Sorte::fichier,
     [] { return coupe_apres(contenu(sol1), "Demi grand axe:               94"); },
     ", ligne 33 : ligne coupée ou abîmée : « km » attendu après le demi grand axe"},
    {"solveur_lettre_dans_un_nombre", Sorte::fichier,
     [] { return remplace(contenu(sol1), "0.815622", "0.8l5622"); },
     ", ligne 35 : nombre illisible « 0.8l5622 » pour l'excentricité"},
    {"solveur_nombre_sans_fin", Sorte::fichier,
     [] { return remplace(contenu(sol1), "9456.2", "9" + std::string(400, '4') + "\x1b[2J"); },
     ", ligne 33 : nombre illisible « 944444444444444444444444444444… » pour le demi grand axe"},
    {"solveur_nan", Sorte::fichier,
     [] { return remplace(contenu(hyper), "166.2 km", "  nan km"); },
     ", ligne 34 : nombre illisible « nan » pour le demi grand axe"},
    {"solveur_tours_illisibles", Sorte::fichier,
     [] { return remplace(contenu(sol1), "en 2 tour(s)", "en deux tour(s)"); },
     ", ligne 15 : nombre illisible « deux » pour le nombre de tours"},
    {"solveur_sans_vitesse_d_arrivee", Sorte::fichier,
     [] { return premieres_lignes(contenu(hyper), 74); },
     ", ligne 74 : mission incomplète, « Vitesse d'arrivee (en km/s): » manque"},
    {"trajecto_coupe_dans_la_solution", Sorte::fichier,
     [] { return premieres_lignes(contenu(deux_tours), 45); },
     ", ligne 45 : voyage incomplet, « DEPART » manque"},
    {"trajecto_sans_deuxieme_solution", Sorte::fichier,
     [] { return premieres_lignes(contenu(deux_tours), 57); },
     ", ligne 57 : voyage incomplet, « Deuxième solution » manque"},
    {"trajecto_lettre_dans_un_nombre", Sorte::fichier,
     [] { return remplace(contenu(t_hyper), "5388.48", "5388.4B"); },
     ", ligne 38 : nombre illisible « 5388.4B » pour le demi grand-axe"},
    {"trajecto_coupe_avant_le_signe_egal", Sorte::fichier,
     [] { return coupe_apres(contenu(t_hyper), "d\xe9part fi1"); },
     ", ligne 33 : ligne coupée ou abîmée : « Anomalie excentrique départ fi1= » attendu avant "
     "l'anomalie excentrique au départ"},
    {"trajecto_corps_inconnu", Sorte::fichier,
     [] { return remplace(contenu(deux_tours), "VOL HELIOCENTRIQUE", "VOL LUNAIRE"); },
     ", ligne 8 : corps central attendu (« VOL HELIOCENTRIQUE »...)"},
    {"ecran_de_solveur", Sorte::fichier,
     [] { return contenu(transcripts_solveur / "mission_deux_tours/expected"); },
     " : ce n'est pas un fichier de résultats de solveur ni de trajecto"},
    {"ecran_de_trajecto", Sorte::fichier,
     [] { return contenu(transcripts_trajecto / "voyage_deux_tours/expected"); },
     " : ce n'est pas un fichier de résultats de solveur ni de trajecto"},
    {"texte_avant_un_voyage", Sorte::fichier,
     [] { return contenu(transcripts_trajecto / "voyage_deux_tours/setup/resultats.txt"); },
     " : ce n'est pas un fichier de résultats de solveur ni de trajecto"},
    {"les_deux_programmes", Sorte::fichier, [] { return contenu(sol1) + contenu(t_hyper); },
     " : le fichier mêle des résultats de solveur et de trajecto"},
    {"vide", Sorte::fichier, [] { return std::string(); }, " : le fichier est vide"},
    {"binaire", Sorte::fichier, [] { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); },
     " : fichier binaire : ce n'est pas un fichier de résultats de solveur ni de trajecto"},
    {"dossier", Sorte::dossier, nullptr, " : c'est un dossier, pas un fichier"},
    {"fifo", Sorte::fifo, nullptr, " : c'est un tube nommé (FIFO), pas un fichier ordinaire"},
    {"absent", Sorte::absent, nullptr, " : fichier introuvable"},
};

// `Dossier` already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class FichiersAbimes : public Dossier, public ::testing::WithParamInterface<Abime> {};

TEST_P(FichiersAbimes, UnMessageAvecLaLigne) {
  const Abime& a = GetParam();
  const fs::path chemin = dossier_ / "resultats.txt";
  switch (a.sorte) {
    case Sorte::fichier:
      ecrire_fichier(chemin, a.contenu());
      break;
    case Sorte::dossier:
      fs::create_directory(chemin);
      break;
    case Sorte::fifo:
      ASSERT_EQ(mkfifo(chemin.c_str(), 0600), 0);
      break;
    case Sorte::absent:
      break;
  }
  EXPECT_THAT([&] { lire_fichier_resultats(chemin.string()); },
              ThrowsMessage<astro::ErreurUsage>(StrEq(chemin.string() + a.message)));
}

INSTANTIATE_TEST_SUITE_P(Copies, FichiersAbimes, ::testing::ValuesIn(abimes),
                         [](const auto& info) { return std::string(info.param.nom); });

// ------------------------------------------- files put together or altered

const fs::path m1 = transcripts_solveur / "mission_plusieurs_missions/files/m1.txt";
const fs::path m2 = transcripts_solveur / "mission_plusieurs_missions/files/m2.txt";
const fs::path t_soleil = transcripts_trajecto / "voyage_soleil_elliptique/files/voyage.txt";

// A file that still reads: its transfers' first lines and semi-major axes.
struct Assemblage {
  const char* nom;
  std::function<std::string()> contenu;
  // Parallel to `a`: one entry per transfer in both, since the test walks the two with the same
  // index.
  std::vector<int> premieres_lignes;
  std::vector<double> a;
};
void PrintTo(const Assemblage& a, std::ostream* os) { *os << a.nom; }

const Assemblage assemblages[] = {
    {"solveur_trois_missions",
     [] { return contenu(m1) + contenu(m2) + contenu(hyper); },
     {1, 90, 171},
     {24799.4, 1357149.0, 166.2}},
    {"solveur_en_crlf",
     [] { return remplace(contenu(sol1), "\n", "\r\n", true); },
     {1},
     {9456.2}},
    {"trajecto_apres_marque_de_fin",
     [] {
       // The same opening text is refused when it stands alone, in `abimes`. Followed by a voyage
       // it is passed over, and it moves that voyage's first line from 1 to 2.
       return contenu(transcripts_trajecto / "voyage_deux_tours/setup/resultats.txt") +
              contenu(t_soleil);
     },
     {2},
     {174291039.27}},
    {"trajecto_marque_de_fin_au_bout",
     [] { return contenu(t_soleil) + "\x1a"; },
     {1},
     {174291039.27}},
    {"trajecto_deux_fichiers_bout_a_bout",
     [] { return contenu(t_hyper) + contenu(deux_tours); },
     {2, 89, 89},
     {5388.48, 161228418.26, 183808919.70}},
};

class FichiersAssembles : public Dossier, public ::testing::WithParamInterface<Assemblage> {};

TEST_P(FichiersAssembles, SeLisentDansLOrdre) {
  const Assemblage& a = GetParam();
  const fs::path chemin = dossier_ / "resultats.txt";
  ecrire_fichier(chemin, a.contenu());
  const std::vector<Releve> releves = lire_fichier_resultats(chemin.string());
  ASSERT_EQ(releves.size(), a.a.size());
  for (std::size_t k = 0; k < a.a.size(); ++k) {
    EXPECT_EQ(releves[k].numero, static_cast<int>(k + 1));
    EXPECT_EQ(releves[k].premiere_ligne, a.premieres_lignes[k]) << "transfert " << k + 1;
    EXPECT_DOUBLE_EQ(releves[k].a.v, a.a[k]) << "transfert " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, FichiersAssembles, ::testing::ValuesIn(assemblages),
                         [](const auto& info) { return std::string(info.param.nom); });

// A flight case that matches no row of the classification is printed 666:
// the transfer has no case, but its line is kept.
TEST_F(Dossier, CasDeVol666SansNumero) {
  const fs::path chemin = dossier_ / "resultats.txt";
  ecrire_fichier(
      chemin, remplace(contenu(t_soleil), "CAS DE VOL N\xb0   2", "CAS DE VOL N\xb0  666", true));
  const std::vector<Releve> releves = lire_fichier_resultats(chemin.string());
  ASSERT_EQ(releves.size(), 1u);
  EXPECT_FALSE(releves[0].cas_de_vol.has_value());
  EXPECT_EQ(releves[0].texte_cas, "     VOYAGE ELLIPTIQUE: CAS DE VOL N°  666");
}

// Names and labels come out in UTF-8 from trajecto's Windows-1252, and the
// hyperbolic anomalies are marked as without dimension.
TEST(Trajecto, TextesEnUtf8EtAnomaliesHyperboliques) {
  const std::vector<Releve> releves = lire_fichier_resultats(t_hyper.string());
  const Releve& r = releves.at(0);
  EXPECT_EQ(r.texte_cas, "     VOYAGE HYPERBOLIQUE: CAS DE VOL  N°  18");
  EXPECT_EQ(r.nom_depart, "P1");
  EXPECT_TRUE(r.anomalies_sans_dimension);
  ASSERT_TRUE(r.anomalie_excentrique_1 && r.anomalie_vraie_1);
  EXPECT_DOUBLE_EQ(r.anomalie_excentrique_1->v, -0.282);
  EXPECT_DOUBLE_EQ(r.anomalie_vraie_1->v, -25.692);
  EXPECT_EQ(r.mouvement_direct, std::optional<bool>(true));
}

// A file cut at any byte before the end of its last velocity line is
// refused with a line inside what is left; cut after it, it reads whole.
struct Coupure {
  const char* nom;
  fs::path chemin;
  // Must be the exact bytes of the file, without the line end: a file that stops right after this
  // text is already complete.
  const char* derniere_ligne_lue;  // the text that ends the last transfer
  std::size_t transferts;
};
void PrintTo(const Coupure& c, std::ostream* os) { *os << c.nom; }

const Coupure coupures[] = {
    {"solveur_ellipse", sol1, "Norme de la vitesse d'arrivee: 7.5827 km/s", 1},
    {"solveur_hyperbole", hyper, "Norme de la vitesse d'arrivee: 49.1629 km/s", 1},
    {"trajecto_deux_solutions", deux_tours, "     NORME DE LA VITESSE ABSOLUE V2 = 28.2014 km/s",
     2},
    {"trajecto_hyperbole", t_hyper, "     NORME DE LA VITESSE ABSOLUE V2 = 11.6715 km/s", 1},
};

class FichiersCoupes : public Dossier, public ::testing::WithParamInterface<Coupure> {};

// `entier` cut at every byte, written to `chemin` and read: refused with a
// line inside what is left before the end of `c.derniere_ligne_lue`, read
// whole after it.
void lire_a_chaque_coupure(const Coupure& c, const std::string& entier, const fs::path& chemin) {
  const auto fin_lue = entier.rfind(c.derniere_ligne_lue);
  ASSERT_NE(fin_lue, std::string::npos);
  const std::size_t suffisant = fin_lue + std::string(c.derniere_ligne_lue).size();
  for (std::size_t n = 1; n <= entier.size(); ++n) {
    const std::string reste = entier.substr(0, n);
    ecrire_fichier(chemin, reste);
    std::vector<Releve> releves;
    std::string refus;
    try {
      releves = lire_fichier_resultats(chemin.string());
    } catch (const astro::ErreurUsage& e) {
      refus = e.what();
    }
    if (n >= suffisant) {
      ASSERT_EQ(refus, "") << "coupé après " << n << " octets";
      ASSERT_EQ(releves.size(), c.transferts) << "coupé après " << n << " octets";
      continue;
    }
    ASSERT_NE(refus, "") << "coupé après " << n << " octets";
    const auto ligne = refus.find(", ligne ");
    if (ligne == std::string::npos) continue;  // not recognised any more: the whole file
    const int numero = std::stoi(refus.substr(ligne + 8));
    EXPECT_GE(numero, 1);
    EXPECT_LE(numero, std::count(reste.begin(), reste.end(), '\n') + 1)
        << "coupé après " << n << " octets : " << refus;
  }
}

TEST_P(FichiersCoupes, AChaqueOctet) {
  const Coupure& c = GetParam();
  lire_a_chaque_coupure(c, contenu(c.chemin), dossier_ / "coupe.txt");
}

INSTANTIATE_TEST_SUITE_P(Copies, FichiersCoupes, ::testing::ValuesIn(coupures),
                         [](const auto& info) { return std::string(info.param.nom); });

// A mission name is shown as text: a control character (an escape
// sequence) or a byte outside UTF-8 becomes '?', and a name that reads like
// a value is not taken for one.
TEST_F(Dossier, NomDeMissionAffichable) {
  const fs::path chemin = dossier_ / "resultats.txt";
  ecrire_fichier(
      chemin, remplace(contenu(sol1), "\nDeux tours\n", "\n\x1b[31mDemi grand axe: 5 km\xff\n"));
  const std::vector<Releve> releves = lire_fichier_resultats(chemin.string());
  ASSERT_EQ(releves.size(), 1u);
  EXPECT_EQ(releves[0].nom, "?[31mDemi grand axe: 5 km?");
  EXPECT_DOUBLE_EQ(releves[0].a.v, 9456.2);
}

TEST(Lecture, NomDeFichierVide) {
  EXPECT_THAT([] { lire_fichier_resultats(""); },
              ThrowsMessage<astro::ErreurUsage>(StrEq(" : nom de fichier vide")));
}


// ------------------------------------------------- converted files

using essais::converti;
using essais::partout;

// Every value of a transfer with its line and decimals, and its texts: two
// readings of one file in two forms must give the same.
std::string resume(const Releve& r) {
  std::ostringstream o;
  auto valeur = [&](const char* nom, const Valeur& v) {
    o << nom << '=' << v.v << '@' << v.ligne << '/' << v.decimales << ' ';
  };
  auto optionnelle = [&](const char* nom, const std::optional<Valeur>& v) {
    if (v) valeur(nom, *v);
    else o << nom << "=- ";
  };
  auto vecteur = [&](const char* nom, const Vecteur& v) {
    valeur(nom, v.x), valeur(nom, v.y), valeur(nom, v.z);
  };
  o << static_cast<int>(r.programme) << " n" << r.numero << " l" << r.premiere_ligne << " [" << r.nom << "]["
    << r.nom_depart << "][" << r.nom_arrivee << "][" << r.corps_central << "] h" << r.hyperbolique << " t"
    << r.tours << '@' << r.ligne_tours << " s" << r.solution << " long" << r.vol_long << " direct"
    << r.mouvement_direct.value_or(false) << " sec" << r.duree_en_secondes << " [" << r.texte_cas << "] cas"
    << r.cas_de_vol.value_or(-1) << ' ';
  valeur("duree", r.duree), optionnelle("duree_min", r.duree_minimale);
  vecteur("p1", r.p1), vecteur("p2", r.p2), optionnelle("r1", r.r1), optionnelle("r2", r.r2);
  valeur("a", r.a), valeur("e", r.e), valeur("i", r.i), valeur("noeud", r.noeud);
  valeur("w", r.argument_perigee), optionnelle("rp", r.rayon_perigee), optionnelle("ra", r.rayon_apogee);
  optionnelle("v1", r.anomalie_vraie_1), optionnelle("v2", r.anomalie_vraie_2);
  optionnelle("E1", r.anomalie_excentrique_1), optionnelle("E2", r.anomalie_excentrique_2);
  if (r.v1) vecteur("V1", *r.v1);
  if (r.v2) vecteur("V2", *r.v2);
  optionnelle("|V1|", r.norme_v1), optionnelle("|V2|", r.norme_v2);
  return o.str();
}

// The transfers of `octets` written as a file in `dossier`, each resumed.
std::vector<std::string> resumes(const std::string& octets, const fs::path& dossier) {
  const fs::path chemin = dossier / "resultats.txt";
  ecrire_fichier(chemin, octets);
  std::vector<std::string> r;
  for (const Releve& releve : lire_fichier_resultats(chemin.string())) r.push_back(resume(releve));
  return r;
}

// trajecto's native bytes (Windows-1252, CR LF) in UTF-8 with LF, as its
// manual page converts them for reading on Linux.
std::string trajecto_en_utf8(const std::string& natif) {
  return partout(converti(natif, "WINDOWS-1252", "UTF-8"), "\r", "");
}

// A form a results file may take after a conversion; `natif` is the
// program's own bytes.
struct Forme {
  const char* nom;
  fs::path chemin;
  std::function<std::string(const std::string& natif)> convertir;
};
void PrintTo(const Forme& f, std::ostream* os) { *os << f.nom; }

const std::string marque_d_ordre = "\xEF\xBB\xBF";

const Forme formes[] = {
    {"trajecto_utf8_lf", deux_tours, trajecto_en_utf8},
    {"trajecto_utf8_crlf", deux_tours, [](const std::string& n) { return converti(n, "WINDOWS-1252", "UTF-8"); }},
    {"trajecto_hyperbole_utf8_lf", t_hyper, trajecto_en_utf8},
    {"trajecto_soleil_utf8_lf", t_soleil, trajecto_en_utf8},
    {"trajecto_utf8_avec_marque", deux_tours, [](const std::string& n) { return marque_d_ordre + trajecto_en_utf8(n); }},
    {"trajecto_windows_1252_lf", deux_tours, [](const std::string& n) { return partout(n, "\r", ""); }},
    {"trajecto_cr_cr_lf", deux_tours, [](const std::string& n) { return partout(n, "\r\n", "\r\r\n"); }},
    {"trajecto_cr_seul", deux_tours, [](const std::string& n) { return partout(n, "\r\n", "\r"); }},
    // Fins de ligne mêlées : la moitié du fichier en LF, le reste en CR LF.
    {"trajecto_fins_de_ligne_melees", deux_tours,
     [](const std::string& n) { return partout(n.substr(0, n.size() / 2), "\r", "") + n.substr(n.size() / 2); }},
    {"solveur_avec_marque", sol1, [](const std::string& n) { return marque_d_ordre + n; }},
    {"solveur_windows_1252_crlf", sol1,
     [](const std::string& n) { return partout(converti(n, "UTF-8", "WINDOWS-1252"), "\n", "\r\n"); }},
    {"solveur_cr_seul", hyper, [](const std::string& n) { return partout(n, "\n", "\r"); }},
    {"solveur_cr_cr_lf", hyper, [](const std::string& n) { return partout(n, "\n", "\r\r\n"); }},
    // What Windows editors call "Unicode": UTF-16 after its byte order mark.
    {"trajecto_utf16_le", deux_tours,
     [](const std::string& n) { return "\xFF\xFE" + converti(n, "WINDOWS-1252", "UTF-16LE"); }},
    {"solveur_utf16_be", sol1, [](const std::string& n) { return "\xFE\xFF" + converti(n, "UTF-8", "UTF-16BE"); }},
};

class FichiersConvertis : public Dossier, public ::testing::WithParamInterface<Forme> {};

// The converted file reads as the program's own: the same transfers, with
// the same values, lines, decimals and texts.
TEST_P(FichiersConvertis, SeLisentCommeLOriginal) {
  const Forme& f = GetParam();
  const std::string natif = contenu(f.chemin);
  const std::vector<std::string> attendus = resumes(natif, dossier_);
  std::vector<std::string> lus;
  ASSERT_NO_THROW(lus = resumes(f.convertir(natif), dossier_));
  ASSERT_EQ(lus.size(), attendus.size());
  for (std::size_t k = 0; k < lus.size(); ++k) EXPECT_EQ(lus[k], attendus[k]) << "transfert " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Formes, FichiersConvertis, ::testing::ValuesIn(formes),
                         [](const auto& info) { return std::string(info.param.nom); });

// trajecto appended a voyage in its Windows-1252 to a file converted to
// UTF-8 before: each voyage reads in its own character set.
TEST_F(Dossier, VoyagesDeDeuxCodagesDansUnFichier) {
  const std::string natif = contenu(t_hyper) + contenu(deux_tours);
  const std::vector<std::string> attendus = resumes(natif, dossier_);
  const std::string melange = converti(contenu(t_hyper), "WINDOWS-1252", "UTF-8") + contenu(deux_tours);
  EXPECT_EQ(resumes(melange, dossier_), attendus);
  ASSERT_EQ(attendus.size(), 3u);
}

// A converted trajecto file cut at any byte, even within a two-byte letter:
// refused with a line inside what is left, or read whole.
TEST_F(Dossier, FichierConvertiCoupeAChaqueOctet) {
  const Coupure c{"trajecto_utf8", t_hyper, "     NORME DE LA VITESSE ABSOLUE V2 = 11.6715 km/s", 1};
  lire_a_chaque_coupure(c, trajecto_en_utf8(contenu(t_hyper)), dossier_ / "coupe.txt");
}

// A UTF-16 file cut within a character reads up to there: refused as cut
// short at the line where it stops, not as a binary file.
TEST_F(Dossier, FichierUtf16CoupeDansUnCaractere) {
  const std::string utf16 = "\xFF\xFE" + converti(contenu(t_hyper), "WINDOWS-1252", "UTF-16LE");
  const std::string reste = utf16.substr(0, 3001);  // within line 34, a character's second byte missing
  const fs::path chemin = dossier_ / "resultats.txt";
  ecrire_fichier(chemin, reste);
  EXPECT_THAT([&] { lire_fichier_resultats(chemin.string()); },
              ThrowsMessage<astro::ErreurUsage>(StrEq(chemin.string() +
                                                      ", ligne 34 : ligne coupée ou abîmée : « (sans dim) » attendu "
                                                      "après l'anomalie à l'arrivée")));
}

// Damaged labels are named at their own line, not at the end of the voyage:
// a file converted twice (its "é" become "Ã©"), a label whose accented
// letter was lost.
struct LabelAbime {
  const char* nom;
  std::function<std::string()> contenu;
  const char* message;  // after the file's name
};
void PrintTo(const LabelAbime& l, std::ostream* os) { *os << l.nom; }

const LabelAbime labels_abimes[] = {
    {"trajecto_converti_deux_fois",
     [] { return converti(trajecto_en_utf8(contenu(deux_tours)), "WINDOWS-1252", "UTF-8"); },
     ", ligne 27 : ligne abîmée : « Distance départ R1 en km = » attendu, lu « Distance dÃ©part R1 en km = "
     "149597870.00 km »"},
    {"trajecto_accent_perdu", [] { return remplace(contenu(t_hyper), "Excentricit\xe9 e", "Excentricit? e"); },
     ", ligne 39 : ligne abîmée : « Excentricité e = » attendu, lu « Excentricit? e = 2.21064 »"},
    {"trajecto_tours_negatifs",
     [] { return remplace(contenu(deux_tours), "EFFECTUE 2 TOUR(S)", "EFFECTUE -2 TOUR(S)"); },
     ", ligne 11 : nombre de tours négatif"},
};

class LabelsAbimes : public Dossier, public ::testing::WithParamInterface<LabelAbime> {};

TEST_P(LabelsAbimes, NommesASaLigne) {
  const LabelAbime& l = GetParam();
  const fs::path chemin = dossier_ / "resultats.txt";
  ecrire_fichier(chemin, l.contenu());
  EXPECT_THAT([&] { lire_fichier_resultats(chemin.string()); },
              ThrowsMessage<astro::ErreurUsage>(StrEq(chemin.string() + l.message)));
}

INSTANTIATE_TEST_SUITE_P(Copies, LabelsAbimes, ::testing::ValuesIn(labels_abimes),
                         [](const auto& info) { return std::string(info.param.nom); });

// The names of the files in messages: a control character (C0, or C1 such
// as U+009B, the one-character CSI), a byte outside UTF-8, shown as '?', so
// that the message stays on one line and acts on no terminal.
TEST_F(Dossier, NomDuFichierAffichableDansLesMessages) {
  const fs::path chemin = dossier_ / "r\n\x1b[2J\xff\xc2\x9b""31mé.txt";
  ecrire_fichier(chemin, "Bonjour\n");
  EXPECT_THAT([&] { lire_fichier_resultats(chemin.string()); },
              ThrowsMessage<astro::ErreurUsage>(
                  StrEq(dossier_.string() + "/r??[2J??31mé.txt : ce n'est pas un fichier de résultats de solveur ni "
                                            "de trajecto")));
}

}  // namespace
}  // namespace dessin

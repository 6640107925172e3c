// dessin on the results files kept with both programs' transcripts: every
// transfer's conic passes through its two points and draws; the program's
// command line on good, damaged and unwritable cases.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "astro/constantes.h"
#include "geometrie.h"
#include "image.h"
#include "octets.h"
#include "releve.h"

namespace dessin {
namespace {

namespace fs = std::filesystem;

constexpr double pi = astro::pi;

const fs::path sources = LAMBERT_SOURCE_DIR;

// Every results file kept with the transcripts of both programs.
std::vector<fs::path> fichiers_conserves() {
  std::vector<fs::path> fichiers;
  for (const char* programme : {"solveur", "trajecto"})
    for (const auto& cas : fs::directory_iterator(sources / programme / "tests" / "transcripts"))
      if (fs::is_directory(cas.path() / "files"))
        for (const auto& f : fs::directory_iterator(cas.path() / "files")) fichiers.push_back(f.path());
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

using essais::contenu;
using essais::ecrire_fichier;

// A fresh folder of the build tree for one test.
fs::path dossier(const std::string& nom) {
  fs::path d = fs::current_path() / "essais_dessin" / nom;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

double ecart(trace::Point a, trace::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(FichiersConserves, ChaqueTransfertPasseParSesPointsEtSeDessine) {
  std::vector<fs::path> fichiers = fichiers_conserves();
  ASSERT_GE(fichiers.size(), 15u);
  fs::path sortie = dossier("conserves");
  int transferts = 0, tours = 0, hyperboles = 0, trajecto = 0;
  for (const fs::path& f : fichiers) {
    SCOPED_TRACE(f.string());
    std::vector<Releve> releves;
    ASSERT_NO_THROW(releves = lire_fichier_resultats(f.string()));
    ASSERT_FALSE(releves.empty());
    std::vector<Transfert> pages;
    for (const Releve& r : releves) {
      SCOPED_TRACE("transfert " + std::to_string(r.numero));
      Conique c;
      ASSERT_NO_THROW(c = construire_conique(r));
      // The conic drawn passes through both points (a relative 1e-3 is well
      // beyond what the printed digits allow on these files).
      EXPECT_LT(ecart(position(c, c.theta1), c.p1), 1e-3 * c.r1);
      EXPECT_LT(ecart(position(c, c.theta1 + c.balayage), c.p2), 1e-3 * c.r2);
      EXPECT_NEAR(c.inclinaison, r.i.v, 0.01);
      EXPECT_EQ(c.tours, r.tours);
      ++transferts, tours += c.tours > 0, hyperboles += c.hyperbole, trajecto += r.programme == Programme::trajecto;
      pages.push_back({r, c});
    }
    // One PNG per file: the first transfer, read back with the page's size.
    fs::path png = sortie / (f.parent_path().parent_path().filename().string() + "-" + f.stem().string() + ".png");
    ASSERT_NO_THROW(ecrire_pages(png.string(), {pages.front()}));
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 1684);
    EXPECT_EQ(cairo_image_surface_get_height(image), 1190);
    cairo_surface_destroy(image);
    fs::path pdf = png;
    ASSERT_NO_THROW(ecrire_pages(pdf.replace_extension(".pdf").string(), pages));
  }
  // The kept files cover revolutions, hyperbolas and both programs.
  EXPECT_GT(transferts, static_cast<int>(fichiers.size()));
  EXPECT_GT(tours, 0);
  EXPECT_GT(hyperboles, 1);
  EXPECT_GT(trajecto, 5);
}

// Files written by solveur for the drawings' edge cases.
const fs::path fixtures = sources / "dessin/tests/fichiers";

// The one transfer of the file `nom` of `fixtures`, with its conic.
std::optional<Transfert> seul_transfert(const std::string& nom) {
  const std::vector<Releve> releves = lire_fichier_resultats((fixtures / nom).string());
  EXPECT_EQ(releves.size(), 1u);
  if (releves.size() != 1) return std::nullopt;
  return Transfert{releves[0], construire_conique(releves[0])};
}

// A hyperbola of eccentricity 1.000566 (a = 10 479 967 km): its centre lies
// 10 million km from the focus, but the picture keeps the frame of the
// points: every curve point drawn lies within a few times their distances.
TEST(Cadre, HyperbolePresqueParabolique) {
  std::optional<Transfert> t = seul_transfert("hyperbole_presque_parabolique.txt");
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->conique.hyperbole);
  trace::VueOrbites vue = vue_du_transfert(*t);
  double r = std::max(t->conique.r1, t->conique.r2);
  for (const auto& courbe : vue.courbes)
    for (const auto& p : courbe.points_km) EXPECT_LT(std::hypot(p.x, p.y), 3 * r) << courbe.nom;
  for (const auto& m : vue.marques) EXPECT_LT(std::hypot(m.position_km.x, m.position_km.y), 3 * r) << m.etiquette;
}

// An ellipse of eccentricity 0.999904 flown past its apogee (1.46e8 km from
// the focus): the arc and the conic drawn reach the apogee, instead of the
// chord that one point a degree of true anomaly leaves there (no point of it
// beyond 1.1e8 km), and every point drawn lies on the conic.
TEST(Cadre, EllipsePresqueParaboliquePasseParLApogee) {
  std::optional<Transfert> t = seul_transfert("ellipse_presque_parabolique.txt");
  ASSERT_TRUE(t);
  const Conique& c = t->conique;
  ASSERT_LT(c.theta1, pi);
  ASSERT_GT(c.theta1 + c.balayage, pi);  // the apogee is flown past
  const double apogee = c.a * (1 + c.e);
  for (const std::vector<trace::Point>& points : {points_arc(c), points_conique(c, 0, 720)}) {
    double loin = 0;
    for (trace::Point p : points) {
      double r = std::hypot(p.x, p.y);
      loin = std::max(loin, r);
      EXPECT_NEAR(r, rayon(c, std::atan2(p.y, p.x) - c.perigee), 1e-6 * r);
    }
    EXPECT_GT(loin, 0.999 * apogee);
  }
  EXPECT_LT(ecart(points_arc(c).front(), c.p1), 1e-3 * c.r1);
  EXPECT_LT(ecart(points_arc(c).back(), c.p2), 1e-3 * c.r2);
}

// Missions drawn with a fixed seed, solved by solveur (both ways, 0 to 2
// revolutions, hyperbolas, both central bodies): every results file it
// writes gives a conic through both points, whatever the orientation.
TEST(MissionsDeSolveur, ChaqueFichierDonneUneConiqueParLesDeuxPoints) {
  fs::path d = dossier("missions_solveur");
  std::mt19937 alea(17);
  auto entier = [&](int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); };
  int fichiers = 0, hyperboles = 0, tours = 0;
  for (int k = 1; k <= 60; ++k) {
    bool helio = entier(4) == 0;
    double echelle = helio ? 1e4 : 1.0;
    auto coordonnee = [&](int etendue) { return std::to_string(static_cast<long long>((entier(2 * etendue) - etendue) * echelle)); };
    std::string p1 = coordonnee(20000) + " " + coordonnee(20000) + " " + coordonnee(10000);
    std::string p2 = coordonnee(40000) + " " + coordonnee(40000) + " " + coordonnee(20000);
    int n = entier(3), choix = 1 + entier(2);
    std::string duree = n > 0 ? std::to_string(1 + entier(3)) + ".5" : entier(4) == 0 ? "0.002" : "0.3";
    if (helio) duree = std::to_string(50 + entier(400));
    std::string debut = "o\nM" + std::to_string(k) + "\n" + (helio ? "1" : "0") + "\n" + p1 + "\n" + p2 + "\n" + duree +
                        "\n" + std::to_string(n) + "\n" + std::to_string(choix) + "\n";
    // The key waits before the save question: two for an ellipse, one for a
    // hyperbola (which is only known once solved: both are tried).
    std::vector<std::string> essais;
    if (n == 0) {
      essais = {debut + "\n\no\nm.txt\n\n\n\n\n\nn\n", debut + "\no\nm.txt\n\n\n\n\nn\n"};
    } else {
      essais = {debut + "\n\no\nm.txt\n\n\n\n\n\n\no\nm2.txt\n\n\n\n\n\nn\n"};
    }
    // A solveur that looped would be stopped after 20 s of processor time.
    for (const std::string& entree : essais) {
      ecrire_fichier(d / "entree.txt", entree);
      std::string commande = "cd '" + d.string() + "' && prlimit --cpu=20 '" SOLVEUR_EXECUTABLE "' <entree.txt >/dev/null 2>&1";
      [[maybe_unused]] int s = std::system(commande.c_str());
      if (fs::exists(d / "m.txt")) break;
    }
    for (const char* nom : {"m.txt", "m2.txt"}) {
      if (!fs::exists(d / nom)) continue;
      SCOPED_TRACE("mission " + std::to_string(k) + " (" + nom + "): " + p1 + " -> " + p2 + ", " + duree + " j, " +
                   std::to_string(n) + " tours, choix " + std::to_string(choix) + (helio ? ", Soleil" : ", Terre"));
      std::vector<Releve> releves;
      ASSERT_NO_THROW(releves = lire_fichier_resultats((d / nom).string()));
      ASSERT_EQ(releves.size(), 1u);
      Conique c;
      ASSERT_NO_THROW(c = construire_conique(releves[0]));
      EXPECT_LT(ecart(position(c, c.theta1), c.p1), 1e-3 * c.r1);
      EXPECT_LT(ecart(position(c, c.theta1 + c.balayage), c.p2), 1e-3 * c.r2);
      ++fichiers, hyperboles += c.hyperbole, tours += c.tours > 0;
      fs::remove(d / nom);
    }
  }
  EXPECT_GT(fichiers, 30);
  EXPECT_GT(hyperboles, 0);
  EXPECT_GT(tours, 5);
}

// Missions with 1 to 4 revolutions around the Earth, P2 a few degrees past
// P1 so that the arc after the revolutions is short and the duration little
// more than N periods: solveur's files for both solutions pass the check of
// the revolutions against the duration, and their N·T, from Kepler's third
// law, is below the duration to within solveur's 1e-5.
TEST(MissionsDeSolveur, LesToursTiennentDansLaDuree) {
  fs::path d = dossier("tours_solveur");
  std::mt19937 alea(29);
  auto entre = [&](double bas, double haut) { return std::uniform_real_distribution<double>(bas, haut)(alea); };
  int fichiers = 0;
  for (int k = 1; k <= 30; ++k) {
    const double r1 = entre(7000, 20000), r2 = r1 * entre(0.8, 1.25), phi = entre(1, 25) * pi / 180;
    const int n = 1 + static_cast<int>(alea() % 4u);
    char mission[256];
    std::snprintf(mission, sizeof mission, "o\nT%d\n0\n%.0f 0 0\n%.0f %.0f 0\n%.3f\n%d\n1\n", k, r1,
                  r2 * std::cos(phi), r2 * std::sin(phi), entre(0.3, 3.0) * n, n);
    ecrire_fichier(d / "entree.txt", std::string(mission) + "\n\no\nm.txt\n\n\n\n\n\n\no\nm2.txt\n\n\n\n\n\nn\n");
    std::string commande = "cd '" + d.string() + "' && timeout 20 '" SOLVEUR_EXECUTABLE "' <entree.txt >/dev/null 2>&1";
    [[maybe_unused]] int s = std::system(commande.c_str());
    for (const char* nom : {"m.txt", "m2.txt"}) {
      if (!fs::exists(d / nom)) continue;
      SCOPED_TRACE(std::string(mission) + nom);
      const std::vector<Releve> releves = lire_fichier_resultats((d / nom).string());
      ASSERT_EQ(releves.size(), 1u);
      const Releve& r = releves[0];
      ASSERT_EQ(r.tours, n);
      const Conique c = construire_conique(r);
      EXPECT_NO_THROW(verifier_la_duree(r, c));
      const double tours_jours = n * 2 * pi * std::sqrt(std::pow(r.a.v, 3) / 398600.64) / 86400;
      EXPECT_LT(tours_jours, r.duree.v * (1 + 1e-5));
      ++fichiers;
      fs::remove(d / nom);
    }
  }
  EXPECT_GT(fichiers, 20);
}

// ---- The program -------------------------------------------------------

struct Execution {
  int statut = -1;
  std::string sortie, erreur;
};

// Runs `dessin ARGUMENTS` (a shell command line) in `dans`.
Execution lancer(const std::string& arguments, const fs::path& dans) {
  std::string commande = "cd '" + dans.string() + "' && '" DESSIN_EXECUTABLE "' " + arguments +
                         " >sortie.txt 2>erreur.txt </dev/null";
  int s = std::system(commande.c_str());
  Execution e;
  e.statut = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  e.sortie = contenu(dans / "sortie.txt");
  e.erreur = contenu(dans / "erreur.txt");
  fs::remove(dans / "sortie.txt");
  fs::remove(dans / "erreur.txt");
  return e;
}

const fs::path geo = sources / "solveur/tests/transcripts/mission_zero_tour_nom_fichier/files/geo.txt";
const fs::path voyages = sources / "trajecto/tests/transcripts/voyage_deux_voyages/files/voyages.txt";

// The file `chemin` with its line `ligne` (1-based) replaced, its line end
// (LF or CR LF) kept.
std::string avec_ligne(const fs::path& chemin, int ligne, const std::string& remplacement) {
  std::string t = contenu(chemin), sortie;
  std::size_t debut = 0;
  for (int n = 1; debut < t.size(); ++n) {
    std::size_t fin = t.find('\n', debut);
    std::string l = t.substr(debut, fin - debut);
    const bool cr = !l.empty() && l.back() == '\r';
    sortie += (n == ligne ? remplacement + (cr ? "\r" : "") : l) + "\n";
    debut = fin == std::string::npos ? t.size() : fin + 1;
  }
  return sortie;
}

// geo.txt with its line `ligne` (1-based) replaced.
std::string geo_avec_ligne(int ligne, const std::string& remplacement) { return avec_ligne(geo, ligne, remplacement); }

const fs::path sol1 = sources / "solveur/tests/transcripts/mission_deux_tours/files/sol1.txt";
const fs::path hyper = sources / "solveur/tests/transcripts/mission_hyperbole/files/hyper.txt";
const fs::path deux_tours = sources / "trajecto/tests/transcripts/voyage_deux_tours/files/resultats.txt";
const fs::path t_hyper = sources / "trajecto/tests/transcripts/voyage_hyperbolique/files/resultats.txt";

// sol1.txt (two revolutions of a = 9456.2 km about the Earth in 0.3 day)
// with the duration just above the two revolutions, 2·2π·√(a³/μ) with
// solveur's μ = 398600.64 km³/s² (Kepler's third law), to its 6 decimals.
std::string sol1_juste_assez_long() {
  const double jours = 2 * 2 * pi * std::sqrt(9456.2 * 9456.2 * 9456.2 / 398600.64) / 86400;
  char ligne[80];
  std::snprintf(ligne, sizeof ligne, "Duree du voyage:            %.6f jours decimaux", std::ceil(jours * 1e6) / 1e6);
  return avec_ligne(sol1, 49, ligne);
}

// `texte` with its first `ancien` replaced by `nouveau`.
std::string remplace(std::string texte, const std::string& ancien, const std::string& nouveau) {
  const auto ou = texte.find(ancien);
  if (ou != std::string::npos) texte.replace(ou, ancien.size(), nouveau);
  return texte;
}

struct CasCommande {
  const char* nom;
  std::string entree;       // content of the input file (empty: none made)
  const char* nom_entree;   // its name in the test's folder
  const char* arguments;
  int statut;
  const char* erreur;       // regular expression the whole standard error matches
  std::vector<const char*> presents, absents;  // files in the folder afterwards
};

void PrintTo(const CasCommande& c, std::ostream* os) { *os << c.nom; }

class Commande : public ::testing::TestWithParam<CasCommande> {};

TEST_P(Commande, StatutMessageEtFichiers) {
  const CasCommande& cas = GetParam();
  fs::path d = dossier(std::string("commande_") + cas.nom);
  if (!cas.entree.empty()) ecrire_fichier(d / cas.nom_entree, cas.entree);
  Execution e = lancer(cas.arguments, d);
  EXPECT_EQ(e.statut, cas.statut) << e.erreur;
  EXPECT_TRUE(std::regex_match(e.erreur, std::regex(cas.erreur))) << e.erreur;
  // One line of message (a usage error adds the usage line).
  if (cas.statut != 0) {
    std::size_t lignes = std::count(e.erreur.begin(), e.erreur.end(), '\n');
    EXPECT_EQ(lignes, e.erreur.find("\nUsage : ") != std::string::npos ? 2u : 1u) << e.erreur;
  }
  for (const char* f : cas.presents) EXPECT_TRUE(fs::is_regular_file(d / f)) << f;
  for (const char* f : cas.absents) EXPECT_FALSE(fs::exists(d / f)) << f;
  // The input is never changed, and no temporary file is left.
  if (!cas.entree.empty()) {
    EXPECT_EQ(contenu(d / cas.nom_entree), cas.entree);
  }
  for (const auto& f : fs::directory_iterator(d))
    EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << f.path();
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, Commande,
    ::testing::Values(
        CasCommande{"geo_svg_par_defaut", contenu(geo), "geo.txt", "geo.txt", 0, "", {"geo.svg"}, {}},
        CasCommande{"geo_png", contenu(geo), "geo.txt", "geo.txt --image geo.png", 0, "", {"geo.png"}, {"geo.svg"}},
        CasCommande{"voyages_trois_svg", contenu(voyages), "voyages.txt", "voyages.txt", 0, "",
                    {"voyages-1.svg", "voyages-2.svg", "voyages-3.svg"}, {"voyages.svg"}},
        CasCommande{"voyages_un_pdf", contenu(voyages), "voyages.txt", "--image=v.pdf voyages.txt", 0, "", {"v.pdf"},
                    {"v-1.pdf"}},
        CasCommande{"missions_a_la_suite", contenu(geo) + contenu(geo), "deux.txt", "deux.txt", 0, "",
                    {"deux-1.svg", "deux-2.svg"}, {}},
        // A value changed so that the conic misses P2: named with its line.
        CasCommande{"demi_grand_axe_change", geo_avec_ligne(33, "Demi grand axe:              26799.4 km"), "geo.txt",
                    "geo.txt", 2, "dessin : geo\\.txt, ligne 33 : le demi-grand axe 26799\\.4 km .*\n", {},
                    {"geo.svg"}},
        CasCommande{"anomalie_changee", geo_avec_ligne(59, "Anomalie vraie a l'arrivee: 150.116 deg"), "geo.txt",
                    "geo.txt", 2, "dessin : geo\\.txt, ligne 59 : l'anomalie vraie 150\\.116° .*\n", {}, {"geo.svg"}},
        CasCommande{"inclinaison_changee", geo_avec_ligne(37, "Inclinaison orbitale:         10.000 deg"), "geo.txt",
                    "geo.txt", 2, "dessin : geo\\.txt, ligne 37 : l'inclinaison .*\n", {}, {"geo.svg"}},
        CasCommande{"lettre_dans_un_nombre", geo_avec_ligne(35, "Excentricite:              0.87x765"), "geo.txt",
                    "geo.txt", 2, "dessin : geo\\.txt, ligne 35 : .*\n", {}, {"geo.svg"}},
        CasCommande{"coupe_au_milieu", contenu(geo).substr(0, 700), "geo.txt", "geo.txt", 2,
                    "dessin : geo\\.txt, ligne [0-9]+ : .*\n", {}, {"geo.svg"}},
        CasCommande{"autre_texte", "Bonjour\nCeci n'est pas un fichier de résultats.\n", "geo.txt", "geo.txt", 2,
                    "dessin : geo\\.txt : ce n'est pas un fichier de résultats de solveur ni de trajecto\n", {}, {"geo.svg"}},
        // An ellipse of a = 1.5e21 km, as solveur writes it: beyond what the
        // drawing holds, refused instead of a picture of the Sun alone.
        CasCommande{"ellipse_hors_de_portee", contenu(fixtures / "ellipse_hors_de_portee.txt"), "loin.txt", "loin.txt",
                    2, "dessin : loin\\.txt, ligne 1 : la conique s'étend à plus de 10\\^20 km du foyer, .*\n", {},
                    {"loin.svg"}},
        CasCommande{"fichier_absent", "", "", "absent.txt", 2, "dessin : absent\\.txt.*\n", {}, {"absent.svg"}},
        // Conics that cannot be: a semi-major axis below zero (both programs
        // print a hyperbola's positive), revolutions longer than the flight.
        CasCommande{"ellipse_a_negatif", geo_avec_ligne(33, "Demi grand axe:             -24799.4 km"), "geo.txt",
                    "geo.txt", 2,
                    "dessin : geo\\.txt, ligne 33 : le demi-grand axe -24799\\.4 km n'est pas celui d'une ellipse .*\n",
                    {}, {"geo.svg"}},
        CasCommande{"hyperbole_a_negatif", avec_ligne(hyper, 34, "Demi grand axe:                   -166.2 km"),
                    "hyper.txt", "hyper.txt", 2,
                    "dessin : hyper\\.txt, ligne 34 : le demi-grand axe -166\\.2 km n'est pas celui d'une "
                    "hyperbole .*\n",
                    {}, {"hyper.svg"}},
        CasCommande{"trajecto_hyperbole_a_negatif", remplace(contenu(t_hyper), " 5388.48 km", "-5388.48 km"), "t.txt",
                    "t.txt", 2,
                    "dessin : t\\.txt, ligne 38 : le demi-grand axe -5388\\.48 km n'est pas celui d'une hyperbole "
                    ".*\n",
                    {}, {"t.svg"}},
        CasCommande{"trois_tours_en_0_3_jour",
                    avec_ligne(sol1, 15, "Vous avez choisi un vol geocentrique en 3 tour(s)."), "sol1.txt", "sol1.txt",
                    2,
                    "dessin : sol1\\.txt, ligne 49 : la durée 0\\.300000 jours est plus courte que les 3 tours "
                    "complets de la ligne 15 \\(3 × 0\\.105919 jours, .*\\)\n",
                    {}, {"sol1.svg"}},
        CasCommande{"trajecto_deux_tours_en_900_jours",
                    avec_ligne(deux_tours, 13, "  DUREE CHOISIE DE CE VOYAGE : 900.000  jours"), "t.txt", "t.txt", 2,
                    "dessin : t\\.txt, ligne 13 : la durée 900\\.000 jours est plus courte que les 2 tours complets "
                    "de la ligne 11 .*\n",
                    {}, {"t-1.svg", "t-2.svg"}},
        CasCommande{"duree_negative", avec_ligne(sol1, 49, "Duree du voyage:           -0.300000 jours decimaux"),
                    "sol1.txt", "sol1.txt", 2,
                    "dessin : sol1\\.txt, ligne 49 : la durée -0\\.300000 jours n'est pas celle d'un vol .*\n", {},
                    {"sol1.svg"}},
        CasCommande{"tours_juste_dans_la_duree", sol1_juste_assez_long(), "sol1.txt", "sol1.txt", 0, "", {"sol1.svg"},
                    {}},
        // Outputs that cannot be written: status 1, nothing left.
        CasCommande{"dossier_absent", contenu(geo), "geo.txt", "geo.txt --image absent/geo.svg", 1,
                    "dessin : .*absent/geo\\.svg.*\n", {}, {"absent"}},
        // Outputs that would replace the input: refused.
        CasCommande{"sortie_sur_l_entree", contenu(geo), "geo.svg", "geo.svg", 2,
                    "dessin : l'image « geo\\.svg » remplacerait le fichier lu.*\n", {}, {}},
        CasCommande{"image_sur_l_entree", contenu(geo), "geo.txt", "geo.txt --image ./geo.txt", 2,
                    "dessin : .*geo\\.txt.*\n", {}, {}},
        CasCommande{"extension_inconnue", contenu(geo), "geo.txt", "geo.txt --image geo.jpg", 2,
                    "dessin : l'image « geo\\.jpg » n'a pas l'extension .*\n", {}, {"geo.jpg"}},
        CasCommande{"option_inconnue", contenu(geo), "geo.txt", "geo.txt --couleur", 2,
                    "dessin : argument non reconnu : « --couleur »\nUsage : dessin .*\n", {}, {"geo.svg"}},
        CasCommande{"sans_fichier", "", "", "", 2, "dessin : il manque le fichier de résultats à dessiner\nUsage : .*\n",
                    {}, {}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Commande, SortieDejaPresenteRemplaceeEnEntier) {
  fs::path d = dossier("remplacee");
  ecrire_fichier(d / "geo.txt", contenu(geo));
  ecrire_fichier(d / "geo.svg", "ancien");
  EXPECT_EQ(lancer("geo.txt", d).statut, 0);
  EXPECT_NE(contenu(d / "geo.svg").find("<svg"), std::string::npos);
}

TEST(Commande, ImageSurUnDossierOuUneFifoRefusee) {
  fs::path d = dossier("fifo");
  ecrire_fichier(d / "geo.txt", contenu(geo));
  fs::create_directory(d / "dossier.svg");
  ASSERT_EQ(mkfifo((d / "tube.svg").c_str(), 0600), 0);
  for (const char* image : {"dossier.svg", "tube.svg"}) {
    Execution e = lancer(std::string("geo.txt --image ") + image, d);
    EXPECT_EQ(e.statut, 1) << image << ": " << e.erreur;
    EXPECT_NE(e.erreur.find(image), std::string::npos) << e.erreur;
  }
  Execution e = lancer("dossier.svg", d);
  EXPECT_EQ(e.statut, 2) << e.erreur;
}

TEST(Commande, LimiteDeTailleDeFichier) {
  fs::path d = dossier("limite");
  ecrire_fichier(d / "geo.txt", contenu(geo));
  // A PNG of this page is about 90 kB: beyond a 20 kB limit.
  std::string commande = "cd '" + d.string() + "' && prlimit --fsize=20000 '" DESSIN_EXECUTABLE
                         "' geo.txt --image geo.png >/dev/null 2>erreur.txt";
  fs::remove(d / "geo.png");
  int s = std::system(commande.c_str());
  ASSERT_TRUE(WIFEXITED(s)) << "killed by a signal";
  EXPECT_EQ(WEXITSTATUS(s), 1);
  EXPECT_NE(contenu(d / "erreur.txt").find("geo.png"), std::string::npos) << contenu(d / "erreur.txt");
  fs::remove(d / "erreur.txt");
  std::vector<std::string> restes;
  for (const auto& f : fs::directory_iterator(d)) restes.push_back(f.path().filename().string());
  EXPECT_EQ(restes, std::vector<std::string>{"geo.txt"});
}

TEST(Commande, AideEtVersionSurUnDisquePlein) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  fs::path d = dossier("plein");
  // The system's reason in English under C, whatever the tests' own locale.
  for (const char* option : {"--help", "-h", "--version", "-V"}) {
    std::string commande = "LC_ALL=C LANGUAGE= '" DESSIN_EXECUTABLE "' " + std::string(option) +
                           " >/dev/full 2>'" + (d / "erreur.txt").string() + "'";
    int s = std::system(commande.c_str());
    EXPECT_EQ(WEXITSTATUS(s), 1) << option;
    EXPECT_EQ(contenu(d / "erreur.txt"),
              "dessin : erreur d'écriture sur la sortie standard : No space left on device\n")
        << option;
  }
  // In French where the machine has the C library's translations, its
  // accents in UTF-8 like every message, never a '?' for each.
  std::string francais = "LC_ALL=C.UTF-8 LANGUAGE=fr '" DESSIN_EXECUTABLE "' -V >/dev/full 2>'" +
                         (d / "erreur.txt").string() + "'";
  EXPECT_EQ(WEXITSTATUS(std::system(francais.c_str())), 1);
  const std::string raison = contenu(d / "erreur.txt");
  if (raison.find("No space left") == std::string::npos) {
    EXPECT_EQ(raison, "dessin : erreur d'écriture sur la sortie standard : "
                      "Aucun espace disponible sur le périphérique\n");
  }
  // The names of the pictures that cannot reach standard output: status 1,
  // the picture itself written.
  ecrire_fichier(d / "geo.txt", contenu(geo));
  std::string commande = "cd '" + d.string() + "' && '" DESSIN_EXECUTABLE "' geo.txt >/dev/full 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(commande.c_str())), 1);
  EXPECT_TRUE(fs::is_regular_file(d / "geo.svg"));
}


// ---- Names with control characters -------------------------------------

// Names of the input or of the picture holding a line end or an escape
// sequence: every message and the listing of the pictures written stay on
// one line each and send no control character to the terminal; a picture's
// name is shown quoted with its control characters escaped (\x0A, \x1B),
// the input's with '?' for each.
struct CasNom {
  const char* nom;
  std::string entree;        // the input file's content
  std::string nom_entree;    // its name, control characters included
  const char* arguments;     // the command line (sh: printf gives the bytes)
  int statut;
  const char* sortie;        // the whole standard output
  const char* erreur;        // a part of standard error ("" for none)
  std::string image;         // a picture that must be written ("" for none)
};

void PrintTo(const CasNom& c, std::ostream* os) { *os << c.nom; }

class NomsDeControle : public ::testing::TestWithParam<CasNom> {};

// Whether `texte` holds a control character other than the line ends that
// end its lines.
bool controle_hors_fins_de_ligne(const std::string& texte) {
  return std::any_of(texte.begin(), texte.end(), [](char c) {
    const auto octet = static_cast<unsigned char>(c);
    return c != '\n' && (octet < 0x20 || octet == 0x7F);
  });
}

TEST_P(NomsDeControle, UneLigneSansCaractereDeControle) {
  const CasNom& cas = GetParam();
  fs::path d = dossier(std::string("noms_") + cas.nom);
  ecrire_fichier(d / cas.nom_entree, cas.entree);
  Execution e = lancer(cas.arguments, d);
  EXPECT_EQ(e.statut, cas.statut) << e.erreur;
  EXPECT_EQ(e.sortie, cas.sortie);
  EXPECT_NE(e.erreur.find(cas.erreur), std::string::npos) << e.erreur;
  EXPECT_FALSE(controle_hors_fins_de_ligne(e.erreur)) << e.erreur;
  EXPECT_LE(std::count(e.erreur.begin(), e.erreur.end(), '\n'), 1) << e.erreur;
  if (!cas.image.empty()) {
    EXPECT_TRUE(fs::is_regular_file(d / cas.image));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, NomsDeControle,
    ::testing::Values(
        CasNom{"image_avec_saut_de_ligne", contenu(geo), "geo.txt", "geo.txt --image \"$(printf 'a\\nb.svg')\"", 0,
               "« a\\x0Ab.svg »\n", "", "a\nb.svg"},
        CasNom{"image_avec_echappement", contenu(geo), "geo.txt", "geo.txt --image \"$(printf 'a\\033[31mb.svg')\"",
               0, "« a\\x1B[31mb.svg »\n", "", "a\x1b[31mb.svg"},
        CasNom{"image_dans_un_dossier_absent", contenu(geo), "geo.txt",
               "geo.txt --image \"$(printf '/nonexistent/\\033[31mx.svg')\"", 1, "", "/nonexistent/\\x1B[31mx.svg", ""},
        CasNom{"extension_inconnue", contenu(geo), "geo.txt", "geo.txt --image \"$(printf 'a\\033[31mb.txt')\"", 2, "",
               "dessin : l'image « a\\x1B[31mb.txt » n'a pas l'extension .png, .svg ou .pdf", ""},
        CasNom{"image_sur_l_entree", contenu(geo), "g\ne.svg", "\"$(printf 'g\\ne.svg')\"", 2, "",
               "dessin : l'image « g\\x0Ae.svg » remplacerait le fichier lu", ""},
        CasNom{"entree_valeur_refusee", geo_avec_ligne(33, "Demi grand axe:              26799.4 km"),
               "g\x1b[2J.txt", "\"$(printf 'g\\033[2J.txt')\"", 2, "",
               "dessin : g?[2J.txt, ligne 33 : le demi-grand axe 26799.4 km", ""},
        CasNom{"entree_hors_de_portee", contenu(fixtures / "ellipse_hors_de_portee.txt"), "l\noin.txt",
               "\"$(printf 'l\\noin.txt')\"", 2, "", "dessin : l?oin.txt, ligne 1 : la conique s'étend", ""},
        CasNom{"entree_tours_trop_longs", avec_ligne(sol1, 15, "Vous avez choisi un vol geocentrique en 3 tour(s)."),
               "s\x1b[0m.txt", "\"$(printf 's\\033[0m.txt')\"", 2, "", "dessin : s?[0m.txt, ligne 49 : la durée", ""}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Converted files ---------------------------------------------------

// A results file converted from the program's own form, drawn byte for
// byte as the original: both written under the same name (the caption
// shows it) in two folders.
struct CasConversion {
  const char* nom;
  fs::path fichier;
  std::string (*convertir)(const std::string& natif);
  std::vector<const char*> images;
};

void PrintTo(const CasConversion& c, std::ostream* os) { *os << c.nom; }

class FichiersConvertis : public ::testing::TestWithParam<CasConversion> {};

TEST_P(FichiersConvertis, DessinesCommeLOriginal) {
  const CasConversion& cas = GetParam();
  fs::path natif = dossier(std::string("natif_") + cas.nom), converti = dossier(std::string("converti_") + cas.nom);
  ecrire_fichier(natif / "r.txt", contenu(cas.fichier));
  ecrire_fichier(converti / "r.txt", cas.convertir(contenu(cas.fichier)));
  ASSERT_NE(contenu(natif / "r.txt"), contenu(converti / "r.txt"));
  for (const fs::path& d : {natif, converti}) {
    Execution e = lancer("r.txt --image r.png", d);
    ASSERT_EQ(e.statut, 0) << d << ": " << e.erreur;
  }
  for (const char* image : cas.images) {
    ASSERT_TRUE(fs::is_regular_file(natif / image)) << image;
    EXPECT_TRUE(contenu(natif / image) == contenu(converti / image)) << image << " differs";
  }
}

// trajecto's Windows-1252 and CR LF made UTF-8 and LF, as its manual page
// converts them (iconv -f WINDOWS-1252 -t UTF-8 | tr -d '\r').
std::string trajecto_en_utf8_lf(const std::string& natif) {
  return essais::partout(essais::converti(natif, "WINDOWS-1252", "UTF-8"), "\r", "");
}

// solveur's UTF-8 and LF as a Windows editor saves them: a byte order mark
// and CR LF.
std::string solveur_avec_marque_crlf(const std::string& natif) {
  return "\xEF\xBB\xBF" + essais::partout(natif, "\n", "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, FichiersConvertis,
    ::testing::Values(CasConversion{"trajecto_deux_tours_utf8_lf", deux_tours, trajecto_en_utf8_lf, {"r-1.png", "r-2.png"}},
                      CasConversion{"trajecto_hyperbole_utf8_lf", t_hyper, trajecto_en_utf8_lf, {"r.png"}},
                      CasConversion{"solveur_avec_marque_crlf", sol1, solveur_avec_marque_crlf, {"r.png"}}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace dessin

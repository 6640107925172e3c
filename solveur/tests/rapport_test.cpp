// Result reports of the console program: the save dialogue, the results files
// and the result screens, played on a mission record set by hand. Standard
// input comes from a scripted file, standard output goes to a file, and the
// report runs in a fresh temporary folder where its results file lands.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "AFFICHAG.h"
#include "mission.h"

namespace {

namespace fs = std::filesystem;
using namespace solveur;

// Radians from degrees, with the program's value of π, so that a report's
// conversion gives back the round number of degrees.
double rad(double degres) { return degres * 3.141592654 / 180.0; }

// `texte` right-aligned in `largeur` columns, as a printf field width does.
std::string col(std::size_t largeur, const std::string& texte) {
  return texte.size() >= largeur ? texte : std::string(largeur - texte.size(), ' ') + texte;
}

const std::string kEtoiles(79, '*');
const std::string kCadre = "**" + std::string(75, ' ') + "**";
const std::string kTitre =
    "**                      PROJET: RESOLUTION DU PROBLEME DE LAMBERT            **";
const std::string kCredit1 =
    "**    solveur : la conique qui relie deux points en une durée imposée        **";
const std::string kCredit2 =
    "**    vol héliocentrique ou géocentrique, elliptique ou hyperbolique         **";
const std::string kAttention =
    "************* ATTENTION, NOTEZ LES RESULTATS QUI VONT ETRE EFFACES *************";
const std::string kParametres =
    " \n" + std::string(16, ' ') + "PARAMETRES ORBITAUX DE LA CONIQUE SOLUTION:";

// What one report showed, what it left unread on standard input, and the
// results file it wrote (empty name: none expected).
struct Trace {
  std::string ecran;
  std::string reste;
};

std::string lire_fichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Mission record of an elliptic geocentric transfer with one revolution,
// values chosen so that every format shows its width and decimals.
void poser_ellipse() {
  azerty = 'o';
  std::snprintf(nom_mission, sizeof nom_mission, "%s", "Essai GTO");
  Helios = 0;
  NTour = 1;
  RayonVecteurDepart[1] = 6000.04;
  RayonVecteurDepart[2] = -3464.1;
  RayonVecteurDepart[3] = 0.0;
  RayonVecteurArrivee[1] = -21082.1;
  RayonVecteurArrivee[2] = 36515.0;
  RayonVecteurArrivee[3] = 100.06;
  a = 26563.5;
  excentricite = 0.7;
  inclinaison = 63.4;
  ra = 39164.0;
  rp = 7963.0;
  longitude = rad(45.0);
  argument = rad(270.0);
  M = rad(12.5);
  Delta_T = 0.5;
  DureeMini = 0.125;
  phi1 = rad(30.0);
  phi2 = rad(150.0);
  teta1 = 60.0;
  teta2 = 170.5;
  gamma1 = rad(20.0);
  gamma2 = rad(-10.5);
  R1 = 7000.0;
  R2 = 42164.2;
  cas_de_vol = 2;
  Choix_Vol_Long_Court = 3;
  vitesse1[1] = 1.5;
  vitesse1[2] = 7.25;
  vitesse1[3] = -0.125;
  Nvitesse1 = 7.40432;
  vitesse2[1] = -3.0746;
  vitesse2[2] = 0.00004;
  vitesse2[3] = 0.5;
  Nvitesse2 = 3.11501;
}

// Mission record of a heliocentric hyperbola: a > 0 and e = 2, so that the
// periapsis radius is |(1 − e)·a| = 700 km; a departure anomaly below zero.
void poser_hyperbole() {
  azerty = 'o';
  std::snprintf(nom_mission, sizeof nom_mission, "%s", "Survol rapide");
  Helios = 1;
  NTour = 0;
  RayonVecteurDepart[1] = 7000.0;
  RayonVecteurDepart[2] = 0.0;
  RayonVecteurDepart[3] = 0.0;
  RayonVecteurArrivee[1] = 0.0;
  RayonVecteurArrivee[2] = 14000.0;
  RayonVecteurArrivee[3] = -250.0;
  ah = 700.0;
  excentriciteh = 2.0;
  inclinaisonh = rad(5.5);
  longitudeh = rad(45.0);
  argumenth = rad(300.25);
  Delta_T = 0.01;
  DureeMini = 0.0625;
  phi1h = rad(-57.5);
  phi2h = rad(80.0);
  teta1h = rad(-100.0);
  teta2h = rad(110.0);
  R1 = 7000.0;
  R2 = 14002.2;
  cas_de_volh = 15;
  vitesse1h[1] = 1.23456;
  vitesse1h[2] = -9.87654;
  vitesse1h[3] = 0.04;
  Nvitesse1h = 9.9535;
  vitesse2h[1] = -6.5;
  vitesse2h[2] = 2.25;
  vitesse2h[3] = 0.0;
  Nvitesse2h = 6.87842;
}

// Runs `rapport` in a fresh temporary folder with `entree` as standard input.
class Rapport : public ::testing::Test {
 protected:
  void SetUp() override {
    ancien_ = fs::current_path();
    char modele[] = "/tmp/rapport_testXXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    dossier_ = modele;
    fs::current_path(dossier_);
  }
  void TearDown() override {
    fs::current_path(ancien_);
    fs::remove_all(dossier_);
  }

  Trace jouer(void (*rapport)(), const std::string& entree) {
    const fs::path fichier_entree = dossier_ / ".entree";
    const fs::path fichier_ecran = dossier_ / ".ecran";
    { std::ofstream(fichier_entree, std::ios::binary) << entree; }
    EXPECT_NE(std::freopen(fichier_entree.c_str(), "r", stdin), nullptr);
    std::fflush(stdout);
    int ecran_sauve = dup(STDOUT_FILENO);
    int fd = open(fichier_ecran.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    close(fd);
    rapport();
    std::fflush(stdout);
    dup2(ecran_sauve, STDOUT_FILENO);
    close(ecran_sauve);
    Trace t;
    t.ecran = lire_fichier(fichier_ecran);
    for (int c = std::getchar(); c != EOF; c = std::getchar()) t.reste += static_cast<char>(c);
    return t;
  }

  bool existe(const std::string& nom) const { return fs::exists(dossier_ / nom); }
  std::string fichier(const std::string& nom) const { return lire_fichier(dossier_ / nom); }
  // Names of the files the report left in the folder (scripted input and
  // captured screen excepted).
  std::string fichiers_crees() const {
    std::string noms;
    for (const auto& f : fs::recursive_directory_iterator(dossier_)) {
      std::string nom = f.path().filename().string();
      if (f.is_regular_file() && nom != ".entree" && nom != ".ecran") noms += nom + ";";
    }
    return noms;
  }

  fs::path ancien_;
  fs::path dossier_;
};

// Rows of the tables below are named by their `nom` in the test names.
struct NomDuCas {
  template <class Cas>
  std::string operator()(const ::testing::TestParamInfo<Cas>& info) const {
    return info.param.nom;
  }
};

// --- Expected texts, transcribed row by row from the report tables -----------

const std::string kConseilsElliptiques =
    "\nVous allez saisir le nom du fichier de sauvegarde.\n"
    "\n\n                      ATTENTION:\n\n"
    "Pour éviter tout problème, il est préférable de placer ce dossier\n"
    "à la racine de votre disque.\n"
    "\nLe nom du fichier doit contenir 8 caractères au maximum sans compter\n"
    "le nom de votre disque (c: ou d:) ni .txt.\n"
    "\n\nExemple de nom de fichier acceptable: c:/test.txt ou d:/essai1.txt\n"
    "\n\nEntrer le nom du fichier: ";

const std::string kConseilsHyperboliques =
    "\nVous allez saisir le nom du fichier de sauvegarde.\n"
    "\n\n                      ATTENTION:\n\n"
    "Pour éviter tout problème, il vaut mieux placer ce dossier\n"
    "à la racine de votre disque.\n"
    "\nLe nom du fichier doit contenir 8 caractères au maximum\n"
    "sans compter le nom de votre disque (c: ou d:) ni .txt.\n"
    "\n\nExemple de nom de fichier acceptable: c:/test.txt ou d:/essai1.txt\n"
    "\n\nEntrer le nom du fichier: ";

const std::string kQuestion = "\fVoulez-vous sauvegarder les résultats dans un fichier (o/n):";

// The five banner lines that open every results file.
const std::string kEnteteFichier =
    kEtoiles + "\n" + kTitre + "\n" + kCredit1 + "\n" + kCredit2 + "\n" + kEtoiles + "\n";

// Rows of a table as printed: each label, its value right-aligned in a field
// of `largeur` columns (bytes, as a printf field width counts them), and what
// ends the row (unit and line ends).
struct Rangee {
  const char* libelle;
  std::size_t largeur;
  const char* valeur;
  const char* fin;
};
std::string rangees(std::initializer_list<Rangee> table) {
  std::string texte;
  for (const Rangee& r : table) texte += r.libelle + col(r.largeur, r.valeur) + r.fin;
  return texte;
}

// The points block, P1 (x1, y1, z1) and P2 (x2, y2, z2) as printed, km.
std::string points_attendus(const char* x1, const char* y1, const char* z1, const char* x2,
                            const char* y2, const char* z2) {
  return std::string("La mission part du point:\n\n") + "X=" + x1 + " km\n" + "Y=" + y1 +
         " km\n" + "Z=" + z1 + " km\n\n" + "pour arriver au point:\n\n" + "X=" + x2 + " km\n" +
         "Y=" + y2 + " km\n" + "Z=" + z2 + " km\n";
}
const std::string kPointsEllipse =
    points_attendus("6000.0", "-3464.1", "0.0", "-21082.1", "36515.0", "100.1");
const std::string kPointsHyperbole =
    points_attendus("7000.0", "0.0", "0.0", "0.0", "14000.0", "-250.0");

// Velocity components at P1 and P2 with four decimals, km/s.
const char* const kV1Ellipse[3] = {"1.5000", "7.2500", "-0.1250"};
const char* const kV2Ellipse[3] = {"-3.0746", "0.0000", "0.5000"};
const char* const kV1Hyperbole[3] = {"1.2346", "-9.8765", "0.0400"};
const char* const kV2Hyperbole[3] = {"-6.5000", "2.2500", "0.0000"};

// The velocity block of a results file: components v1..v3 and norm at P1 and at
// P2, as printed, km/s.
std::string vitesses_fichier_attendues(const char* const v1[3], const char* n1,
                                       const char* const v2[3], const char* n2) {
  return std::string("Vitesse de depart (en km/s):\n\n") + "v1: " + v1[0] + "\n" + "v2: " +
         v1[1] + "\n" + "v3: " + v1[2] + "\n" + "Norme de la vitesse  de depart:" + n1 +
         " km/s\n" + "\n" + "Vitesse d'arrivee (en km/s):\n\n" + "v1: " + v2[0] + "\n" +
         "v2: " + v2[1] + "\n" + "v3: " + v2[2] + "\n" + "Norme de la vitesse d'arrivee: " + n2 +
         " km/s\n";
}

std::string fichier_elliptique_attendu() {
  return kEnteteFichier + " \n\n\n" + std::string(33, ' ') + "RAPPEL DE LA MISSION:\n\n" +
         "Le nom de la mission est:\nEssai GTO" +
         "\n" +
         "Le vol est elliptique.\n\n" +
         "Vous avez choisi un vol geocentrique en 1 tour(s).\n\n" +
         "\n\n" +
         kPointsEllipse +
         kParametres + "\n\n" +
         rangees({
             {"Demi grand axe: ", 20, "26563.5", " km\n\n"},
             {"Excentricite: ", 21, "0.700000", "\n\n"},
             {"Inclinaison orbitale: ", 14, "63.400", " deg\n\n"},
             {"Rayon a l'apogee: ", 18, "39164.0", " km\n\n"},
             {"Rayon au perigee: ", 18, "7963.0", " km\n\n"},
             {"Longitude vernale: ", 17, "45", " deg\n\n"},
             {"Argument nodal au perigee: ", 8, "270.0", " deg\n\n"},
             {"Anomalie moyenne: ", 18, "12.500", " deg\n\n"},
             {"Duree du voyage: ", 19, "0.500000", " jours decimaux\n\n"},
             {"Duree minimale du voyage: ", 9, "0.125000", " jours decimaux\n\n"},
             {"Anomalie excentrique en P1: ", 7, "30.000", "\n\n"},
             {"Anomalie excentrique en P2: ", 7, "150.000", "\n\n"},
             {"Anomalie vraie au depart: ", 9, "60.000", " deg\n\n"},
             {"Anomalie vraie a l'arrivee: ", 7, "170.500", " deg\n\n"},
             {"Pente au depart: ", 19, "20.000", " deg\n\n"},
             {"Pente a l'arrivee: ", 17, "-10.500", " deg\n\n"},
         }) +
         "\n\n" +
         "indice 1: point de depart, indice 2: point d'arrivee\n\n" +
         "Distance entre le foyer principal de l'orbite et P1: 7000.0 km\n" +
         "Distance entre le foyer principal de l'orbite et P2: 42164.2 km\n" +
         "\n" +
         "Cas de vol 2: ellipse, R1<R2, P1 montant et P2 descendant, delta<90 deg\n" +
         "\n" +
         "Vous aviez choisi un voyage long.\n" +
         "\n" +
         vitesses_fichier_attendues(kV1Ellipse, "7.4043", kV2Ellipse, "3.1150") +
         "\n";
}

std::string ecrans_elliptiques_attendus() {
  const std::string banniere = "\f\n\n\n\n" + kEtoiles + "\n" + kCadre + "\n" + kCadre + "\n" +
                               kTitre + "\n" + kCadre + "\n" + kCredit1 + "\n" + kCadre + "\n" +
                               kCredit2 + "\n" + kCadre + "\n" + kCadre + "\n" + kEtoiles + "\n" +
                               "\n\nAppuyez sur une touche.";
  const std::string rappel =
      "\f \n" + std::string(31, ' ') + "RAPPEL DE LA MISSION:\n" + "\n" +
      "Le nom de la mission est:\nEssai GTO" + "\n" +
      "Vous avez choisi un vol géocentrique en 1 tour(s).\n" + "\n\n" +
      kPointsEllipse +
      "\n\n" + kAttention + "\n";
  const std::string elements =
      "\f" + kParametres + "\n" + "\n\n" +
      rangees({
          {"Demi grand axe: ", 20, "26563.5", " km\n\n"},
          {"Excentricité: ", 22, "0.700000", "\n\n"},
          {"Inclinaison orbitale: ", 14, "63.400", "°\n\n"},
          {"Rayon à l'apogée: ", 18, "39164.0", " km\n\n"},
          {"Rayon au périgée: ", 18, "7963.0", " km\n\n"},
          {"Longitude vernale: ", 17, "45.000", "°\n\n"},
          {"Argument nodal au périgée: ", 9, "270.000", "°\n\n"},
          {"Anomalie moyenne: ", 18, "12.500", "°\n\n"},
      }) +
      "\n\n" + kAttention + "\n";
  const std::string anomalies =
      "\f" + kParametres + "\n" + "\n\n" +
      rangees({
          {"Durée du voyage: ", 20, "0.500000", " jours décimaux\n"},
          {"Durée minimale du voyage: ", 11, "0.125000", " jours décimaux\n\n"},
          {"Anomalie excentrique en P1: ", 7, "30.000", "\n"},
          {"Anomalie excentrique en P2: ", 7, "150.000", "\n\n"},
          {"Anomalie vraie en P1: ", 13, "60.000", "°\n"},
          {"Anomalie vraie en P2: ", 13, "170.500", "°\n\n"},
          {"Pente de la vitesse en P1: ", 8, "20.000", "°\n"},
          {"Pente de la vitesse en P2: ", 8, "-10.500", "°\n\n"},
      }) +
      kAttention + "\n";
  const std::string vitesses =
      "\f" + kParametres + "\n" + "\n" +
      "indice 1: point de départ, indice 2: point d'arrivée\n\n" +
      "Distance entre le foyer principal de l'orbite et P1: 7000.0 km\n" +
      "Distance entre le foyer principal de l'orbite et P2: 42164.2 km\n" + "\n" +
      "Cas de vol n°2: ellipse, R1<R2, P1 montant et P2 descendant, delta<90°\n" +
      "Vous aviez choisi un voyage long.\n" + "\n" +
      "Vitesse de départ (en km/s):\n" + "v1: 1.5000\n" + "v2: 7.2500\n" + "v3: -0.1250\n" +
      "Norme de la vitesse  de départ:7.4043 km/s\n" + "\n" +
      "Vitesse d'arrivée (en km/s):\n" + "v1: -3.0746\n" + "v2: 0.0000\n" + "v3: 0.5000\n" +
      "Norme de la vitesse d'arrivée: 3.1150 km/s\n" + kAttention;
  return banniere + rappel + elements + anomalies + vitesses;
}

std::string fichier_hyperbolique_attendu() {
  return kEnteteFichier + " \n\n\n" + std::string(33, ' ') + "RAPPEL DE LA MISSION:\n" +
         "\n\n" +
         "Le nom de la mission est:\nSurvol rapide" +
         "\nLe vol est hyperbolique.\n\n" +
         "Vous avez choisi un vol heliocentrique en 0 tour(s).\n\n" +
         "\n\n" +
         kPointsHyperbole +
         kParametres + "\n\n" +
         rangees({
             {"Demi grand axe: ", 24, "700.0", " km\n\n"},
             {"Excentricite: ", 31, "2.000000", "\n\n"},
             {"Inclinaison orbitale: ", 20, "5.500", " deg\n\n"},
             {"Rayon au perigee: ", 22, "700.0", " km\n\n"},
             {"Longitude vernale: ", 23, "45.000", " deg\n\n"},
             {"Argument nodal au perigee: ", 15, "300.250", " deg\n\n"},
             {"Duree du voyage: ", 28, "0.010000", " jours decimaux\n\n"},
             {"Duree minimale du voyage: ", 19, "0.062500", " jours decimaux\n\n"},
             {"Anomalie excentrique au depart: ", 10, "57.500", "\n\n"},
             {"Anomalie excentrique a l'arrivee: ", 8, "80.000", "\n\n"},
             {"Anomalie vraie au depart: ", 16, "-100.000", " deg\n\n"},
             {"Anomalie vraie a l'arrivee: ", 14, "110.000", " deg\n\n"},
         }) +
         "\n\n" +
         "indice 1: point de depart, indice 2: point d'arrivee\n\n" +
         "Distance entre le foyer de l'orbite et P1: 7000.0 km\n" +
         "Distance entre le foyer de l'orbite et P2: 14002.2 km\n" +
         "\n" +
         "Cas de vol 15: hyperbole, R1>R2, P1 infini et P2 montant, delta<90 deg\n" +
         "\n\n" +
         vitesses_fichier_attendues(kV1Hyperbole, "9.9535", kV2Hyperbole, "6.8784") +
         "\n";
}

std::string ecrans_hyperboliques_attendus() {
  const std::string banniere = "\f\n\n\n\n\n" + kEtoiles + "\n" + kCadre + "\n" + kTitre + "\n" +
                               kCredit1 + "\n" + kCredit2 + "\n" + kCadre + "\n" + kEtoiles +
                               "\n" + "\n\nAppuyez sur une touche.";
  const std::string rappel =
      "\f \n\n\n" + std::string(33, ' ') + "RAPPEL DE LA MISSION:\n" + "\n\n" +
      "Le nom de la mission est:\nSurvol rapide" + "\n" +
      "Vous avez choisi un vol heliocentrique en 0 tour(s).\n\n" + "\n\n" +
      kPointsHyperbole +
      "\n\nAppuyez sur une touche.";
  const std::string elements =
      "\f" + kParametres + "\n" + "\n\n" +
      "Vous avez choisi un vol héliocentrique.\n\n" +
      rangees({
          {"Demi grand axe: ", 24, "700.0", " km\n"},
          {"Excentricité: ", 31, "2.000000", "\n"},
          {"Inclinaison orbitale: ", 20, "5.500", "°\n"},
          {"Rayon au périgée: ", 22, "700.0", " km\n"},
          {"Longitude vernale: ", 23, "45.000", "°\n"},
          {"Argument nodal au périgée: ", 15, "300.250", "°\n"},
          {"Durée du voyage: ", 28, "0.010000", " jours décimaux\n"},
          {"Durée minimale du voyage: ", 19, "0.062500", " jours décimaux\n"},
          {"Anomalie excentrique au départ: ", 10, "57.500", "\n"},
          {"Anomalie excentrique à l'arrivée: ", 8, "80.000", "\n"},
          {"Anomalie vraie au départ: ", 16, "-100.000", "°\n"},
          {"Anomalie vraie à l'arrivée: ", 14, "110.000", "°\n"},
      }) +
      "\n\n" + kAttention;
  const std::string vitesses =
      "\f\n\n" +
      std::string("indice 1: point de départ, indice 2: point d'arrivée\n\n") +
      "Distance entre le foyer de l'orbite et P1: 7000.0 km\n" +
      "Distance entre le foyer de l'orbite et P2: 14002.2 km\n" + "\n" +
      "Cas de vol n°15: hyperbole, R1>R2, P1 infini et P2 montant, delta<90°\n" + "\n" +
      "Vitesse de départ:\n" + "v1: 1.2\n" + "v2: -9.9\n" + "v3: 0.0\n" +
      "Norme de la vitesse  de départ:10.0 km/s\n" + "\n" +
      "Vitesse de d'arrivée:\n" + "v1: -6.5\n" + "v2: 2.2\n" + "v3: 0.0\n" +
      "Norme de la vitesse d'arrivée: 6.9 km/s\n" +
      "\n" + kAttention + "\n";
  return banniere + rappel + elements + vitesses;
}

// --- Whole reports -----------------------------------------------------------

// One whole report: the record, the report, the scripted input, what the
// screens must show and the one results file it must leave (empty name: none).
// Every row also checks that the report reads exactly what it must: the input
// left over is "XYZ".
struct Partie {
  const char* nom;
  void (*poser)();
  void (*rapport)();
  std::string entree;
  std::string ecran;
  std::string fichier;
  std::string contenu;
};

void PrintTo(const Partie& p, std::ostream* os) { *os << p.nom; }

class RapportEntier : public Rapport, public ::testing::WithParamInterface<Partie> {};

TEST_P(RapportEntier, EcransEtFichier) {
  const Partie& p = GetParam();
  p.poser();
  Trace t = jouer(p.rapport, p.entree);
  EXPECT_EQ(t.ecran, p.ecran);
  EXPECT_EQ(t.reste, "XYZ");
  EXPECT_EQ(fichiers_crees(), p.fichier.empty() ? "" : p.fichier + ";");
  if (!p.fichier.empty()) {
    EXPECT_EQ(fichier(p.fichier), p.contenu);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RapportEntier,
    ::testing::Values(
        // Answer o (or O) and a file name: the file holds every row of its
        // table, the screens every row of theirs, and the report reads the save
        // answer, the name, the line ends and one key per screen: five for the
        // ellipse; four for the hyperbola, whose last screen ends with the
        // attention line and a line end, without a clear, for the restart
        // question that follows.
        Partie{"ellipse_complete", poser_ellipse, afficher_elliptique, "o\nres.txt\n12345XYZ",
               kQuestion + kConseilsElliptiques + ecrans_elliptiques_attendus(), "res.txt",
               fichier_elliptique_attendu()},
        Partie{"hyperbole_complete", poser_hyperbole, afficher_hyperbolique,
               "O\nres.txt\n1234XYZ",
               kQuestion + kConseilsHyperboliques + ecrans_hyperboliques_attendus(), "res.txt",
               fichier_hyperbolique_attendu()},
        // Any answer but o or O: no file, no advice; the line end of the answer
        // is consumed at once, so the banner's key wait is the first real wait.
        Partie{"ellipse_n", poser_ellipse, afficher_elliptique, "n\n12345XYZ",
               kQuestion + ecrans_elliptiques_attendus(), "", ""},
        Partie{"ellipse_N", poser_ellipse, afficher_elliptique, "N\n12345XYZ",
               kQuestion + ecrans_elliptiques_attendus(), "", ""},
        Partie{"ellipse_autre", poser_ellipse, afficher_elliptique, "x\n12345XYZ",
               kQuestion + ecrans_elliptiques_attendus(), "", ""},
        Partie{"hyperbole_n", poser_hyperbole, afficher_hyperbolique, "n\n1234XYZ",
               kQuestion + ecrans_hyperboliques_attendus(), "", ""},
        // A file that cannot be created or written: the reason in French, no
        // file passed off as saved, one extra key wait to read the message, then
        // the result screens as usual.
        Partie{"dossier_absent", poser_ellipse, afficher_elliptique, "o\nabsent/res.txt\n123456XYZ",
               kQuestion + kConseilsElliptiques +
                   "\nImpossible de créer le fichier absent/res.txt : No such file or directory\n\n"
                   "Appuyez sur une touche." + ecrans_elliptiques_attendus(),
               "", ""},
        Partie{"nom_d_un_dossier", poser_ellipse, afficher_elliptique, "o\n.\n123456XYZ",
               kQuestion + kConseilsElliptiques +
                   "\nImpossible de créer le fichier . : Is a directory\n\nAppuyez sur une touche." +
                   ecrans_elliptiques_attendus(),
               "", ""},
        Partie{"disque_plein", poser_ellipse, afficher_elliptique, "o\n/dev/full\n123456XYZ",
               kQuestion + kConseilsElliptiques +
                   "\nImpossible d'écrire dans le fichier /dev/full : No space left on device\n"
                   "Les résultats n'ont pas été sauvegardés.\n\nAppuyez sur une touche." +
                   ecrans_elliptiques_attendus(),
               "", ""},
        Partie{"hyperbole_dossier_absent", poser_hyperbole, afficher_hyperbolique,
               "o\nc:/test.txt\n12345XYZ",
               kQuestion + kConseilsHyperboliques +
                   "\nImpossible de créer le fichier c:/test.txt : No such file or directory\n\n"
                   "Appuyez sur une touche." + ecrans_hyperboliques_attendus(),
               "", ""}),
    NomDuCas());

// --- Lines that depend on the mission ----------------------------------------

// One change to the record and a line expected in the file and on the screens.
struct Ligne {
  const char* nom;
  void (*poser)();
  void (*rapport)();
  void (*changer)();
  std::string dans_fichier;
  std::string a_l_ecran;
};

void PrintTo(const Ligne& l, std::ostream* os) { *os << l.nom; }

class LigneDuRapport : public Rapport, public ::testing::WithParamInterface<Ligne> {};

TEST_P(LigneDuRapport, FichierEtEcran) {
  const Ligne& l = GetParam();
  l.poser();
  l.changer();
  const bool ellipse = l.rapport == afficher_elliptique;
  Trace t = jouer(l.rapport, ellipse ? "o\nres.txt\n12345" : "o\nres.txt\n1234");
  const std::string f = fichier("res.txt");
  EXPECT_NE(f.find(l.dans_fichier), std::string::npos) << "file:\n" << f;
  EXPECT_NE(t.ecran.find(l.a_l_ecran), std::string::npos) << "screen:\n" << t.ecran;
}

const std::string kR2Ellipse = "P2: 42164.2 km\n";
const std::string kR2Hyperbole = "P2: 14002.2 km\n";

INSTANTIATE_TEST_SUITE_P(
    Rapports, LigneDuRapport,
    ::testing::Values(
        // A quarter turn of node longitude: no decimals in the file, three on screen.
        Ligne{"longitude_quart_de_tour", poser_ellipse, afficher_elliptique,
              [] { longitude = 3.141592654 / 4; },
              "\nLongitude vernale: " + col(17, "45") + " deg\n",
              "\nLongitude vernale: " + col(17, "45.000") + "°\n"},
        Ligne{"longitude_arrondie_sans_decimale", poser_ellipse, afficher_elliptique,
              [] { longitude = rad(123.6); },
              "\nLongitude vernale: " + col(17, "124") + " deg\n",
              "\nLongitude vernale: " + col(17, "123.600") + "°\n"},
        // Flight cases: the file drops "n°" and writes " deg" for the final "°".
        Ligne{"cas_1", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 1; },
              kR2Ellipse + "\nCas de vol 1: ellipse, R1<R2, P1 et P2 montants, delta<90 deg\n\n",
              kR2Ellipse + "\nCas de vol n°1: ellipse, R1<R2, P1 et P2 montants, delta<90°\nVous"},
        Ligne{"cas_2", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 2; },
              "\nCas de vol 2: ellipse, R1<R2, P1 montant et P2 descendant, delta<90 deg\n",
              "\nCas de vol n°2: ellipse, R1<R2, P1 montant et P2 descendant, delta<90°\n"},
        Ligne{"cas_3", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 3; },
              "\nCas de vol 3: ellipse, R1<R2, P1 montant et P2 descendant, delta>90 deg\n",
              "\nCas de vol n°3: ellipse, R1<R2, P1 montant et P2 descendant, delta>90°\n"},
        Ligne{"cas_4", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 4; },
              "\nCas de vol 4: ellipse, R1<R2, P1 et P2 descendants, delta>90 deg\n",
              "\nCas de vol n°4: ellipse, R1<R2, P1 et P2 descendants, delta>90°\n"},
        Ligne{"cas_5", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 5; },
              "\nCas de vol 5: ellipse, R1<R2, P1 descendant et P2 montant, delta>90 deg\n",
              "\nCas de vol n°5: ellipse, R1<R2, P1 descendant et P2 montant, delta>90°\n"},
        Ligne{"cas_6", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 6; },
              "\nCas de vol 6: ellipse, R1>R2, P1 montant et P2 descendant, delta<90 deg\n",
              "\nCas de vol n°6: ellipse, R1>R2, P1 montant et P2 descendant, delta<90°\n"},
        Ligne{"cas_7", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 7; },
              "\nCas de vol 7: ellipse, R1>R2, P1 et P2 descendants, delta<90 deg\n",
              "\nCas de vol n°7: ellipse, R1>R2, P1 et P2 descendants, delta<90°\n"},
        Ligne{"cas_8", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 8; },
              "\nCas de vol 8: ellipse, R1>R2, P1 et P2 montants, delta>90 deg\n",
              "\nCas de vol n°8: ellipse, R1>R2, P1 et P2 montants, delta>90°\n"},
        Ligne{"cas_9", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 9; },
              "\nCas de vol 9: ellipse, R1>R2, P1 descendant et P2 montant, delta>90 deg\n",
              "\nCas de vol n°9: ellipse, R1>R2, P1 descendant et P2 montant, delta>90°\n"},
        Ligne{"cas_10", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 10; },
              "\nCas de vol 10: ellipse, R1>R2, P1 descendant et P2 montant, delta<90 deg\n",
              "\nCas de vol n°10: ellipse, R1>R2, P1 descendant et P2 montant, delta<90°\n"},
        // No case line at all, not even its line end, outside 1..10 (a
        // hyperbolic number included).
        Ligne{"cas_0", poser_ellipse, afficher_elliptique, [] { cas_de_vol = 0; },
              kR2Ellipse + "\n\nVous aviez choisi un voyage long.\n",
              kR2Ellipse + "\nVous aviez choisi un voyage long.\n"},
        Ligne{"cas_11_pour_une_ellipse", poser_ellipse, afficher_elliptique,
              [] { cas_de_vol = 11; }, kR2Ellipse + "\n\nVous aviez choisi un voyage long.\n",
              kR2Ellipse + "\nVous aviez choisi un voyage long.\n"},
        // Flight choices: short for 1 and 4, long for 2 and 3, nothing otherwise.
        Ligne{"choix_1", poser_ellipse, afficher_elliptique, [] { Choix_Vol_Long_Court = 1; },
              "deg\n\nVous aviez choisi un voyage court.\n\nVitesse",
              "°\nVous aviez choisi un voyage court.\n\nVitesse"},
        Ligne{"choix_2", poser_ellipse, afficher_elliptique, [] { Choix_Vol_Long_Court = 2; },
              "deg\n\nVous aviez choisi un voyage long.\n\nVitesse",
              "°\nVous aviez choisi un voyage long.\n\nVitesse"},
        Ligne{"choix_4", poser_ellipse, afficher_elliptique, [] { Choix_Vol_Long_Court = 4; },
              "deg\n\nVous aviez choisi un voyage court.\n\nVitesse",
              "°\nVous aviez choisi un voyage court.\n\nVitesse"},
        Ligne{"choix_0", poser_ellipse, afficher_elliptique, [] { Choix_Vol_Long_Court = 0; },
              "delta<90 deg\n\n\nVitesse de depart",
              "delta<90°\n\nVitesse de départ"},
        // Central body, with and without accents.
        Ligne{"ellipse_heliocentrique", poser_ellipse, afficher_elliptique, [] { Helios = 1; },
              "\nVous avez choisi un vol heliocentrique en 1 tour(s).\n\n\n\nLa mission",
              "\nVous avez choisi un vol héliocentrique en 1 tour(s).\n\n\nLa mission"},
        Ligne{"hyperbole_geocentrique", poser_hyperbole, afficher_hyperbolique, [] { Helios = 0; },
              "\nVous avez choisi un vol geocentrique en 0 tour(s).\n\n\n\nLa mission",
              "\nVous avez choisi un vol géocentrique.\n\nDemi grand axe"},
        // No mission name: an empty line in its place.
        Ligne{"ellipse_sans_nom", poser_ellipse, afficher_elliptique, [] { azerty = 'n'; },
              "RAPPEL DE LA MISSION:\n\n\nLe vol est elliptique.\n",
              "RAPPEL DE LA MISSION:\n\n\nVous avez choisi un vol géocentrique"},
        Ligne{"hyperbole_sans_nom", poser_hyperbole, afficher_hyperbolique, [] { azerty = 'N'; },
              "RAPPEL DE LA MISSION:\n\n\n\nLe vol est hyperbolique.\n",
              "RAPPEL DE LA MISSION:\n\n\n\nVous avez choisi un vol heliocentrique"},
        Ligne{"nom_de_vingt_caracteres", poser_ellipse, afficher_elliptique,
              [] { std::snprintf(nom_mission, sizeof nom_mission, "%s", "%s%n Vingt car. 1234"); },
              "Le nom de la mission est:\n%s%n Vingt car. 1234\nLe vol",
              "Le nom de la mission est:\n%s%n Vingt car. 1234\nVous avez"},
        // Periapsis radius of the hyperbola |(1 − e)·a|, whatever the sign of a.
        Ligne{"perigee_a_positif", poser_hyperbole, afficher_hyperbolique,
              [] { ah = 700.0; excentriciteh = 2.0; },
              "\nRayon au perigee: " + col(22, "700.0") + " km\n",
              "\nRayon au périgée: " + col(22, "700.0") + " km\n"},
        Ligne{"perigee_a_negatif", poser_hyperbole, afficher_hyperbolique,
              [] { ah = -350.0; excentriciteh = 3.0; },
              "\nRayon au perigee: " + col(22, "700.0") + " km\n",
              "\nRayon au périgée: " + col(22, "700.0") + " km\n"},
        // Hyperbolic anomalies without their sign, true anomalies with it.
        Ligne{"anomalies_negatives", poser_hyperbole, afficher_hyperbolique,
              [] { phi1h = rad(-12.25); phi2h = rad(-3.5); },
              "\nAnomalie excentrique au depart: " + col(10, "12.250") +
                  "\n\nAnomalie excentrique a l'arrivee: " + col(8, "3.500") + "\n",
              "\nAnomalie excentrique au départ: " + col(10, "12.250") +
                  "\nAnomalie excentrique à l'arrivée: " + col(8, "3.500") + "\n"},
        // Hyperbolic velocities: four decimals in the file, one on screen.
        Ligne{"vitesses_hyperboliques", poser_hyperbole, afficher_hyperbolique,
              [] { vitesse1h[1] = 12.34567; },
              "\nv1: 12.3457\n", "\nv1: 12.3\n"},
        Ligne{"norme_arrivee_hyperbolique", poser_hyperbole, afficher_hyperbolique,
              [] { Nvitesse2h = 0.04999; },
              "\nNorme de la vitesse d'arrivee: 0.0500 km/s\n",
              "\nNorme de la vitesse d'arrivée: 0.0 km/s\n"},
        // Hyperbolic flight cases, and nothing outside 11..16.
        Ligne{"cas_11", poser_hyperbole, afficher_hyperbolique, [] { cas_de_volh = 11; },
              kR2Hyperbole + "\nCas de vol 11: hyperbole, R1<R2, P1 descendant et P2 infini, delta<90 deg\n\n\nVitesse",
              kR2Hyperbole + "\nCas de vol n°11: hyperbole, R1<R2, P1 descendant et P2 infini, delta<90°\n\nVitesse"},
        Ligne{"cas_12", poser_hyperbole, afficher_hyperbolique, [] { cas_de_volh = 12; },
              "\nCas de vol 12: hyperbole, R1<R2, P1 montant et P2 infini, delta<90 deg\n",
              "\nCas de vol n°12: hyperbole, R1<R2, P1 montant et P2 infini, delta<90°\n"},
        Ligne{"cas_13", poser_hyperbole, afficher_hyperbolique, [] { cas_de_volh = 13; },
              "\nCas de vol 13: hyperbole, R1<R2, P1 descendant et P2 infini, delta>90 deg\n",
              "\nCas de vol n°13: hyperbole, R1<R2, P1 descendant et P2 infini, delta>90°\n"},
        Ligne{"cas_14", poser_hyperbole, afficher_hyperbolique, [] { cas_de_volh = 14; },
              "\nCas de vol 14: hyperbole, R1>R2, P1 infini et P2 descendant, delta<90 deg\n",
              "\nCas de vol n°14: hyperbole, R1>R2, P1 infini et P2 descendant, delta<90°\n"},
        Ligne{"cas_16", poser_hyperbole, afficher_hyperbolique, [] { cas_de_volh = 16; },
              "\nCas de vol 16: hyperbole, R1>R2, P1 infini et P2 montant, delta>90 deg\n",
              "\nCas de vol n°16: hyperbole, R1>R2, P1 infini et P2 montant, delta>90°\n"},
        Ligne{"cas_hyperbolique_0", poser_hyperbole, afficher_hyperbolique, [] { cas_de_volh = 0; },
              kR2Hyperbole + "\n\n\nVitesse de depart", kR2Hyperbole + "\n\nVitesse de départ"},
        Ligne{"cas_elliptique_pour_une_hyperbole", poser_hyperbole, afficher_hyperbolique,
              [] { cas_de_volh = 3; },
              kR2Hyperbole + "\n\n\nVitesse de depart", kR2Hyperbole + "\n\nVitesse de départ"}),
    NomDuCas());

// --- The file name -------------------------------------------------------------

// One answer to the name question: the input from the save answer on, the
// file expected, and how often the name was refused as too long.
struct CasNom {
  const char* nom;
  std::string entree;
  std::string fichier_cree;
  int refus;
};

void PrintTo(const CasNom& c, std::ostream* os) { *os << c.nom; }

class NomDuFichier : public Rapport, public ::testing::WithParamInterface<CasNom> {};

const std::string kTropLong =
    "\nCe nom de fichier est trop long : 20 caractères au maximum.\n"
    "\nEntrer le nom du fichier: ";

std::string fois(int n, const std::string& s) {
  std::string r;
  for (int k = 0; k < n; ++k) r += s;
  return r;
}

// The name is the whole line after any empty lines, blanks around it
// dropped and blanks inside kept; a name of more than 20 characters is
// refused with a message and asked again. The line end after the name is
// what the report's next read takes, so the key waits stay in step and
// exactly the five keys are read.
TEST_P(NomDuFichier, LigneEntiere) {
  const CasNom& c = GetParam();
  poser_ellipse();
  Trace t = jouer(afficher_elliptique, c.entree + "12345XYZ");
  EXPECT_EQ(fichiers_crees(), c.fichier_cree + ";");
  EXPECT_EQ(fichier(c.fichier_cree), fichier_elliptique_attendu());
  EXPECT_EQ(t.reste, "XYZ");
  EXPECT_EQ(t.ecran, kQuestion + kConseilsElliptiques + fois(c.refus, kTropLong) +
                         ecrans_elliptiques_attendus());
}

const std::string kEmoji = "\xF0\x9F\x9A\x80";  // one character of four bytes

INSTANTIATE_TEST_SUITE_P(
    Table, NomDuFichier,
    ::testing::Values(
        CasNom{"simple", "o\nres.txt\n", "res.txt", 0},
        CasNom{"lignes_vides_avant", "o\n  \n\t res.txt\n", "res.txt", 0},
        CasNom{"blancs_autour", "o\n \tres.txt \t\n", "res.txt", 0},
        CasNom{"blanc_dedans", "o\nmes resultats.txt\n", "mes resultats.txt", 0},
        CasNom{"vingt_caracteres", "o\nabcdefghij0123456789\n", "abcdefghij0123456789", 0},
        CasNom{"trop_long_redemande", "o\nabcdefghijklmnopqrstuvwxyz.txt\nres.txt\n", "res.txt", 1},
        CasNom{"vingt_et_un_caracteres", "o\nabcdefghij0123456789X\n\nres.txt\n", "res.txt", 1},
        CasNom{"accents_comptes_un_par_un",
               "o\n" + fois(21, "é") + "\n" + fois(20, "é") + "\n", fois(20, "é"), 1},
        CasNom{"caracteres_de_quatre_octets",
               "o\n" + fois(21, kEmoji) + "\n" + fois(20, kEmoji) + "\n", fois(20, kEmoji), 1},
        CasNom{"octets_de_suite_isoles", "o\n" + std::string(100, '\x80') + "\nres.txt\n",
               "res.txt", 1},
        CasNom{"deux_fois_trop_long", "o\n" + std::string(30, 'a') + "\n" + std::string(300, 'b') +
               "\nres.txt\n", "res.txt", 2},
        CasNom{"signe_de_format", "o\n%s%n%x.txt\n", "%s%n%x.txt", 0},
        CasNom{"oui_en_toutes_lettres", "oui\nres.txt\n", "res.txt", 0},
        CasNom{"fins_de_ligne_CR_LF", "o\r\nres.txt\r\n", "res.txt", 0}),
    NomDuCas());

// An existing file of that name is replaced, not appended to.
TEST_F(Rapport, FichierExistantRemplace) {
  { std::ofstream("res.txt") << "ancien contenu bien plus long que rien\n"; }
  poser_hyperbole();
  jouer(afficher_hyperbolique, "o\nres.txt\n1234");
  EXPECT_EQ(fichier("res.txt"), fichier_hyperbolique_attendu());
}

// Each solution of a mission asks again: two reports, two files.
TEST_F(Rapport, DeuxSolutionsDeuxFichiers) {
  poser_ellipse();
  jouer(afficher_elliptique, "o\nsol1.txt\n12345");
  a = 30000.0;
  jouer(afficher_elliptique, "o\nsol2.txt\n12345");
  EXPECT_NE(fichier("sol1.txt").find("Demi grand axe: " + col(20, "26563.5") + " km\n"),
            std::string::npos);
  EXPECT_NE(fichier("sol2.txt").find("Demi grand axe: " + col(20, "30000.0") + " km\n"),
            std::string::npos);
}

// A file in a folder that exists is written there.
TEST_F(Rapport, FichierDansUnSousDossier) {
  fs::create_directory(dossier_ / "sous");
  poser_ellipse();
  Trace t = jouer(afficher_elliptique, "o\nsous/res.txt\n12345XYZ");
  EXPECT_EQ(fichier("sous/res.txt"), fichier_elliptique_attendu());
  EXPECT_EQ(t.reste, "XYZ");
}

// End of input while the name is awaited: the program ends with status 1.
TEST_F(Rapport, FinDesDonneesAvantLeNom) {
  poser_ellipse();
  EXPECT_EXIT(jouer(afficher_elliptique, "o\n  \n"), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(fichiers_crees(), "");
}

// End of input right after the name: the results file is complete and
// closed before the program ends with status 1 at the next read.
TEST_F(Rapport, FinDesDonneesApresLeNom) {
  poser_ellipse();
  EXPECT_EXIT(jouer(afficher_elliptique, "o\nres.txt"), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(fichier("res.txt"), fichier_elliptique_attendu());
}

// The frame lines are 79 characters and the attention line 80 (UTF-8
// characters, not bytes), so that the boxes close on a console.
TEST(Cadre, LargeurDesLignes) {
  auto caracteres = [](const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  };
  for (const std::string& ligne : {kEtoiles, kCadre, kTitre, kCredit1, kCredit2}) {
    EXPECT_EQ(caracteres(ligne), 79u) << ligne;
    EXPECT_EQ(ligne.substr(0, 2), "**");
    EXPECT_EQ(ligne.substr(ligne.size() - 2), "**");
  }
  EXPECT_EQ(caracteres(kAttention), 80u);
}

}  // namespace

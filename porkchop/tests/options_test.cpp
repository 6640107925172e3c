// Command line: what it reads, and the one French line of each refusal.
#include "astro/erreurs.h"
#include "porkchop/options.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using porkchop::Options;

// Puts the program name in slot 0, since callers list only what follows it. The vector is taken by
// value, so the insertion leaves a test parameter's own list untouched. The last argument, 7, is
// the thread count expected in `fils` when --fils is absent.
Options lire(std::vector<const char*> a) {
  a.insert(a.begin(), "porkchop");
  return porkchop::lire_options(static_cast<int>(a.size()), a.data(), 7);
}

TEST(Options, LectureCompleteEtValeursParDefaut) {
  const Options o = lire({"Terre", "Mars", "--depart", "2026-09-01/2027-01-31", "--duree", "100/500"});
  EXPECT_EQ(o.depart, "Terre");
  EXPECT_EQ(o.arrivee, "Mars");
  EXPECT_TRUE(o.grille.par_duree);
  EXPECT_EQ(o.grille.duree_min_j, 100);
  EXPECT_EQ(o.grille.duree_max_j, 500);
  EXPECT_EQ(o.grille.pas_j, 1.0);
  EXPECT_EQ(o.grille.tours_max, 0);
  EXPECT_EQ(o.orbites.altitude_depart_km, 200.0);
  EXPECT_EQ(o.orbites.altitude_arrivee_km, 200.0);
  EXPECT_EQ(o.fils, 7);
  EXPECT_TRUE(o.image.empty() && o.csv.empty() && !o.trajectoire);

  const Options p = lire({"--arrivee=2027-06-01/2027-12-01", "venus", "--pas", "0.5", "Mars", "--depart",
                          "2026-09-01T06:00/2027-01-31", "--tours", "2", "--altitude-depart", "300",
                          "--altitude-arrivee=0", "--c3-max", "40", "--image", "a.svg", "--csv", "a.csv",
                          "--fils", "3", "--trajectoire"});
  EXPECT_EQ(p.depart, "venus");
  EXPECT_FALSE(p.grille.par_duree);
  EXPECT_EQ(p.grille.pas_j, 0.5);
  EXPECT_EQ(p.grille.tours_max, 2);
  EXPECT_EQ(p.orbites.altitude_depart_km, 300.0);
  EXPECT_EQ(p.orbites.altitude_arrivee_km, 0.0);
  EXPECT_EQ(p.c3_max, 40.0);
  EXPECT_EQ(p.image, "a.svg");
  EXPECT_EQ(p.csv, "a.csv");
  EXPECT_EQ(p.fils, 3);
  EXPECT_TRUE(p.trajectoire);
  EXPECT_FALSE(p.dates_trajectoire.has_value()) << "without dates: the least-C3 cell";

  const Options q = lire({"Terre", "Mars", "--depart", "2026-09-01/2026-10-01", "--duree", "100/500",
                          "--trajectoire", "2026-09-10/2027-04-01", "--image", "t.png"});
  ASSERT_TRUE(q.dates_trajectoire.has_value());
  EXPECT_EQ(astro::ecrire_date_minute(q.dates_trajectoire->second), "2027-04-01T00:00");
}

// One refused command line. `arguments` omits the program name, which lire() adds. `nom` also ends
// the generated test's name, so it must be unique in the table and hold only letters, digits and
// underscores.
struct CasRefus {
  const char* nom;
  std::vector<const char*> arguments;
  const char* message;  // the whole line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasRefus; without it a failing case would be shown as a dump of bytes.
void PrintTo(const CasRefus& c, std::ostream* os) { *os << c.nom; }

class Refus : public testing::TestWithParam<CasRefus> {};

TEST_P(Refus, UneLigneEnFrancais) {
  try {
    lire(GetParam().arguments);
    FAIL() << "accepted";
  } catch (const astro::ErreurUsage& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

#define BASE "Terre", "Mars", "--depart", "2026-09-01/2027-01-31"
INSTANTIATE_TEST_SUITE_P(
    Options, Refus,
    testing::Values(
        CasRefus{"sans_corps", {"--depart", "2026-09-01/2027-01-31", "--duree", "1/2"},
                 "il faut nommer le corps de départ et le corps d'arrivée"},
        CasRefus{"sans_depart", {"Terre", "Mars", "--duree", "1/2"}, "il faut la fenêtre de départ : --depart DEBUT/FIN"},
        CasRefus{"sans_arrivee", {BASE},
                 "il faut la fenêtre d'arrivée ou la plage de durées : --arrivee DEBUT/FIN ou --duree MIN/MAX"},
        CasRefus{"arrivee_et_duree", {BASE, "--duree", "1/2", "--arrivee", "2027-01-01/2027-02-01"},
                 "--arrivee et --duree : une seule des deux options"},
        CasRefus{"date_inexistante", {"Terre", "Mars", "--depart", "2026-02-30/2027-01-31", "--duree", "1/2"},
                 "la date « 2026-02-30 » n'existe pas"},
        CasRefus{"fenetre_inversee", {"Terre", "Mars", "--depart", "2027-01-31/2026-09-01", "--duree", "1/2"},
                 "la fenêtre de départ finit avant de commencer"},
        CasRefus{"arrivee_inversee", {BASE, "--arrivee", "2028-01-01/2027-01-01"},
                 "la fenêtre d'arrivée finit avant de commencer"},
        CasRefus{"durees_inversees", {BASE, "--duree", "500/100"}, "la plage de durées finit avant de commencer"},
        CasRefus{"duree_nulle", {BASE, "--duree", "0/100"}, "la durée la plus courte doit être un nombre de jours positif"},
        CasRefus{"pas_nul", {BASE, "--duree", "1/2", "--pas", "0"}, "option --pas : le pas doit être un nombre de jours positif"},
        CasRefus{"pas_negatif", {BASE, "--duree", "1/2", "--pas", "-1"}, "option --pas : le pas doit être un nombre de jours positif"},
        CasRefus{"pas_mot", {BASE, "--duree", "1/2", "--pas", "un"}, "option --pas : nombre illisible « un »"},
        CasRefus{"pas_infini", {BASE, "--duree", "1/2", "--pas", "inf"}, "option --pas : nombre illisible « inf »"},
        CasRefus{"tours_negatif", {BASE, "--duree", "1/2", "--tours", "-1"}, "option --tours : -1 hors de l'intervalle 0 à 100"},
        CasRefus{"tours_decimal", {BASE, "--duree", "1/2", "--tours", "1.5"}, "option --tours : nombre entier illisible « 1.5 »"},
        CasRefus{"fils_zero", {BASE, "--duree", "1/2", "--fils", "0"}, "option --fils : 0 hors de l'intervalle 1 à 1024"},
        CasRefus{"altitude_negative", {BASE, "--duree", "1/2", "--altitude-depart", "-5"},
                 "option --altitude-depart : l'altitude ne peut être négative"},
        CasRefus{"c3_nul", {BASE, "--duree", "1/2", "--c3-max", "0"}, "option --c3-max : le C3 maximal doit être positif"},
        CasRefus{"valeur_manquante", {BASE, "--duree"}, "option --duree : valeur manquante"},
        CasRefus{"sans_barre", {BASE, "--duree", "100"}, "option --duree : attendu DEBUT/FIN, reçu « 100 »"},
        CasRefus{"option_inconnue", {BASE, "--duree", "1/2", "--vite"}, "option inconnue « --vite »"},
        CasRefus{"tiret_simple", {BASE, "--duree", "1/2", "-x"}, "option inconnue « -x »"},
        CasRefus{"argument_en_trop", {BASE, "--duree", "1/2", "Jupiter"}, "argument en trop « Jupiter »"},
        CasRefus{"trajectoire_sans_image", {BASE, "--duree", "1/2", "--trajectoire"}, "--trajectoire demande --image FICHIER"},
        CasRefus{"trajectoire_inversee", {BASE, "--duree", "1/2", "--image", "a.png", "--trajectoire", "2027-01-01/2026-12-01"},
                 "--trajectoire : l'arrivée doit suivre le départ"},
        CasRefus{"image_sans_nom", {BASE, "--duree", "1/2", "--image", ""}, "option --image : nom de fichier vide"},
        CasRefus{"csv_sans_nom", {BASE, "--duree", "1/2", "--csv="}, "option --csv : nom de fichier vide"},
        CasRefus{"csv_et_image_meme_fichier", {BASE, "--duree", "1/2", "--csv", "x.png", "--image", "./x.png"},
                 "--csv et --image nomment le même fichier « ./x.png »"},
        CasRefus{"hors_periode", {"Terre", "Mars", "--depart", "2100-01-01/2100-06-01", "--duree", "100/500"},
                 "la dernière arrivée (2101-10-14T00:00) est hors de la période des éphémérides (1900-01-01 à 2100-12-31)"},
        CasRefus{"bande_negative", {BASE, "--duree", "1/2", "--bande-180", "-1"},
                 "option --bande-180 : -1° hors de l'intervalle 0 à 90°"},
        CasRefus{"dla_max_au_dela_du_pole", {BASE, "--duree", "1/2", "--dla-max", "95"},
                 "option --dla-max : 95° hors de l'intervalle 0 à 90°"},
        CasRefus{"dla_max_mot", {BASE, "--duree", "1/2", "--dla-max=est"}, "option --dla-max : nombre illisible « est »"},
        CasRefus{"contours_inconnus", {BASE, "--duree", "1/2", "--contours", "c3,vitesse"},
                 "option --contours : « vitesse » n'est pas une famille de lignes (c3, vinf, dla, duree)"},
        CasRefus{"contours_vides", {BASE, "--duree", "1/2", "--contours", "c3,"},
                 "option --contours : famille de lignes manquante dans « c3, »"},
        CasRefus{"origine_inconnue", {BASE, "--duree", "1/2", "--origine", "lune"},
                 "option --origine : attendu centre ou barycentre-terre-lune, reçu « lune »"},
        CasRefus{"angles_inconnus", {BASE, "--duree", "1/2", "--angles", "B1950"},
                 "option --angles : attendu equateur-j2000 ou equateur-de-date, reçu « B1950 »"},
        CasRefus{"json_et_csv_meme_fichier", {BASE, "--duree", "1/2", "--csv", "t.json", "--json", "t.json"},
                 "--csv et --json nomment le même fichier « t.json »"},
        CasRefus{"minima_et_image_meme_fichier", {BASE, "--duree", "1/2", "--csv-minima", "m.svg", "--image", "m.svg"},
                 "--csv-minima et --image nomment le même fichier « m.svg »"},
        CasRefus{"json_sans_nom", {BASE, "--duree", "1/2", "--json="}, "option --json : nom de fichier vide"},
        CasRefus{"depart_trois_dates", {"Terre", "Mars", "--depart", "2026-09-01/2026-10-01/2026-11-01", "--duree", "1/2"},
                 "option --depart : attendu DEBUT/FIN, reçu « 2026-09-01/2026-10-01/2026-11-01 »"}),
    [](const testing::TestParamInfo<CasRefus>& info) { return std::string(info.param.nom); });

TEST(Options, LimitesConventionsEtSorties) {
  const Options o = lire({"Terre", "Mars", "--depart", "2026-11-13T01:06", "--arrivee", "2027-08-11T09:39"});
  EXPECT_EQ(astro::ecrire_date_minute(o.grille.depart_fin), "2026-11-13T01:06") << "one date: a window of it alone";
  EXPECT_EQ(astro::ecrire_date_minute(o.grille.arrivee_debut), "2027-08-11T09:39");
  EXPECT_EQ(astro::ecrire_date_minute(o.grille.arrivee_fin), "2027-08-11T09:39");
  EXPECT_EQ(o.exclusions.bande_180_deg, 1.0) << "the program's band by default";
  EXPECT_TRUE(std::isinf(o.exclusions.dla_max_deg));
  EXPECT_TRUE(o.conventions.par_defaut());
  EXPECT_TRUE(o.contours.c3 && o.contours.vinf && o.contours.duree && !o.contours.dla);
  EXPECT_TRUE(o.json.empty() && o.csv_minima.empty());

  const Options p = lire({BASE, "--duree", "1/2", "--bande-180", "0", "--dla-max=28.5", "--origine",
                          "barycentre-terre-lune", "--angles", "equateur-de-date", "--contours", "dla,c3",
                          "--json", "f.json", "--csv-minima", "m.csv"});
  EXPECT_EQ(p.exclusions.bande_180_deg, 0.0);
  EXPECT_EQ(p.exclusions.dla_max_deg, 28.5);
  EXPECT_EQ(p.conventions.origine, porkchop::Origine::barycentre_terre_lune);
  EXPECT_EQ(p.conventions.angles, porkchop::EquateurDesAngles::date_de_depart);
  EXPECT_TRUE(p.contours.c3 && p.contours.dla && !p.contours.vinf && !p.contours.duree);
  EXPECT_EQ(p.json, "f.json");
  EXPECT_EQ(p.csv_minima, "m.csv");
}

// An output's name longer than the system takes is refused before anything
// is computed: its own name beyond NAME_MAX bytes, its path beyond PATH_MAX.
TEST(Options, NomsTropLongs) {
  const std::string nom(NAME_MAX + 1, 'a'), chemin = std::string(PATH_MAX, 'd') + "/a.csv";
  for (const char* option : {"--csv", "--json", "--csv-minima", "--image"}) {
    try {
      lire({BASE, "--duree", "1/2", option, nom.c_str()});
      ADD_FAILURE() << option << " accepted";
    } catch (const astro::ErreurUsage& e) {
      EXPECT_EQ(std::string(e.what()), std::string("option ") + option + " : nom de fichier trop long (" +
                                           std::to_string(NAME_MAX + 1) + " octets, au plus " +
                                           std::to_string(NAME_MAX) + ")");
    }
  }
  try {
    lire({BASE, "--duree", "1/2", "--csv", chemin.c_str()});
    ADD_FAILURE() << "accepted";
  } catch (const astro::ErreurUsage& e) {
    EXPECT_EQ(std::string(e.what()).rfind("option --csv : chemin trop long (", 0), 0u) << e.what();
  }
  EXPECT_NO_THROW(lire({BASE, "--duree", "1/2", "--csv", std::string(NAME_MAX, 'a').c_str()}));
}

// The help in English lists the same options as the French one.
TEST(Options, AideEnAnglais) {
  const char* argv[] = {"porkchop", "--help"};
  std::ostringstream francais, anglais;
  ASSERT_EQ(porkchop::repondre_aide_version(2, argv, francais, astro::Langue::francais), 0);
  ASSERT_EQ(porkchop::repondre_aide_version(2, argv, anglais, astro::Langue::anglais), 0);
  EXPECT_EQ(anglais.str(), porkchop::texte_aide(astro::Langue::anglais));
  EXPECT_NE(anglais.str(), francais.str());
  for (const char* attendu : {"Options:", "Exit status: 0 success", "See also: man porkchop"})
    EXPECT_NE(anglais.str().find(attendu), std::string::npos) << attendu;
  auto options = [](const std::string& aide) {
    std::vector<std::string> v;
    std::istringstream s(aide);
    for (std::string l; std::getline(s, l);)
      if (l.rfind("  -", 0) == 0) v.push_back(l.substr(0, l.find(' ', 4)));
    return v;
  };
  EXPECT_EQ(options(anglais.str()), options(francais.str()));
  EXPECT_GE(options(anglais.str()).size(), 20u);
}

TEST(Options, AideEtVersion) {
  for (const char* a : {"-h", "--help"}) {
    const char* argv[] = {"porkchop", "Terre", a};
    std::ostringstream sortie;
    ASSERT_EQ(porkchop::repondre_aide_version(3, argv, sortie), 0);
    EXPECT_EQ(sortie.str(), porkchop::texte_aide());
    EXPECT_EQ(sortie.str().rfind(porkchop::texte_usage(), 0), 0u);
    for (const char* attendu : {"--duree MIN/MAX", "--fils N", "man porkchop", "0 succès", "2 erreur"})
      EXPECT_NE(sortie.str().find(attendu), std::string::npos) << attendu;
  }
  for (const char* a : {"-V", "--version"}) {
    const char* argv[] = {"porkchop", a};
    std::ostringstream sortie;
    ASSERT_EQ(porkchop::repondre_aide_version(2, argv, sortie), 0);
    EXPECT_TRUE(std::regex_match(sortie.str(), std::regex("porkchop [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << sortie.str();
  }
  const char* argv[] = {"porkchop", "Terre", "Mars"};
  std::ostringstream sortie;
  EXPECT_FALSE(porkchop::repondre_aide_version(3, argv, sortie).has_value());
}

#undef BASE

}  // namespace

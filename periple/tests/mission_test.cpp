// Mission files: every shipped mission loads with the variables of its
// model; a malformed file is refused with one French line giving the file,
// the line and the key (a table of small files, each with its expected
// line); the bounds and the choices read land where the evaluation looks.
#include <gtest/gtest.h>

#include <string>

#include "astro/erreurs.h"
#include "periple/mission.h"

namespace {

using periple::Mission;

// ---- The shipped missions ---------------------------------------------------

struct CasLivre {
  const char* fichier;
  std::size_t dimension;
  const char* noms;  // the variables, comma-separated
};

void PrintTo(const CasLivre& c, std::ostream* os) { *os << c.fichier; }

class MissionsLivrees : public ::testing::TestWithParam<CasLivre> {};

TEST_P(MissionsLivrees, SeChargent) {
  const CasLivre& c = GetParam();
  const Mission m = periple::lire_mission(std::string(PERIPLE_MISSIONS) + "/" + c.fichier);
  ASSERT_EQ(m.bas.size(), c.dimension);
  ASSERT_EQ(m.haut.size(), c.dimension);
  std::string noms;
  for (const std::string& n : m.noms) noms += (noms.empty() ? "" : ",") + n;
  EXPECT_EQ(noms, c.noms);
  for (std::size_t k = 0; k < m.bas.size(); ++k) EXPECT_LE(m.bas[k], m.haut[k]) << m.noms[k];
}

INSTANTIATE_TEST_SUITE_P(
    Missions, MissionsLivrees,
    ::testing::Values(
        CasLivre{"cassini1.toml", 6, "t0,T1,T2,T3,T4,T5"}, CasLivre{"gtoc1.toml", 8, "t0,T1,T2,T3,T4,T5,T6,T7"},
        CasLivre{"cassini2.toml", 22,
                 "t0,vinf,u,v,T1,T2,T3,T4,T5,eta1,eta2,eta3,eta4,eta5,rp1,rp2,rp3,rp4,gamma1,gamma2,gamma3,gamma4"},
        CasLivre{"rosetta.toml", 22,
                 "t0,vinf,u,v,T1,T2,T3,T4,T5,eta1,eta2,eta3,eta4,eta5,rp1,rp2,rp3,rp4,gamma1,gamma2,gamma3,gamma4"},
        CasLivre{"messenger.toml", 26,
                 "t0,vinf,u,v,T1,T2,T3,T4,T5,T6,eta1,eta2,eta3,eta4,eta5,eta6,rp1,rp2,rp3,rp4,rp5,gamma1,gamma2,"
                 "gamma3,gamma4,gamma5"},
        CasLivre{"cassini-huygens.toml", 6, "t0,T1,T2,T3,T4,T5"},
        CasLivre{"juno.toml", 10, "t0,vinf,u,v,T1,T2,eta1,eta2,rp1,gamma1"}),
    [](const ::testing::TestParamInfo<CasLivre>& i) {
      std::string nom = i.param.fichier;
      for (char& c : nom) if (c == '.' || c == '-') c = '_';
      return nom;
    });

// ---- What a mission file holds, read back -----------------------------------

// A small MGA mission of the benchmark, the base of the cases below.
const std::string kBase =
    "nom = \"Essai\"\n"                                   // line 1
    "modele = \"mga\"\n"                                  // 2
    "modele_corps = \"gtop\"\n"                           // 3
    "sequence = [\"Terre\", \"Venus\", \"Mars\"]\n"       // 4
    "[depart]\n"                                          // 5
    "vinf_compte = true\n"                                // 6
    "[arrivee]\n"                                         // 7
    "type = \"rendez-vous\"\n"                            // 8
    "[bornes]\n"                                          // 9
    "t0 = [-1000.0, 0.0]\n"                               // 10
    "T = [[30, 400], [100, 470]]\n";                      // 11

TEST(LectureMission, ValeursLues) {
  const Mission m = periple::lire_mission_texte(kBase + "[[petits_corps]]\nnom = \"P\"\na_ua = 2.0\ne = 0.1\n"
                                                "i_deg = 3\nnoeud_deg = 4\nperihelie_deg = 5\nanomalie_deg = 6\n"
                                                "epoque_mjd = 53000\n",
                                                "essai.toml");
  EXPECT_EQ(m.tour.nom, "Essai");
  EXPECT_EQ(m.tour.modele, periple::Modele::mga);
  ASSERT_EQ(m.tour.sequence.size(), 3u);
  EXPECT_EQ(m.tour.sequence[1].nom, "Vénus");
  EXPECT_EQ(m.tour.sequence[1].mu_km3_s2, 324860.0);
  EXPECT_EQ(m.bas, (std::vector<double>{-1000.0, 30.0, 100.0}));
  EXPECT_EQ(m.haut, (std::vector<double>{0.0, 400.0, 470.0}));
  EXPECT_EQ(m.tour.retrograde, (std::vector<char>{0, 0}));
}

// The problem's best known objective, when the file gives one.
TEST(LectureMission, Record) {
  EXPECT_EQ(periple::lire_mission_texte("record = 4.9307\n" + kBase, "essai.toml").tour.record, 4.9307);
  EXPECT_FALSE(periple::lire_mission_texte(kBase, "essai.toml").tour.record);
}

TEST(LectureMission, UnIntervallePourTousEtDatesDuModeleReel) {
  const Mission m = periple::lire_mission_texte(
      "nom = \"Juno court\"\nmodele = \"mga-1dsm\"\nmodele_corps = \"reel\"\nsequence = [\"Terre\", \"Terre\", "
      "\"Jupiter\"]\nretrograde = [false, true]\n[depart]\nvinf_compte = true\nc3_offert_km2_s2 = 25.0\n[arrivee]\n"
      "type = \"survol\"\n[bornes]\nt0 = [2011-08-01, \"2011-08-31T12:00\"]\nvinf = [4, 7]\nu = [0, 1]\nv = [0, 1]\n"
      "T = [700, 1100]\neta = [0.1, 0.9]\nrp = [[1.1, 5]]\ngamma = [-3, 3]\n",
      "juno.toml");
  // 2011-08-01 is 4 230 days after 2000-01-01; the window ends at noon.
  EXPECT_EQ(m.bas[0], 4230.0);
  EXPECT_EQ(m.haut[0], 4260.5);
  EXPECT_EQ(m.bas[4], 700.0);
  EXPECT_EQ(m.haut[5], 1100.0);
  EXPECT_EQ(m.tour.retrograde, (std::vector<char>{0, 1}));
  EXPECT_EQ(m.tour.depart.vinf_offert_km_s, 5.0);
  EXPECT_EQ(m.tour.arrivee.type, periple::TypeArrivee::survol);
}

// ---- Malformed files ----------------------------------------------------------

struct CasRefus {
  const char* nom;
  std::string texte;
  std::string ligne;  // the expected message
};

void PrintTo(const CasRefus& c, std::ostream* os) { *os << c.nom; }

class FichierRefuse : public ::testing::TestWithParam<CasRefus> {};

TEST_P(FichierRefuse, UneLigneAvecFichierLigneEtCle) {
  const CasRefus& c = GetParam();
  try {
    periple::lire_mission_texte(c.texte, "essai.toml");
    FAIL() << "accepté :\n" << c.texte;
  } catch (const astro::ErreurUsage& e) {
    EXPECT_EQ(std::string(e.what()), c.ligne);
    EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
  }
}

// `texte` with its first `ancien` replaced by `nouveau`.
std::string remplacer(std::string texte, const std::string& ancien, const std::string& nouveau) {
  texte.replace(texte.find(ancien), ancien.size(), nouveau);
  return texte;
}
std::string avec(const std::string& ancien, const std::string& nouveau) { return remplacer(kBase, ancien, nouveau); }

std::string nom_du_cas(const ::testing::TestParamInfo<CasRefus>& i) { return i.param.nom; }

INSTANTIATE_TEST_SUITE_P(
    Refus, FichierRefuse,
    ::testing::Values(
        CasRefus{"syntaxe", avec("vinf_compte = true", "vinf_compte = "),
                 "essai.toml:6 : syntaxe TOML : Error while parsing key-value pair: expected value, saw '\\n'"},
        CasRefus{"cle_inconnue", avec("[depart]\n", "[depart]\nvitesse = 3\n"),
                 "essai.toml:6 : clé « depart.vitesse » : clé inconnue (clés possibles : vinf_compte, c3_offert_km2_s2)"},
        CasRefus{"cle_inconnue_racine", "couleur = \"bleu\"\n" + kBase,
                 "essai.toml:1 : clé « couleur » : clé inconnue (clés possibles : nom, record, modele, modele_corps, "
                 "sequence, sequences, retrograde, depart, arrivee, bornes, survols, petits_corps)"},
        CasRefus{"record_negatif", "record = -4.93\n" + kBase, "essai.toml:1 : clé « record » : valeur positive attendue"},
        CasRefus{"record_en_texte", "record = \"4,93\"\n" + kBase, "essai.toml:1 : clé « record » : nombre fini attendu"},
        CasRefus{"cle_manquante", avec("vinf_compte = true\n", ""), "essai.toml:5 : clé « depart.vinf_compte » : clé manquante"},
        CasRefus{"table_manquante", avec("[arrivee]\ntype = \"rendez-vous\"\n", ""),
                 "essai.toml:1 : clé « arrivee » : clé manquante"},
        CasRefus{"corps_inconnu", avec("\"Mars\"", "\"Pluton\""),
                 "essai.toml:4 : clé « sequence[3] » : corps inconnu « Pluton » (planètes du modèle gtop : Mercure, "
                 "Vénus, Terre, Mars, Jupiter, Saturne, ou un petit corps de [[petits_corps]])"},
        CasRefus{"uranus_hors_du_modele_gtop", avec("\"Mars\"", "\"Uranus\""),
                 "essai.toml:4 : clé « sequence[3] » : corps inconnu « Uranus » (planètes du modèle gtop : Mercure, "
                 "Vénus, Terre, Mars, Jupiter, Saturne, ou un petit corps de [[petits_corps]])"},
        CasRefus{"sequence_trop_courte", avec("[\"Terre\", \"Venus\", \"Mars\"]", "[\"Terre\"]"),
                 "essai.toml:4 : clé « sequence » : de 2 à 16 corps attendus, 1 donnés"},
        CasRefus{"sequence_pas_une_liste", avec("[\"Terre\", \"Venus\", \"Mars\"]", "\"Terre\""),
                 "essai.toml:4 : clé « sequence » : liste de noms de corps attendu"},
        CasRefus{"borne_inversee", avec("[100, 470]", "[470, 100]"),
                 "essai.toml:11 : clé « bornes.T[2] » : borne basse 470 au-dessus de la borne haute 100"},
        CasRefus{"mauvais_type", avec("t0 = [-1000.0, 0.0]", "t0 = [-1000.0, \"zéro\"]"),
                 "essai.toml:10 : clé « bornes.t0 » : nombre fini attendu"},
        CasRefus{"booleen_attendu", avec("vinf_compte = true", "vinf_compte = 1"),
                 "essai.toml:6 : clé « depart.vinf_compte » : true ou false attendu"},
        CasRefus{"nombre_d_intervalles", avec("T = [[30, 400], [100, 470]]", "T = [[30, 400]]"),
                 "essai.toml:11 : clé « bornes.T » : 2 intervalles attendus, 1 donnés"},
        CasRefus{"duree_negative", avec("[30, 400]", "[-30, 400]"),
                 "essai.toml:11 : clé « bornes.T[1] » : les durées doivent être positives (jours)"},
        CasRefus{"modele_inconnu", avec("\"mga\"", "\"mga-2dsm\""),
                 "essai.toml:2 : clé « modele » : valeur inconnue « mga-2dsm » (mga ou mga-1dsm)"},
        CasRefus{"variable_d_un_autre_modele", kBase + "vinf = [3, 5]\n",
                 "essai.toml:12 : clé « bornes.vinf » : clé inconnue (clés possibles : t0, T)"},
        CasRefus{"arrivee_inconnue", avec("\"rendez-vous\"", "\"atterrissage\""),
                 "essai.toml:8 : clé « arrivee.type » : type inconnu « atterrissage » (rendez-vous, survol, insertion ou "
                 "impact)"},
        CasRefus{"insertion_sans_rayon", avec("\"rendez-vous\"", "\"insertion\"\nexcentricite = 0.5"),
                 "essai.toml:7 : clé « arrivee.rayon_pericentre_km » : clé manquante"},
        CasRefus{"excentricite_hyperbolique", avec("\"rendez-vous\"", "\"insertion\"\nrayon_pericentre_km = 4000\nexcentricite = 1.5"),
                 "essai.toml:10 : clé « arrivee.excentricite » : orbite elliptique attendue (0 ≤ e < 1)"},
        CasRefus{"retrograde_mal_compte", avec("[depart]", "retrograde = [true]\n[depart]"),
                 "essai.toml:5 : clé « retrograde » : 2 valeurs attendues (une par branche), 1 données"},
        CasRefus{"survols_dans_le_modele_gtop", kBase + "[survols]\naltitude_min_km = { Venus = 300 }\n",
                 "essai.toml:12 : clé « survols » : le modèle gtop fixe lui-même les péricentres minimaux de ses survols"},
        CasRefus{"petit_corps_en_survol", avec("\"Venus\"", "\"P\"") + "[[petits_corps]]\nnom = \"P\"\na_ua = 2.0\ne = 0.1\n"
                 "i_deg = 3\nnoeud_deg = 4\nperihelie_deg = 5\nanomalie_deg = 6\nepoque_mjd = 53000\n",
                 "essai.toml:4 : clé « sequence[2] » : un survol se fait autour d'une planète, pas d'un petit corps"},
        CasRefus{"petit_corps_parabolique", kBase + "[[petits_corps]]\nnom = \"P\"\na_ua = 2.0\ne = 1.0\n"
                 "i_deg = 3\nnoeud_deg = 4\nperihelie_deg = 5\nanomalie_deg = 6\nepoque_mjd = 53000\n",
                 "essai.toml:15 : clé « petits_corps[1].e » : orbite elliptique attendue (0 ≤ e < 1)"}),
    nom_du_cas);

// The real model's own refusals: a date that is not one, a flyby altitude
// missing in MGA, an rp bound below the minimum altitude in MGA-1DSM.
const std::string kReel =
    "nom = \"Réel\"\nmodele = \"mga\"\nmodele_corps = \"reel\"\n"          // lines 1-3
    "sequence = [\"Terre\", \"Vénus\", \"Mars\"]\n"                        // 4
    "[depart]\nvinf_compte = true\n[arrivee]\ntype = \"rendez-vous\"\n"    // 5-8
    "[survols]\naltitude_min_km = { \"Vénus\" = 300 }\n"                   // 9-10
    "[bornes]\nt0 = [\"2030-01-01\", \"2030-12-31\"]\n"                    // 11-12
    "T = [[30, 400], [100, 470]]\n";                                       // 13

std::string reel(const std::string& ancien, const std::string& nouveau) { return remplacer(kReel, ancien, nouveau); }

INSTANTIATE_TEST_SUITE_P(
    RefusDuModeleReel, FichierRefuse,
    ::testing::Values(
        CasRefus{"date_inexistante", reel("\"2030-12-31\"", "\"2030-02-30\""),
                 "essai.toml:12 : clé « bornes.t0 » : la date « 2030-02-30 » n'existe pas"},
        CasRefus{"date_en_nombre", reel("\"2030-12-31\"", "11000"),
                 "essai.toml:12 : clé « bornes.t0 » : date ISO 8601 en UTC attendue (\"AAAA-MM-JJ\")"},
        CasRefus{"altitude_manquante", reel("{ \"Vénus\" = 300 }", "{ Terre = 300 }"),
                 "essai.toml:10 : clé « survols.altitude_min_km.Vénus » : clé manquante"},
        CasRefus{"planete_inconnue", reel("{ \"Vénus\" = 300 }", "{ \"Vénus\" = 300, Vulcain = 1 }"),
                 "essai.toml:10 : clé « survols.altitude_min_km.Vulcain » : planète inconnue (Mercure, Vénus, Terre, "
                 "Mars, Jupiter, Saturne, Uranus, Neptune)"},
        CasRefus{"rp_sous_l_altitude_minimale",
                 reel("modele = \"mga\"", "modele = \"mga-1dsm\"") +
                     "vinf = [3, 5]\nu = [0, 1]\nv = [0, 1]\neta = [0.1, 0.9]\nrp = [1.01, 4]\ngamma = [-3, 3]\n",
                 "essai.toml:18 : clé « bornes.rp[1] » : péricentre minimal 1.0100 rayons de Vénus, sous l'altitude "
                 "minimale de survols.altitude_min_km (1.0496 rayons)"}),
    nom_du_cas);

TEST(LectureMission, FichierIllisible) {
  try {
    periple::lire_mission("/nulle/part/absent.toml");
    FAIL();
  } catch (const astro::ErreurUsage& e) {
    EXPECT_EQ(std::string(e.what()), "/nulle/part/absent.toml : fichier de mission illisible");
  }
}

}  // namespace

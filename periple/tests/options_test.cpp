// The command line: the vector of --evaluer (numbers, a launch date in the
// real model), its check against the mission's variables and bounds, the
// options refused, and the language of the help after the locale.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "astro/erreurs.h"
#include "periple/mission.h"
#include "periple/options.h"
#include "periple/probleme.h"

namespace {

using periple::Langue;

// The French line of the usage error `appel` throws.
template <class Appel>
std::string refus(Appel appel) {
  try {
    appel();
  } catch (const astro::ErreurUsage& e) {
    return e.what();
  }
  return "accepté";
}

TEST(Vecteur, NombresEtDateDeDepart) {
  EXPECT_EQ(periple::lire_vecteur("-789.8117,158.3,1e3", false), (std::vector<double>{-789.8117, 158.3, 1000.0}));
  // In the real model the launch may be a UTC date: 2011-08-05T12:00 is
  // MJD2000 4234.5.
  EXPECT_EQ(periple::lire_vecteur("2011-08-05T12:00,796", true), (std::vector<double>{4234.5, 796.0}));
  EXPECT_EQ(periple::lire_vecteur("-4.5,796", true), (std::vector<double>{-4.5, 796.0}));
}

TEST(Vecteur, ValeursIllisibles) {
  struct Cas {
    const char *texte, *ligne;
    bool date;
  };
  for (const Cas& c : {Cas{"1,,3", "--evaluer : valeur 2 vide", false},
                       Cas{"1,deux", "--evaluer : valeur 2 illisible « deux »", false},
                       Cas{"1,nan", "--evaluer : valeur 2 illisible « nan »", false},
                       Cas{"1,2,inf", "--evaluer : valeur 3 illisible « inf »", false},
                       Cas{"2011-08-05,796", "--evaluer : valeur 1 illisible « 2011-08-05 »", false},
                       Cas{"1,2011-08-05", "--evaluer : valeur 2 illisible « 2011-08-05 »", true},
                       Cas{"2011-02-30,796", "la date « 2011-02-30 » n'existe pas", true}})
    EXPECT_EQ(refus([&] { periple::lire_vecteur(c.texte, c.date); }), c.ligne) << c.texte;
}

TEST(Vecteur, VerifieContreLesBornesDeLaMission) {
  const periple::Probleme p(periple::lire_mission(std::string(PERIPLE_MISSIONS) + "/cassini1.toml"));
  EXPECT_EQ(refus([&] { p.verifier(std::vector<double>{-789.8, 158.3}); }),
            "2 valeurs données, 6 attendues : t0,T1,T2,T3,T4,T5");
  EXPECT_EQ(refus([&] { p.verifier(std::vector<double>{-789.8, 158.3, 500.0, 54.7, 1024.4, 4552.3}); }),
            "T2 = 500 hors de ses bornes [100, 470]");
  EXPECT_EQ(refus([&] { p.verifier(std::vector<double>{0.01, 158.3, 449.4, 54.7, 1024.4, 4552.3}); }),
            "t0 = 0.01 hors de ses bornes [-1000, 0]");
  EXPECT_EQ(refus([&] { p.verifier(std::vector<double>{-789.8, 158.3, 449.4, 54.7, 1024.4, 4552.3}); }), "accepté");
}

// argv of the program for the given arguments.
std::vector<const char*> arguments(std::initializer_list<const char*> a) {
  std::vector<const char*> v{"periple"};
  v.insert(v.end(), a);
  return v;
}

TEST(LigneDeCommande, OptionsLues) {
  const std::vector<const char*> a = arguments({"m.toml", "--evaluer", "1,2"});
  const periple::Options o = periple::lire_options(static_cast<int>(a.size()), a.data());
  EXPECT_EQ(o.mission, "m.toml");
  EXPECT_EQ(o.vecteur, "1,2");
  const std::vector<const char*> b = arguments({"--evaluer=3,4", "m.toml"});
  EXPECT_EQ(periple::lire_options(static_cast<int>(b.size()), b.data()).vecteur, "3,4");
  const std::vector<const char*> c = arguments({"m.toml"});
  EXPECT_FALSE(periple::lire_options(static_cast<int>(c.size()), c.data()).vecteur);
}

TEST(LigneDeCommande, Refus) {
  struct Cas {
    std::vector<const char*> argv;
    const char* ligne;
  };
  for (const Cas& c :
       {Cas{arguments({}), "il faut nommer le fichier de mission (periple MISSION.toml [--evaluer x1,x2,…])"},
        Cas{arguments({"m.toml", "--evaluer"}), "option --evaluer : valeur manquante"},
        Cas{arguments({"m.toml", "--evaluer", "1", "--evaluer=2"}), "option --evaluer donnée deux fois"},
        Cas{arguments({"m.toml", "--vite"}), "option inconnue « --vite »"},
        Cas{arguments({"m.toml", "n.toml"}), "argument en trop « n.toml »"}})
    EXPECT_EQ(refus([&] { periple::lire_options(static_cast<int>(c.argv.size()), c.argv.data()); }), c.ligne);
}

TEST(LigneDeCommande, AideEtVersion) {
  for (Langue l : {Langue::francais, Langue::anglais}) {
    std::ostringstream sortie;
    const std::vector<const char*> a = arguments({"m.toml", "--help"});
    EXPECT_EQ(periple::repondre_aide_version(static_cast<int>(a.size()), a.data(), l, sortie), 0);
    EXPECT_EQ(sortie.str(), periple::texte_aide(l));
  }
  EXPECT_TRUE(periple::texte_aide(Langue::francais).starts_with("Usage : periple MISSION.toml"));
  EXPECT_TRUE(periple::texte_aide(Langue::anglais).starts_with("Usage: periple MISSION.toml"));
  std::ostringstream version;
  const std::vector<const char*> v = arguments({"-V"});
  EXPECT_EQ(periple::repondre_aide_version(static_cast<int>(v.size()), v.data(), Langue::francais, version), 0);
  EXPECT_TRUE(version.str().starts_with("periple "));
  const std::vector<const char*> rien = arguments({"m.toml"});
  EXPECT_FALSE(periple::repondre_aide_version(static_cast<int>(rien.size()), rien.data(), Langue::francais, version));
}


}  // namespace

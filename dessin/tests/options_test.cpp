// The command line: options read, help in the locale's language, names of
// the pictures.
#include "options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/erreurs.h"

namespace dessin {
namespace {

struct CasOptions {
  const char* nom;
  std::vector<const char*> arguments;  // after the program's name
  std::optional<int> statut;           // none: the drawing is to be made
  // Compared, like the picture, only when no status is expected; in the other rows the "" is just
  // a filler.
  const char* fichier;
  const char* image;
  const char* erreur;                  // beginning of standard error
};

void PrintTo(const CasOptions& c, std::ostream* os) { *os << c.nom; }

class LectureDesOptions : public ::testing::TestWithParam<CasOptions> {};

TEST_P(LectureDesOptions, FichierImageOuStatut) {
  const CasOptions& c = GetParam();
  std::vector<const char*> argv{"dessin"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  std::ostringstream sortie, erreur;
  Options o;
  // French is fixed here because the expected beginnings of the messages are in French.
  auto statut = lire_options(static_cast<int>(argv.size()), argv.data(), Langue::francais, sortie, erreur, o);
  EXPECT_EQ(statut, c.statut);
  // Tests whether a status is present, not its value: the 0 of --help also skips these
  // comparisons.
  if (!statut) {
    EXPECT_EQ(o.fichier, c.fichier);
    EXPECT_EQ(o.image, c.image);
  }
  EXPECT_TRUE(erreur.str().starts_with(c.erreur)) << erreur.str();
  // An empty optional never equals 2, so the usage text is required only after a refused command
  // line.
  if (statut == 2) {
    EXPECT_TRUE(erreur.str().ends_with(texte_usage())) << erreur.str();
  }
}

// The picture may come before or after the file, as two arguments or joined by "=". A missing name
// and an empty one have separate messages.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LectureDesOptions,
    ::testing::Values(CasOptions{"fichier_seul", {"geo.txt"}, std::nullopt, "geo.txt", "", ""},
                      CasOptions{"image_apres", {"geo.txt", "--image", "g.png"}, std::nullopt, "geo.txt", "g.png", ""},
                      CasOptions{"image_avant_egal", {"--image=g.pdf", "geo.txt"}, std::nullopt, "geo.txt", "g.pdf", ""},
                      CasOptions{"tiret_seul_est_un_nom", {"-"}, std::nullopt, "-", "", ""},
                      CasOptions{"aide", {"geo.txt", "--help"}, 0, "", "", ""},
                      CasOptions{"version", {"-V"}, 0, "", "", ""},
                      CasOptions{"sans_rien", {}, 2, "", "", "dessin : il manque le fichier"},
                      CasOptions{"image_sans_nom", {"geo.txt", "--image"}, 2, "", "", "dessin : il manque le nom de l'image"},
                      CasOptions{"image_vide", {"geo.txt", "--image="}, 2, "", "", "dessin : nom d'image vide"},
                      CasOptions{"image_deux_fois", {"geo.txt", "--image", "a.svg", "--image", "b.svg"}, 2, "", "",
                                 "dessin : option donnée deux fois"},
                      CasOptions{"deux_fichiers", {"a.txt", "b.txt"}, 2, "", "", "dessin : argument en trop : « b.txt »"},
                      CasOptions{"inconnue", {"-x"}, 2, "", "", "dessin : argument non reconnu : « -x »"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Aide, FrancaiseOuAnglaiseDans80Colonnes) {
  for (Langue l : {Langue::francais, Langue::anglais}) {
    std::istringstream aide{std::string(texte_aide(l))};
    std::string ligne;
    while (std::getline(aide, ligne)) {
      std::size_t caracteres = 0;
      // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are left
      // out. "é" is C3 A9; C3 counts, A9 masked gives 80 and does not, so it takes one column.
      for (unsigned char c : ligne) caracteres += (c & 0xC0) != 0x80;
      EXPECT_LE(caracteres, 80u) << ligne;
    }
    EXPECT_NE(texte_aide(l).find("man dessin"), std::string::npos);
  }
  // The space before the colon, used in French only, tells the two texts apart.
  EXPECT_TRUE(texte_aide(Langue::francais).starts_with("Usage : dessin FICHIER"));
  EXPECT_TRUE(texte_aide(Langue::anglais).starts_with("Usage: dessin FICHIER"));
}

struct CasNoms {
  const char* nom;
  const char* fichier;
  const char* image;
  std::size_t transferts;
  std::vector<std::string> noms;  // empty: refused
};

void PrintTo(const CasNoms& c, std::ostream* os) { *os << c.nom; }

class NomsDesImages : public ::testing::TestWithParam<CasNoms> {};

TEST_P(NomsDesImages, SelonLExtensionEtLeNombre) {
  const CasNoms& c = GetParam();
  const Options options{c.fichier, c.image};
  if (c.noms.empty())
    EXPECT_THROW(noms_des_images(options, c.transferts), astro::ErreurUsage);
  else
    EXPECT_EQ(noms_des_images(options, c.transferts), c.noms);
}

// Only the last extension is replaced: a.b/geo.res.txt gives a.b/geo.res.svg. With several
// transfers, SVG and PNG get a number before the extension, whose case is kept, while a PDF keeps
// a single name. A picture that would overwrite the results file is refused, even when its path is
// spelt differently, as d/../d/v.txt for d/v.txt.
INSTANTIATE_TEST_SUITE_P(
    Noms, NomsDesImages,
    ::testing::Values(CasNoms{"defaut", "res/geo.txt", "", 1, {"res/geo.svg"}},
                      CasNoms{"sans_extension", "geo", "", 1, {"geo.svg"}},
                      CasNoms{"deux_points", "a.b/geo.res.txt", "", 1, {"a.b/geo.res.svg"}},
                      CasNoms{"plusieurs_svg", "v.txt", "", 3, {"v-1.svg", "v-2.svg", "v-3.svg"}},
                      CasNoms{"plusieurs_png", "v.txt", "d/x.PNG", 2, {"d/x-1.PNG", "d/x-2.PNG"}},
                      CasNoms{"plusieurs_pdf", "v.txt", "x.pdf", 3, {"x.pdf"}},
                      CasNoms{"extension_inconnue", "v.txt", "x.jpg", 1, {}},
                      CasNoms{"defaut_sur_l_entree", "v.svg", "", 1, {}},
                      CasNoms{"image_sur_l_entree", "d/v.txt", "d/../d/v.txt", 1, {}}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace dessin

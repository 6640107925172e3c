// Drawing targets: each format written and read back, multi-page PDF, and
// the failures that must leave nothing half-written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cairo.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "astro/erreurs.h"
#include "trace/surface.h"

namespace trace {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

// A fresh folder per test, removed afterwards.
class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char modele[] = "/tmp/trace_surface_XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    dossier_ = modele;
  }
  void TearDown() override {
    std::error_code e;
    fs::permissions(dossier_, fs::perms::owner_all, e);
    fs::remove_all(dossier_, e);
  }
  // Names in the folder (temporary files included: they start with a dot).
  std::set<std::string> contenu() const {
    std::set<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier_)) noms.insert(e.path().filename().string());
    return noms;
  }
  fs::path dossier_;
  std::string dossier() const { return dossier_.string(); }
  std::string chemin_de(const std::string& nom) const { return dossier() + "/" + nom; }
};

std::string lire(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Something on the page: a filled rectangle and a text with accents.
void dessiner_quelque_chose(Surface& s) {
  cairo_t* cr = s.contexte();
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
  cairo_rectangle(cr, 10, 10, s.largeur() / 2, s.hauteur() / 2);
  cairo_fill(cr);
  cairo_move_to(cr, 20, 40);
  cairo_show_text(cr, "Date de départ, V∞ à l'arrivée");
}

struct CasFormat {
  const char* nom;
  const char* fichier;
  Format format;
  const char* debut;    // the file's first bytes
  const char* contient;
};
void PrintTo(const CasFormat& c, std::ostream* os) { *os << c.nom; }

class FormatTest : public SurfaceTest, public ::testing::WithParamInterface<CasFormat> {};

TEST_P(FormatTest, FichierCompletSansTemporaire) {
  const CasFormat& c = GetParam();
  auto s = Surface::ouvrir(chemin_de(c.fichier), Dimensions{300, 200, 2.0});
  EXPECT_EQ(s->format(), c.format);
  dessiner_quelque_chose(*s);
  // Nothing at the target's name until the end.
  EXPECT_FALSE(fs::exists(chemin_de(c.fichier)));
  ASSERT_NO_THROW(s->terminer());
  EXPECT_EQ(contenu(), std::set<std::string>{c.fichier});
  std::string octets = lire(chemin_de(c.fichier));
  EXPECT_EQ(octets.rfind(c.debut, 0), 0u) << octets.substr(0, 20);
  EXPECT_NE(octets.find(c.contient), std::string::npos);
  // A second end is refused and changes nothing.
  EXPECT_THROW(s->terminer(), astro::ErreurExecution);
  EXPECT_EQ(lire(chemin_de(c.fichier)), octets);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest,
                         ::testing::Values(CasFormat{"png", "a.png", Format::png, "\x89PNG", "IEND"},
                                           CasFormat{"png_majuscules", "A.PNG", Format::png, "\x89PNG", "IEND"},
                                           CasFormat{"svg", "a.svg", Format::svg, "<?xml", "<svg"},
                                           CasFormat{"svg_points", "b.Svg", Format::svg, "<?xml", "width=\"300pt\""},
                                           CasFormat{"pdf", "a.pdf", Format::pdf, "%PDF", "%%EOF"}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(SurfaceTest, PngRelueAvecSaTaille) {
  auto s = Surface::ouvrir(chemin_de("carte.png"), Dimensions{421, 297.5, 2.0});
  EXPECT_EQ(s->largeur(), 421);
  EXPECT_EQ(s->hauteur(), 297.5);
  // Drawing is in points: a rectangle over the right half of the page.
  cairo_set_source_rgb(s->contexte(), 1, 0, 0);
  cairo_rectangle(s->contexte(), 210.5, 0, 210.5, 297.5);
  cairo_fill(s->contexte());
  ASSERT_NO_THROW(s->terminer());
  cairo_surface_t* image = cairo_image_surface_create_from_png(chemin_de("carte.png").c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 842);
  EXPECT_EQ(cairo_image_surface_get_height(image), 595);
  // The pixel at 3/4 of the width is red, the one at 1/4 is not drawn.
  cairo_surface_flush(image);
  auto* pixels = cairo_image_surface_get_data(image);
  int ligne = cairo_image_surface_get_stride(image);
  auto pixel = [&](int x, int y) { return *reinterpret_cast<uint32_t*>(pixels + y * ligne + 4 * x); };
  EXPECT_EQ(pixel(631, 300), 0xFFFF0000u);
  EXPECT_EQ(pixel(210, 300), 0x00000000u);
  cairo_surface_destroy(image);
}

TEST_F(SurfaceTest, PdfDePlusieursPages) {
  auto s = Surface::ouvrir(chemin_de("livre.pdf"), Dimensions{});
  for (int page = 0; page < 3; ++page) {
    dessiner_quelque_chose(*s);
    if (page < 2) {
      ASSERT_NO_THROW(s->page_suivante());
    }
  }
  ASSERT_NO_THROW(s->terminer());
  EXPECT_NE(lire(chemin_de("livre.pdf")).find("/Count 3"), std::string::npos);
}

TEST_F(SurfaceTest, UneSeulePageEnPngEtSvg) {
  for (const char* nom : {"a.png", "a.svg"}) {
    auto s = Surface::ouvrir(chemin_de(nom), Dimensions{});
    EXPECT_THAT([&] { s->page_suivante(); }, ThrowsMessage<astro::ErreurExecution>(HasSubstr("seul un PDF"))) << nom;
    EXPECT_NO_THROW(s->terminer()) << nom;
  }
}

// ---- Refusals at opening: message, and nothing created.

struct CasRefus {
  const char* nom;
  std::string chemin;      // "@" stands for the test folder
  Dimensions dimensions;
  const char* message;     // part of the expected message
};
void PrintTo(const CasRefus& c, std::ostream* os) { *os << c.nom; }

class RefusTest : public SurfaceTest, public ::testing::WithParamInterface<CasRefus> {};

TEST_P(RefusTest, MessageEtRienDeCree) {
  const CasRefus& c = GetParam();
  ASSERT_EQ(::mkdir(chemin_de("dossier.png").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(chemin_de("tube.svg").c_str(), 0644), 0);
  auto avant = contenu();
  std::string chemin = dossier() + c.chemin.substr(1);
  EXPECT_THAT([&] { Surface::ouvrir(chemin, c.dimensions); },
              ThrowsMessage<astro::ErreurExecution>(AllOf(HasSubstr(c.message), HasSubstr("« " + chemin + " »"))));
  EXPECT_EQ(contenu(), avant);
  EXPECT_TRUE(fs::is_directory(chemin_de("dossier.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Refus, RefusTest,
    ::testing::Values(
        CasRefus{"extension_inconnue", "@/a.jpg", {}, "format inconnu, le nom doit finir par .png, .svg ou .pdf"},
        CasRefus{"sans_extension", "@/image", {}, "format inconnu"},
        CasRefus{"point_dans_le_dossier", "@/dossier.png/image", {}, "format inconnu"},
        CasRefus{"dossier_manquant", "@/manque/a.png", {}, "dossier inexistant"},
        CasRefus{"un_dossier", "@/dossier.png", {}, "c'est un dossier"},
        CasRefus{"un_tube", "@/tube.svg", {}, "ce n'est pas un fichier ordinaire"},
        CasRefus{"dimensions_nulles", "@/a.png", {0, 100, 2}, "dimensions de l'image hors limites"},
        CasRefus{"dimensions_nan", "@/a.svg", {std::nan(""), 100, 2}, "dimensions de l'image hors limites"},
        CasRefus{"png_trop_grande", "@/a.png", {20000, 100, 2}, "dimensions de l'image hors limites"}),
    [](const auto& info) { return std::string(info.param.nom); });

// /dev/full is a device, not a picture: refused, and /dev is left alone.
TEST_F(SurfaceTest, PeripheriqueRefuse) {
  for (const char* nom : {"/dev/full", "/dev/null"}) {
    // A name without a picture extension is refused first; with one, the
    // device check applies to the name itself.
    EXPECT_THAT([&] { Surface::ouvrir(nom, Dimensions{}); },
                ThrowsMessage<astro::ErreurExecution>(HasSubstr("format inconnu")));
  }
  ASSERT_EQ(::symlink("/dev/full", chemin_de("plein.png").c_str()), 0);
  EXPECT_THAT([&] { Surface::ouvrir(chemin_de("plein.png"), Dimensions{}); },
              ThrowsMessage<astro::ErreurExecution>(HasSubstr("ce n'est pas un fichier ordinaire")));
  EXPECT_EQ(contenu(), std::set<std::string>{"plein.png"});
}

// A folder where no file can be created, even by root (/proc): the
// system's reason is given, nothing is created.
TEST(Surface, DossierOuRienNePeutEtreCree) {
  const std::string debut = "impossible d'écrire « /proc/trace_essai.png » : ";
  EXPECT_THAT([] { Surface::ouvrir("/proc/trace_essai.png", Dimensions{}); },
              ThrowsMessage<astro::ErreurExecution>(AllOf(StartsWith(debut), ::testing::SizeIs(::testing::Gt(debut.size() + 3)))));
  for (const auto& e : fs::directory_iterator("/proc"))
    EXPECT_EQ(e.path().filename().string().find("trace_essai"), std::string::npos);
}

// The longest name a file may have (255 bytes) is written: the temporary
// file beside it, whose name adds a dot, the process and a counter, is cut
// to fit instead of failing for a name too long.
TEST_F(SurfaceTest, NomLePlusLongPermis) {
  for (const char* extension : {".png", ".svg", ".pdf"}) {
    const std::string nom = std::string(255 - 4, 'n') + extension;
    auto s = Surface::ouvrir(chemin_de(nom), Dimensions{});
    dessiner_quelque_chose(*s);
    EXPECT_NO_THROW(s->terminer());
  }
  EXPECT_EQ(contenu(), (std::set<std::string>{std::string(251, 'n') + ".pdf", std::string(251, 'n') + ".png",
                                              std::string(251, 'n') + ".svg"}));
}

// ---- Failures after opening.

TEST_F(SurfaceTest, AbandonSansTerminerNeLaisseRien) {
  {
    std::ofstream(chemin_de("ancien.pdf")) << "ancien contenu";
  }
  for (const char* nom : {"ancien.pdf", "neuf.png", "neuf.svg"}) {
    auto s = Surface::ouvrir(chemin_de(nom), Dimensions{});
    dessiner_quelque_chose(*s);
    EXPECT_EQ(contenu().size(), 2u) << "le temporaire existe pendant le dessin";
  }
  EXPECT_EQ(contenu(), std::set<std::string>{"ancien.pdf"});
  EXPECT_EQ(lire(chemin_de("ancien.pdf")), "ancien contenu");
}

// A file-size limit makes the write fail part way: the message gives the
// system's reason, the old picture stays whole, no temporary file is left.
// Runs in a child process so that the limit does not reach the tests.
TEST_F(SurfaceTest, EcritureInterrompueGardeLAncienFichier) {
  for (const char* nom : {"grande.png", "grande.svg", "grande.pdf"}) {
    {
      std::ofstream(chemin_de(nom)) << "ancienne image";
    }
    pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limite{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limite);
      std::unique_ptr<Surface> s;
      try {
        s = Surface::ouvrir(chemin_de(nom), Dimensions{400, 400, 2.0});
      } catch (const astro::Erreur&) {
        ::_exit(10);
      }
      // Noise that no compression shrinks below the limit.
      cairo_t* cr = s->contexte();
      unsigned graine = 1;
      for (int k = 0; k < 3000; ++k) {
        graine = graine * 1103515245u + 12345u;
        cairo_set_source_rgb(cr, (graine >> 8 & 255) / 255.0, (graine >> 16 & 255) / 255.0, (graine >> 4 & 255) / 255.0);
        cairo_rectangle(cr, (graine >> 3) % 400, (graine >> 13) % 400, 3, 3);
        cairo_fill(cr);
      }
      std::string attendu = "impossible d'écrire « " + chemin_de(nom) + " » : fichier trop grand pour la limite de taille";
      try {
        s->terminer();
      } catch (const astro::ErreurExecution& e) {
        ::_exit(e.what() == attendu ? 0 : 12);
      }
      ::_exit(11);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), 0) << nom << " (10 : ouverture refusée, 11 : réussite annoncée, 12 : autre message)";
    EXPECT_EQ(lire(chemin_de(nom)), "ancienne image") << nom;
  }
  EXPECT_EQ(contenu(), (std::set<std::string>{"grande.pdf", "grande.png", "grande.svg"}));
}

// The program's own handler of SIGTERM, which leaves a mark in a file.
std::string marque_du_programme;
extern "C" void gestionnaire_du_programme(int) {
  std::ofstream(marque_du_programme) << "vu";
  ::_exit(7);
}

// Ctrl-C (SIGINT) or SIGTERM while a drawing is open: the temporary file is
// removed, then the signal takes its course (default action, or the
// program's handler); the old picture stays whole.
TEST_F(SurfaceTest, SignalPendantLeDessinNeLaisseRien) {
  struct Cas {
    const char* nom;
    int signal;
    bool gestionnaire;  // the program has its own handler
  };
  for (const Cas& c : {Cas{"sigint", SIGINT, false}, Cas{"sigterm_du_programme", SIGTERM, true},
                       Cas{"sighup", SIGHUP, false}}) {
    {
      std::ofstream(chemin_de("image.pdf")) << "ancienne";
    }
    marque_du_programme = chemin_de("marque");
    pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      if (c.gestionnaire) std::signal(SIGTERM, gestionnaire_du_programme);
      std::unique_ptr<Surface> a, b;
      try {
        a = Surface::ouvrir(chemin_de("image.pdf"), Dimensions{});
        b = Surface::ouvrir(chemin_de("autre.png"), Dimensions{});
      } catch (const astro::Erreur&) {
        ::_exit(10);
      }
      dessiner_quelque_chose(*a);
      ::kill(::getpid(), c.signal);
      ::_exit(11);  // not reached: the signal ends the process
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    if (c.gestionnaire) {
      ASSERT_TRUE(WIFEXITED(etat)) << c.nom;
      EXPECT_EQ(WEXITSTATUS(etat), 7) << c.nom;
      EXPECT_EQ(lire(chemin_de("marque")), "vu") << c.nom;
      fs::remove(chemin_de("marque"));
    } else {
      ASSERT_TRUE(WIFSIGNALED(etat)) << c.nom;
      EXPECT_EQ(WTERMSIG(etat), c.signal) << c.nom;
    }
    EXPECT_EQ(contenu(), std::set<std::string>{"image.pdf"}) << c.nom;
    EXPECT_EQ(lire(chemin_de("image.pdf")), "ancienne") << c.nom;
  }
}

// Once no drawing is open, the signals are as the program set them.
TEST_F(SurfaceTest, GestionnairesRendusApresLeDessin) {
  struct sigaction avant {}, pendant {}, apres {};
  ::sigaction(SIGINT, nullptr, &avant);
  {
    auto s = Surface::ouvrir(chemin_de("a.svg"), Dimensions{});
    ::sigaction(SIGINT, nullptr, &pendant);
    EXPECT_NE(pendant.sa_handler, avant.sa_handler);
    ASSERT_NO_THROW(s->terminer());
  }
  ::sigaction(SIGINT, nullptr, &apres);
  EXPECT_EQ(apres.sa_handler, avant.sa_handler);
}

TEST_F(SurfaceTest, RemplacementGardeLesDroits) {
  {
    std::ofstream(chemin_de("garde.png")) << "x";
  }
  fs::permissions(chemin_de("garde.png"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  mode_t ancien = ::umask(022);
  for (const char* nom : {"garde.png", "neuve.png"}) {
    auto s = Surface::ouvrir(chemin_de(nom), Dimensions{});
    ASSERT_NO_THROW(s->terminer());
  }
  ::umask(ancien);
  EXPECT_EQ(fs::status(chemin_de("garde.png")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(fs::status(chemin_de("neuve.png")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// Two drawings of the same target at once: each its own temporary file; the
// last one renamed wins, whole.
TEST_F(SurfaceTest, DeuxEcrituresSimultanees) {
  auto a = Surface::ouvrir(chemin_de("meme.png"), Dimensions{100, 100, 1.0});
  auto b = Surface::ouvrir(chemin_de("meme.png"), Dimensions{200, 50, 1.0});
  EXPECT_EQ(contenu().size(), 2u);
  ASSERT_NO_THROW(a->terminer());
  ASSERT_NO_THROW(b->terminer());
  EXPECT_EQ(contenu(), std::set<std::string>{"meme.png"});
  cairo_surface_t* image = cairo_image_surface_create_from_png(chemin_de("meme.png").c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 200);
  cairo_surface_destroy(image);
}

TEST(FormatDuNom, Extensions) {
  struct Cas {
    const char* nom;
    bool connu;
    Format format;
  };
  for (const Cas& c : {Cas{"a.png", true, Format::png}, Cas{"x/y.z.PdF", true, Format::pdf},
                       Cas{".svg", true, Format::svg}, Cas{"a.png.txt", false, Format::png},
                       Cas{"png", false, Format::png}, Cas{"a.", false, Format::png},
                       Cas{"d.pdf/", false, Format::png}}) {
    const std::optional<Format> f = format_du_nom(c.nom);
    EXPECT_EQ(f.has_value(), c.connu) << c.nom;
    if (c.connu) {
      EXPECT_EQ(f, c.format) << c.nom;
    }
  }
}

}  // namespace
}  // namespace trace

// Text window: wrapping at column 80, line input and its echo on a pipe,
// numbers read from a line, key waits, clearing, end of input, and the
// terminal's modes through a pseudo-terminal.
#include "fenetre.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "fenetre_en_enfant.h"
#include "fenetre_sur_tubes.h"

namespace {

using namespace trajecto;
using essai_tubes::Capture;

std::string fois(int n, const std::string& motif) {
  std::string texte;
  for (int i = 0; i < n; ++i) texte += motif;
  return texte;
}

TEST(Fenetre, CoupureALaColonne80) {
  const struct {
    const char* nom;
    std::string texte;
    std::string attendu;
  } cas[] = {
      {"85_caracteres", std::string(85, 'a'), std::string(80, 'a') + "\n" + std::string(5, 'a') + "\n"},
      {"80_caracteres", std::string(80, 'b'), std::string(80, 'b') + "\n"},
      {"161_caracteres", std::string(161, 'c'),
       std::string(80, 'c') + "\n" + std::string(80, 'c') + "\n" + "c\n"},
      // accented letters count as one character each and are never cut
      {"accents", fois(85, "é"), fois(80, "é") + "\n" + fois(5, "é") + "\n"},
      {"tabulation_invisible", std::string(79, 'd') + "\t-", std::string(79, 'd') + "-\n"},
      {"vide", "", "\n"},
  };
  for (const auto& c : cas) {
    Capture fenetre;
    ecrire_ligne(c.texte);
    EXPECT_EQ(fenetre.sortie(), c.attendu) << c.nom;
  }
}

TEST(Fenetre, LaColonneContinueEntreDeuxEcrituresEtRepartApresLaLigne) {
  Capture fenetre;
  ecrire(std::string(50, 'x'));
  ecrire(std::string(40, 'y'));
  a_la_ligne();
  ecrire_ligne(std::string(80, 'z'));
  EXPECT_EQ(fenetre.sortie(), std::string(50, 'x') + std::string(30, 'y') + "\n" + std::string(10, 'y') +
                                  "\n" + std::string(80, 'z') + "\n");
}

TEST(Fenetre, LigneLueEstRenvoyeeEnEcho) {
  Capture fenetre("Mission Alpha\nsuite\n");
  ecrire("  NOM MISSION =  ");
  EXPECT_EQ(lire_ligne(), "Mission Alpha");
  EXPECT_EQ(lire_ligne(), "suite");
  EXPECT_EQ(fenetre.sortie(), "  NOM MISSION =  Mission Alpha\nsuite\n");
}

TEST(Fenetre, LigneTropLongueCouperA126CaracteresSansToucherLaSuivante) {
  std::string longue = std::string(120, 'a') + fois(10, "é");  // 130 characters
  Capture fenetre(longue + "\nsuivante\n");
  std::string gardee = lire_ligne();
  EXPECT_EQ(gardee, std::string(120, 'a') + fois(6, "é"));
  EXPECT_EQ(lire_ligne(), "suivante");
  // the echo shows the line as kept, wrapped at column 80
  EXPECT_EQ(fenetre.sortie(),
            std::string(80, 'a') + "\n" + std::string(40, 'a') + fois(6, "é") + "\nsuivante\n");
}

TEST(Fenetre, FinDeLigneWindowsEtDerniereLigneSansFin) {
  Capture fenetre("oui\r\nfin");
  EXPECT_EQ(lire_ligne(), "oui");
  EXPECT_EQ(lire_ligne(), "fin");
}

TEST(Fenetre, PremierCaractere) {
  Capture fenetre("oui\n\nNON\n");
  EXPECT_EQ(lire_caractere(), 'o');
  EXPECT_EQ(lire_caractere(), '\0');
  EXPECT_EQ(lire_caractere(), 'N');
}

// A typed line and the number read from it, or its refusal.
template <typename Nombre>
struct Lecture {
  const char* ligne;
  bool accepte;
  Nombre valeur;
};

// Reads each line with `lire`: an accepted line gives its value, a refused
// one leaves the variable as it was.
template <typename Nombre>
void verifier_lectures(const std::vector<Lecture<Nombre>>& cas, bool (*lire)(Nombre&)) {
  const Nombre avant = -999;
  for (const auto& c : cas) {
    Capture fenetre(std::string(c.ligne) + "\n");
    Nombre valeur = avant;
    EXPECT_EQ(lire(valeur), c.accepte) << '"' << c.ligne << '"';
    if (!c.accepte) {
      EXPECT_EQ(valeur, avant) << "refused line left the value alone: " << c.ligne;
    } else if constexpr (std::is_integral_v<Nombre>) {
      EXPECT_EQ(valeur, c.valeur) << '"' << c.ligne << '"';
    } else {
      EXPECT_DOUBLE_EQ(valeur, c.valeur) << '"' << c.ligne << '"';
    }
  }
}

TEST(Fenetre, LectureDEntiers) {
  verifier_lectures<int>(
      {
          {"12", true, 12},   {"  -3  ", true, -3},   {"+4", true, 4},       {"abc", false, 0},
          {"", false, 0},     {"12abc", false, 0},    {"1.5", false, 0},     {"99999999999", false, 0},
          {"7 8", true, 7},   {"3\tkm", true, 3},
      },
      lire_entier);
}

TEST(Fenetre, LectureDeReels) {
  verifier_lectures<double>(
      {
          {"25e6", true, 25e6},   {" -1.5 ", true, -1.5}, {"0", true, 0.0},      {"125E+6", true, 125e6},
          {"nan", false, 0},      {"inf", false, 0},      {"-infinity", false, 0}, {"1e999", false, 0},
          {"abc", false, 0},      {"", false, 0},      {"25e6 km", true, 25e6},
          {"1.5.2", false, 0},
          // a decimal comma is the decimal point; it never separates two numbers
          {"0,3", true, 0.3},     {"250,9", true, 250.9}, {" -1,5e3 ", true, -1500.0}, {"1,5 km", true, 1.5},
          {"1,5,2", false, 0},    {"1.5,2", false, 0},    {",", false, 0},       {"3 4,5", true, 3.0},
      },
      lire_reel);
}

// Only decimal writing is a number: hexadecimal (with or without a binary
// exponent), infinities and not-a-number are refused like any text, and an
// exponent needs its digits; the decimal forms around them stay accepted.
TEST(Fenetre, ReelsNonDecimauxRefuses) {
  verifier_lectures<double>(
      {
          {"0x10", false, 0},   {"0X1A", false, 0},  {"-0x10", false, 0}, {"0x1p3", false, 0},
          {"0x.8", false, 0},   {"inf", false, 0},   {"+INF", false, 0},  {"nan", false, 0},
          {"nan(1)", false, 0}, {"1e", false, 0},    {"1e+", false, 0},   {"2E-", false, 0},
          {".", false, 0},      {"-", false, 0},     {"e5", false, 0},    {"0x10 s", false, 0},
          {"0010", true, 10.0}, {".5", true, 0.5},   {"5.", true, 5.0},   {"-.5e-3", true, -0.5e-3},
          {"1E2", true, 100.0}, {"+0", true, 0.0},   {"0,5e1", true, 5.0}, {"\t 7", true, 7.0},
      },
      lire_reel);
}

// Long lines, past the bytes the window keeps while it reads and across
// many reads of the input: the first 126 characters are kept, a character is
// never cut, the CR of a CR LF line end is dropped, and the next line is
// read whole.
TEST(Fenetre, LignesTresLonguesCoupeesA126Caracteres) {
  const std::string cle = "\xF0\x9D\x84\x9E";  // U+1D11E, four bytes
  const struct {
    const char* nom;
    std::string ligne, gardee;
  } cas[] = {
      {"un_million_d_octets_crlf", std::string(1000000, 'a') + "\r", std::string(126, 'a')},
      {"accents_sur_plusieurs_lectures", fois(5000, "é"), fois(126, "é")},
      {"126_caracteres_de_4_octets_crlf", fois(126, cle) + "\r", fois(126, cle)},
      {"127_caracteres_de_4_octets", fois(127, cle), fois(126, cle)},
      {"cr_au_milieu_d_une_longue_ligne", std::string(125, 'b') + "\r" + std::string(9000, 'c'),
       std::string(125, 'b') + "\r"},
  };
  for (const auto& c : cas) {
    const std::string entree = essai_enfant::fichier_temporaire(c.ligne + "\nsuivante\r\n");
    const int fd = ::open(entree.c_str(), O_RDONLY);
    const int nul = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(fd, 0);
    lier_fenetre(fd, nul);
    EXPECT_EQ(lire_ligne(), c.gardee) << c.nom;
    EXPECT_EQ(lire_ligne(), "suivante") << c.nom;
    lier_fenetre(STDIN_FILENO, STDOUT_FILENO);
    ::close(fd);
    ::close(nul);
    ::unlink(entree.c_str());
  }
}

// Reading a line of 64 MB from a pipe takes memory of the order of what is
// kept, not of the line: the peak resident memory of the reading process
// grows by far less than the line (a copy of the whole line would add 64 MB
// at least, and more while it grows).
TEST(Fenetre, LigneTresLongueLueEnMemoireBornee) {
  constexpr std::size_t kOctets = 64u << 20;
  constexpr long kCroissanceMaxKo = 16 * 1024;  // 16 MB
  int tube[2];
  int resultat[2];
  ASSERT_EQ(::pipe(tube), 0);
  ASSERT_EQ(::pipe(resultat), 0);
  std::fflush(nullptr);
  const pid_t lecteur = ::fork();
  ASSERT_GE(lecteur, 0);
  if (lecteur == 0) {
    ::close(tube[1]);
    ::close(resultat[0]);
    const int nul = ::open("/dev/null", O_WRONLY);
    struct rusage avant, apres;
    ::getrusage(RUSAGE_SELF, &avant);
    lier_fenetre(tube[0], nul);
    const bool bonne_ligne = lire_ligne() == std::string(126, 'x');
    const bool suivante = lire_ligne() == "suivante";
    ::getrusage(RUSAGE_SELF, &apres);
    const long mesure[3] = {apres.ru_maxrss - avant.ru_maxrss, bonne_ligne, suivante};
    if (::write(resultat[1], mesure, sizeof mesure) != static_cast<ssize_t>(sizeof mesure)) ::_exit(3);
    ::_exit(0);
  }
  ::close(tube[0]);
  ::close(resultat[1]);
  const std::string morceau(1u << 20, 'x');
  bool ecrit = true;
  for (std::size_t fait = 0; fait < kOctets && ecrit; fait += morceau.size()) {
    for (std::size_t n = 0; n < morceau.size() && ecrit;) {
      const ssize_t k = ::write(tube[1], morceau.data() + n, morceau.size() - n);
      ecrit = k > 0;
      n += ecrit ? static_cast<std::size_t>(k) : 0;
    }
  }
  ecrit = ecrit && ::write(tube[1], "\nsuivante\n", 10) == 10;
  ::close(tube[1]);
  long mesure[3] = {-1, 0, 0};
  const bool recu = ::read(resultat[0], mesure, sizeof mesure) == static_cast<ssize_t>(sizeof mesure);
  ::close(resultat[0]);
  int etat = 0;
  ::waitpid(lecteur, &etat, 0);
  ASSERT_TRUE(ecrit && recu && WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "the reading child failed";
  EXPECT_TRUE(mesure[1]) << "the long line was not cut to its first 126 characters";
  EXPECT_TRUE(mesure[2]) << "the line after the long one was not read";
  EXPECT_LT(mesure[0], kCroissanceMaxKo) << "peak resident memory grew by " << mesure[0] << " kB";
}

TEST(Fenetre, ToucheDUnTubePrendUnOctetSansEcho) {
  Capture fenetre("ab\n");
  EXPECT_EQ(attendre_touche(), 'a');
  EXPECT_EQ(lire_ligne(), "b");
  EXPECT_EQ(fenetre.sortie(), "b\n");
}

// A script with CR LF line ends answers a key wait with an empty line: its
// CR and LF make one key, whether the wait reads them itself or finds them
// read ahead with a line; a CR alone is a key of its own.
TEST(Fenetre, ToucheDUnTubeCrLfCompteUneFois) {
  const struct {
    const char* nom;
    std::string entree;
    int lignes_avant;  // lines read before the key waits
    int touches;
    std::string ligne_apres;
  } cas[] = {
      {"lue_par_l_attente", "\r\n\r\nsuite\r\n", 0, 2, "suite"},
      {"lue_avec_une_ligne", "ligne\r\n\r\n\r\nsuite\r\n", 1, 2, "suite"},
      {"cr_seul", "\rsuite\n", 0, 1, "suite"},
  };
  for (const auto& c : cas) {
    Capture fenetre(c.entree);
    for (int i = 0; i < c.lignes_avant; ++i) lire_ligne();
    for (int i = 0; i < c.touches; ++i) EXPECT_EQ(attendre_touche(), '\r') << c.nom;
    EXPECT_EQ(lire_ligne(), c.ligne_apres) << c.nom;
  }
}

TEST(Fenetre, EffacerSurUnTubeEcritUnSautDePage) {
  Capture fenetre;
  ecrire("abc");
  effacer_fenetre();
  ecrire(std::string(80, 'x'));
  EXPECT_EQ(fenetre.sortie(), "abc\f" + std::string(80, 'x'));
}

TEST(FenetreFinDeSaisie, LectureDeLigneTermineAvecStatut1) {
  EXPECT_EXIT(
      {
        Capture fenetre("");
        lire_ligne();
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(FenetreFinDeSaisie, AttenteDeToucheTermineAvecStatut1) {
  EXPECT_EXIT(
      {
        Capture fenetre("x\n");
        lire_ligne();
        attendre_touche();
      },
      ::testing::ExitedWithCode(1), "");
}

// A window output that cannot be written (a full device, a standard output
// closed before the start) ends the program at the first write with status
// 1 and one line on standard error giving the system's reason; nothing more
// is written, and the program does not go on to the next question.
TEST(FenetreSortieEnPanne, UneLigneSurLaSortieDErreurEtStatut1) {
  choisir_langue_des_raisons();  // the reasons in the words the program uses
  const struct {
    const char* nom;
    void (*brancher)();
    int cause;
  } cas[] = {
      {"peripherique_plein", [] { ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); }, ENOSPC},
      {"sortie_fermee", [] { ::close(STDOUT_FILENO); }, EBADF},
      {"sortie_ouverte_en_lecture", [] { ::dup2(::open("/dev/null", O_RDONLY), STDOUT_FILENO); }, EBADF},
  };
  for (const auto& c : cas) {
    const std::string erreurs = essai_enfant::fichier_temporaire("");
    const std::string clavier = essai_enfant::fichier_temporaire("reponse\nreponse\n");
    std::fflush(nullptr);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      if (std::freopen(clavier.c_str(), "rb", stdin) == nullptr ||
          std::freopen(erreurs.c_str(), "wb", stderr) == nullptr)
        ::_exit(98);
      c.brancher();
      ouvrir_fenetre();
      ecrire_ligne("  QUESTION");
      lire_ligne();
      ::_exit(7);  // the program went on after the failure
    }
    int etat = 0;
    ::waitpid(enfant, &etat, 0);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 1) << c.nom << ": status " << etat;
    EXPECT_EQ(essai_enfant::lire_fichier(erreurs),
              std::string("trajecto : erreur d'écriture sur la sortie standard : ") + std::strerror(c.cause) + "\n")
        << c.nom;
    ::unlink(erreurs.c_str());
    ::unlink(clavier.c_str());
  }
}

// What a terminal is sent for its title: the start of the window's title,
// after its own title is saved on its title stack, and the saved title given
// back.
const std::string empiler = "\033[22;0t\033]0;";
const std::string rendre = "\033[23;0t";

// A pseudo-terminal stands for the user's terminal.
class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&maitre_, &esclave_, nullptr, nullptr, nullptr), 0);
    struct termios t;
    ASSERT_EQ(tcgetattr(esclave_, &t), 0);
    t.c_lflag |= ICANON | ECHO;
    t.c_cc[VERASE] = 0x7f;  // Backspace sends DEL
    tcsetattr(esclave_, TCSANOW, &t);
    lier_fenetre(esclave_, esclave_);
  }
  void TearDown() override {
    lier_fenetre(STDIN_FILENO, STDOUT_FILENO);
    ::close(maitre_);
    ::close(esclave_);
  }
  void taper(const std::string& touches) { ASSERT_EQ(::write(maitre_, touches.data(), touches.size()), static_cast<ssize_t>(touches.size())); }
  bool mode_ligne() {
    struct termios t;
    tcgetattr(esclave_, &t);
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
  }
  // Runs `action` in a child bound to the terminal (as its standard input
  // and output when `standard`), which then ends with status 0.
  pid_t lancer(const std::function<void()>& action, bool standard = false) {
    const pid_t enfant = ::fork();
    if (enfant == 0) {
      // A process group of its own, whose parent (the test) is in the same
      // session: the group is not orphaned, so SIGTSTP stops it even when the
      // tests run in an orphaned group (a session started by setsid, as CI
      // may do), where the kernel discards the stop.
      ::setpgid(0, 0);
      ::alarm(20);  // a child that waits for ever ends, and the test fails
      if (standard) {
        ::dup2(esclave_, STDIN_FILENO);
        ::dup2(esclave_, STDOUT_FILENO);
        ouvrir_fenetre();
      }
      action();
      fermer_fenetre(0);
    }
    return enfant;
  }
  // Waits until the child has put the terminal in raw mode for a key.
  bool attendre_mode_touche() {
    for (int essai = 0; essai < 500 && mode_ligne(); ++essai) ::usleep(10000);
    return !mode_ligne();
  }
  // Exit status of the child, -1 when it did not exit.
  static int statut_de(pid_t enfant) {
    int etat = 0;
    ::waitpid(enfant, &etat, 0);
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
  }
  // What the terminal shows (the master side reads it), until it stays silent.
  std::string ecran() {
    std::string texte;
    char tampon[4096];
    struct pollfd attente = {maitre_, POLLIN, 0};
    while (::poll(&attente, 1, 200) > 0) {
      const ssize_t n = ::read(maitre_, tampon, sizeof tampon);
      if (n <= 0) break;
      texte.append(tampon, static_cast<std::size_t>(n));
    }
    return texte;
  }
  int maitre_ = -1;
  int esclave_ = -1;
};

// Keys pasted at a key wait (the key, then the answers of the next
// questions): the wait takes one key, all the bytes of an escape sequence or
// of an accented letter included, and the rest is kept for the next reads,
// shown on the screen as it is read since raw mode did not echo it.
TEST_F(Terminal, ToucheTapeeDAvanceGardeePourLesLecturesSuivantes) {
  const struct {
    const char* nom;
    std::string colle;
    std::string touches;  // first byte of each key wait, in order
    std::string lignes;   // the lines read after the key waits, joined by '|'
  } cas[] = {
      {"lettre_puis_reponse", "ko\n", "k", "o"},
      {"deux_touches_puis_deux_reponses", "kk2\n0,5\n", "kk", "2|0,5"},
      {"fleche_puis_reponse", "\033[Aoui\n", "\033", "oui"},
      {"touche_de_fonction_puis_reponse", "\033[15~n\n", "\033", "n"},
      {"lettre_accentuee_puis_reponse", "\xc3\xa9x\r\n", "\xc3", "x"},
  };
  for (const auto& c : cas) {
    const std::string touches = c.touches;
    const auto nb_lignes = std::count(c.lignes.begin(), c.lignes.end(), '|') + 1;
    const pid_t enfant = lancer([touches, nb_lignes] {
      std::string vu;
      for (std::size_t i = 0; i < touches.size(); ++i) vu += attendre_touche();
      ecrire("[");
      std::string lignes;
      for (int i = 0; i < nb_lignes; ++i) lignes += (i == 0 ? "" : "|") + lire_ligne();
      ecrire_ligne(std::string("]") + (vu == touches ? "touches" : "AUTRES TOUCHES") + "=" + lignes);
    });
    ASSERT_TRUE(attendre_mode_touche()) << c.nom;
    taper(c.colle);
    EXPECT_EQ(statut_de(enfant), 0) << c.nom;
    ::tcflush(esclave_, TCIFLUSH);
    const std::string vu = ecran();
    std::string lignes_montrees;
    for (std::size_t debut = 0, fin; debut <= c.lignes.size(); debut = fin + 1) {
      fin = std::min(c.lignes.find('|', debut), c.lignes.size());
      lignes_montrees += c.lignes.substr(debut, fin - debut) + "\r\n";
    }
    EXPECT_NE(vu.find("[" + lignes_montrees), std::string::npos) << c.nom << ": pasted lines not shown:\n" << vu;
    EXPECT_NE(vu.find("]touches=" + c.lignes + "\r\n"), std::string::npos) << c.nom << ":\n" << vu;
  }
}

// Ctrl-Z at a key wait: the terminal is back in line mode while the program
// is stopped; after fg the wait takes one key again, without echo or Enter.
TEST_F(Terminal, ArretPuisRepriseALAttenteDeTouche) {
  const pid_t enfant = lancer([] { ::_exit(static_cast<unsigned char>(attendre_touche())); });
  ASSERT_TRUE(attendre_mode_touche());
  ::kill(enfant, SIGTSTP);
  int etat = 0;
  ASSERT_EQ(::waitpid(enfant, &etat, WUNTRACED), enfant);
  ASSERT_TRUE(WIFSTOPPED(etat));
  EXPECT_TRUE(mode_ligne()) << "terminal left in raw mode while the program is stopped";
  ::kill(enfant, SIGCONT);
  EXPECT_TRUE(attendre_mode_touche()) << "the key wait did not take raw mode again";
  taper("k");
  EXPECT_EQ(statut_de(enfant), 'k');
  EXPECT_EQ(ecran().find('k'), std::string::npos) << "the key was echoed";
  EXPECT_TRUE(mode_ligne());
}

// While the program is stopped by Ctrl-Z the terminal has its own title
// back; after fg the window's title is shown again.
TEST_F(Terminal, TitreRenduPendantLArret) {
  const pid_t enfant = lancer([] { attendre_touche(); }, true);
  ASSERT_TRUE(attendre_mode_touche());
  ::kill(enfant, SIGTSTP);
  int etat = 0;
  ASSERT_EQ(::waitpid(enfant, &etat, WUNTRACED), enfant);
  const std::string avant_arret = ecran();
  EXPECT_EQ(avant_arret.rfind(empiler, 0), 0u) << avant_arret;
  EXPECT_EQ(avant_arret.substr(avant_arret.size() - std::min(avant_arret.size(), rendre.size())), rendre);
  ::kill(enfant, SIGCONT);
  ASSERT_TRUE(attendre_mode_touche());
  EXPECT_EQ(ecran().rfind(empiler, 0), 0u) << "the window's title is not shown again after fg";
  taper("k");
  EXPECT_EQ(statut_de(enfant), 0);
  EXPECT_EQ(ecran(), rendre);
}

// The terminal's own title is saved on its title stack before the window's
// is shown, and given back on every way out: normal end, end of input, a
// signal at a key wait.
TEST_F(Terminal, TitreDuTerminalRendu) {
  const struct {
    const char* nom;
    std::function<void()> action;
    int signal;  // sent at the key wait; 0: none
    std::string tape;
  } cas[] = {
      {"fin_normale", [] { ecrire_ligne("x"); }, 0, ""},
      {"fin_de_saisie", [] { lire_ligne(); }, 0, "\004"},
      {"interruption", [] { attendre_touche(); }, SIGINT, ""},
  };
  for (const auto& c : cas) {
    const pid_t enfant = lancer(c.action, true);
    if (c.signal != 0) {
      ASSERT_TRUE(attendre_mode_touche()) << c.nom;
      ::kill(enfant, c.signal);
    }
    if (!c.tape.empty()) taper(c.tape);
    statut_de(enfant);
    const std::string vu = ecran();
    EXPECT_EQ(vu.rfind(empiler, 0), 0u) << c.nom << ": " << vu;
    ASSERT_GE(vu.size(), rendre.size()) << c.nom;
    EXPECT_EQ(vu.substr(vu.size() - rendre.size()), rendre) << c.nom << ": " << vu;
  }
}

TEST_F(Terminal, RetourArriereCorrigeLaLigne) {
  taper("abc\x7f\x7fxy\n");
  EXPECT_EQ(lire_ligne(), "axy");
}

TEST_F(Terminal, ToucheAPlusieursOctetsCompteePourUne) {
  const struct {
    const char* nom;
    std::string octets;
  } cas[] = {{"fleche", "\033[A"}, {"lettre_accentuee", "é"}, {"lettre", "k"}};
  for (const auto& c : cas) {
    taper(c.octets);
    EXPECT_EQ(attendre_touche(), c.octets[0]) << c.nom;
    EXPECT_TRUE(mode_ligne()) << c.nom << ": the terminal is back in line mode";
    taper("suite\n");
    EXPECT_EQ(lire_ligne(), "suite") << c.nom << ": no byte of the key reached the next line";
  }
}

TEST_F(Terminal, SignalPendantLAttenteRestaureLeTerminal) {
  for (int signal_recu : {SIGINT, SIGTERM, SIGHUP}) {
    pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      attendre_touche();
      ::_exit(0);
    }
    // wait until the child has put the terminal in raw mode
    for (int essai = 0; essai < 500 && mode_ligne(); ++essai) ::usleep(10000);
    EXPECT_FALSE(mode_ligne()) << "signal " << signal_recu;
    ::kill(enfant, signal_recu);
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == signal_recu) << "signal " << signal_recu;
    EXPECT_TRUE(mode_ligne()) << "signal " << signal_recu << ": terminal left in raw mode";
  }
}

}  // namespace

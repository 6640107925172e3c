// Text window of the window program.
//
// What is sent to a terminal (standard output a terminal):
//   ESC ] 0 ; <program path> BEL   window title, once at start-up
//   ESC [ H  ESC [ 2 J             clearing: cursor home, erase the screen
//   LF                             line ends, and the break of a line at column 80
// When standard output is not a terminal no escape sequence is written and
// clearing writes a form feed (FF), so that a transcript shows where each
// screen begins.
//
// Input from a terminal: lines are read in the terminal's canonical mode,
// which echoes them and edits them with Backspace; a key wait switches to
// raw mode for one key (a key sending several bytes, an arrow or an accented
// letter, counts as one) and back. The original settings are restored on
// every way out: normal end, end of input, SIGINT, SIGTERM, SIGHUP.
// Input from a pipe or a file: a line read takes the bytes up to and
// including the next line end and the layer writes the line (as kept) with
// its line end, as the terminal would have echoed it; a key wait takes one
// byte and shows nothing.
//
// Lengths are counted in characters of UTF-8, never cutting a character: a
// line is wrapped before its 81st character, a typed line is kept to its
// first 126 characters. A tab is not shown.
#include "fenetre.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>

namespace trajecto {

namespace {

constexpr int kColonnes = 80;          // width of the window, characters
constexpr std::size_t kLigneMax = 126;  // longest typed line kept, characters
// After the first byte of a key, the rest of its bytes (escape sequence,
// UTF-8 continuation) arrive within this delay, ms.
constexpr int kDelaiSuiteTouche = 30;

// The one place holding the window's state.
struct Fenetre {
  int entree = 0;                 // descriptor read for lines and keys
  int sortie = 1;                 // descriptor written
  bool entree_terminal = false;   // input comes from a terminal
  bool sortie_terminal = false;   // output goes to a terminal
  int colonne = 0;                // characters on the current screen line
  std::string a_envoyer;          // written text not yet sent
  std::string recu;               // input bytes read but not yet consumed
  std::size_t lu = 0;             // first unconsumed byte of recu
  bool fin_entree = false;        // the input has ended
};

Fenetre fenetre;

// Terminal settings at start-up, restored on every way out.
struct termios reglages_origine;
volatile sig_atomic_t reglages_gardes = 0;
volatile sig_atomic_t terminal_brut = 0;

// Puts the terminal back as it was; safe inside a signal handler.
void restaurer_terminal() {
  if (reglages_gardes && terminal_brut) {
    tcsetattr(fenetre.entree, TCSAFLUSH, &reglages_origine);
    terminal_brut = 0;
  }
}

void sur_signal(int numero) {
  restaurer_terminal();
  std::signal(numero, SIG_DFL);
  std::raise(numero);
}

void installer_signaux() {
  static bool installes = false;
  if (installes) return;
  installes = true;
  std::signal(SIGINT, sur_signal);
  std::signal(SIGTERM, sur_signal);
  std::signal(SIGHUP, sur_signal);
  std::signal(SIGQUIT, sur_signal);
  std::atexit(restaurer_terminal);
}

bool continuation_utf8(unsigned char octet) { return (octet & 0xC0) == 0x80; }

void envoyer(std::string_view octets) {
  std::size_t fait = 0;
  while (fait < octets.size()) {
    ssize_t n = ::write(fenetre.sortie, octets.data() + fait, octets.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // output gone: nothing more can be shown
    fait += static_cast<std::size_t>(n);
  }
}

// Fills the input buffer with what one read returns; false at end of input.
bool recevoir() {
  if (fenetre.fin_entree) return false;
  if (fenetre.lu > 0) {
    fenetre.recu.erase(0, fenetre.lu);
    fenetre.lu = 0;
  }
  char tampon[4096];
  for (;;) {
    ssize_t n = ::read(fenetre.entree, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fenetre.fin_entree = true;
      return false;
    }
    fenetre.recu.append(tampon, static_cast<std::size_t>(n));
    return true;
  }
}

// Reads one byte in raw mode from the terminal, then the bytes of the same
// key that follow at once; returns the first byte, or -1 at end of input.
int touche_terminal() {
  struct termios brut = reglages_origine;
  brut.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // one key, no line editing
  brut.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // the key is not shown
  brut.c_cc[VMIN] = 1;                             // wait for at least one byte
  brut.c_cc[VTIME] = 0;
  // ISIG stays set, so Ctrl-C still stops the program (and the handler
  // restores the settings).
  terminal_brut = 1;
  tcsetattr(fenetre.entree, TCSANOW, &brut);
  unsigned char premier = 0;
  ssize_t n;
  do {
    n = ::read(fenetre.entree, &premier, 1);
  } while (n < 0 && errno == EINTR);
  if (n == 1) {
    struct pollfd attente = {fenetre.entree, POLLIN, 0};
    char suite[64];
    while (::poll(&attente, 1, kDelaiSuiteTouche) > 0 && (attente.revents & POLLIN)) {
      if (::read(fenetre.entree, suite, sizeof suite) <= 0) break;
    }
  }
  tcsetattr(fenetre.entree, TCSANOW, &reglages_origine);
  terminal_brut = 0;
  if (n != 1) return -1;
  return premier;
}

// Keeps the first kLigneMax characters of a line, never cutting a character.
std::string couper_ligne(std::string ligne) {
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < ligne.size(); ++i) {
    if (continuation_utf8(static_cast<unsigned char>(ligne[i]))) continue;
    if (caracteres == kLigneMax) {
      ligne.resize(i);
      break;
    }
    ++caracteres;
  }
  return ligne;
}

// A number ends at the end of the line or at a blank; what follows the blank
// is the rest of the line, dropped. "12abc" or "1,5" hold no number.
bool fin_de_nombre(const char* fin) { return *fin == '\0' || *fin == ' ' || *fin == '\t'; }

}  // namespace

void lier_fenetre(int entree, int sortie) {
  fenetre = Fenetre{};
  fenetre.entree = entree;
  fenetre.sortie = sortie;
  fenetre.entree_terminal = ::isatty(entree) == 1;
  fenetre.sortie_terminal = ::isatty(sortie) == 1;
  reglages_gardes = 0;
  terminal_brut = 0;
  if (fenetre.entree_terminal && tcgetattr(entree, &reglages_origine) == 0) reglages_gardes = 1;
  installer_signaux();
}

void ouvrir_fenetre() {
  lier_fenetre(STDIN_FILENO, STDOUT_FILENO);
  if (fenetre.sortie_terminal) {
    char chemin[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    std::string titre = n > 0 ? std::string(chemin, static_cast<std::size_t>(n)) : "trajecto";
    fenetre.a_envoyer += "\033]0;" + titre + "\007";
  }
}

// Writes the text, breaking the line before the 81st character.
void ecrire(std::string_view texte) {
  for (char octet : texte) {
    unsigned char u = static_cast<unsigned char>(octet);
    if (octet == '\n') {
      fenetre.a_envoyer += '\n';
      fenetre.colonne = 0;
    } else if (octet == '\t') {
      // a tab is not shown
    } else if (continuation_utf8(u)) {
      fenetre.a_envoyer += octet;
    } else {
      if (fenetre.colonne == kColonnes) {
        fenetre.a_envoyer += '\n';
        fenetre.colonne = 0;
      }
      fenetre.a_envoyer += octet;
      ++fenetre.colonne;
    }
  }
  if (fenetre.a_envoyer.size() > 8192) vider_sortie();
}

void a_la_ligne() { ecrire("\n"); }

void ecrire_ligne(std::string_view texte) {
  ecrire(texte);
  a_la_ligne();
}

void vider_sortie() {
  envoyer(fenetre.a_envoyer);
  fenetre.a_envoyer.clear();
}

std::string lire_ligne() {
  vider_sortie();
  std::size_t fin;
  while ((fin = fenetre.recu.find('\n', fenetre.lu)) == std::string::npos) {
    if (!recevoir()) break;
  }
  if (fin == std::string::npos) {
    // End of input: a last line without its line end still counts.
    if (fenetre.lu >= fenetre.recu.size()) fermer_fenetre(1);
    fin = fenetre.recu.size();
  }
  std::string ligne = fenetre.recu.substr(fenetre.lu, fin - fenetre.lu);
  fenetre.lu = fin < fenetre.recu.size() ? fin + 1 : fin;
  if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
  ligne = couper_ligne(std::move(ligne));
  if (fenetre.entree_terminal) {
    fenetre.colonne = 0;  // the terminal echoed the line and its line end
  } else {
    ecrire_ligne(ligne);
  }
  return ligne;
}

char lire_caractere() {
  std::string ligne = lire_ligne();
  return ligne.empty() ? '\0' : ligne[0];
}

bool lire_entier(int& valeur) {
  std::string ligne = lire_ligne();
  errno = 0;
  char* fin = nullptr;
  long lu = std::strtol(ligne.c_str(), &fin, 10);
  if (fin == ligne.c_str() || errno == ERANGE || lu < INT_MIN || lu > INT_MAX) return false;
  if (!fin_de_nombre(fin)) return false;
  valeur = static_cast<int>(lu);
  return true;
}

bool lire_reel(double& valeur) {
  std::string ligne = lire_ligne();
  errno = 0;
  char* fin = nullptr;
  double lu = std::strtod(ligne.c_str(), &fin);
  if (fin == ligne.c_str() || !std::isfinite(lu) || errno == ERANGE) return false;
  if (!fin_de_nombre(fin)) return false;
  valeur = lu;
  return true;
}

char attendre_touche() {
  vider_sortie();
  if (fenetre.lu < fenetre.recu.size()) return fenetre.recu[fenetre.lu++];
  if (fenetre.entree_terminal && reglages_gardes) {
    int touche_lue = touche_terminal();
    if (touche_lue < 0) fermer_fenetre(1);
    return static_cast<char>(touche_lue);
  }
  char octet = 0;
  ssize_t n;
  do {
    n = ::read(fenetre.entree, &octet, 1);
  } while (n < 0 && errno == EINTR);
  if (n != 1) fermer_fenetre(1);
  return octet;
}

void effacer_fenetre() {
  fenetre.a_envoyer += fenetre.sortie_terminal ? "\033[H\033[2J" : "\f";
  fenetre.colonne = 0;
}

void fermer_fenetre(int statut) {
  vider_sortie();
  restaurer_terminal();
  std::exit(statut);
}

}  // namespace trajecto

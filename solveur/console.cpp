// Console reads of the dialogue (characters, answers, numbers, lines, names)
// and screen clearing, on the C standard input functions; a key wait at a
// terminal takes termios raw mode (no line editing, no echo) for one key only.
#include "console.h"

#include "options.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace solveur {

namespace {

// --- The terminal ------------------------------------------------------------

// Time within which the bytes of one key follow its first byte, ms.
constexpr int delai_suite_touche = 30;

bool console_preparee = false;
bool entree_terminal = false;  // standard input is a terminal
termios mode_ligne;            // the terminal's settings outside key waits
volatile std::sig_atomic_t touche_en_cours = 0;  // 1 while a key wait holds raw mode

// Raw mode of a key wait, from the settings outside it.
termios mode_touche() {
  termios brut = mode_ligne;
  brut.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // one key, no line editing
  brut.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // the key is not shown
  brut.c_cc[VMIN] = 1;                             // wait for one byte at least
  brut.c_cc[VTIME] = 0;                            // for as long as it takes
  return brut;
}

// SIGINT, SIGTERM, SIGHUP, SIGQUIT: the terminal's settings back, then the
// signal's own action. SIGTSTP: the settings back, the program stops; once
// continued, a key wait still under way takes raw mode again.
extern "C" void sur_signal(int signal) {
  const int erreur = errno;
  if (touche_en_cours) tcsetattr(STDIN_FILENO, TCSANOW, &mode_ligne);
  sigset_t ce_signal;
  sigemptyset(&ce_signal);
  sigaddset(&ce_signal, signal);
  std::signal(signal, SIG_DFL);
  sigprocmask(SIG_UNBLOCK, &ce_signal, nullptr);
  std::raise(signal);  // ends the program, or stops it until SIGCONT
  struct sigaction action = {};
  action.sa_handler = sur_signal;
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
  if (touche_en_cours) {
    tcgetattr(STDIN_FILENO, &mode_ligne);  // the shell may have changed them meanwhile
    const termios brut = mode_touche();
    tcsetattr(STDIN_FILENO, TCSANOW, &brut);
  }
  errno = erreur;
}

// Once, before the first read: on a terminal, no input buffer of the C
// library (what is typed ahead stays in the terminal, where a key wait in
// raw mode finds it) and the signal handlers that give the settings back.
// A signal that was ignored when the program started stays ignored.
void preparer_console() {
  if (console_preparee) return;
  console_preparee = true;
  entree_terminal = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &mode_ligne) == 0;
  if (!entree_terminal) return;
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) {
    struct sigaction ancienne = {};
    sigaction(signal, nullptr, &ancienne);
    if (ancienne.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = sur_signal;
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

// Next byte of standard input, a read that a signal interrupted taken
// again; what the program has printed is shown first.
int octet() {
  envoyer_sortie();
  preparer_console();
  for (;;) {
    errno = 0;
    int c = std::getchar();
    if (c != EOF || !std::ferror(stdin) || errno != EINTR) return c;
    std::clearerr(stdin);
  }
}

// Ends the program at end of input: a line end, so that the shell's prompt
// starts on a line of its own, then exit status 1.
[[noreturn]] void fin_des_donnees() {
  std::fputc('\n', stdout);
  envoyer_sortie();
  std::exit(1);
}

// One byte of an answer line, a CR before the line end dropped; EOF at the
// end of input (the caller decides what follows).
int lire_octet() {
  int c = octet();
  if (c == '\r') {
    const int suivant = octet();
    if (suivant == '\n') return '\n';
    if (suivant != EOF) std::ungetc(suivant, stdin);
  }
  return c;
}

// Puts back the byte c (a line end ending an answer) for the next read.
void remettre_octet(int c) {
  if (c != EOF) std::ungetc(c, stdin);
}

// Blanks that a name may have around it.
bool blanc(int c) { return c == ' ' || c == '\t'; }

// Number of UTF-8 characters of the `octets` bytes of texte.
std::size_t nombre_de_caracteres(const char* texte, std::size_t octets) {
  std::size_t n = 0;
  for (std::size_t k = 0; k < octets; ++k)
    n += (static_cast<unsigned char>(texte[k]) & 0xC0) != 0x80;  // not a continuation byte
  return n;
}

// True when one more byte arrives within the time of one key.
bool octet_suit() {
  pollfd attente = {STDIN_FILENO, POLLIN, 0};
  return poll(&attente, 1, delai_suite_touche) > 0;
}

// After the first byte of a key read in raw mode: the other bytes of the
// same key, so that none of them answers the next read. An accented letter
// sends the continuation bytes of its UTF-8 character; an arrow or a
// function key an escape sequence (ESC [ parameters final byte, or ESC O
// letter); Alt and a letter sends ESC and the letter.
void lire_reste_de_touche(int premier) {
  if (premier >= 0xC0 && premier < 0xF8) {
    const int suite = premier < 0xE0 ? 1 : premier < 0xF0 ? 2 : 3;
    for (int k = 0; k < suite && octet_suit(); ++k) octet();
    return;
  }
  if (premier != 0x1B || !octet_suit()) return;
  const int second = octet();
  if (second == 'O') {
    if (octet_suit()) octet();
  } else if (second == '[') {
    // Parameter and intermediate bytes 0x20..0x3F, then one final byte.
    while (octet_suit()) {
      const int c = octet();
      if (c < 0x20 || c > 0x3F) break;
    }
  }
}

// One key press in raw mode, the terminal's settings given back at once.
int touche_du_terminal() {
  touche_en_cours = 1;
  const termios brut = mode_touche();
  tcsetattr(STDIN_FILENO, TCSANOW, &brut);
  const int c = octet();
  if (c != EOF) lire_reste_de_touche(c);
  tcsetattr(STDIN_FILENO, TCSANOW, &mode_ligne);
  touche_en_cours = 0;
  return c;
}

// After a number has been converted: true when it stands alone, that is when
// the next character is a blank, a line end or the end of input. The
// character is left unread.
bool nombre_isole() {
  int c = octet();
  if (c == EOF) return true;
  std::ungetc(c, stdin);
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Digits of `mot` from position k on; returns how many.
std::size_t chiffres(const std::string& mot, std::size_t& k) {
  const std::size_t debut = k;
  while (k < mot.size() && std::isdigit(static_cast<unsigned char>(mot[k]))) ++k;
  return k - debut;
}

// True when `mot` (a decimal comma already made a point) is a number in
// decimal notation: [+-] digits [. digits] or [+-] . digits, then at most
// an exponent e or E, [+-], digits. Hexadecimal numbers, inf and nan, which
// strtod would also take, are not.
bool notation_decimale(const std::string& mot) {
  std::size_t k = 0;
  if (k < mot.size() && (mot[k] == '+' || mot[k] == '-')) ++k;
  std::size_t mantisse = chiffres(mot, k);
  if (k < mot.size() && mot[k] == '.') {
    ++k;
    mantisse += chiffres(mot, k);
  }
  if (mantisse == 0) return false;
  if (k < mot.size() && (mot[k] == 'e' || mot[k] == 'E')) {
    ++k;
    if (k < mot.size() && (mot[k] == '+' || mot[k] == '-')) ++k;
    if (chiffres(mot, k) == 0) return false;
  }
  return k == mot.size();
}

// A failed number: the rest of the line goes; at end of input the program
// ends.
bool refuser_ligne() {
  vider_ligne();
  if (std::feof(stdin)) fin_des_donnees();
  return false;
}

}  // namespace

void envoyer_sortie() {
  errno = 0;
  const bool echec = std::fflush(stdout) != 0;
  const int cause = echec ? errno : 0;
  if (!echec && !std::ferror(stdout)) return;
  if (touche_en_cours) tcsetattr(STDIN_FILENO, TCSANOW, &mode_ligne);
  std::fputs(erreur_sortie_standard(cause).c_str(), stderr);
  std::exit(1);
}

void effacer_ecran() {
  if (isatty(STDOUT_FILENO))
    std::fputs("\x1b[H\x1b[2J", stdout);
  else
    std::fputc('\f', stdout);
}

char lire_caractere() {
  envoyer_sortie();
  preparer_console();
  const int c = entree_terminal ? touche_du_terminal() : lire_octet();
  if (c == EOF) fin_des_donnees();
  return static_cast<char>(c);
}

char lire_reponse() {
  envoyer_sortie();
  int c = lire_octet();
  if (c == EOF) fin_des_donnees();
  if (c != '\n') {
    int reste = lire_octet();
    while (reste != '\n' && reste != EOF) reste = lire_octet();
    remettre_octet(reste);
  }
  return static_cast<char>(c);
}

bool oui(char reponse) { return reponse == 'o' || reponse == 'O'; }

void vider_ligne() {
  int c;
  do {
    c = octet();
  } while (c != '\n' && c != EOF);
}

bool lire_entier(int& valeur) {
  envoyer_sortie();
  preparer_console();
  long lu = 0;
  errno = 0;
  int n = std::scanf("%ld", &lu);
  if (n == EOF) fin_des_donnees();
  if (n != 1 || errno == ERANGE || lu < INT_MIN || lu > INT_MAX || !nombre_isole())
    return refuser_ligne();
  valeur = static_cast<int>(lu);
  return true;
}

bool lire_reel(double& valeur) {
  envoyer_sortie();
  // Blanks and line ends before the number are skipped, as the formatted
  // reader does; the number is the word that follows, up to a blank or a
  // line end, which is left unread.
  int c = octet();
  while (c != EOF && std::isspace(static_cast<unsigned char>(c))) c = octet();
  if (c == EOF) fin_des_donnees();
  std::string mot;
  while (c != EOF && !std::isspace(static_cast<unsigned char>(c))) {
    mot.push_back(c == ',' ? '.' : static_cast<char>(c));
    c = octet();
  }
  remettre_octet(c);
  if (!notation_decimale(mot)) return refuser_ligne();
  errno = 0;
  const double lu = std::strtod(mot.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(lu)) return refuser_ligne();
  valeur = lu;
  return true;
}

void lire_ligne(char* texte, std::size_t taille, std::size_t max_caracteres) {
  envoyer_sortie();
  std::size_t octets = 0;     // bytes stored
  std::size_t caracteres = 0; // characters stored
  bool garder = false;        // the character being read is kept
  int c = lire_octet();
  if (c == EOF) fin_des_donnees();
  while (c != '\n' && c != EOF) {
    unsigned char u = static_cast<unsigned char>(c);
    bool suite = (u & 0xC0) == 0x80;  // continuation byte of a UTF-8 character
    if (!suite) {
      // A character is kept whole or not at all.
      std::size_t longueur = u < 0xC0 ? 1 : u < 0xE0 ? 2 : u < 0xF0 ? 3 : 4;
      garder = caracteres < max_caracteres && octets + longueur < taille;
      if (garder) ++caracteres;
    }
    if (garder && octets + 1 < taille) texte[octets++] = static_cast<char>(u);
    c = lire_octet();
  }
  texte[octets] = '\0';
}

bool lire_nom(char* texte, std::size_t taille, std::size_t max_caracteres) {
  envoyer_sortie();
  int c = lire_octet();
  while (c == '\n' || blanc(c)) c = lire_octet();
  if (c == EOF) fin_des_donnees();
  std::size_t octets = 0;
  bool trop_long = false;
  for (; c != '\n' && c != EOF; c = lire_octet()) {
    if (octets + 1 < taille) texte[octets++] = static_cast<char>(c);
    else trop_long = true;
  }
  remettre_octet(c);
  while (octets > 0 && blanc(texte[octets - 1])) --octets;
  texte[octets] = '\0';
  return !trop_long && nombre_de_caracteres(texte, octets) <= max_caracteres;
}

}  // namespace solveur

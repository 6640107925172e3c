// Text window of the window program: 80 columns over a terminal (termios
// canonical and raw modes, ECMA-48 escape sequences) or over a pipe.
//
// What is sent to a terminal (standard output a terminal):
//   ESC [ 22 ; 0 t                 the terminal's title saved on its title stack,
//   ESC ] 0 ; <program path> BEL   then the window title, at start-up
//   ESC [ 23 ; 0 t                 the saved title given back, on every way out
//                                  (and while the program is stopped by Ctrl-Z)
//   ESC [ H  ESC [ 2 J             clearing: cursor home, erase the screen
//   LF                             line ends, and the break of a line at column 80
// When standard output is not a terminal no escape sequence is written and
// clearing writes a form feed (FF), so that a transcript shows where each
// screen begins.
//
// Input from a terminal: lines are read in the terminal's canonical mode,
// which echoes them and edits them with Backspace; a key wait switches to
// raw mode for one key (a key sending several bytes, an arrow or an accented
// letter, counts as one) and back. Keys typed ahead (a pasted dialogue) are
// kept for the next reads, and a line of them is shown as it is read, since
// raw mode did not echo it. The original settings are restored on every way
// out: normal end, end of input, SIGINT, SIGTERM, SIGHUP, SIGQUIT; Ctrl-Z
// (SIGTSTP) restores them before the program stops and the key wait takes
// raw mode again when it continues (SIGCONT).
// Input from a pipe or a file: a line read takes the bytes up to and
// including the next line end and the layer writes the line (as kept) with
// its line end, as the terminal would have echoed it; a key wait takes one
// byte (a CR with the LF that follows it) and shows nothing.
//
// End of input ends the current line before the program ends, so that what
// comes next on the screen starts on a line of its own. An output that
// cannot be written (a full device, a closed descriptor) ends the program at
// once, with status 1 and one line on standard error: nothing more is
// written to it.
//
// Lengths are counted in characters of UTF-8, never cutting a character: a
// line is wrapped before its 81st character, a typed line is kept to its
// first 126 characters. A tab is not shown. A typed line is read in one pass
// over its bytes and only its start is kept, however long it is.
#include "fenetre.h"

#include <fcntl.h>
#include <libintl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>

#include "decoupe_utf8.h"
#include "options.h"

namespace trajecto {

namespace {

constexpr int kColonnes = 80;          // width of the window, characters
constexpr std::size_t kLigneMax = 126;  // longest typed line kept, characters
// Bytes of a typed line kept while it is read: 126 characters of at most 4
// bytes each and the CR of a CR LF line end. A line of more bytes has more
// than 126 characters of UTF-8 and is cut to them anyway: what follows is
// dropped as it arrives (bytes that continue no character beyond the 3 a
// character may have are dropped with it).
constexpr std::size_t kOctetsGardes = 4 * kLigneMax + 2;
// After the first byte of a key, the rest of its bytes (escape sequence,
// UTF-8 continuation) arrive within this delay, ms.
constexpr int kDelaiSuiteTouche = 30;
constexpr char kEchap = '\033';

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
  std::size_t fin_sans_echo = 0;  // recu[lu, fin_sans_echo): typed ahead in raw mode, not echoed
  bool fin_entree = false;        // the input has ended
};

Fenetre fenetre;

// Terminal settings at start-up, restored on every way out, and those of a
// key wait.
struct termios reglages_origine;
struct termios reglages_bruts;
volatile sig_atomic_t reglages_gardes = 0;
volatile sig_atomic_t terminal_brut = 0;
// The terminal's own title is on its title stack, to be given back.
volatile sig_atomic_t titre_empile = 0;

constexpr std::string_view kEmpilerTitre = "\033[22;0t";
constexpr std::string_view kRendreTitre = "\033[23;0t";

// The output could not be written: nothing more is sent to it; the errno
// value of the failure (0 when the system gave none).
volatile sig_atomic_t sortie_en_panne = 0;
volatile sig_atomic_t cause_de_panne = 0;

// Writes bytes straight to the output; safe inside a signal handler. Returns
// true when all were written; false when the output failed (cause_de_panne
// says why), after which nothing more is sent.
bool envoyer(std::string_view octets) {
  std::size_t fait = 0;
  while (fait < octets.size() && !sortie_en_panne) {
    ssize_t n = ::write(fenetre.sortie, octets.data() + fait, octets.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      cause_de_panne = n < 0 ? errno : 0;
      sortie_en_panne = 1;
      return false;
    }
    fait += static_cast<std::size_t>(n);
  }
  return !sortie_en_panne;
}

// Gives the terminal its title back; safe inside a signal handler.
void rendre_titre() {
  if (!titre_empile) return;
  envoyer(kRendreTitre);
  titre_empile = 0;
}

// The window's title: OSC 0 with the program's path, made once at start-up
// so that it can be sent again from a signal handler.
char sequence_titre[PATH_MAX + 8];
std::size_t longueur_titre = 0;

void preparer_titre() {
  char chemin[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin);
  const std::string titre = n > 0 ? std::string(chemin, static_cast<std::size_t>(n)) : "trajecto";
  const std::string sequence = "\033]0;" + titre + "\007";
  longueur_titre = sequence.copy(sequence_titre, sizeof sequence_titre);
}

// Saves the terminal's title on its stack and shows the window's title;
// safe inside a signal handler once the title is made.
void poser_titre() {
  if (titre_empile) return;
  envoyer(kEmpilerTitre);
  envoyer({sequence_titre, longueur_titre});
  titre_empile = 1;
}

// Puts the terminal back as it was (modes and title); safe inside a signal
// handler.
void restaurer_terminal() {
  if (reglages_gardes && terminal_brut) {
    tcsetattr(fenetre.entree, TCSAFLUSH, &reglages_origine);
    terminal_brut = 0;
  }
  rendre_titre();
}

void sur_signal(int numero) {
  restaurer_terminal();
  std::signal(numero, SIG_DFL);
  std::raise(numero);
}

// Ctrl-Z: the terminal is given back as it was before the program stops;
// when the program goes on (fg), the key wait it was in takes raw mode again
// and the window its title.
void sur_arret(int) {
  const int erreur = errno;
  const bool en_attente = terminal_brut;
  const bool avec_titre = titre_empile;
  restaurer_terminal();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t arret;
  sigemptyset(&arret);
  sigaddset(&arret, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &arret, nullptr);
  std::raise(SIGTSTP);  // the program stops here until SIGCONT
  std::signal(SIGTSTP, sur_arret);
  if (en_attente && reglages_gardes) {
    tcsetattr(fenetre.entree, TCSANOW, &reglages_bruts);
    terminal_brut = 1;
  }
  if (avec_titre) poser_titre();
  errno = erreur;
}

// Continued after a stop that did not come through Ctrl-Z (kill -STOP, or
// the shell changed the modes meanwhile): a key wait in progress takes raw
// mode again, when the program is in the terminal's foreground.
void sur_reprise(int) {
  const int erreur = errno;
  if (terminal_brut && reglages_gardes && tcgetpgrp(fenetre.entree) == getpgrp())
    tcsetattr(fenetre.entree, TCSANOW, &reglages_bruts);
  errno = erreur;
}

void installer_signaux() {
  static bool installes = false;
  if (installes) return;
  installes = true;
  std::signal(SIGINT, sur_signal);
  std::signal(SIGTERM, sur_signal);
  std::signal(SIGHUP, sur_signal);
  std::signal(SIGQUIT, sur_signal);
  // A shell without job control starts the program with Ctrl-Z ignored.
  if (std::signal(SIGTSTP, sur_arret) == SIG_IGN) std::signal(SIGTSTP, SIG_IGN);
  std::signal(SIGCONT, sur_reprise);
  std::atexit(restaurer_terminal);
}

// Fills the input buffer with what one read returns; false at end of input.
bool recevoir() {
  if (fenetre.fin_entree) return false;
  if (fenetre.lu > 0) {
    fenetre.recu.erase(0, fenetre.lu);
    fenetre.fin_sans_echo -= std::min(fenetre.fin_sans_echo, fenetre.lu);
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

// Number of bytes of the key that starts recu[debut] and is complete in the
// buffer; 0 when more of its bytes may still come. A key is one byte, the
// bytes of one UTF-8 character, or an escape sequence: ESC [ parameters and
// a final byte (arrows, function keys), ESC O and one byte, ESC and one
// byte (Alt with a key), or ESC alone once nothing follows it.
std::size_t longueur_touche(const std::string& recu, std::size_t debut, bool rien_ne_suit) {
  const std::size_t reste = recu.size() - debut;
  const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(recu[debut + i]); };
  std::size_t longueur = 1;
  if (octet(0) == static_cast<unsigned char>(kEchap)) {
    if (reste == 1) return rien_ne_suit ? 1 : 0;
    if (octet(1) == '[') {
      std::size_t i = 2;
      while (i < reste && (octet(i) < 0x40 || octet(i) > 0x7E)) ++i;
      if (i == reste) return rien_ne_suit ? reste : 0;
      return i + 1;
    }
    if (octet(1) == 'O') longueur = 3;
    else longueur = 2;
  } else {
    longueur = longueur_sequence(octet(0));
    for (std::size_t i = 1; i < std::min(longueur, reste); ++i)
      if (!continue_un_caractere(octet(i))) return i;
  }
  if (longueur <= reste) return longueur;
  return rien_ne_suit ? reste : 0;
}

// Raw mode for a key wait, from the settings of start-up.
void preparer_mode_brut() {
  reglages_bruts = reglages_origine;
  reglages_bruts.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // one key, no line editing
  reglages_bruts.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // the key is not shown
  reglages_bruts.c_cc[VMIN] = 1;                             // wait for at least one byte
  reglages_bruts.c_cc[VTIME] = 0;
  // ISIG stays set, so Ctrl-C still stops the program and Ctrl-Z suspends it
  // (the handlers restore the settings).
}

// Reads in raw mode what the terminal holds (at least one byte) into the
// input buffer; those bytes were not echoed. False at end of input.
bool recevoir_sans_echo() {
  if (!recevoir()) return false;
  fenetre.fin_sans_echo = fenetre.recu.size();
  return true;
}

// Waits in raw mode for one key of the terminal and returns its first byte,
// or -1 at end of input. The rest of the key's bytes are awaited a moment
// and consumed with it; whatever else was typed ahead stays in the buffer
// for the next reads.
int touche_terminal() {
  terminal_brut = 1;
  tcsetattr(fenetre.entree, TCSANOW, &reglages_bruts);
  int premier = -1;
  if (recevoir_sans_echo()) {
    std::size_t longueur;
    struct pollfd attente = {fenetre.entree, POLLIN, 0};
    while ((longueur = longueur_touche(fenetre.recu, fenetre.lu, false)) == 0) {
      const bool suite = ::poll(&attente, 1, kDelaiSuiteTouche) > 0 && (attente.revents & POLLIN);
      if (!suite || !recevoir_sans_echo()) {
        longueur = longueur_touche(fenetre.recu, fenetre.lu, true);
        break;
      }
    }
    premier = static_cast<unsigned char>(fenetre.recu[fenetre.lu]);
    fenetre.lu += longueur;
  }
  tcsetattr(fenetre.entree, TCSANOW, &reglages_origine);
  terminal_brut = 0;
  return premier;
}

// A number ends at the end of the line or at a blank; what follows the blank
// is the rest of the line, dropped. "12abc" or "1.5.2" hold no number.
bool fin_de_nombre(const char* fin) { return *fin == '\0' || *fin == ' ' || *fin == '\t'; }

// Length of the decimal number that starts `texte`: an optional sign,
// digits with at most one decimal point (at least one digit), then an
// optional exponent, e or E, an optional sign and digits; 0 when none starts
// there. Hexadecimal forms, inf and nan are no decimal numbers.
std::size_t longueur_nombre_decimal(const char* texte) {
  const auto chiffres = [&](std::size_t i) {
    while (texte[i] >= '0' && texte[i] <= '9') ++i;
    return i;
  };
  std::size_t i = (texte[0] == '+' || texte[0] == '-') ? 1 : 0;
  const std::size_t debut_mantisse = i;
  i = chiffres(i);
  std::size_t nb_chiffres = i - debut_mantisse;
  if (texte[i] == '.') {
    const std::size_t apres_point = i + 1;
    i = chiffres(apres_point);
    nb_chiffres += i - apres_point;
  }
  if (nb_chiffres == 0) return 0;
  if (texte[i] == 'e' || texte[i] == 'E') {
    std::size_t j = i + 1;
    if (texte[j] == '+' || texte[j] == '-') ++j;
    const std::size_t fin_exposant = chiffres(j);
    if (fin_exposant > j) i = fin_exposant;
  }
  return i;
}

// A decimal comma, as French users type it, is the decimal point: the commas
// of the first word of the line become points ("0,3" is 0.3, "1,5,2" holds no
// number). A comma never separates two numbers.
std::string virgule_en_point(std::string ligne) {
  const std::size_t debut = ligne.find_first_not_of(" \t");
  if (debut == std::string::npos) return ligne;
  const std::size_t fin = std::min(ligne.find_first_of(" \t", debut), ligne.size());
  std::replace(ligne.begin() + static_cast<std::ptrdiff_t>(debut),
               ligne.begin() + static_cast<std::ptrdiff_t>(fin), ',', '.');
  return ligne;
}

// The window's output has failed (`cause`, an errno value): the terminal's
// modes are restored, standard error says why in one line, and the program
// ends with status 1 without writing to the output again.
[[noreturn]] void sortie_perdue(int cause) {
  sortie_en_panne = 1;
  titre_empile = 0;  // the title cannot be given back through a lost output
  restaurer_terminal();
  const std::string ligne = ligne_erreur_sortie(cause);
  std::size_t fait = 0;
  while (fait < ligne.size()) {
    const ssize_t n = ::write(STDERR_FILENO, ligne.data() + fait, ligne.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    fait += static_cast<std::size_t>(n);
  }
  std::exit(1);
}

// Whether the output descriptor is open for writing; EBADF otherwise (a
// standard output closed before the program started).
bool sortie_ouverte() {
  const int drapeaux = ::fcntl(fenetre.sortie, F_GETFL);
  if (drapeaux < 0) return false;
  if ((drapeaux & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return false;
  }
  return true;
}

// Moves the bytes recu[lu, fin) of the line being read to the end of
// `ligne`, keeping at most kOctetsGardes of them; `coupee` tells that some
// were dropped.
void garder_debut_de_ligne(std::string& ligne, std::size_t fin, bool& coupee) {
  const std::size_t nombre = fin - fenetre.lu;
  const std::size_t place = kOctetsGardes - std::min(kOctetsGardes, ligne.size());
  ligne.append(fenetre.recu, fenetre.lu, std::min(place, nombre));
  if (nombre > place) coupee = true;
  fenetre.lu = fin;
}

// End of input at a read: the line in progress is ended, so that the
// shell's prompt does not follow the question, and the program ends.
[[noreturn]] void fin_de_saisie() {
  if (fenetre.colonne != 0) a_la_ligne();
  fermer_fenetre(1);
}

// The typed-ahead bytes recu[lu, fin) that raw mode did not echo are shown
// now, as the terminal shows what it echoes; the column follows them.
void montrer_sans_echo(std::size_t fin) {
  const std::size_t jusque = std::min(fin, fenetre.fin_sans_echo);
  if (jusque <= fenetre.lu) return;
  std::string texte = fenetre.recu.substr(fenetre.lu, jusque - fenetre.lu);
  if (!texte.empty() && texte.back() == '\r') texte.pop_back();
  ecrire(texte);
  fenetre.fin_sans_echo = fenetre.lu;
  vider_sortie();
}

// From a pipe or a file, after a CR taken as a key: the LF that follows it
// goes with it, so that the empty line of a script with CR LF line ends
// answers one key wait, as it answers one line read.
void prendre_lf_apres_cr() {
  if (fenetre.lu >= fenetre.recu.size() && !recevoir()) return;
  if (fenetre.recu[fenetre.lu] == '\n') ++fenetre.lu;
}

}  // namespace

void lier_fenetre(int entree, int sortie) {
  fenetre = Fenetre{};
  fenetre.entree = entree;
  fenetre.sortie = sortie;
  fenetre.entree_terminal = ::isatty(entree) == 1;
  fenetre.sortie_terminal = ::isatty(sortie) == 1;
  reglages_gardes = 0;
  terminal_brut = 0;
  titre_empile = 0;
  sortie_en_panne = 0;
  cause_de_panne = 0;
  if (fenetre.entree_terminal && tcgetattr(entree, &reglages_origine) == 0) {
    preparer_mode_brut();
    reglages_gardes = 1;
  }
  installer_signaux();
}

void choisir_langue_des_raisons() {
  // The reasons the C library gives for a failure (a file that cannot be
  // created) come in the user's language; numbers keep their decimal point,
  // the numeric category staying that of C.
  std::setlocale(LC_MESSAGES, "");
  // The library gives them in the character set of LC_CTYPE, which stays
  // "C" (ASCII: "p?riph?rique"); the window is UTF-8, and so are they.
  bind_textdomain_codeset("libc", "UTF-8");
}

void ouvrir_fenetre() {
  choisir_langue_des_raisons();
  lier_fenetre(STDIN_FILENO, STDOUT_FILENO);
  if (!sortie_ouverte()) sortie_perdue(errno);
  if (fenetre.sortie_terminal) {
    preparer_titre();
    poser_titre();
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
    } else if (continue_un_caractere(u)) {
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
  if (!envoyer(fenetre.a_envoyer)) sortie_perdue(cause_de_panne);
  fenetre.a_envoyer.clear();
}

std::string lire_ligne() {
  vider_sortie();
  // The line's start gathers here as the input comes, so that each byte is
  // searched for the line end once and a long line takes bounded memory.
  std::string ligne;
  bool coupee = false;
  std::size_t fin;
  while ((fin = fenetre.recu.find('\n', fenetre.lu)) == std::string::npos) {
    // The start of the line, typed ahead at a key wait, is shown before the
    // terminal echoes the rest.
    if (fenetre.entree_terminal) montrer_sans_echo(fenetre.recu.size());
    garder_debut_de_ligne(ligne, fenetre.recu.size(), coupee);
    if (!recevoir()) break;
  }
  if (fin == std::string::npos) {
    // End of input: a last line without its line end still counts.
    if (ligne.empty() && fenetre.lu >= fenetre.recu.size()) fin_de_saisie();
    fin = fenetre.recu.size();
  }
  const bool sans_echo = fenetre.entree_terminal && fin < fenetre.fin_sans_echo;
  garder_debut_de_ligne(ligne, fin, coupee);
  fenetre.lu = fin < fenetre.recu.size() ? fin + 1 : fin;
  if (!coupee && !ligne.empty() && ligne.back() == '\r') ligne.pop_back();
  ligne = premiers_caracteres(ligne, kLigneMax);
  if (fenetre.entree_terminal && !sans_echo) {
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
  std::string ligne = virgule_en_point(lire_ligne());
  // Leading blanks are skipped as strtod skips them; the number must then be
  // written in decimal, which strtod alone does not demand.
  const char* debut = ligne.c_str();
  while (*debut != '\0' && std::isspace(static_cast<unsigned char>(*debut))) ++debut;
  const std::size_t longueur = longueur_nombre_decimal(debut);
  if (longueur == 0 || !fin_de_nombre(debut + longueur)) return false;
  errno = 0;
  char* fin = nullptr;
  double lu = std::strtod(debut, &fin);
  if (fin != debut + longueur || !std::isfinite(lu) || errno == ERANGE) return false;
  valeur = lu;
  return true;
}

char attendre_touche() {
  vider_sortie();
  if (fenetre.lu < fenetre.recu.size()) {
    // A key typed ahead: on a terminal all its bytes, from a pipe one byte.
    const char premier = fenetre.recu[fenetre.lu];
    fenetre.lu += fenetre.entree_terminal ? longueur_touche(fenetre.recu, fenetre.lu, true) : 1;
    if (!fenetre.entree_terminal && premier == '\r') prendre_lf_apres_cr();
    return premier;
  }
  if (fenetre.entree_terminal && reglages_gardes) {
    int touche_lue = touche_terminal();
    if (touche_lue < 0) fin_de_saisie();
    return static_cast<char>(touche_lue);
  }
  char octet = 0;
  ssize_t n;
  do {
    n = ::read(fenetre.entree, &octet, 1);
  } while (n < 0 && errno == EINTR);
  if (n != 1) fin_de_saisie();
  if (!fenetre.entree_terminal && octet == '\r') prendre_lf_apres_cr();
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

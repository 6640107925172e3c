#include "console.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace solveur {

namespace {

[[noreturn]] void fin_des_donnees() {
  std::fflush(stdout);
  std::exit(1);
}

// After a number has been converted: true when it stands alone, that is when
// the next character is a blank, a line end or the end of input. The
// character is left unread.
bool nombre_isole() {
  int c = std::getchar();
  if (c == EOF) return true;
  std::ungetc(c, stdin);
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A failed number: the rest of the line goes; at end of input the program
// ends.
bool refuser_ligne() {
  vider_ligne();
  if (std::feof(stdin)) fin_des_donnees();
  return false;
}

}  // namespace

void effacer_ecran() {
  if (isatty(STDOUT_FILENO))
    std::fputs("\x1b[H\x1b[2J", stdout);
  else
    std::fputc('\f', stdout);
}

char lire_caractere() {
  std::fflush(stdout);
  int c = std::getchar();
  if (c == EOF) fin_des_donnees();
  return static_cast<char>(c);
}

void vider_ligne() {
  int c;
  do {
    c = std::getchar();
  } while (c != '\n' && c != EOF);
}

bool lire_entier(int& valeur) {
  std::fflush(stdout);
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
  std::fflush(stdout);
  double lu = 0.0;
  errno = 0;
  int n = std::scanf("%lf", &lu);
  if (n == EOF) fin_des_donnees();
  if (n != 1 || errno == ERANGE || !std::isfinite(lu) || !nombre_isole())
    return refuser_ligne();
  valeur = lu;
  return true;
}

void lire_ligne(char* texte, std::size_t taille, std::size_t max_caracteres) {
  std::fflush(stdout);
  std::size_t octets = 0;     // bytes stored
  std::size_t caracteres = 0; // characters stored
  bool garder = false;        // the character being read is kept
  int c = std::getchar();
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
    c = std::getchar();
  }
  texte[octets] = '\0';
}

}  // namespace solveur

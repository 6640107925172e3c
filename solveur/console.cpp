#include "console.h"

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
  if (n != 1 || errno == ERANGE || lu < INT_MIN || lu > INT_MAX) {
    vider_ligne();
    if (std::feof(stdin)) fin_des_donnees();
    return false;
  }
  valeur = static_cast<int>(lu);
  return true;
}

bool lire_reel(double& valeur) {
  std::fflush(stdout);
  double lu = 0.0;
  errno = 0;
  int n = std::scanf("%lf", &lu);
  if (n == EOF) fin_des_donnees();
  if (n != 1 || !std::isfinite(lu)) {
    vider_ligne();
    if (std::feof(stdin)) fin_des_donnees();
    return false;
  }
  valeur = lu;
  return true;
}

}  // namespace solveur

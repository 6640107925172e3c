#include "fenetre.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

// Provisional window on plain standard streams.
namespace trajecto {

void ouvrir_fenetre() {}
void ecrire(std::string_view texte) { std::cout << texte; }
void a_la_ligne() { std::cout << '\n'; }
void ecrire_ligne(std::string_view texte) { std::cout << texte << '\n'; }

std::string lire_ligne() {
  std::cout.flush();
  std::string ligne;
  if (!std::getline(std::cin, ligne)) fermer_fenetre(1);
  if (ligne.size() > 126) ligne.resize(126);
  std::cout << ligne << '\n';
  return ligne;
}

char lire_caractere() {
  std::string ligne = lire_ligne();
  return ligne.empty() ? '\0' : ligne[0];
}

bool lire_entier(int& valeur) {
  std::string ligne = lire_ligne();
  return std::sscanf(ligne.c_str(), "%d", &valeur) == 1;
}

bool lire_reel(double& valeur) {
  std::string ligne = lire_ligne();
  return std::sscanf(ligne.c_str(), "%lf", &valeur) == 1;
}

char attendre_touche() {
  std::cout.flush();
  int c = std::cin.get();
  if (c == EOF) fermer_fenetre(1);
  return static_cast<char>(c);
}

void effacer_fenetre() { std::cout << '\f'; }

void fermer_fenetre(int statut) {
  std::cout.flush();
  std::exit(statut);
}

}  // namespace trajecto

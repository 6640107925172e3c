/*
 * Turns the result of a session into a list of faults. The way the program ended, its standard
 * error, its screen text and each file it left are examined in turn, and one fault does not stop
 * the later checks. The text checks rest on a small word scanner, and the completeness check on
 * the fixed beginning and end of each program's results file.
 */
#include "verification.h"

#include <cctype>

namespace soak {

namespace {

// Takes an unsigned char because isalpha is undefined for negative values, which bytes above 0x7F
// would give as plain char.
bool lettre(unsigned char c) { return std::isalpha(c) != 0; }

// The word of texte at i, up to the next character that is not a letter.
std::string mot(const std::string& texte, std::size_t i) {
  std::size_t j = i;
  while (j < texte.size() && lettre(static_cast<unsigned char>(texte[j]))) ++j;
  return texte.substr(i, j - i);
}

// True for "nan" or "INF"; "iNf" clears both flags, which is how echoed input is told from a
// printed number.
bool casse_unique(const std::string& m) {
  bool minuscules = true, majuscules = true;
  for (unsigned char c : m) {
    minuscules = minuscules && std::islower(c);
    majuscules = majuscules && std::isupper(c);
  }
  return minuscules || majuscules;
}

std::string en_minuscules(std::string m) {
  for (char& c : m) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return m;
}

bool finit_par(const std::string& texte, const std::string& fin) {
  // The size test comes first, as the unsigned subtraction would wrap on a text shorter than the
  // ending.
  return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// The last line of texte that is not empty (its line end excluded).
std::string derniere_ligne(const std::string& texte) {
  // For "a\nbc\n\n", fin is 3 and debut becomes 2, so two characters, "bc", are returned.
  std::size_t fin = texte.find_last_not_of("\r\n");
  if (fin == std::string::npos) return std::string();
  std::size_t debut = texte.find_last_of('\n', fin);
  debut = debut == std::string::npos ? 0 : debut + 1;
  return texte.substr(debut, fin + 1 - debut);
}

}  // namespace

std::size_t non_fini_affiche(const std::string& texte) {
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (i > 0 && lettre(static_cast<unsigned char>(texte[i - 1]))) continue;
    std::string m = mot(texte, i);
    if (m.empty()) continue;
    std::string bas = en_minuscules(m);
    if ((bas == "nan" || bas == "inf" || bas == "infinity") && casse_unique(m)) return i;
    // Jumps to the last letter of the word, and the loop's own step moves past it. Signs are not
    // letters, so in "v = -inf" the word is found at position 5.
    i += m.size() - 1;
  }
  return std::string::npos;
}

// An empty file is incomplete for both programs, since neither ending can match.
bool fichier_complet(Programme p, const std::string& contenu) {
  if (p == Programme::solveur) {
    // Banner first, the norm of the arrival velocity last.
    return contenu.rfind(std::string(79, '*') + "\n", 0) == 0 && finit_par(contenu, " km/s\n\n") &&
           derniere_ligne(contenu).rfind("Norme de la vitesse d'arrivee:", 0) == 0;
  }
  // trajecto: CR LF lines only, the row of 60 o that closes the description
  // of the flight cases last.
  for (std::size_t i = contenu.find('\n'); i != std::string::npos; i = contenu.find('\n', i + 1))
    if (i == 0 || contenu[i - 1] != '\r') return false;
  return finit_par(contenu, std::string(5, ' ') + std::string(60, 'o') + "\r\n \r\n");
}

std::vector<std::string> verifier(Programme p, const Resultat& r) {
  std::vector<std::string> defauts;
  // A killed session keeps signal false and numero 0, so only this first test catches it.
  if (!r.termine) defauts.push_back(r.fin);
  else if (r.signal) defauts.push_back(r.fin);
  else if (r.numero != 0 && r.numero != 1) defauts.push_back(r.fin + ", expected 0 or 1");
  // The general "Sanitizer" comes last so that a more specific text is named when present; the
  // break keeps it to one fault per session.
  for (const char* rapport : {"ERROR: AddressSanitizer", "runtime error", "Sanitizer"}) {
    if (r.erreurs.find(rapport) != std::string::npos) {
      defauts.push_back(std::string("sanitizer report on standard error (") + rapport + ")");
      break;
    }
  }
  auto non_fini = [&](const std::string& ou, const std::string& texte) {
    std::size_t i = non_fini_affiche(texte);
    if (i == std::string::npos) return;
    // The excerpt starts up to 60 bytes before the word: for i = 200 it covers bytes 140 to 239,
    // and for i = 10 it starts at 0.
    std::size_t debut = i < 60 ? 0 : i - 60;
    defauts.push_back("non-finite number in " + ou + ": ..." + texte.substr(debut, 100) + "...");
  };
  non_fini("the screen output", r.ecran);
  for (const auto& [nom_fichier, contenu] : r.fichiers) {
    non_fini("results file " + nom_fichier, contenu);
    if (!fichier_complet(p, contenu)) defauts.push_back("results file " + nom_fichier + " half written");
  }
  return defauts;
}

}  // namespace soak

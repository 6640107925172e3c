#include "generateur.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace soak {

namespace {

// Draws the pieces of a session. Non-finite numbers are typed in mixed case
// ("nAn", "iNf"), a spelling that no program prints, so that the check for
// "nan" and "inf" on the screen can tell them from an echo of the input.
class Tirage {
 public:
  explicit Tirage(std::uint64_t graine) : gen_(graine) {}

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(gen_) < p; }
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen_); }
  double reel(double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen_); }
  template <class T, std::size_t N>
  const T& parmi(const std::array<T, N>& t) { return t[static_cast<std::size_t>(entre(0, N - 1))]; }

  // A number in %.17g, or in a short fixed form now and then.
  std::string nombre(double x) {
    char t[64];
    if (chance(0.5)) std::snprintf(t, sizeof t, "%.17g", x);
    else std::snprintf(t, sizeof t, "%.3f", x);
    return t;
  }

  // A line that is not a valid answer to a number question, or a number that
  // must be refused.
  std::string mauvais_nombre() {
    static const std::array<const char*, 24> fixes = {
        "", "abc", "nAn", "iNf", "-iNf", "iNfInItY", "+nAn", "1e999", "-1e400", "1e-400",
        "1.5.2", "12abc", "0x1p3", "--1", "+", "-", ".", "e5", "1e", "99999999999999999999",
        "\t", " ", "o", "Z\xC3\xA9ro"};
    switch (entre(0, 4)) {
      case 0: return ligne_bizarre();
      default: return parmi(fixes);
    }
  }

  // Text of any kind: words, UTF-8, bytes that are not UTF-8, control bytes,
  // very long lines. Never a '/', so that a file name stays in its folder,
  // and no n or f, so that no "nan" or "inf" is typed by chance.
  std::string ligne_bizarre() {
    static const std::array<const char*, 14> morceaux = {
        "Mars", "Voyage", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x9A\x80", "\xFF\xFE",
        "\xC3", "\x80\x81", "\x01\x02\x1B[2J", "%s%d%p%x", "\x7F", "\r", "\t", "  "};
    std::string s;
    int n = chance(0.1) ? entre(100, 3000) : entre(0, 12);
    while (static_cast<int>(s.size()) < n) {
      if (chance(0.5)) s += parmi(morceaux);
      else s += static_cast<char>("abcdeghijklmopqrstuvwxyzABCDEGHIJKLMOPQRSTUVWXYZ0123456789 _.-:"
                                   [entre(0, 61)]);
    }
    if (chance(0.02)) s.push_back('\0');
    return s;
  }

  // A name answer: a plain word or anything.
  std::string nom() {
    static const std::array<const char*, 6> noms = {
        "Apollo", "Transfert GEO", "Mission V\xC3\xA9nus 2031", "abcdeghijklmopqrstuvwxyz0123456789",
        "r\xC3\xA9sultat", "x"};
    return chance(0.5) ? std::string(parmi(noms)) : ligne_bizarre();
  }

  // A file name word: short, plain, sometimes too long or with odd bytes.
  std::string nom_fichier() {
    static const std::array<const char*, 7> noms = {
        "res.txt", "a", "r\xC3\xA9sultat.txt", "tr\xC3\xA8s_long_nom_de_fichier_qui_d\xC3\xA9passe.txt",
        "x.txt", "MAJ.TXT", "deux mots.txt"};
    return chance(0.8) ? std::string(parmi(noms)) : ligne_bizarre();
  }

  // A position in km around the given scale: a few km, orbits, a few AU.
  std::array<double, 3> point(double echelle) {
    std::array<double, 3> p{};
    for (double& c : p) c = reel(-1, 1) * echelle;
    if (chance(0.3)) p[static_cast<std::size_t>(entre(0, 2))] = 0;
    return p;
  }

  std::mt19937_64& gen() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

// Appends one answer line, sometimes preceded by bad lines.
void repondre(std::string& entree, Tirage& t, const std::string& bonne, double p_mauvaise) {
  while (t.chance(p_mauvaise)) {
    entree += t.mauvais_nombre();
    entree += '\n';
  }
  entree += bonne;
  entree += '\n';
}

// The two points of a mission: ordinary, aligned with the centre, nearly
// aligned, a few km apart, a few AU apart, at the origin, huge or tiny.
std::array<std::array<double, 3>, 2> deux_points(Tirage& t, bool soleil) {
  const double ua = 1.495978707e8;
  double echelle = soleil ? ua * t.reel(0.3, 5) : t.reel(6500, 60000);
  std::array<double, 3> p1 = t.point(echelle), p2 = t.point(echelle);
  switch (t.entre(0, 11)) {
    case 0:  // aligned with the centre
      for (int k = 0; k < 3; ++k) p2[k] = p1[k] * t.parmi(std::array<double, 4>{2, -1, 1, 0.5});
      break;
    case 1:  // nearly aligned, on either side
      for (int k = 0; k < 3; ++k)
        p2[k] = p1[k] * (t.chance(0.5) ? 1.3 : -1) + t.reel(-1e-3, 1e-3) * echelle * 1e-6;
      break;
    case 2:  // a few km apart
      for (int k = 0; k < 3; ++k) p2[k] = p1[k] + t.reel(-5, 5);
      break;
    case 3:  // a few AU apart
      p1 = t.point(ua * 3);
      p2 = t.point(ua * 30);
      break;
    case 4:  // the origin
      (t.chance(0.5) ? p1 : p2) = {0, 0, 0};
      break;
    case 5:  // huge or tiny coordinates
      for (double& c : p2) c *= t.chance(0.5) ? 1e290 : 1e-300;
      break;
    case 6:  // in the plane z = 0, both senses
      p1[2] = p2[2] = 0;
      break;
    default:
      break;
  }
  return {p1, p2};
}

// A duration for the given central body, in the unit asked: ordinary, zero,
// negative, tiny, huge.
double duree(Tirage& t, double ordinaire) {
  switch (t.entre(0, 9)) {
    case 0: return 0;
    case 1: return -t.reel(0, 100);
    case 2: return 1e-9 * t.reel(0, 1);
    case 3: return t.chance(0.5) ? 1e300 : 1e12;
    case 4: return ordinaire * t.reel(0, 0.05);
    default: return ordinaire * t.reel(0.01, 12);
  }
}

// Appends the points, several numbers per line or one per line.
void saisir_points(std::string& entree, Tirage& t, const std::array<std::array<double, 3>, 2>& pts,
                   double p_mauvaise) {
  for (const auto& p : pts) {
    if (t.chance(0.5)) {
      repondre(entree, t, t.nombre(p[0]) + " " + t.nombre(p[1]) + " " + t.nombre(p[2]), p_mauvaise);
    } else {
      for (double c : p) repondre(entree, t, t.nombre(c), p_mauvaise);
    }
  }
}

// Answers of the reports and the restart question: key waits, save answers,
// file names, restart letters.
void repondre_rapports(std::string& entree, Tirage& t, int lignes) {
  for (int i = 0; i < lignes; ++i) {
    switch (t.entre(0, 9)) {
      case 0: entree += "o\n" + t.nom_fichier() + "\n"; break;
      case 1: entree += "n\n"; break;
      case 2: entree += t.parmi(std::array<const char*, 5>{"O", "N", "q", "oui", " o"}); entree += '\n'; break;
      case 3: entree += t.ligne_bizarre() + "\n"; break;
      default: entree += "\n"; break;
    }
  }
}

// One mission of solveur: name, central body, points, duration in days,
// revolutions, flight choice, then the report and restart answers.
void mission_solveur(std::string& entree, Tirage& t, double p_mauvaise) {
  if (t.chance(0.5)) entree += "o\n" + t.nom() + "\n";
  else entree += t.chance(0.8) ? "n\n" : t.ligne_bizarre() + "\n";
  bool soleil = t.chance(0.5);
  repondre(entree, t, soleil ? "1" : "0", p_mauvaise);
  if (t.chance(0.05)) repondre(entree, t, std::to_string(t.entre(-3, 5)), 0);
  saisir_points(entree, t, deux_points(t, soleil), p_mauvaise);
  repondre(entree, t, t.nombre(duree(t, soleil ? 365 : 0.5)), p_mauvaise);
  repondre(entree, t, std::to_string(t.chance(0.8) ? t.entre(0, 4) : t.entre(-2, 9)), p_mauvaise);
  for (int essais = t.entre(1, 3); essais > 0; --essais)
    repondre(entree, t, std::to_string(t.entre(0, 5)), p_mauvaise);
  repondre_rapports(entree, t, t.entre(0, 30));
}

// Key waits of trajecto take one byte each: mostly a letter, sometimes a
// line end, a control byte or a byte that is not UTF-8.
std::string touches(Tirage& t, int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += t.parmi(std::array<const char*, 6>{"k", "k", "k", "\n", "\x1b", "\xE9"});
  return s;
}

// Answers after the results of trajecto: keys, file name, the question about
// an existing file (1 replace, 2 append, anything else), the restart letter.
void repondre_recapitulation(std::string& entree, Tirage& t, int morceaux) {
  for (int i = 0; i < morceaux; ++i) {
    switch (t.entre(0, 9)) {
      case 0: entree += t.nom_fichier() + "\n"; break;
      case 1: entree += t.parmi(std::array<const char*, 6>{"o\n", "n\n", "1\n", "2\n", "3\n", "O\n"}); break;
      case 2: entree += t.ligne_bizarre() + "\n"; break;
      case 3: entree += "\n"; break;
      default: entree += touches(t, t.entre(1, 8)); break;
    }
  }
}

// One voyage of trajecto: the preliminaries key, the results-file answer,
// three names, the central body (and its constant for another planet), the
// points one coordinate a line, the flight type, the revolutions, the
// duration in days (Sun) or seconds, then the recapitulation answers.
void voyage_trajecto(std::string& entree, Tirage& t, double p_mauvaise) {
  entree += touches(t, 1);
  entree += t.chance(0.5) ? "o\n" : t.chance(0.8) ? "n\n" : t.ligne_bizarre() + "\n";
  for (int i = 0; i < 3; ++i) entree += t.chance(0.8) ? t.nom() + "\n" : "\n";
  int corps = t.chance(0.9) ? t.entre(0, 3) : t.entre(-1, 6);
  bool soleil = corps == 1;
  repondre(entree, t, std::to_string(corps), p_mauvaise);
  if (corps == 3)
    repondre(entree, t, t.nombre(t.chance(0.8) ? t.reel(1e3, 1e8) : t.reel(-10, 1)), p_mauvaise);
  auto pts = deux_points(t, soleil);
  for (const auto& p : pts)
    for (double c : p) repondre(entree, t, t.nombre(c), p_mauvaise);
  for (int essais = t.entre(1, 3); essais > 0; --essais)
    repondre(entree, t, std::to_string(t.entre(0, 5)), p_mauvaise);
  repondre(entree, t, std::to_string(t.chance(0.8) ? t.entre(0, 4) : t.entre(-2, 9)), p_mauvaise);
  repondre(entree, t, t.nombre(duree(t, soleil ? 365 : 40000)), p_mauvaise);
  repondre_recapitulation(entree, t, t.entre(0, 12));
}

}  // namespace

bool programme_de(const char* n, Programme& p) {
  if (std::strcmp(n, "solveur") == 0) p = Programme::solveur;
  else if (std::strcmp(n, "trajecto") == 0) p = Programme::trajecto;
  else return false;
  return true;
}

const char* nom(Programme p) { return p == Programme::solveur ? "solveur" : "trajecto"; }

std::string generer(Programme p, std::uint64_t graine) {
  Tirage t(graine);
  std::string entree;
  const double p_mauvaise = t.parmi(std::array<double, 3>{0.0, 0.1, 0.3});
  for (int missions = t.entre(1, 3); missions > 0; --missions) {
    if (p == Programme::solveur) mission_solveur(entree, t, p_mauvaise);
    else voyage_trajecto(entree, t, p_mauvaise);
    if (missions > 1) entree += t.chance(0.8) ? "o\n" : "\n";
  }
  if (t.chance(0.5)) entree += t.chance(0.5) ? "n\n" : "N\n";
  if (p == Programme::trajecto && t.chance(0.7)) entree += touches(t, 1);
  // Input that ends in the middle: cut anywhere, even inside a line.
  if (t.chance(0.3) && !entree.empty())
    entree.resize(static_cast<std::size_t>(t.entre(0, static_cast<int>(entree.size()) - 1)));
  return entree;
}

}  // namespace soak

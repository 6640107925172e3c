// The programs on the same missions: the semi-major axis, eccentricity,
// inclination and velocity vectors of each solution must agree to the
// precision that they print.
//
//   comparaison SOLVEUR TRAJECTO
//
// solveur is driven in days and its results files are read; trajecto is
// driven in days around the Sun and in seconds around the Earth, and its
// recapitulation is read from the window. Flight-case numbers differ between
// the programs and are not compared. When the launch-window program is built,
// its Lambert solver is called on the same missions too (with the same
// gravitational parameters), its elements taken from its departure velocity
// by the tests' Kepler helper, and checked against both.
#include "session.h"

#ifdef COMPARAISON_PORKCHOP
#include "kepler.h"
#include "astro/lambert.h"
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Mission {
  const char* nom;
  bool soleil;
  double p1[3], p2[3];
  double secondes;  // duration; solveur gets it in days (exact decimals)
  int tours;
  int choix;        // flight choice, numbered alike by both programs
  int solutions;    // 1, or 2 with revolutions
  bool hyperbole;
};

const Mission kMissions[] = {
    {"terre_court_sans_tour", false, {7000, 0, 0}, {-2000, 12000, 4000}, 5400, 0, 1, 1, false},
    {"terre_long_sans_tour", false, {7000, 0, 0}, {-2000, 12000, 4000}, 21600, 0, 2, 1, false},
    {"terre_deux_tours_court", false, {7000, 0, 0}, {0, 8000, 0}, 25920, 2, 1, 2, false},
    {"terre_un_tour_long", false, {7000, 0, 0}, {-2000, 12000, 4000}, 43200, 1, 2, 2, false},
    {"terre_hyperbole", false, {7000, 0, 0}, {-2000, 12000, 4000}, 864, 0, 1, 1, true},
    {"soleil_court_sans_tour", true, {149597870, 0, 0}, {-1e8, 2e8, 0}, 250 * 86400.0, 0, 1, 1,
     false},
    {"soleil_long_sens_contraire", true, {1.5e8, 0, 0}, {0, -2.2e8, 1e7}, 400 * 86400.0, 0, 3,
     1, false},
    {"soleil_deux_tours", true, {149597870, 0, 0}, {-4e7, 1.7e8, 1e7}, 1100 * 86400.0, 2, 1, 2,
     false},
    {"soleil_un_tour_long", true, {149597870, 0, 0}, {-4e7, 1.7e8, 1e7}, 900 * 86400.0, 1, 2, 2,
     false},
    {"soleil_hyperbole", true, {149597870, 0, 0}, {-1e8, 2e8, 0}, 30 * 86400.0, 0, 1, 1, true},
};

// One solution as a program prints it, with the number of decimals printed.
struct Solution {
  double a = NAN, e = NAN, i = NAN;
  double v1[3] = {NAN, NAN, NAN}, v2[3] = {NAN, NAN, NAN};
};
struct Decimales {
  int a, e, i, v;
};
constexpr Decimales kSolveur = {1, 6, 3, 4};   // results file
constexpr Decimales kTrajecto = {2, 5, 3, 4};  // recapitulation
constexpr Decimales kPorkchop = {9, 12, 12, 12};  // computed, not printed

std::string nombre(double x) {
  char t[64];
  std::snprintf(t, sizeof t, "%.10g", x);
  return t;
}

std::string point(const double p[3]) {
  return nombre(p[0]) + " " + nombre(p[1]) + " " + nombre(p[2]) + "\n";
}

// Standard input of solveur: no name, the body, the points, the duration in
// days, the revolutions, the flight choice, then each report's save answer,
// file name and key waits, and n at the restart question.
std::string entree_solveur(const Mission& m) {
  std::string s = "n\n" + std::string(m.soleil ? "1" : "0") + "\n" + point(m.p1) + point(m.p2);
  s += nombre(m.secondes / 86400.0) + "\n" + std::to_string(m.tours) + "\n" +
       std::to_string(m.choix) + "\n";
  if (m.hyperbole) return s + "\no\nsol1.txt\n\n\n\n\nn\n";
  if (m.solutions == 1) return s + "\n\no\nsol1.txt\n\n\n\n\n\nn\n";
  return s + "\n\no\nsol1.txt\n\n\n\n\n\n\no\nsol2.txt\n\n\n\n\n\nn\n";
}

// Standard input of trajecto: the preliminaries key, no results file, three
// names, the body, the six coordinates, the flight type, the revolutions, the
// duration (days around the Sun, seconds around the Earth), then keys through
// the recapitulation and an answer other than o at the closing question.
std::string entree_trajecto(const Mission& m) {
  std::string s = "kn\nComparaison\nP1\nP2\n" + std::string(m.soleil ? "1" : "0") + "\n";
  for (double c : m.p1) s += nombre(c) + "\n";
  for (double c : m.p2) s += nombre(c) + "\n";
  s += std::to_string(m.choix) + "\n" + std::to_string(m.tours) + "\n";
  s += nombre(m.soleil ? m.secondes / 86400.0 : m.secondes) + "\n";
  return s + std::string(40, 'k') + "\nk";
}

// The number after the first occurrence of cle at or after debut; debut
// moves past it. NaN when the key is not there.
double apres(const std::string& texte, const std::string& cle, std::size_t& debut) {
  std::size_t i = texte.find(cle, debut);
  if (i == std::string::npos) return NAN;
  debut = i + cle.size();
  return std::strtod(texte.c_str() + debut, nullptr);
}

Solution lire_fichier_solveur(const std::string& f) {
  Solution s;
  std::size_t k = 0;
  s.a = apres(f, "Demi grand axe:", k);
  s.e = apres(f, "Excentricite:", k);
  s.i = apres(f, "Inclinaison orbitale:", k);
  for (double* v : {s.v1, s.v2}) {
    v[0] = apres(f, "v1:", k);
    v[1] = apres(f, "v2:", k);
    v[2] = apres(f, "v3:", k);
  }
  return s;
}

// The recapitulation shows the solutions one after the other.
std::vector<Solution> lire_ecran_trajecto(const std::string& ecran, int n) {
  std::vector<Solution> sol(static_cast<std::size_t>(n));
  std::size_t k = ecran.find("CONDITIONS DE VOL CHOISIES");
  if (k == std::string::npos) return {};
  for (Solution& s : sol) {
    s.a = apres(ecran, "Demi grand-axe a =", k);
    s.e = apres(ecran, "e =", k);
    s.i = apres(ecran, "Inclinaison i=", k);
    const char* cles[2][3] = {{"V1X =", "V1Y =", "V1Z ="}, {"V2X =", "V2Y =", "V2Z ="}};
    for (int j = 0; j < 3; ++j) s.v1[j] = apres(ecran, cles[0][j], k);
    for (int j = 0; j < 3; ++j) s.v2[j] = apres(ecran, cles[1][j], k);
  }
  return sol;
}

// Two printed values agree when they differ by no more than the rounding of
// each print (half a unit of its last decimal), or, where the print is finer
// than the computation, by no more than the relative accuracy it allows.
bool accord(double x, double y, int dx, int dy, double relative) {
  const double arrondi = 0.5 * std::pow(10.0, -dx) + 0.5 * std::pow(10.0, -dy) + 1e-12;
  return std::fabs(x - y) <= std::fmax(arrondi, relative * std::fabs(x));
}

// Both searches stop once alpha is bracketed within 1e-7 rad; the
// semi-major axis S/(1 − cos alpha) then carries a relative error of that
// order, coarser than the 0.1 km printed for an orbit of 10⁸ km. The other
// quantities are printed more coarsely than that.
constexpr double kPrecisionDemiGrandAxe = 1e-7;

// One program's solution with its name and its printed decimals.
struct Resultat {
  const char* programme;
  const Solution& sol;
  Decimales d;
};

int comparer(const Mission& m, const Resultat& s, const Resultat& t, int numero) {
  int ecarts = 0;
  auto verifier = [&](const char* grandeur, double x, double y, int dx, int dy,
                      double relative = 0.0) {
    if (accord(x, y, dx, dy, relative)) return;
    std::printf("%s, solution %d: %s %s (%s) / %s (%s)\n", m.nom, numero, grandeur,
                nombre(x).c_str(), s.programme, nombre(y).c_str(), t.programme);
    ++ecarts;
  };
  verifier("semi-major axis", s.sol.a, t.sol.a, s.d.a, t.d.a, kPrecisionDemiGrandAxe);
  verifier("eccentricity", s.sol.e, t.sol.e, s.d.e, t.d.e);
  verifier("inclination", s.sol.i, t.sol.i, s.d.i, t.d.i);
  const char* noms[2][3] = {{"V1X", "V1Y", "V1Z"}, {"V2X", "V2Y", "V2Z"}};
  for (int j = 0; j < 3; ++j) {
    verifier(noms[0][j], s.sol.v1[j], t.sol.v1[j], s.d.v, t.d.v);
    verifier(noms[1][j], s.sol.v2[j], t.sol.v2[j], s.d.v, t.d.v);
  }
  return ecarts;
}

#ifdef COMPARAISON_PORKCHOP
// The launch-window program's arcs for the mission: its flight choice gives
// the sense of motion (short ways 1 and 4 turn about P1×P2, long ways 2 and 3
// about its opposite), the same gravitational parameters as the other two
// programs (km³/s²), the arcs with the mission's revolutions.
std::vector<Solution> solutions_porkchop(const Mission& m) {
  const double mu = m.soleil ? 132712440000.0 : 398600.64;
  const astro::Vecteur3 p1{m.p1[0], m.p1[1], m.p1[2]}, p2{m.p2[0], m.p2[1], m.p2[2]};
  const bool court = m.choix == 1 || m.choix == 4;
  const double hz = astro::vectoriel(p1, p2).z * (court ? 1.0 : -1.0);
  std::vector<Solution> sol;
  for (const astro::SolutionLambert& arc :
       astro::resoudre_lambert(p1, p2, m.secondes, mu, hz < 0.0, m.tours)) {
    if (arc.tours != m.tours) continue;
    const kepler::Elements el =
        kepler::elements({m.p1[0], m.p1[1], m.p1[2]}, {arc.v1.x, arc.v1.y, arc.v1.z}, mu);
    Solution s;
    s.a = std::fabs(el.a);  // the other two print a hyperbola's as a positive length
    s.e = el.e;
    s.i = el.i * 180.0 / M_PI;
    const double v[2][3] = {{arc.v1.x, arc.v1.y, arc.v1.z}, {arc.v2.x, arc.v2.y, arc.v2.z}};
    for (int j = 0; j < 3; ++j) {
      s.v1[j] = v[0][j];
      s.v2[j] = v[1][j];
    }
    sol.push_back(s);
  }
  return sol;
}
#endif

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOLVEUR TRAJECTO\n", argv[0]);
    return 2;
  }
  char* solveur = realpath(argv[1], nullptr);
  char* trajecto = realpath(argv[2], nullptr);
  if (!solveur || !trajecto) {
    std::perror("realpath");
    return 2;
  }
  int ecarts = 0;
  for (const Mission& m : kMissions) {
    soak::Resultat rs = soak::executer(solveur, entree_solveur(m), 30.0);
    soak::Resultat rt = soak::executer(trajecto, entree_trajecto(m), 30.0);
    std::vector<Solution> ts = lire_ecran_trajecto(rt.ecran, m.solutions);
    if (static_cast<int>(ts.size()) != m.solutions ||
        rs.fichiers.size() != static_cast<std::size_t>(m.solutions)) {
      std::printf("%s: %zu results files of solveur (%s), %zu solutions of trajecto (%s), %d "
                  "expected\n",
                  m.nom, rs.fichiers.size(), rs.fin.c_str(), ts.size(), rt.fin.c_str(),
                  m.solutions);
      ++ecarts;
      continue;
    }
#ifdef COMPARAISON_PORKCHOP
    const std::vector<Solution> ps = solutions_porkchop(m);
    if (static_cast<int>(ps.size()) != m.solutions) {
      std::printf("%s: %zu solutions of porkchop, %d expected\n", m.nom, ps.size(), m.solutions);
      ++ecarts;
      continue;
    }
#endif
    for (int n = 1; n <= m.solutions; ++n) {
      const std::string nom = "sol" + std::to_string(n) + ".txt";
      const std::size_t i = static_cast<std::size_t>(n - 1);
      const Solution s = lire_fichier_solveur(rs.fichiers[nom]);
      const Resultat solveur_n{"solveur", s, kSolveur}, trajecto_n{"trajecto", ts[i], kTrajecto};
      ecarts += comparer(m, solveur_n, trajecto_n, n);
#ifdef COMPARAISON_PORKCHOP
      const Resultat porkchop_n{"porkchop", ps[i], kPorkchop};
      ecarts += comparer(m, porkchop_n, solveur_n, n);
      ecarts += comparer(m, porkchop_n, trajecto_n, n);
#endif
    }
    std::printf("%s: compared\n", m.nom);
  }
  std::free(solveur);
  std::free(trajecto);
  std::printf("%d differences\n", ecarts);
  return ecarts == 0 ? 0 : 1;
}

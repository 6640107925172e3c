// The program run as a user runs it: every minimum of the README's window,
// without and with revolutions, run again as a single cell at the dates it
// is printed with (--depart D --arrivee A), gives the same C3, excess
// speeds, DLA, RLA, DAP and Δv to the last printed digit.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifndef PORKCHOP_EXECUTABLE
#error "PORKCHOP_EXECUTABLE must name the program under test"
#endif

namespace {

// Standard output of the program run with these arguments (none holds a
// quote or a space).
std::string executer(const std::vector<std::string>& arguments) {
  std::string commande = "'" PORKCHOP_EXECUTABLE "'";
  for (const std::string& a : arguments) commande += " '" + a + "'";
  std::FILE* f = ::popen(commande.c_str(), "r");
  if (f == nullptr) return {};
  std::string sortie;
  char tampon[4096];
  for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;) sortie.append(tampon, n);
  ::pclose(f);
  return sortie;
}

// One minimum as the summary prints it: its family's line, its criterion
// ("C3 minimal"), its dates and the two lines of its quantities.
struct MinimumImprime {
  std::string famille, critere, depart, arrivee, ligne_c3, ligne_arrivee;
};

std::vector<MinimumImprime> minima_du_resume(const std::string& resume) {
  std::vector<MinimumImprime> minima;
  std::istringstream s(resume);
  const std::regex dates("    départ (\\S+), arrivée (\\S+), durée .*");
  std::string famille, ligne;
  std::vector<std::string> lignes;
  while (std::getline(s, ligne)) lignes.push_back(ligne);
  for (std::size_t k = 0; k + 3 < lignes.size(); ++k) {
    if (lignes[k].rfind("Type ", 0) == 0) famille = lignes[k];
    std::smatch m;
    if (lignes[k].rfind("  ", 0) != 0 || lignes[k].rfind("    ", 0) == 0 || lignes[k].find(" : ") == std::string::npos ||
        !std::regex_match(lignes[k + 1], m, dates))
      continue;
    minima.push_back({famille, lignes[k].substr(0, lignes[k].find(" : ")), m[1], m[2], lignes[k + 2], lignes[k + 3]});
  }
  return minima;
}

struct CasFenetre {
  const char* nom;
  const char* tours;
  std::size_t minima;  // three per family of the window
};
void PrintTo(const CasFenetre& c, std::ostream* os) { *os << c.nom; }

class DatesImprimees : public testing::TestWithParam<CasFenetre> {};

TEST_P(DatesImprimees, UneCelluleAuxDatesDuMinimumLeRedonne) {
  const char* tours = GetParam().tours;
  const std::vector<MinimumImprime> minima = minima_du_resume(
      executer({"Terre", "Mars", "--depart", "2026-09-01/2027-01-31", "--duree", "100/500", "--tours", tours}));
  ASSERT_EQ(minima.size(), GetParam().minima);
  for (const MinimumImprime& m : minima) {
    SCOPED_TRACE(m.famille + ", " + m.critere + " : départ " + m.depart + ", arrivée " + m.arrivee);
    const std::vector<MinimumImprime> seul =
        minima_du_resume(executer({"Terre", "Mars", "--depart", m.depart, "--arrivee", m.arrivee, "--tours", tours}));
    bool trouve = false;
    for (const MinimumImprime& x : seul) {
      if (x.famille != m.famille || x.critere != m.critere) continue;
      trouve = true;
      EXPECT_EQ(x.depart, m.depart);
      EXPECT_EQ(x.arrivee, m.arrivee);
      EXPECT_EQ(x.ligne_c3, m.ligne_c3);
      EXPECT_EQ(x.ligne_arrivee, m.ligne_arrivee);
    }
    EXPECT_TRUE(trouve) << "the single cell has no such minimum";
  }
}

INSTANTIATE_TEST_SUITE_P(FenetreDuReadme, DatesImprimees,
                         testing::Values(CasFenetre{"sans_tours", "0", 6}, CasFenetre{"deux_tours", "2", 12}),
                         [](const testing::TestParamInfo<CasFenetre>& info) { return std::string(info.param.nom); });

}  // namespace

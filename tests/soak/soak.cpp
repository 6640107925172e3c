// Soak test: plays thousands of generated sessions against one program and
// fails on the first signs of a fault.
//
//   soak solveur|trajecto BINARY [SESSIONS]    sessions drawn from the fixed seed
//   soak solveur|trajecto BINARY --seed S      replays one session, shows its input
//
// Each session is a standard input that mixes valid answers with bad ones
// (text for numbers, empty, very long and non-UTF-8 lines, control bytes,
// huge, tiny and non-finite numbers, negative and zero durations, aligned and
// nearly aligned points, points a few km or a few AU apart, 0 to 9
// revolutions, every flight choice, input cut anywhere). The program runs on
// it in a fresh temporary folder with a time limit. A session fails when:
//   - it does not end by itself within the limit, or dies by a signal;
//   - its exit status is neither 0 nor 1;
//   - standard error carries a sanitizer report;
//   - "nan" or "inf" shows as a number on the screen or in a results file;
//   - a results file is left half written.
// Every failing session is printed with its seed and its input; the seeds of
// the faults found so far are replayed first as fixed regression cases.
#include "generateur.h"
#include "session.h"
#include "verification.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Seeds of sessions that once failed, kept as regression cases. A seed
// stands for the input the generator draws from it: each fault below also
// has a transcript or a unit test of its own, which a change of the
// generator leaves intact.
struct Regression {
  const char* programme;
  std::uint64_t graine;
  const char* defaut;  // what went wrong before it was mended
};
const Regression kRegressions[] = {
    {"solveur", 8556120033559665129ULL,
     "points 5 km apart 4.9e8 km from the Sun: chord lost in rounding, nan and inf shown"},
    {"solveur", 2877866135511479806ULL,
     "1e300 days with 2 revolutions: no bracket below 2π, inf semi-major axis shown"},
    {"trajecto", 7708997791066890165ULL,
     "point 2.9e61 km away: hyperbola of eccentricity 0, inf anomaly shown"},
    {"trajecto", 9073402107153683298ULL,
     "points 1e62 km away: eccentricity NaN shown"},
};

constexpr std::uint64_t kGraineDeBase = 20261222;
constexpr int kSessionsParDefaut = 3000;
constexpr int kEchecsMontres = 10;     // failures printed before giving up
constexpr double kLimiteSecondes = 8.0;  // processor seconds per session (sanitizer build included)

// Seed of session number i of the run: a SplitMix64 step from the base seed.
std::uint64_t graine_session(std::uint64_t i) {
  std::uint64_t z = kGraineDeBase + 0x9E3779B97F4A7C15ULL * (i + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Input bytes shown with C escapes for anything that is not printable ASCII.
std::string echapper(const std::string& octets) {
  std::string texte;
  char tampon[8];
  for (unsigned char c : octets) {
    if (c == '\n') texte += "\\n\n";
    else if (c == '\\') texte += "\\\\";
    else if (c >= 0x20 && c < 0x7F) texte += static_cast<char>(c);
    else {
      std::snprintf(tampon, sizeof tampon, "\\x%02X", c);
      texte += tampon;
    }
  }
  return texte;
}

// The last lines of a text, for the report of a failure.
std::string fin_de(const std::string& texte, std::size_t octets) {
  return texte.size() <= octets ? texte : "..." + texte.substr(texte.size() - octets);
}

// Plays one session; prints it and returns false when it fails.
bool jouer(soak::Programme programme, const std::string& binaire, std::uint64_t graine,
           bool montrer_entree) {
  std::string entree = soak::generer(programme, graine);
  soak::Resultat r = soak::executer(binaire, entree, kLimiteSecondes);
  std::vector<std::string> defauts = soak::verifier(programme, r);
  if (montrer_entree || !defauts.empty()) {
    std::printf("=== session %llu (%s, %zu bytes of input)\n",
                static_cast<unsigned long long>(graine), soak::nom(programme), entree.size());
    for (const std::string& d : defauts) std::printf("FAULT: %s\n", d.c_str());
    std::printf("exit: %s\n", r.fin.c_str());
    std::printf("--- input\n%s\n--- end of input\n", echapper(entree).c_str());
    std::printf("--- last screen output\n%s\n", echapper(fin_de(r.ecran, 1500)).c_str());
    if (!r.erreurs.empty())
      std::printf("--- standard error\n%s\n", fin_de(r.erreurs, 3000).c_str());
    std::fflush(stdout);
  }
  return defauts.empty();
}

}  // namespace

int main(int argc, char* argv[]) {
  soak::Programme programme;
  if (argc < 3 || !soak::programme_de(argv[1], programme)) {
    std::fprintf(stderr, "usage: %s solveur|trajecto BINARY [SESSIONS | --seed S]\n", argv[0]);
    return 2;
  }
  // The program runs from its session's folder: its path must not be relative.
  char* absolu = realpath(argv[2], nullptr);
  if (!absolu) {
    std::perror(argv[2]);
    return 2;
  }
  const std::string binaire = absolu;
  std::free(absolu);
  if (argc == 5 && std::strcmp(argv[3], "--seed") == 0) {
    return jouer(programme, binaire, std::strtoull(argv[4], nullptr, 10), true) ? 0 : 1;
  }
  const int sessions = argc >= 4 ? std::atoi(argv[3]) : kSessionsParDefaut;

  int echecs = 0;
  int jouees = 0;
  for (const Regression& cas : kRegressions) {
    if (std::strcmp(cas.programme, argv[1]) != 0) continue;
    ++jouees;
    if (!jouer(programme, binaire, cas.graine, false)) {
      std::printf("(regression case: %s)\n", cas.defaut);
      ++echecs;
    }
  }
  for (int i = 0; i < sessions && echecs < kEchecsMontres; ++i) {
    ++jouees;
    if (!jouer(programme, binaire, graine_session(static_cast<std::uint64_t>(i)), false))
      ++echecs;
  }
  std::printf("%d sessions of %s played, %d failed (base seed %llu)\n", jouees, argv[1], echecs,
              static_cast<unsigned long long>(kGraineDeBase));
  return echecs == 0 ? 0 : 1;
}

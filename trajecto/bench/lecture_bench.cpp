// Cost of reading one typed line of 50 MB from a file, as a script pasted
// into the window's input would bring it: the line is cut to its first 126
// characters, and the time should grow with the length of the line, not its
// square. The window writes its echo to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fenetre.h"

namespace {

constexpr std::size_t kOctetsLigne = 50u * 1000u * 1000u;  // 50 MB

// A file holding one line of `octets` letters then its line end; its name.
std::string fichier_d_une_ligne(std::size_t octets) {
  char nom[] = "/tmp/trajecto_ligne.XXXXXX";
  const int fd = ::mkstemp(nom);
  if (fd < 0) std::abort();
  const std::string morceau(1u << 20, 'x');
  std::size_t fait = 0;
  while (fait < octets) {
    const std::size_t n = std::min(morceau.size(), octets - fait);
    if (::write(fd, morceau.data(), n) != static_cast<ssize_t>(n)) std::abort();
    fait += n;
  }
  if (::write(fd, "\n", 1) != 1) std::abort();
  ::close(fd);
  return nom;
}

void BM_LigneDe50Mo(benchmark::State& etat) {
  const std::string nom = fichier_d_une_ligne(kOctetsLigne);
  const int entree = ::open(nom.c_str(), O_RDONLY);
  const int nul = ::open("/dev/null", O_WRONLY);
  if (entree < 0 || nul < 0) std::abort();
  for (auto _ : etat) {
    ::lseek(entree, 0, SEEK_SET);
    trajecto::lier_fenetre(entree, nul);
    benchmark::DoNotOptimize(trajecto::lire_ligne());
  }
  etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations()) * static_cast<int64_t>(kOctetsLigne));
  ::close(entree);
  ::close(nul);
  ::unlink(nom.c_str());
}
BENCHMARK(BM_LigneDe50Mo)->Unit(benchmark::kMillisecond);

}  // namespace

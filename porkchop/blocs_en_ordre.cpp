// Blocks written in order: the formatted blocks wait in a table indexed by
// their number until the one before them is out; the thread that puts the
// next block due becomes the writer and writes every consecutive block
// ready, the lock released while it writes.
#include "porkchop/blocs_en_ordre.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace porkchop {

namespace {

using Bloc = std::unique_ptr<TexteCsv>;

// What the threads share while the blocks are written.
struct File {
  std::mutex verrou;
  std::vector<Bloc> prets;   // by block number: formatted, not yet written
  std::vector<Bloc> libres;  // buffers written, to be reused
  long long prochain = 0;    // next block to write
  bool ecrivain = false;     // a thread is writing
  std::atomic<bool> echec{false};
};

// A buffer for the next block, reused when one is free.
Bloc prendre(File& f) {
  std::lock_guard<std::mutex> l(f.verrou);
  if (f.libres.empty()) return std::make_unique<TexteCsv>();
  Bloc b = std::move(f.libres.back());
  f.libres.pop_back();
  return b;
}

// Block b ready: kept, and, unless another thread is writing, every block
// due written in order from this thread.
void deposer(File& f, long long b, Bloc bloc, const std::function<bool(std::string_view)>& ecrire) {
  std::unique_lock<std::mutex> l(f.verrou);
  f.prets[static_cast<std::size_t>(b)] = std::move(bloc);
  if (f.ecrivain) return;
  f.ecrivain = true;
  while (f.prochain < static_cast<long long>(f.prets.size()) && f.prets[static_cast<std::size_t>(f.prochain)]) {
    Bloc suivant = std::move(f.prets[static_cast<std::size_t>(f.prochain)]);
    l.unlock();
    const bool ecrit = !f.echec && ecrire(suivant->texte());
    l.lock();
    if (!ecrit) f.echec = true;
    f.libres.push_back(std::move(suivant));
    ++f.prochain;
  }
  f.ecrivain = false;
}

}  // namespace

void ecrire_blocs_en_ordre(long long n, GroupeDeFils* groupe,
                           const std::function<void(long long, TexteCsv&)>& former,
                           const std::function<bool(std::string_view)>& ecrire) {
  if (groupe == nullptr || groupe->taille() == 1) {
    TexteCsv texte;
    for (long long b = 0; b < n; ++b) {
      texte.vider();
      former(b, texte);
      if (!ecrire(texte.texte())) return;
    }
    return;
  }
  File f;
  f.prets.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  groupe->executer(n, [&](long long b, int) {
    if (f.echec) return;
    Bloc bloc = prendre(f);
    bloc->vider();
    former(b, *bloc);
    deposer(f, b, std::move(bloc), ecrire);
  });
}

}  // namespace porkchop

// Memory that runs out. The C++ runtime allocates the object of a thrown
// exception; when the allocation that failed was the last one the limit
// allowed (its emergency pool, allocated at start-up under the same limit,
// may be missing too), that allocation fails in turn and the program aborts
// with no unwinding. A block of address space set aside at start-up (mmap,
// so that giving it back returns it to the limit, for the allocator and for
// the libraries that the C library maps on demand) is given back at the first
// failure, just before std::bad_alloc is thrown: the throw, the destructors
// on the way (a new file removed, the signals let through again) and the
// message then have the memory they need.
#include "memoire.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string_view>

namespace trajecto {

namespace {

// 256 KiB: a thousand exception objects or more, and room for the
// character-set converter of the results file (its module is mapped when the
// first block is converted) to be loaded once more.
constexpr std::size_t octets_de_secours = 256 * 1024;

void* secours = MAP_FAILED;
bool main_commence = false;

// Out of memory while the program's objects are built, before main: no file
// and no terminal mode to give back, the program stops with status 1.
[[noreturn]] void arreter_avant_main() {
  dire_memoire_insuffisante();
  std::_Exit(1);
}

// Called by operator new when an allocation fails: in main, the block goes
// back to the allocator and the failure is thrown; from then on operator new
// throws by itself.
void manque_de_memoire() {
  if (!main_commence) arreter_avant_main();
  if (secours != MAP_FAILED) ::munmap(secours, octets_de_secours);
  secours = MAP_FAILED;
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

// The block and the handler, set up before the program's other objects
// (priority 101, the first one open to a program), some of which allocate.
struct MiseEnReserve {
  MiseEnReserve() {
    secours = ::mmap(nullptr, octets_de_secours, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (secours == MAP_FAILED) arreter_avant_main();
    std::set_new_handler(manque_de_memoire);
  }
};
[[gnu::init_priority(101)]] MiseEnReserve mise_en_reserve;

}  // namespace

void commencer_sous_reserve() { main_commence = true; }

void dire_memoire_insuffisante() {
  constexpr std::string_view ligne = "trajecto : mémoire insuffisante\n";
  // Written by the system call itself: nothing to allocate.
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, ligne.data(), ligne.size());
}

}  // namespace trajecto

// Running out of memory. Under an address-space limit an allocation fails
// with std::bad_alloc; the C++ runtime then needs a little memory of its own
// to throw it, and its emergency pool may be missing (it is allocated when the
// program starts, under the same limit), so that the program would abort. The
// reserve taken here is given back to the allocator at the first failure,
// just before the exception is thrown: the exception, the unwinding (a
// temporary file removed, the signals given back) and the message then find
// the memory they need, and main ends with status 1.
#include "memoire.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace solveur {

namespace {

// Size of the reserve, bytes: well above an exception object and the
// unwinding's needs, below the allocator's mmap threshold (128 KiB), so that
// once freed it is reused by the next small allocations.
constexpr std::size_t taille_reserve = 64 * 1024;

void* reserve = nullptr;

// Handler of a failed allocation: the reserve back to the allocator, then
// the failure thrown; a later failure throws from operator new itself.
void sur_manque_de_memoire() {
  std::free(reserve);
  reserve = nullptr;
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

}  // namespace

bool garder_reserve_memoire() {
  reserve = std::malloc(taille_reserve);
  if (reserve == nullptr) return false;
  std::set_new_handler(sur_manque_de_memoire);
  return true;
}

void signaler_memoire_insuffisante() {
  std::fflush(stdout);
  std::fputs("solveur : mémoire insuffisante\n", stderr);
}

}  // namespace solveur

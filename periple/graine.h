// Seeds of the search. Every random draw of the search comes from a
// generator seeded by graine_de(graine, ...) over the quantities that name
// the draw (the island and the round, or the round alone for migration and
// restarts), so that each is the same whatever thread or process makes it.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace periple {

// One step of SplitMix64 (Steele, Lea & Flood 2014): a well-mixed 64-bit
// value from its input.
constexpr std::uint64_t melanger(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// The seed of the draw named by `noms` under the user's seed.
constexpr std::uint64_t graine_de(std::uint64_t graine, std::initializer_list<std::uint64_t> noms) {
  std::uint64_t g = melanger(graine);
  for (std::uint64_t n : noms) g = melanger(g ^ n);
  return g;
}

}  // namespace periple

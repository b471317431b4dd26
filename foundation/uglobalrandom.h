#pragma once
// The process-wide uniform generator: a 32-bit linear congruential generator,
// seed := seed * 134775813 + 1 (mod 2^32). Commands assign their "Random seed"
// to globalseed before their first draw, so a seed repeats a run exactly.
#include <cstdint>

namespace vt {

extern std::uint32_t globalseed;

// Advances the seed; a uniform real in [0, 1) with 32 bits of resolution.
double random();
// Advances the seed; floor(seed * n / 2^32), in 0..n-1 for n > 0.
std::uint32_t randombelow(std::uint32_t n);
// Seeds from the clock's high-resolution counter (low 32 bits).
void randomize();

}  // namespace vt

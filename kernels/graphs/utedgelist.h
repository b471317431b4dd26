#pragma once
// A list of valued ties: entry k is the tie id(k) -> jd(k) with the value
// cell k of the single-precision vector (so the entries can be sorted by
// value with the vector's sorts, carrying the ends along).
#include <cstdint>

#include "core/vectors/utivec.h"
#include "core/vectors/utsvec.h"

namespace vt {

class tedgelist : public tsvec {
 public:
  tivec id;  // row node of each tie
  tivec jd;  // column node of each tie

  tedgelist() = default;

  // num places in the values and both index vectors; true only when all three succeed.
  bool allocate(std::int32_t num, bool zero) override;
  // n := n + 1 and the tie stored there (x rounded to single precision).
  // The place must have been allocated.
  void addtie(double i, double j, double x);
  void clear() { n = 0; }
  // Frees the values and both index vectors.
  void dealloc() override;
};

}  // namespace vt

#pragma once
// The Shell sort of the library's containers: gaps n div 2, n div 4, ..., 1;
// for each start s = 1..n - gap, while the element at k + gap must come
// first (first(k + gap, k)), exchange(k, k + gap) and step back by gap.
// Positions run from 1; equal elements are never exchanged; not stable.
#include <cstdint>

namespace vt {

template <class First, class Swap>
void shellsort(std::int32_t count, First first, Swap exchange) {
  for (std::int32_t gap = count / 2; gap > 0; gap /= 2)
    for (std::int32_t s = 1; s <= count - gap; ++s)
      for (std::int32_t k = s; k >= 1 && first(k + gap, k); k -= gap) exchange(k, k + gap);
}

}  // namespace vt

#pragma once
// The cells of a block whose bytes are not all zero, found without looking
// at each zero cell: runs of zero bytes are passed over 32 and then 8 bytes
// at a time, so a sparse row of a network costs about one pass over its
// bytes at memory speed. Every numeric kind stores 0 as zero bytes, so the
// cells passed over are 0 whatever their kind; a cell passed on may still
// hold 0 (a negative zero, padding) and the caller tests its value.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vt {

// f(w) for each cell w = 1..n, of size bytes each, that has a non-zero
// byte, in cell order.
template <class F>
void eachnonzeroslot(const void* cells, std::int32_t n, std::size_t size, F f) {
  const auto* bytes = static_cast<const unsigned char*>(cells);
  const std::size_t total = n > 0 ? static_cast<std::size_t>(n) * size : 0;
  std::size_t b = 0;
  while (b < total) {
    if (b + 32 <= total) {
      std::uint64_t w[4];
      std::memcpy(w, bytes + b, 32);
      if ((w[0] | w[1] | w[2] | w[3]) == 0) {
        b += 32;
        continue;
      }
    }
    if (b + 8 <= total) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + b, 8);
      if (word == 0) {
        b += 8;
        continue;
      }
    }
    // The cell holding byte b: the zero bytes before b in it were passed
    // over, so testing all of its bytes costs nothing extra.
    const std::size_t c = b / size, next = (c + 1) * size;
    bool zero = true;
    for (std::size_t k = c * size; k < next; ++k) zero = zero && bytes[k] == 0;
    if (!zero) f(static_cast<std::int32_t>(c) + 1);
    b = next;
  }
}

}  // namespace vt

#pragma once
// What the 32-bit and the 64-bit integer vectors share, written once over
// their cell arrays (cell 0 not an element): the frequency counts, the sort
// of positions by a companion's values and the uniform shuffle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/vectors/utvec.h"
#include "foundation/uglobalrandom.h"

namespace vt {

// Nearest integer, halves to even; false for NaN and beyond 64 bits (the
// invalid operation of the rounding).
inline bool roundtoint64(extended x, std::int64_t& v) {
  if (std::isnan(x)) return false;
  extended r = std::nearbyintl(x);
  if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) return false;
  v = static_cast<std::int64_t>(r);
  return true;
}

// The low 32 bits of v.
inline std::int32_t low32bits(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// A decimal integer text within the 32-bit range.
inline bool texttoint32(const std::string& s, std::int32_t& v) {
  std::int64_t w;
  if (!texttoint64(s, w) || w < INT32_MIN || w > INT32_MAX) return false;
  v = static_cast<std::int32_t>(w);
  return true;
}

// Counts of the distinct values of cells 1..n in order of first appearance
// into freq (freq.n := their number); value, when given, receives the values.
// The vectors are sized to n and zeroed first.
template <class T, class V>
void intcellfrequencies(const std::vector<T>& cell, std::int32_t n, V& freq, V* value) {
  std::vector<T> v(cell.begin() + (n > 0 ? 1 : 0), cell.begin() + (n > 0 ? n + 1 : 0));  // freq may be this
  freq.allocate(n, true);
  freq.n = 0;
  if (value) {
    value->allocate(n, true);
    value->n = 0;
  }
  std::unordered_map<T, std::int32_t> pos;
  for (T x : v) {
    auto [it, isnew] = pos.try_emplace(x, freq.n + 1);
    if (isnew) {
      ++freq.n;
      if (value) {
        value->n = freq.n;
        value->cell[freq.n] = x;
      }
    }
    ++freq.cell[it->second];
  }
}

// Counts of the values of l (first position wins) among cells 1..n; freq.n := l.n.
template <class T, class V>
void intcellupdatefrequencies(const std::vector<T>& cell, std::int32_t n, V& freq, const V& l) {
  std::vector<T> v(cell.begin() + (n > 0 ? 1 : 0), cell.begin() + (n > 0 ? n + 1 : 0));
  std::unordered_map<T, std::int32_t> pos;
  for (std::int32_t i = l.n; i >= 1; --i) pos[l.cell[i]] = i;
  const std::int32_t ln = l.n;
  // Sized for every position of l and cleared in full, so that no stale count survives.
  freq.allocate(std::max(n, ln), true);
  for (T x : v) {
    auto it = pos.find(x);
    if (it != pos.end()) ++freq.cell[it->second];
  }
  freq.n = ln;
}

// Cells 1..n hold positions of c (their low 32 bits); Shell-sorted so that
// c's values at them ascend, or descend. The gap sequence is the base sort's.
template <class T>
void intcellsortby(std::vector<T>& cell, std::int32_t n, bool descending, const tvec& c) {
  auto key = [](T x) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(x)); };
  for (std::int32_t gap = n / 2; gap > 0; gap /= 2)
    for (std::int32_t i = 1; i <= n - gap; ++i) {
      std::int32_t j = i;
      while (j >= 1 && (descending ? c.morethan(key(cell[j + gap]), key(cell[j]))
                                   : c.lessthan(key(cell[j + gap]), key(cell[j])))) {
        std::swap(cell[j], cell[j + gap]);
        j -= gap;
      }
    }
}

// Fisher-Yates with the global generator: position i takes a cell drawn
// from i..n, one draw per position.
template <class T>
void intcellshuffle(std::vector<T>& cell, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t j = i + static_cast<std::int32_t>(randombelow(static_cast<std::uint32_t>(n - i + 1)));
    std::swap(cell[i], cell[j]);
  }
}

}  // namespace vt

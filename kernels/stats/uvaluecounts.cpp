/*
 * The slow half of the counter: the inline add finds values already present and calls insert only
 * for a key it has not found. A count of 0 marks a free slot, so stored counts must be positive.
 */
#include "kernels/stats/uvaluecounts.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vt {

namespace {
constexpr int valuecountsfirstbits = 6;
}

// The shift keeps the hash's top 6 bits, which number the 64 starting slots.
valuecounter::valuecounter() : table_(std::size_t{1} << valuecountsfirstbits), shift_(32 - valuecountsfirstbits) {}

std::uint32_t valuecounter::bitsof(float x) { return std::bit_cast<std::uint32_t>(x == 0 ? 0.0f : x); }

void valuecounter::insert(std::uint32_t key, std::int64_t times) {
  // Kept at most half full, so probes stay short.
  if (2 * (used_ + 1) > table_.size()) {
    std::vector<entry> old(table_.size() * 2);
    old.swap(table_);
    // Twice the slots need one more hash bit; the 33rd distinct value takes 64 slots to 128 and
    // the shift from 26 to 25.
    --shift_;
    for (const entry& e : old) {
      if (e.count == 0) continue;
      std::size_t slot = (e.key * 0x9E3779B1u) >> shift_;
      while (table_[slot].count > 0) slot = (slot + 1) & (table_.size() - 1);
      table_[slot] = e;
    }
  }
  // Probed afresh, since growing moves the entries.
  std::size_t slot = (key * 0x9E3779B1u) >> shift_;
  while (table_[slot].count > 0) slot = (slot + 1) & (table_.size() - 1);
  table_[slot] = entry{key, times};
  ++used_;
}

void valuecounter::add(const valuecounter& other) {
  for (const entry& e : other.table_)
    if (e.count > 0) add(std::bit_cast<float>(e.key), e.count);
}

std::vector<valuecount> valuecounter::ascending() const {
  std::vector<valuecount> r;
  r.reserve(used_);
  for (const entry& e : table_)
    if (e.count > 0) r.push_back({std::bit_cast<float>(e.key), e.count});
  std::sort(r.begin(), r.end(), [](const valuecount& a, const valuecount& b) {
    // NaN compares false with everything, so it is ranked explicitly to give sort a consistent
    // order.
    if (std::isnan(a.value) || std::isnan(b.value)) return !std::isnan(a.value) && std::isnan(b.value);
    return a.value < b.value;
  });
  return r;
}

}  // namespace vt

#pragma once
// The distinct values among many single-precision cells and how often each
// occurs, in one pass: an open-addressing hash on the values' bits, so a
// table of n^2 cells costs a hash probe per cell and memory per distinct
// value. 0 and -0 are one value.
#include <cstdint>
#include <vector>

namespace vt {

struct valuecount {
  float value;
  std::int64_t count;
};

class valuecounter {
 public:
  valuecounter();
  void add(float x, std::int64_t times = 1) {
    std::uint32_t key = bitsof(x);
    std::size_t slot = (key * 0x9E3779B1u) >> shift_;
    for (;;) {
      entry& e = table_[slot];
      if (e.count > 0 && e.key == key) {
        e.count += times;
        return;
      }
      if (e.count == 0) break;
      slot = (slot + 1) & (table_.size() - 1);
    }
    insert(key, times);
  }
  // Every value of other with its count.
  void add(const valuecounter& other);
  // The values with their counts, ascending by value (NaNs last).
  std::vector<valuecount> ascending() const;

 private:
  struct entry {
    std::uint32_t key = 0;
    std::int64_t count = 0;
  };
  static std::uint32_t bitsof(float x);
  void insert(std::uint32_t key, std::int64_t times);
  std::vector<entry> table_;
  std::size_t used_ = 0;
  int shift_;
};

}  // namespace vt

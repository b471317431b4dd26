#pragma once
// Whole-number loads for the commands that compute with the values of their
// ties: a cell the memory cannot hold is refused, never capped, since a
// capped weight, capacity or length gives a wrong result without a word.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class matrix;

// The cells past the whole values lo..hi met while reading a dataset
// (rounded first: 2147483647.4 fits; NaN and missing cells hold no value),
// the first of them kept for the box that refuses them all.
class wholecellcheck {
 public:
  wholecellcheck(std::int64_t lo, std::int64_t hi) : lo_(lo), hi_(hi) {}
  // True when v fits; else it is counted (cell i, j of matrix level as the
  // user numbers them; level 0 for a read of one matrix alone).
  bool fits(std::int32_t i, std::int32_t j, extended v, std::int32_t level = 0);
  std::int64_t past() const { return past_; }
  // True when nothing was past; else false after one box naming the dataset,
  // the first cell and its value ("ERROR: NET: cell (1, 2) holds
  // 10000000000, past the whole counts from -2147483647 to 2147483647 that
  // can be read (and 1 more such cell)."; "cell (1, 2) of matrix 3" past the
  // first level).
  bool passed(const std::string& name) const;

 private:
  std::int64_t lo_, hi_;
  std::int64_t past_ = 0;
  std::int32_t badi_ = 0, badj_ = 0, badlevel_ = 0;
  extended badv_ = 0;
};

// The first level of the dataset name into the whole-number matrix x (its
// header, labels and title kept), each cell as a 16-bit load of a single
// file takes it (a missing cell 0, no tie; a small positive value 1; a
// fraction rounded halves to even) but refused past lo..hi, the values x
// holds, by wholecellcheck's box; then x is left empty and 1 returned. A
// failed load returns its code.
smallint loadwholecells(const std::string& name, matrix& x, std::int64_t lo, std::int64_t hi);

}  // namespace vt

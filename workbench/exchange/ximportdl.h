#pragma once
// Data > Import text file > DL: one DL text file into a dataset, with a log
// of the run and of the defaults the header applied.
//
// Every matrix is read before anything is written, so the header and the
// data file always agree on the sizes, and a run that fails (a header or
// data problem, data that end before the declared matrices are complete)
// writes no dataset at all; an older dataset of that name stays whole.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

// Output cell types: 1 "Byte", 2 "Smallint", 3 "Real"; any other "Unknown".
std::string dltypename(std::int32_t code);
// By the first letter in either case: b 1, s 2, r 3, anything else 0.
std::int32_t dltypecode(const std::string& name);

// The command's answers; they persist from one run to the next.
struct importdlsettings {
  std::string inputfn;               // the DL file last imported
  std::int32_t outputtype = 3;       // Real
  std::string outputfn = "Dataset";  // the dataset last written
};
extern importdlsettings importdl;

// The values an import is to store in Byte (0..255) or Smallint
// (-32768..32767) cells, looked at one by one: how many of them those cells
// cannot hold (rounded as the save rounds them, halves to even; a missing
// value aside) and the first; and of those they hold, how many are missing
// (the cells have no missing value: stored as 0) and how many fractional
// (stored rounded). Any other cell type holds them all.
struct integercells {
  explicit integercells(datatype type);
  void look(float v);
  bool fits() const { return count == 0; }
  // "ERROR: <file> holds 300, outside the range 0 to 255 of Byte cells
  // (with 4 more such values): nothing was saved. Import it as Smallint or
  // Real."
  std::string refusal(const std::string& file) const;
  // The log's lines of what the cells changed, none when nothing:
  // "2 missing cells stored as 0: Byte cells have no missing value." and
  // "1 fractional value rounded to a whole number: Byte cells hold whole
  // numbers."
  std::vector<std::string> notes() const;
  // v as the cells store it: rounded, halves to even, a missing value 0.
  static float stored(float v);

  datatype dt;
  double lo = 0, hi = 0;
  std::int64_t count = 0;
  float first = 0;
  std::int64_t missing = 0, fractional = 0;
};

}  // namespace vt

#pragma once
// Data > Export > Raw matrix (new): every cell of a dataset as plain text,
// level after level and row after row, in a fixed or variable number format
// with chosen number and matrix separators, written as UTF-8 with CR LF
// line ends and opened in the text editor.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

struct exportrawfilesettings {
  std::string inputfn, outputfn;
  std::string missingtext = "NA";
  std::int32_t decimals = 3;
  bool fixed = true;
  std::int32_t width = 8;  // fixed width; 0 when the box holds no integer
  std::string numbersep;   // "", " ", a tab or the other text
  bool othermatrixsep = false;
  std::string matrixsep;   // written after each level when othermatrixsep
  bool endofline = false;  // a line end after each level
};

// One cell's text: "%<width>.<decimals>f" (fixed) or "%.<decimals>f" with
// the locale's decimal separator, or the missing-value text padded to the
// fixed width.
std::string rawexportcell(const exportrawfilesettings& s, extended x);
// Loads the dataset, writes the file; false (and no file) when the dataset
// does not load or the file cannot be written.
bool exportrawfile(const exportrawfilesettings& s);

}  // namespace vt

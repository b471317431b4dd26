#pragma once
// Data > Import text file > Raw matrix: plain text holding only numbers.
// The old routine reads one matrix of a given size in free format (a word
// that is no number is missing; a file holding fewer numbers than the
// matrix asked is refused and nothing saved) with a guess of the size and
// cell type from the first line; the new raw matrix reader splits the file
// into fields by a chosen separator (empty fields kept as missing) and
// reads one or more matrices with the locale's decimal separator.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

// ---- the old routine ---------------------------------------------------------------

struct importrawsettings {
  std::string inputfn;
  std::int32_t nr = 0, nc = 0;
  std::int32_t type = 3;  // 1 byte, 2 small integer, 3 real
  std::string outputfn = "Dataset";
};
extern importrawsettings importraw;

// "Byte", "integer", "Real"; "Unknown" for any other code.
std::string rawtypename(std::int32_t type);
// The counts and type of the file's first line: its values counted, "real"
// (3) when one is no whole number, missing or the smallest below 0, else
// "smallint" (2) above 255, else "byte" (1). False when the file cannot be read.
bool guessrawfirstline(const std::string& fn, std::int32_t& count, std::int32_t& type);
// The import from the settings; true when the dataset was saved.
bool importrawfile(const importrawsettings& s);

// ---- the new raw matrix reader --------------------------------------------------

// The check list's separators in list order, and their characters.
const std::vector<std::string>& rawseparatornames();
std::string rawseparatorchar(std::size_t index);

struct importrawmatrixsettings {
  std::string inputfn, outputfn;
  std::string rows, cols, mats = "1";  // as typed
  std::vector<bool> separators = std::vector<bool>(6, true);
};

// The fields of text as the reader splits it, by the first checked separator.
std::vector<std::string> rawmatrixfields(const std::string& text, const std::vector<bool>& separators);
// A field as a number with the locale's decimal separator; 1E38 when it is
// none or beyond what a single-precision cell holds.
extended rawmatrixnumber(const std::string& field);
// Reads, logs "Import data in raw matrix form", saves; true when saved.
bool importrawmatrix(const importrawmatrixsettings& s);

}  // namespace vt

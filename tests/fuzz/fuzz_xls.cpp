// ".xls" workbooks through FreeXL, with the declared sheet sizes checked
// before FreeXL allocates them. Input: the file.
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "platform/excel/workbook.h"

// FreeXL itself leaks a buffer on some damaged files; that is its own, and small.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfreexl.so"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  const std::string fn = vt::fuzz::writescratch("fz-book.xls", data, size);
  vt::excel::treadlimits lim;
  lim.maxarea = 1u << 20;
  lim.maxsheets = 64;
  try {
    vt::excel::tworkbook b = vt::excel::readxls(fn, lim);
    std::string t;
    for (const vt::excel::tsheet& s : b.sheets)
      for (int r = 0; r < s.rows(); ++r)
        for (int c = 0; c < s.cols(); ++c) vt::excel::celltext(s.at(r, c), t);
  } catch (const vt::excel::eworkbook&) {
  }
  return 0;
}

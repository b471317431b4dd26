// ".xlsx" workbooks: the zip, its relationships, shared strings, inline
// strings and cells, under small limits so a bomb is refused quickly.
// Input: the file.
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "platform/excel/workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  const std::string fn = vt::fuzz::writescratch("fz-book.xlsx", data, size);
  vt::excel::treadlimits lim;
  lim.maxpartbytes = 8u << 20;
  lim.maxarea = 1u << 20;
  lim.maxsheets = 64;
  try {
    vt::excel::tworkbook b = vt::excel::readxlsx(fn, lim);
    for (const vt::excel::tsheet& s : b.sheets) {
      if (static_cast<std::uint64_t>(s.rows()) * s.cols() > lim.maxarea) __builtin_trap();
      std::string t;
      for (int r = 0; r < s.rows(); ++r)
        for (int c = 0; c < s.cols(); ++c) vt::excel::celltext(s.at(r, c), t);
    }
  } catch (const vt::excel::eworkbook&) {
  }
  return 0;
}

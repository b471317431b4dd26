#pragma once
// The free-format reading of the raw and Negopy imports: words separated by
// blanks, tabs and line ends, the line count kept so that a bad word can be
// placed.
#include <cstdint>
#include <string>

#include "platform/system/codepage.h"
#include "textio/utextfile.h"

namespace vt {

// The next word into w; false at the end of the file. line counts the line
// ends passed.
inline bool readfreeword(textfile& f, std::string& w, std::int64_t& line) {
  w.clear();
  char32_t c;
  while (f.peekchar(c) && c <= U' ') {
    f.readchar(c);
    if (c == U'\n') ++line;
  }
  while (f.peekchar(c) && c > U' ') {
    f.readchar(c);
    sys::appendutf8(w, c);
  }
  return !w.empty();
}

}  // namespace vt

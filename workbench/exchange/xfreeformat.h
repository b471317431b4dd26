#pragma once
// The free-format reading of the raw and Negopy imports: words separated by
// blanks, tabs and line ends, the line count kept so that a bad word can be
// placed.
#include <cstdint>
#include <string>

#include "platform/system/codepage.h"
#include "textio/utextfile.h"

namespace vt {

// A character below a blank that no text file holds (all but tab, the line
// ends, form feed and the end-of-file mark): a file with one is no text.
inline bool isoddcontrol(char32_t c) {
  return c < U' ' && c != U'\t' && c != U'\n' && c != U'\v' && c != U'\f' && c != U'\r' && c != 0x1A;
}

// The first odd control character a reading passed over, and its line.
struct freeoddcontrol {
  bool seen = false;
  char32_t c = 0;
  std::int64_t line = 0;  // counted from 1
};

// The next word into w; false at the end of the file. line counts the line
// ends passed; odd, when given, notes the first odd control character
// passed over.
inline bool readfreeword(textfile& f, std::string& w, std::int64_t& line, freeoddcontrol* odd = nullptr) {
  w.clear();
  char32_t c;
  while (f.peekchar(c) && c <= U' ') {
    f.readchar(c);
    if (c == U'\n') ++line;
    if (odd && !odd->seen && isoddcontrol(c)) *odd = {true, c, line + 1};
  }
  while (f.peekchar(c) && c > U' ') {
    f.readchar(c);
    sys::appendutf8(w, c);
  }
  return !w.empty();
}

}  // namespace vt

#pragma once
// The conversion error of text-to-number reads that have no fallback left:
// a string vector's cell read as an integer, or a real cell's text and its
// fallback text that are both no number.
#include <string>

#include "core/general/ucommon.h"

namespace vt {

struct econverterror : efailure {
  using efailure::efailure;
};

[[noreturn]] inline void failnotinteger(const std::string& s) {
  throw econverterror("'" + s + "' is not a valid integer value");
}
[[noreturn]] inline void failnotreal(const std::string& s) {
  throw econverterror("'" + s + "' is not a valid floating point value");
}

}  // namespace vt

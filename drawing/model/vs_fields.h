#pragma once
// What the drawing program's dialogs read from their edit boxes.
#include <cstdint>
#include <string>

namespace vt {

// The whole text of a box as a 32-bit integer: blanks before and after, an
// optional sign, decimal digits. False, with v untouched, for anything else.
bool vsfieldinteger(const std::string& s, std::int32_t& v);

}  // namespace vt

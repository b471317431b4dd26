#pragma once
// General helpers used everywhere: message boxes, numeric helpers, text
// utilities, text-to-number conversions and report number formatting.
#include <string>

#include "core/ucommon.h"

namespace vt {

// Message boxes (through the platform's message handler).
bool warnokcancel(const std::string& text);  // true when the user did not choose OK
bool askyesno(const std::string& text);      // true when the user chose Yes
void showerror(const std::string& text);

}  // namespace vt

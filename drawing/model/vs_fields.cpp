#include "drawing/model/vs_fields.h"

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"

namespace vt {

bool vsfieldinteger(const std::string& s, std::int32_t& v) {
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  // The missing default leaves v as it was when the text is not a number.
  return strtoint(s.substr(0, end), v, false, intmissing) == 0;
}

}  // namespace vt

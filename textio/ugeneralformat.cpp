#include "textio/ugeneralformat.h"

#include <algorithm>
#include <cstdio>

namespace vt {

std::string generalformat(double x, std::int32_t digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", static_cast<int>(digits), x);
  std::string s = buf;
  // "1E-05" as "1E-5", the way the general format writes exponents.
  const std::size_t e = s.find('E');
  if (e != std::string::npos) {
    std::size_t d = e + 1;
    if (d < s.size() && (s[d] == '+' || s[d] == '-')) {
      if (s[d] == '+') s.erase(d, 1);
      else ++d;
    }
    while (d + 1 < s.size() && s[d] == '0') s.erase(d, 1);
  }
  return s;
}

std::string generalformat(double x, std::int32_t digits, std::int32_t expdigits) {
  std::string s = generalformat(x, digits);
  const std::size_t e = s.find('E');
  if (e == std::string::npos) return s;
  std::size_t d = e + 1;
  if (d < s.size() && s[d] == '-') ++d;
  const std::size_t have = s.size() - d;
  const std::size_t want = static_cast<std::size_t>(std::clamp(expdigits, 0, 4));
  if (have < want) s.insert(d, want - have, '0');
  return s;
}

}  // namespace vt

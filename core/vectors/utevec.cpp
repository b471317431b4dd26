/*
 * Converts and copies extended-precision values and scales a vector to unit length.
 */
#include "core/vectors/utevec.h"

#include <cmath>
#include <cstring>

#include "core/general/uconverterror.h"
#include "core/general/ugeneral.h"

namespace vt {

std::string tevec::sget(std::int32_t j) const { return floattostr(at(j)); }

void tevec::sput(std::int32_t j, const std::string& s, const std::string& e) {
  extended v = 0;
  if (strtoextended(s, v, false, 0) != 0 && strtoextended(e, v, false, 0) != 0) failnotreal(e);
  at(j) = v;
}

void tevec::put(std::int32_t j, const void* x) { std::memcpy(&at(j), x, sizeof(extended)); }

bool tevec::copy(const tvec& x) { return copycells<tevec>(x, true, false); }

void tevec::norm2unitlength() {
  extended s = 0;
  for (std::int32_t i = 1; i <= n; ++i) s += at(i) * at(i);
  extended r = std::sqrt(s);
  // Written as a negation so that a NaN length returns too; a near-zero vector stays as it is
  // instead of being blown up. (3, 4) has length 5 and becomes (0.6, 0.8).
  if (!(r > 1E-9L)) return;
  for (std::int32_t i = 1; i <= n; ++i) at(i) /= r;
}

}  // namespace vt

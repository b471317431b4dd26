/*
 * Fills, converts and rescales a vector of float cells with the 1-based layout of its base class.
 * Values come in as text, as doubles or from another vector and are rounded to single precision.
 * The scaling methods make one pass to measure and a second to change, and both passes step over
 * missing cells.
 */
#include "core/vectors/utsvec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/general/uconverterror.h"
#include "core/general/ugeneral.h"
#include "core/vectors/eigensign.h"

namespace vt {

bool tsvec::equal(std::int32_t i, std::int32_t j) const { return nearlyequal(at(i), at(j)); }

std::string tsvec::sget(std::int32_t j) const { return realstr(0, 3, at(j)); }

void tsvec::sput(std::int32_t j, const std::string& s, const std::string& e) {
  float v = 0;
  // The fallback e is read only when s fails. When both fail, the error is raised before the cell
  // is touched.
  if (strtosingle(s, v, false, 0) != 0 && strtosingle(e, v, false, 0) != 0) failnotreal(e);
  at(j) = v;
}

void tsvec::put(std::int32_t j, const void* x) {
  double d;
  std::memcpy(&d, x, sizeof d);
  at(j) = static_cast<float>(d);
}

void tsvec::nafill() {
  std::int32_t num = n != 0 ? n : getallocn();
  for (std::int32_t i = 1; i <= num; ++i) at(i) = static_cast<float>(vt::missingvalue);
}

bool tsvec::copy(const tvec& x) { return copycells<tsvec>(x, true, false); }

void tsvec::movefrom(const tsvec& x, std::int32_t num) {
  if (num == 0) num = n;
  // A vector without storage reports a negative length, which the num > 0 test then stops. The
  // self test is needed because memcpy must not be given overlapping blocks.
  num = std::min({num, getallocn(), x.getallocn()});
  if (num > 0 && &x != this) std::memcpy(cell.data() + 1, x.cell.data() + 1, sizeof(float) * num);
}

void tsvec::normalize(double desired) {
  double s = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (!ismissing(at(i))) s += static_cast<double>(at(i)) * at(i);
  double r = std::sqrt(s);
  // Written as a negated test so that a NaN length also stops here. Otherwise 3 and 4 with desired
  // 10 have r = 5 and become 6 and 8.
  if (!(r > 0)) return;
  for (std::int32_t i = 1; i <= n; ++i)
    if (!ismissing(at(i))) at(i) = static_cast<float>(desired * at(i) / r);
}

void tsvec::max1() {
  bool any = false;
  float m = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    float x = at(i);
    if (ismissing(x)) continue;
    // The flag lets the first value start the maximum even when it is negative. Values 2, -4 and 1
    // give m = 2 and become 1, -2 and 0.5.
    if (!any || x > m) m = x;
    any = true;
  }
  if (!any || !(m > 0)) return;
  for (std::int32_t i = 1; i <= n; ++i)
    if (!ismissing(at(i))) at(i) = at(i) / m;
}

bool tsvec::mostlynegative() const {
  return majoritynegative(n, [this](std::int64_t i) { return at(static_cast<std::int32_t>(i)); });
}

std::int32_t tsvec::negcount() const {
  std::int32_t c = 0;
  // The negated test also counts a NaN.
  for (std::int32_t i = 1; i <= n; ++i)
    if (!(at(i) >= 0)) ++c;
  return c;
}

}  // namespace vt

#include "kernels/graphs/ucellrule.h"

#include <cmath>

#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"

namespace vt {

extended arith1(std::int32_t code, extended a, extended b) {
  if (code == 8) return a;
  if (code == 9) return b;
  // The forms refuse an unknown code; one here is the caller's fault.
  if (!arith1code(code)) throw efailure("ERROR in ARITH1: " + intstr(code));
  if (a >= missingthreshold || b >= missingthreshold) return missingvalue;
  switch (code) {
    case 1:
      return a >= b ? a : b;
    case 2:
      return a <= b ? a : b;
    case 3:
      return (a + b) / 2;
    case 4:
      return a + b;
    case 5:
      return std::fabs(b - a);
    case 6:
      return a * b;
    case 7: {
      // Only a divisor of 0 is no quotient: a fixed cut made cells in small
      // units missing. A quotient too large to store is missing as well.
      const extended q = a == 0 ? 1e37L : b / a;
      return std::isfinite(q) && std::fabs(q) < 1e37L ? q : 1e37L;
    }
    case 10:
      return a < b ? 1 : 0;
    case 11:
      return a <= b ? 1 : 0;
    case 12:
      return a == b ? 1 : 0;
    case 13:
      return a > b ? 1 : 0;
    case 14:
      return a >= b ? 1 : 0;
    default:
      return std::fabs(a - b) >= 0.0003L ? 1 : 0;  // 15
  }
}

void symmetrizebyop(smatrix& x, extended& sameprop, extended& reciprocity, std::int32_t missingrule,
                    std::int32_t code) {
  std::int64_t pairs = 0, same = 0, tied = 0, reciprocated = 0;
  const std::int32_t n = x.nr < x.nc ? x.nr : x.nc;
  for (std::int32_t j = 1; j < n; ++j)
    for (std::int32_t l = j + 1; l <= n; ++l) {
      const extended a = x.fget(l, j), b = x.fget(j, l);
      extended v;
      if (a < missingthreshold && b < missingthreshold) {
        ++pairs;
        if (std::fabs(a - b) < 0.0003L) ++same;
        if (a > 0 || b > 0) {
          ++tied;
          if (a > 0 && b > 0) ++reciprocated;
        }
        v = arith1(code, a, b);
      } else if (missingrule == 1) {
        v = a < b ? a : b;
      } else if (missingrule == 2) {
        v = a > b ? a : b;
      } else {
        continue;
      }
      // 1E37 (a division by zero) would fall below the missing threshold in
      // single precision and read back as a number; it is stored as missing.
      if (v >= missingthreshold) v = missingvalue;
      x.fput(l, j, v);
      x.fput(j, l, v);
    }
  sameprop = pairs > 0 ? static_cast<extended>(same) / pairs : missingvalue;
  reciprocity = tied > 0 ? static_cast<extended>(reciprocated) / tied : missingvalue;
}

}  // namespace vt

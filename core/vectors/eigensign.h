#pragma once
// The sign of a principal eigenvector, or of a pair of singular vectors:
// a decomposition may return either sign, so the vector is turned to have
// more positive than negative components. Only the components that are
// not zero vote. On a disconnected network the nodes outside the leading
// component are 0, and counted as not negative they outvote the negative
// ones: a triangle and ten isolates would keep three scores of -0.577.
// Every command that orients a principal vector, and the vectors'
// positivize and mostlynegative, decide through majoritynegative.
#include <cmath>
#include <cstdint>

#include "core/general/ucommon.h"

namespace vt {

// A component whose magnitude is at most this share of the largest is taken
// as 0: below what a single-precision score resolves, and the size of the
// rounding a decomposition leaves on the nodes its vector does not reach.
inline constexpr extended eigensignzero = 1e-6L;

// True when the vector with components at(1) .. at(n) is to change sign:
// more of its nonzero components are negative than positive, or as many
// and the first of largest magnitude is negative. Missing values (1E37 and
// above) and values that are not numbers take no part; a vector with no
// nonzero component keeps its sign. Two passes over the components.
template <class component>
bool majoritynegative(std::int64_t n, component&& at) {
  extended top = 0, topvalue = 0;
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto x = static_cast<extended>(at(i));
    if (!std::isfinite(x) || ismissing(x)) continue;
    if (std::fabs(x) > top) {
      top = std::fabs(x);
      topvalue = x;
    }
  }
  if (!(top > 0)) return false;
  const extended zero = eigensignzero * top;
  std::int64_t balance = 0;  // negative components minus positive ones
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto x = static_cast<extended>(at(i));
    if (!std::isfinite(x) || ismissing(x)) continue;
    if (x < -zero) ++balance;
    else if (x > zero) --balance;
  }
  return balance > 0 || (balance == 0 && topvalue < 0);
}

}  // namespace vt

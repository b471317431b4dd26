/*
 * Lays the levels of a dataset out as rows of one matrix, so that comparing levels becomes
 * comparing rows, and copies a result into one level of a three-way matrix.
 */
#include "workbench/analysis/multivariate/proximities/proximitylevels.h"

#include <algorithm>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"

namespace vt {

bool stackproximitylevels(tsmatds& in, tsmat& stack, bool diagonal) {
  const std::int32_t levels = in.nm;
  const std::int64_t cells = static_cast<std::int64_t>(in.nr) * in.nc;
  // Counted in 64 bits, because nr times nc may exceed what a 32-bit column count can hold.
  if (cells > 2147483647 || !stack.allocsize(levels, static_cast<std::int32_t>(std::max<std::int64_t>(cells, 1))))
    return false;
  std::int32_t copied = 0;
  for (std::int32_t q = 1; q <= levels; ++q) {
    if (!in.loaddat()) return false;
    copied = 0;
    for (std::int32_t i = 1; i <= in.nr; ++i)
      for (std::int32_t j = 1; j <= in.nc; ++j) {
        if (!diagonal && i == j) continue;
        stack.setvalue(q, ++copied, in.getvalue(i, j));
      }
    if (q <= in.mdvn.n) stack.rdvn.safesetvalue(q, in.mdvn.getvalue(q));
  }
  // Leaving out the diagonal of a 4 by 4 level fills 12 of the 16 allocated columns, so nc becomes
  // 12.
  stack.nc = copied;
  return true;
}

void keepproximitylevel(tsmat3ds& out, const tsmat& res, std::int32_t q) {
  for (std::int32_t i = 1; i <= res.nr; ++i)
    for (std::int32_t j = 1; j <= res.nc; ++j) out.setvalue(q, i, j, res.getvalue(i, j));
}

}  // namespace vt

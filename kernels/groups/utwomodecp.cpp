#include "kernels/groups/utwomodecp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/stats/ustats.h"

namespace vt {

void twomodecpstartpartition(sivector& genes, const smatrix& x, bool diagvalid) {
  const std::int32_t nr = x.nr, nc = x.nc;
  const auto firsthalf = [&](std::int32_t count, std::int32_t offset, bool rows) {
    evector total;
    dslvector order;
    if (count < 1 || total.allocsize(count) != 0 || order.allocsize(count) != 0) return;
    for (std::int32_t i = 1; i <= count; ++i) {
      extended s = 0;
      for (std::int32_t j = 1; j <= (rows ? nc : nr); ++j)
        if (diagvalid || i != j) s += rows ? x.getvalue(i, j) : x.getvalue(j, i);
      total[i] = s;
      order[i] = i;
      genes[offset + i] = 2;
    }
    total.sort('D', &order);
    for (std::int32_t r = 1; r <= count / 2; ++r) genes[offset + order[r]] = 1;
  };
  firsthalf(nr, 0, true);
  firsthalf(nc, nr, false);
}

extended twomodecpfitness(const sivector& genes, const smatrix& x) {
  const std::int32_t nr = x.nr, nc = x.nc;
  std::int32_t a = 0, b = 0;
  for (std::int32_t i = 1; i <= nr; ++i) a += genes[i] == 1 ? 1 : 0;
  for (std::int32_t j = 1; j <= nc; ++j) b += genes[nr + j] == 1 ? 1 : 0;
  if (a < 3 || a > nr - 3 || b < 3 || b > nc - 3) return 0;
  bestimator e;
  for (std::int32_t i = 1; i <= nr; ++i) {
    const bool corerow = genes[i] == 1;
    for (std::int32_t j = 1; j <= nc; ++j) {
      const bool corecol = genes[nr + j] == 1;
      if (corerow != corecol) continue;  // no ideal for the mixed blocks
      e.addcase(x.getvalue(i, j), corerow ? 1 : 0);
    }
  }
  e.calc();
  if (!(e.corr < missingthreshold) || !std::isfinite(static_cast<double>(e.corr))) return 0;
  return std::max<extended>(0, e.corr);
}

}  // namespace vt

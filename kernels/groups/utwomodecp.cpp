#include "kernels/groups/utwomodecp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"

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
  // Pearson from the sums: the ideal is 1 on exactly the core x core cells,
  // so sum y = sum y^2 = their count and sum xy = their total.
  std::vector<unsigned char> corecol(static_cast<std::size_t>(nc));
  for (std::int32_t j = 1; j <= nc; ++j) corecol[static_cast<std::size_t>(j - 1)] = genes[nr + j] == 1 ? 1 : 0;
  double n = 0, sx = 0, sxx = 0, sxy = 0, sy = 0;
  for (std::int32_t i = 1; i <= nr; ++i) {
    const unsigned char corerow = genes[i] == 1 ? 1 : 0;
    const float* r = x.row(i);
    double cnt = 0, s = 0, q = 0;
    for (std::int32_t j = 0; j < nc; ++j) {
      const double v = r[j];
      // The mixed blocks have no ideal; missing cells drop out as well.
      if (corecol[static_cast<std::size_t>(j)] != corerow || v >= 1E37) continue;
      cnt += 1;
      s += v;
      q += v * v;
    }
    n += cnt;
    sx += s;
    sxx += q;
    if (corerow) {
      sxy += s;
      sy += cnt;
    }
  }
  const double vx = n * sxx - sx * sx, vy = n * sy - sy * sy;
  // All kept cells or all ideals alike: no correlation, and no perfect fit.
  if (!(vx > 1E-12 * n * n) || !(vy > 0)) return 0;
  const double r = (n * sxy - sx * sy) / std::sqrt(vx * vy);
  return std::isfinite(r) ? std::max(0.0, std::min(1.0, r)) : 0;
}

}  // namespace vt

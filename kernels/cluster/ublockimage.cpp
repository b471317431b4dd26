#include "kernels/cluster/ublockimage.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/stats/ustats.h"

namespace vt {

namespace {

// Every class of the first `count` items lies in 1..k.
bool blockclassesfit(const sivector& part, std::int32_t count, std::int32_t k) {
  if (count > 0 && (!part.hasval() || std::min(part.n, part.allocn) < count)) return false;
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t c = part[i];
    if (c < 1 || c > k) return false;
  }
  return true;
}

// The mean of each block's counted cells into out and, when sd is given, the
// population standard deviation beside it (Welford's update per block, so a
// block of large equal values gives 0, not rounding noise).
smallint blockmeans(const smatrix& data, smatrix& out, const sivector& rowpart, const sivector& colpart,
                    std::int32_t kr, std::int32_t kc, bool diag, smatrix* sd = nullptr) {
  statuscode = 0;
  const std::int32_t nr = data.nr, nc = data.nc;
  if (kr < 1 || kc < 1 || !blockclassesfit(rowpart, nr, kr) || !blockclassesfit(colpart, nc, kc))
    return static_cast<smallint>(statuscode = 1);
  if (out.allocsize(kr, kc) != 0) return static_cast<smallint>(statuscode);
  if (sd && sd->allocsize(kr, kc) != 0) return static_cast<smallint>(statuscode);
  try {
    std::vector<extended> sum(static_cast<std::size_t>(kr) * kc, 0);
    std::vector<std::int64_t> count(sum.size(), 0);
    std::vector<double> mean(sd ? sum.size() : 0, 0), m2(mean.size(), 0);
    for (std::int32_t i = 1; i <= nr; ++i) {
      const std::size_t rb = static_cast<std::size_t>(rowpart[i] - 1) * kc;
      for (std::int32_t j = 1; j <= nc; ++j) {
        if (i == j && !diag) continue;
        const extended x = data.getvalue(i, j);
        if (!(x < missingthreshold)) continue;
        const std::size_t b = rb + static_cast<std::size_t>(colpart[j] - 1);
        sum[b] += x;
        ++count[b];
        if (sd) {
          const double dx = static_cast<double>(x) - mean[b];
          mean[b] += dx / static_cast<double>(count[b]);
          m2[b] += dx * (static_cast<double>(x) - mean[b]);
        }
      }
    }
    for (std::int32_t r = 1; r <= kr; ++r)
      for (std::int32_t c = 1; c <= kc; ++c) {
        const std::size_t b = static_cast<std::size_t>(r - 1) * kc + static_cast<std::size_t>(c - 1);
        out.fput(r, c, count[b] == 0 ? missingvalue : sum[b] / static_cast<extended>(count[b]));
        if (sd) sd->fput(r, c, count[b] == 0 ? missingvalue : std::sqrt(m2[b] / static_cast<double>(count[b])));
      }
  } catch (const std::bad_alloc&) {
    return static_cast<smallint>(statuscode = 1);
  }
  return 0;
}

}  // namespace

smallint blockimage(const smatrix& data, smatrix& image, const sivector& part, std::int32_t k, bool diag) {
  statuscode = 0;
  if (k == 0) {
    const std::int32_t top = part.hasval() ? std::min(part.n, part.allocn) : 0;
    for (std::int32_t i = 1; i <= top; ++i) k = std::max<std::int32_t>(k, part[i]);
    if (k == 0) return 0;
  }
  return blockmeans(data, image, part, part, k, k, diag);
}

smallint densitytable(const smatrix& data, smatrix& table, const sivector& rowpart, const sivector& colpart,
                      std::int32_t kr, std::int32_t kc, bool diag) {
  const smallint s = blockmeans(data, table, rowpart, colpart, kr, kc, diag);
  if (s == 0) table.title = "Density Table";
  return s;
}

smallint densitysdtable(const smatrix& data, smatrix& table, smatrix& sd, const sivector& rowpart,
                        const sivector& colpart, std::int32_t kr, std::int32_t kc, bool diag) {
  return blockmeans(data, table, rowpart, colpart, kr, kc, diag, &sd);
}

smallint blockfit(float& fit, const smatrix& data, const smatrix& image, bool diag, const sivector& colpart,
                  const sivector& rowpart) {
  statuscode = 0;
  const std::int32_t nr = data.nr, nc = data.nc;
  if (!blockclassesfit(rowpart, nr, std::min(image.nr, image.allocnr)) ||
      !blockclassesfit(colpart, nc, std::min(image.nc, image.allocnc)))
    return 1;
  const bool skipdiag = nr == nc && !diag;
  bestimator acc;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (skipdiag && i == j) continue;
      const extended x = data.getvalue(i, j);
      const extended y = image.getvalue(rowpart[i], colpart[j]);
      if (x < missingthreshold && y < missingthreshold) acc.addrcase(y, x);
    }
  acc.rcalc();
  const extended r = acc.corr;
  fit = r < 1.0000001L ? static_cast<float>(r * r) : static_cast<float>(missingvalue);
  return 0;
}

}  // namespace vt

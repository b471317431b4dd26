#include "kernels/cluster/ublockimage.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/matrices/utmat.h"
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

// Every counted cell (i, j) into its block: cell(i, j) its value, rowof(i)
// and colof(j) its classes, already checked to lie in 1..kr and 1..kc.
template <class cellfn, class rowfn, class colfn>
void blockaccumulate(std::int32_t nr, std::int32_t nc, bool diag, std::int32_t kc, const cellfn& cell,
                     const rowfn& rowof, const colfn& colof, std::vector<blockcells>& blocks) {
  for (std::int32_t i = 1; i <= nr; ++i) {
    const std::size_t rb = static_cast<std::size_t>(rowof(i) - 1) * static_cast<std::size_t>(kc);
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (i == j && !diag) continue;
      const extended x = cell(i, j);
      blockcells& b = blocks[rb + static_cast<std::size_t>(colof(j) - 1)];
      if (!(x < missingthreshold)) {
        ++b.missing;
        continue;
      }
      if (b.n == 0 || x < b.min) b.min = x;
      if (b.n == 0 || x > b.max) b.max = x;
      ++b.n;
      b.sum += x;
      b.ssq += x * x;
      const double dx = static_cast<double>(x) - b.mean;
      b.mean += dx / static_cast<double>(b.n);
      b.m2 += dx * (static_cast<double>(x) - b.mean);
    }
  }
}

bool blockvectorfits(const std::vector<std::int32_t>& part, std::int32_t count, std::int32_t k) {
  if (static_cast<std::int64_t>(part.size()) < static_cast<std::int64_t>(count) + 1) return false;
  for (std::int32_t i = 1; i <= count; ++i)
    if (part[static_cast<std::size_t>(i)] < 1 || part[static_cast<std::size_t>(i)] > k) return false;
  return true;
}

// The mean of each block's counted cells into out and, when sd is given, the
// population standard deviation beside it (Welford's update per block, so a
// block of large equal values gives 0, not rounding noise).
smallint blockmeans(const smatrix& data, smatrix& out, const sivector& rowpart, const sivector& colpart,
                    std::int32_t kr, std::int32_t kc, bool diag, smatrix* sd = nullptr) {
  const std::int32_t nr = data.nr, nc = data.nc;
  if (kr < 1 || kc < 1 || !blockclassesfit(rowpart, nr, kr) || !blockclassesfit(colpart, nc, kc)) return 1;
  if (const smallint s = out.allocsize(kr, kc); s != 0) return s;
  if (sd)
    if (const smallint s = sd->allocsize(kr, kc); s != 0) return s;
  try {
    std::vector<blockcells> blocks(static_cast<std::size_t>(kr) * static_cast<std::size_t>(kc));
    blockaccumulate(
        nr, nc, diag, kc, [&data](std::int32_t i, std::int32_t j) { return data.getvalue(i, j); },
        [&rowpart](std::int32_t i) { return static_cast<std::int32_t>(rowpart[i]); },
        [&colpart](std::int32_t j) { return static_cast<std::int32_t>(colpart[j]); }, blocks);
    for (std::int32_t r = 1; r <= kr; ++r)
      for (std::int32_t c = 1; c <= kc; ++c) {
        const blockcells& b = blocks[static_cast<std::size_t>(r - 1) * kc + static_cast<std::size_t>(c - 1)];
        out.fput(r, c, b.n == 0 ? missingvalue : b.sum / static_cast<extended>(b.n));
        if (sd) sd->fput(r, c, b.n == 0 ? missingvalue : b.sd());
      }
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

}  // namespace

smallint blockcellstats(const tmat& data, std::vector<blockcells>& blocks, const std::vector<std::int32_t>& rowpart,
                        const std::vector<std::int32_t>& colpart, std::int32_t kr, std::int32_t kc, bool diag) {
  if (kr < 1 || kc < 1 || !blockvectorfits(rowpart, data.nr, kr) || !blockvectorfits(colpart, data.nc, kc)) return 1;
  try {
    blocks.assign(static_cast<std::size_t>(kr) * static_cast<std::size_t>(kc), blockcells{});
    blockaccumulate(
        data.nr, data.nc, diag, kc, [&data](std::int32_t i, std::int32_t j) { return data.fget(i, j); },
        [&rowpart](std::int32_t i) { return rowpart[static_cast<std::size_t>(i)]; },
        [&colpart](std::int32_t j) { return colpart[static_cast<std::size_t>(j)]; }, blocks);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

smallint blockimage(const smatrix& data, smatrix& image, const sivector& part, std::int32_t k, bool diag) {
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

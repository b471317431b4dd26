#include "kernels/cohesion/udensity.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/unonzerocells.h"
#include "core/matrices/utsmat.h"
#include "kernels/graphs/usourceblocks.h"
#include "platform/system/parallel.h"

namespace vt {

namespace {

// A block of rows' share of the density pass.
struct densitypart {
  std::int64_t n = 0;
  long double sum = 0;
  bool binary = true;
};

// f(rowfirst, rowlast, part) over fixed blocks of rows on every core, the
// parts taken up in block order.
template <class F, class C>
void densityblocks(std::int32_t rows, F f, C combine) {
  sys::blockrunner runner(sys::blockcount(rows, nodesourceblock));
  std::vector<densitypart> parts(static_cast<std::size_t>(runner.buffers()));
  runner.run(
      [&](std::int64_t b, int, int buf) {
        densitypart& p = parts[static_cast<std::size_t>(buf)];
        p = densitypart();
        const auto first = static_cast<std::int32_t>(b * nodesourceblock + 1);
        const auto last = static_cast<std::int32_t>(std::min<std::int64_t>(rows, (b + 1) * nodesourceblock));
        for (std::int32_t i = first; i <= last; ++i) f(i, p);
      },
      [&](std::int64_t, int buf) { combine(parts[static_cast<std::size_t>(buf)]); });
}

// What the first pass gives: count, sum, mean and average degree; the
// deviation 1E38 until the second pass. All 1E38 without counted cells.
densityrow densitymeans(std::int64_t n, long double sum, bool binary, std::int32_t nr) {
  densityrow r;
  r.n = static_cast<long double>(n);
  r.binary = binary;
  if (n == 0) {
    r.mean = r.sum = r.stddev = r.avgdegree = missingvalue;
    return r;
  }
  r.sum = sum;
  r.mean = sum / r.n;
  r.stddev = missingvalue;
  r.avgdegree = nr > 0 ? sum / nr : missingvalue;
  return r;
}

// The mean and the population deviation in two passes over the counted
// cells (at most 1E37), each in extended precision over blocks of rows
// added in block order: the result does not depend on the number of threads.
template <class Cell>
densityrow densityof(std::int32_t nr, std::int32_t nc, bool diagcounts, Cell cell) {
  // f(x) for the counted cells of row i that are not missing.
  auto eachcounted = [&](std::int32_t i, auto f) {
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (i == j && !diagcounts) continue;
      const long double x = cell(i, j);
      if (x < 1E37L) f(x);
    }
  };
  densitypart all;
  densityblocks(
      nr,
      [&](std::int32_t i, densitypart& p) {
        eachcounted(i, [&p](long double x) {
          ++p.n;
          p.sum += x;
          if (x != 0 && x != 1) p.binary = false;
        });
      },
      [&all](const densitypart& p) {
        all.n += p.n;
        all.sum += p.sum;
        all.binary = all.binary && p.binary;
      });
  densityrow r = densitymeans(all.n, all.sum, all.binary, nr);
  if (all.n == 0) return r;
  long double squares = 0;
  const long double mean = r.mean;
  densityblocks(
      nr,
      [&](std::int32_t i, densitypart& p) {
        eachcounted(i, [&p, mean](long double x) { p.sum += (x - mean) * (x - mean); });
      },
      [&squares](const densitypart& p) { squares += p.sum; });
  const long double variance = squares / r.n;
  r.stddev = variance > 0 ? std::sqrt(variance) : 0;
  return r;
}

}  // namespace

densityrow overalldensity(const tmat& m, bool diagonal) {
  const bool diagcounts = diagonal || m.nr != m.nc;
  // Single cells straight from their rows; other kinds through their cells.
  if (const auto* s = dynamic_cast<const tsmat*>(&m))
    return densityof(m.nr, m.nc, diagcounts, [s](std::int32_t i, std::int32_t j) { return s->row(i)[j - 1]; });
  return densityof(m.nr, m.nc, diagcounts, [&m](std::int32_t i, std::int32_t j) { return m.fget(i, j); });
}

densitycounter::densitycounter(std::int32_t nr, std::int32_t nc, bool diagonal)
    : nr_(nr), nc_(nc), diagcounts_(diagonal || nr != nc) {}

// The parts of overalldensity's blocks of rows, each summed from zero and
// added in block order. Cells whose bytes are all zero add 0 to no sum (a
// sum of +0 and -0 is +0, so a sum is never -0) and are counted alone.
void densitycounter::add(std::int32_t i, const float* row) {
  const bool skipdiagonal = !diagcounts_ && i <= nc_;
  std::int64_t uncounted = skipdiagonal ? 1 : 0;
  eachnonzeroslot(row, nc_, sizeof(float), [&](std::int32_t j) {
    if (j == i && skipdiagonal) return;
    const long double x = row[j - 1];
    if (!(x < 1E37L)) {
      ++uncounted;
      return;
    }
    block_.sum += x;
    if (x != 0 && x != 1) block_.binary = false;
  });
  block_.n += nc_ - uncounted;
  if (++rows_ % nodesourceblock == 0 || rows_ == nr_) {
    all_.n += block_.n;
    all_.sum += block_.sum;
    all_.binary = all_.binary && block_.binary;
    block_ = part();
  }
}

densityrow densitycounter::result() { return densitymeans(all_.n, all_.sum, all_.binary, nr_); }

}  // namespace vt

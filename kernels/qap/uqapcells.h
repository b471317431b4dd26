#pragma once
// The inner loops of the QAP tests: a statistic of a(i, j) against
// b(p(i), p(j)) over the cell set, for one node permutation p, read straight
// from the single-precision cells (no copies, nothing allocated per call).
//
// Cell set: the lower triangle (i > j) when sym, else every off-diagonal cell.
// With hasna, a cell drops out when a(i, j) or its partner b(p(i), p(j)) is
// missing (1E37 or more, the matrices' own test).
//
// The correlation comes from sums of values shifted by the rounded means of
// the two matrices (so the subtraction of the squared mean loses little), in
// double precision. When no cell can drop out and the partners of the cell
// set always form the same multiset (every off-diagonal cell, or a symmetric
// b under the lower triangle), only the cross-product sum varies with p and
// the rest is computed once. For whole-number data every sum is exact, so two
// permutations with the same pairs give the same correlation bit for bit:
// ties are decided exactly.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/vectors/utivec.h"
#include "kernels/stats/utcorr.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"

namespace vt {

class tsmat;

// The permutation loop of the QAP tests. count permutations of p, each
// made from the previous one by next(p) (drawing from the global generator)
// one after another on the calling thread; stat(permutation, worker)
// evaluates each (worker below sys::threadcount(), for scratch space), on
// every core a batch at a time, and tally(value) takes the values up in the
// order drawn, so the results are those of one thread. With a monitor, each
// tally is a step of it; false when it asked to stop.
template <class value, class draw, class statistic, class take>
bool qapdrawnpermutations(tivec& p, std::int64_t count, draw next, statistic stat, take tally,
                          sys::progressmonitor* monitor = nullptr) {
  const std::int32_t* pv = p.cell.data();
  std::int64_t taken = 0;
  bool stopped = false;
  auto takeup = [&](const value& v) {
    tally(v);
    ++taken;
    if (monitor && monitor->step(taken)) stopped = true;
  };
  const int threads = sys::threadcount();
  if (threads == 1 || count < 2) {
    for (std::int64_t k = 0; k < count && !stopped; ++k) {
      next(p);
      takeup(stat(pv, 0));
    }
    return !stopped;
  }
  const std::size_t width = static_cast<std::size_t>(p.n) + 1;  // a permutation with its unused element 0
  const std::int64_t batch = std::min<std::int64_t>(count, 16 * static_cast<std::int64_t>(threads));
  std::vector<std::int32_t> drawn(static_cast<std::size_t>(batch) * width);
  std::vector<value> values(static_cast<std::size_t>(batch));
  for (std::int64_t k = 0; k < count && !stopped; k += batch) {
    const std::int64_t m = std::min(batch, count - k);
    for (std::int64_t t = 0; t < m; ++t) {
      next(p);
      std::copy_n(pv, width, drawn.data() + static_cast<std::size_t>(t) * width);
    }
    sys::blockrunner runner(m, threads);
    runner.run(
        [&](std::int64_t t, int worker, int) {
          values[static_cast<std::size_t>(t)] = stat(drawn.data() + static_cast<std::size_t>(t) * width, worker);
        },
        [&](std::int64_t t, int) { takeup(values[static_cast<std::size_t>(t)]); });
  }
  return !stopped;
}

// The same with each permutation shuffling the previous one further.
template <class value, class statistic, class take>
bool qappermutations(tivec& p, std::int64_t count, statistic stat, take tally,
                     sys::progressmonitor* monitor = nullptr) {
  return qapdrawnpermutations<value>(
      p, count, [](tivec& q) { q.randomlypermute(false); }, stat, tally, monitor);
}

class qapcells {
 public:
  // n nodes of a and b (at most their rows and columns). The matrices must
  // outlive the object and stay unchanged.
  void prepare(const tsmat& a, const tsmat& b, std::int32_t n, bool sym, bool hasna);

  std::int32_t nodes() const { return n_; }
  // Sum of a(i, j) * b(p[i], p[j]); p[1..n] are 1-based node numbers.
  double crossproduct(const std::int32_t* p) const;
  // sqrt(sum a^2 sum b^2) over the present cells of the set in a and every
  // present off-diagonal cell of b: by Cauchy-Schwarz a bound of the sum of
  // |a(i, j) b(p(i), p(j))| under any p, the scale of a tie between two
  // cross-product sums (kernels/stats/permutationties.h).
  double crossproductbound() const;
  // The finished record of tcorr.calc over the pairs (a(i, j), b(p[i], p[j])).
  void correlation(const std::int32_t* p, tcorrrec& r) const;
  // visit(x, y) for every pair (a(i, j), b(p[i], p[j])) of the cell set that
  // does not drop out, row by row: for statistics that need each pair.
  template <class F>
  void forpairs(const std::int32_t* p, F&& visit) const {
    const std::int32_t* q = p + 1;
    for (std::int32_t i = 1; i <= n_; ++i) {
      const float* ar = a_ + (i - 1) * sa_;
      const float* br = b_ + (p[i] - 1) * sb_;
      const std::int32_t last = sym_ ? i - 1 : n_;
      for (std::int32_t j = 0; j < last; ++j) {
        if (j == i - 1) continue;
        const float x = ar[j], y = br[q[j] - 1];
        if (masked_ && (static_cast<double>(x) >= 1E37 || static_cast<double>(y) >= 1E37)) continue;
        visit(x, y);
      }
    }
  }

 private:
  struct sums {
    double n = 0, x = 0, xx = 0, y = 0, yy = 0, xy = 0;
  };
  void finish(const sums& s, tcorrrec& r) const;

  const float* a_ = nullptr;
  const float* b_ = nullptr;
  std::int64_t sa_ = 0, sb_ = 0;  // row strides
  std::int32_t n_ = 0;
  bool sym_ = false;
  bool masked_ = false;     // some cell can drop out
  bool fixedy_ = false;     // the partners' multiset does not depend on p
  double ra_ = 0, rb_ = 0;  // shifts
  sums fixed_;              // n, x, xx (and y, yy when fixedy_) of the unmasked case
};

}  // namespace vt

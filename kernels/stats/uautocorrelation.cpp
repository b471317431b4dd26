#include "kernels/stats/uautocorrelation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/firstgen/uvector.h"
#include "kernels/random/urangen.h"
#include "core/vectors/utivec.h"
#include "kernels/qap/uqapcells.h"
#include "platform/system/progress.h"

namespace vt {

joincountvalues countjoins(const tiepairs& ties, const std::int32_t* codes) {
  joincountvalues c;
  for (const auto& [i, j] : ties) {
    const std::int32_t a = codes[i], b = codes[j];
    if (a != b) {
      ++c.c12;
    } else if (a == 1) {
      ++c.c11;
    } else {
      ++c.c22;
    }
  }
  return c;
}

joincountexpected expectedjoins(std::int64_t t, std::int64_t m1, std::int64_t m2) {
  joincountexpected e;
  const double n = static_cast<double>(m1 + m2);
  if (n < 2) return e;
  const double pairs = n * (n - 1), td = static_cast<double>(t);
  const double a = static_cast<double>(m1), b = static_cast<double>(m2);
  e.e11 = td * a * (a - 1) / pairs;
  e.e12 = 2 * td * a * b / pairs;
  e.e22 = td * b * (b - 1) / pairs;
  return e;
}

double pairstatistic::value(const std::int32_t* p) const {
  const auto un = static_cast<std::size_t>(n);
  double s = 0;
  for (std::size_t i = 0; i < un; ++i) {
    const double* wrow = w.data() + static_cast<std::size_t>(p[i]) * un;
    const double* mrow = m.data() + i * un;
    for (std::size_t j = 0; j < un; ++j) {
      if (i == j && !diagonal) continue;
      const double x = wrow[static_cast<std::size_t>(p[j])] * mrow[j];
      if (x < 1E37) s += x;
    }
  }
  return s;
}

void gearypairs(std::vector<double>& m, const std::vector<std::vector<double>>& x, std::int32_t n) {
  const auto un = static_cast<std::size_t>(n);
  m.assign(un * un, 0.0);
  for (std::size_t i = 0; i < un; ++i)
    for (std::size_t j = 0; j < i; ++j) {
      double s = 0;
      for (std::size_t c = 0; c < x[i].size(); ++c) {
        const double d = x[i][c] - x[j][c];
        s += d * d;
      }
      m[i * un + j] = m[j * un + i] = s;
    }
}

void moranpairs(std::vector<double>& m, const std::vector<std::vector<double>>& x, std::int32_t n) {
  const auto un = static_cast<std::size_t>(n);
  m.assign(un * un, 0.0);
  for (std::size_t i = 0; i < un; ++i)
    for (std::size_t j = 0; j <= i; ++j) {
      double s = 0;
      for (std::size_t c = 0; c < x[i].size(); ++c) s += x[i][c] * x[j][c];
      m[i * un + j] = m[j * un + i] = s;
    }
}

permutationresult permutationtest(const std::function<double(const std::int32_t*)>& stat, std::int32_t n,
                                  std::int64_t count, sys::progressmonitor* progress) {
  permutationresult r;
  dslvector perm;
  if (n > 0 && perm.allocsize(n) == 0) {
    perm.n = n;
    for (std::int32_t i = 1; i <= n; ++i) perm[i] = i;
  }
  std::vector<std::int32_t> p(static_cast<std::size_t>(n));
  auto load = [&] {
    for (std::int32_t i = 1; i <= n; ++i) p[static_cast<std::size_t>(i - 1)] = perm.iget(i) - 1;
  };
  load();
  r.observed = stat(p.data());
  const double absobserved = std::fabs(r.observed);
  double m2 = 0;
  // Drawn in order, computed on every core, taken up in order: the counts,
  // the mean and the sd are those of one pass.
  tivec drawn;
  if (count > 0 && drawn.allocsize(std::max(n, 1))) {
    drawn.n = std::max(n, 0);
    r.stopped = !qapdrawnpermutations<double>(
        drawn, count,
        [&](tivec& q) {
          if (n > 0) randompermute(perm);
          for (std::int32_t i = 1; i <= n; ++i) q.cell[static_cast<std::size_t>(i)] = perm.iget(i) - 1;
        },
        [&](const std::int32_t* q, int) { return stat(q + 1); },
        [&](double s) {
          ++r.iterations;
          if (s >= r.observed) ++r.large;
          if (s <= r.observed) ++r.small;
          if (std::fabs(s) >= absobserved) ++r.abslarge;
          const double delta = s - r.mean;
          r.mean += delta / static_cast<double>(r.iterations);
          m2 += delta * (s - r.mean);
        },
        progress);
  }
  if (r.iterations > 0) r.sd = std::sqrt(m2 / static_cast<double>(r.iterations));
  return r;
}

}  // namespace vt

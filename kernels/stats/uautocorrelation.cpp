#include "kernels/stats/uautocorrelation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/firstgen/uvector.h"
#include "kernels/random/urangen.h"
#include "core/vectors/utivec.h"
#include "kernels/qap/uqapcells.h"
#include "platform/system/parallel.h"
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
      const double wv = wrow[static_cast<std::size_t>(p[j])];
      if (wv >= 1E37) continue;  // a missing weight
      const double x = wv * mrow[j];
      if (x < 1E37) s += x;
    }
  }
  return s;
}

void pairstatistic::index() {
  colstart.clear();
  colrows.clear();
  rowcount.clear();
  colweights.clear();
  const auto un = static_cast<std::size_t>(n);
  auto counts = [&](std::size_t a, std::size_t b) {
    return w[a * un + b] != 0 && w[a * un + b] < 1E37 && (diagonal || a != b);
  };
  std::size_t nonzero = 0;
  for (std::size_t a = 0; a < un; ++a)
    for (std::size_t b = 0; b < un; ++b) nonzero += counts(a, b);
  if (un == 0 || nonzero > un * un / 4) return;
  colstart.reserve(un + 1);
  colrows.reserve(nonzero);
  colweights.reserve(nonzero);
  rowcount.assign(un, 0);
  colstart.push_back(0);
  for (std::size_t b = 0; b < un; ++b) {
    for (std::size_t a = 0; a < un; ++a) {
      if (!counts(a, b)) continue;
      colrows.push_back(static_cast<std::int32_t>(a));
      colweights.push_back(w[a * un + b]);
      ++rowcount[a];
    }
    colstart.push_back(static_cast<std::int64_t>(colrows.size()));
  }
}

namespace {

// A pair with a missing value is NaN, which no weight turns into a term: a
// missing value times a negative one would otherwise be a large negative
// number that passes the 1E37 test.
double gearypair(const double* xi, const double* xj, std::size_t k) {
  double s = 0;
  for (std::size_t c = 0; c < k; ++c) {
    if (xi[c] >= 1E37 || xj[c] >= 1E37) return std::numeric_limits<double>::quiet_NaN();
    const double d = xi[c] - xj[c];
    s += d * d;
  }
  return s;
}

double moranpair(const double* xi, const double* xj, std::size_t k) {
  double s = 0;
  for (std::size_t c = 0; c < k; ++c) {
    if (xi[c] >= 1E37 || xj[c] >= 1E37) return std::numeric_limits<double>::quiet_NaN();
    s += xi[c] * xj[c];
  }
  return s;
}

}  // namespace

void pairstatistic::setpairs(const std::vector<std::vector<double>>& values, bool isgeary) {
  const auto un = static_cast<std::size_t>(n);
  const std::size_t k = un > 0 ? values[0].size() : 0;
  geary = isgeary;
  xcolumns = static_cast<std::int32_t>(k);
  x.assign(un * k, 0.0);
  for (std::size_t i = 0; i < un; ++i)
    std::copy_n(values[i].begin(), k, x.begin() + static_cast<std::ptrdiff_t>(i * k));
  m.assign(un * un, 0.0);
  // M(i, j) and M(j, i) are the same double: x_i - x_j is -(x_j - x_i)
  // exactly and a product does not depend on the order of its factors.
  for (std::size_t i = 0; i < un; ++i)
    for (std::size_t j = 0; j < i + (geary ? 0 : 1); ++j)
      m[i * un + j] = m[j * un + i] = geary ? gearypair(&x[i * k], &x[j * k], k) : moranpair(&x[i * k], &x[j * k], k);
}

namespace {

// Why this is value(p) bit for bit: value adds w * m (w = W(p(i), p(j)),
// m = M(i, j)) when w is not missing (the index leaves missing weights out
// too) and the product is below 1E37, cell by cell, i then j
// ascending, into a double starting at +0. Where w is 0 (either sign) the
// product is a zero, or NaN when m is infinite or NaN, which the test leaves
// out; adding a zero to a nonzero sum leaves it as it is, and the sum is
// never -0 (it starts at +0, a nonzero plus a zero is that nonzero, an exact
// cancellation gives +0 and +0 + -0 is +0), so adding a zero changes
// nothing. Leaving the zero weights out thus changes nothing, provided the
// other terms come in the same order with the same operands: for place i
// the weights of W row p(i) sit in places q(b), q the inverse of p, and are
// taken by ascending place, the same product formed from the same doubles.
// The diagonal cell is i == j, which is a == b for a = p(i), b = p(j).
// With x kept, M(i, j) is formed again by the function that set it from the
// same doubles (the baseline x86-64 target has no fused multiply-add that
// could round one copy differently; the identity test checks it).
//
// The sum over the indexed weights, pair(i, j) giving M(i, j). The weights
// are dealt into their places' rows by a pass over the columns in place
// order, so each row comes out in place order without a sort.
template <class pairvalue>
double sparsesum(const pairstatistic& ps, const std::int32_t* p, pairstatistic::scratch& work, pairvalue pair) {
  const auto un = static_cast<std::size_t>(ps.n);
  const std::size_t total = ps.colrows.size();
  work.place.resize(un);
  work.start.resize(un + 1);
  work.places.resize(total);
  work.weights.resize(total);
  std::int32_t* q = work.place.data();
  std::int64_t* start = work.start.data();
  std::int32_t* places = work.places.data();
  double* weights = work.weights.data();
  for (std::size_t i = 0; i < un; ++i) q[p[i]] = static_cast<std::int32_t>(i);
  // start[i]: where row i's next weight goes.
  start[0] = 0;
  for (std::size_t i = 0; i < un; ++i) start[i + 1] = start[i] + ps.rowcount[static_cast<std::size_t>(p[i])];
  for (std::size_t j = 0; j < un; ++j) {
    const auto b = static_cast<std::size_t>(p[j]);
    const auto end = static_cast<std::size_t>(ps.colstart[b + 1]);
    for (auto t = static_cast<std::size_t>(ps.colstart[b]); t < end; ++t) {
      const auto at = static_cast<std::size_t>(start[q[ps.colrows[t]]]++);
      places[at] = static_cast<std::int32_t>(j);
      weights[at] = ps.colweights[t];
    }
  }
  // Now start[i] is where row i ends; it begins where row i - 1 ended.
  double s = 0;
  std::size_t t = 0;
  for (std::size_t i = 0; i < un; ++i) {
    const auto end = static_cast<std::size_t>(start[i]);
    for (; t < end; ++t) {
      const double x = weights[t] * pair(i, static_cast<std::size_t>(places[t]));
      if (x < 1E37) s += x;
    }
  }
  return s;
}

}  // namespace

double pairstatistic::sparsevalue(const std::int32_t* p, scratch& work) const {
  const auto un = static_cast<std::size_t>(n);
  const auto k = static_cast<std::size_t>(xcolumns);
  if (x.empty()) return sparsesum(*this, p, work, [&](std::size_t i, std::size_t j) { return m[i * un + j]; });
  // The cells setpairs filled, formed again: Geary's diagonal was left at 0.
  if (geary)
    return sparsesum(*this, p, work,
                     [&](std::size_t i, std::size_t j) { return i == j ? 0.0 : gearypair(&x[i * k], &x[j * k], k); });
  return sparsesum(*this, p, work, [&](std::size_t i, std::size_t j) { return moranpair(&x[i * k], &x[j * k], k); });
}

permutationresult permutationtest(const std::function<double(const std::int32_t*)>& stat, std::int32_t n,
                                  std::int64_t count, sys::progressmonitor* progress) {
  return permutationtest([&stat](const std::int32_t* p, int) { return stat(p); }, n, count, progress);
}

permutationresult permutationtest(const std::function<double(const std::int32_t*, int)>& stat, std::int32_t n,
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
  r.observed = stat(p.data(), 0);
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
        [&](const std::int32_t* q, int worker) { return stat(q + 1, worker); },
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

permutationresult permutationtest(const pairstatistic& s, std::int64_t count, sys::progressmonitor* progress) {
  if (!s.indexed()) return permutationtest([&s](const std::int32_t* p) { return s.value(p); }, s.n, count, progress);
  std::vector<pairstatistic::scratch> work(static_cast<std::size_t>(std::max(sys::threadcount(), 1)));
  return permutationtest(
      [&](const std::int32_t* p, int worker) { return s.sparsevalue(p, work[static_cast<std::size_t>(worker)]); }, s.n,
      count, progress);
}

}  // namespace vt

#include "kernels/stats/uautocorrelation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/firstgen/uvector.h"
#include "kernels/random/urangen.h"
#include "core/vectors/utivec.h"
#include "kernels/linalg/ulapack.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/stats/permutationties.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"

namespace vt {

namespace {
// Rows a block of the n x n passes takes on every core: fixed, so that
// sums over blocks do not depend on the thread count.
constexpr std::int64_t autocorrrows = 32;
}  // namespace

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
  sys::reduceblocks(
      n, autocorrrows, nonzero,
      [&](std::size_t& part, std::int64_t first, std::int64_t last) {
        for (auto a = static_cast<std::size_t>(first); a < static_cast<std::size_t>(last); ++a)
          for (std::size_t b = 0; b < un; ++b) part += counts(a, b);
      },
      [](std::size_t& total, const std::size_t& part) { total += part; });
  // From about 1.5% of the cells on, a product over a block of permutations
  // costs less than gathering each permutation's nonzero weights.
  if (un >= 64 && nonzero > un * un / 64 && block()) return;
  wdense.clear();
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
  // exactly and a product does not depend on the order of its factors; so
  // each row is formed whole, on every core. Geary's diagonal stays 0.
  sys::eachblock(n, autocorrrows, [&](std::int64_t first, std::int64_t last) {
    for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(last); ++i)
      for (std::size_t j = 0; j < un; ++j)
        if (!geary || i != j)
          m[i * un + j] = geary ? gearypair(&x[i * k], &x[j * k], k) : moranpair(&x[i * k], &x[j * k], k);
  });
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

bool pairstatistic::block() {
  wdense.clear();
  rowcol.clear();
  wboth.clear();
  valid.clear();
  const auto un = static_cast<std::size_t>(n);
  const auto k = static_cast<std::size_t>(xcolumns);
  if (n < 1 || k == 0 || x.size() != un * k) return false;
  // The largest pair value and weight bound every product.
  std::vector<unsigned char> present(un, 1);
  bool complete = true;
  double pairbound = 0;
  for (std::size_t c = 0; c < k; ++c) {
    double largest = 0;
    for (std::size_t i = 0; i < un; ++i) {
      const double v = x[i * k + c];
      if (v >= 1E37) {
        present[i] = 0;
        complete = false;
      } else if (!std::isfinite(v)) {
        return false;
      } else {
        largest = std::max(largest, std::fabs(v));
      }
    }
    pairbound += geary ? 4 * largest * largest : largest * largest;
  }
  // The largest weight (a maximum: the same whatever the blocks), and
  // whether any weight is not finite.
  struct bound {
    double largest = 0;
    bool finite = true;
  } weights;
  sys::reduceblocks(
      n, autocorrrows, weights,
      [&](bound& part, std::int64_t first, std::int64_t last) {
        for (std::size_t t = static_cast<std::size_t>(first) * un; t < static_cast<std::size_t>(last) * un; ++t) {
          const double v = w[t];
          if (v >= 1E37) continue;
          if (!std::isfinite(v)) part.finite = false;
          else part.largest = std::max(part.largest, std::fabs(v));
        }
      },
      [](bound& total, const bound& part) {
        total.largest = std::max(total.largest, part.largest);
        total.finite = total.finite && part.finite;
      });
  if (!weights.finite || !(weights.largest * pairbound < 1E36)) return false;
  sys::workvector<double> d = lapack::workcells(n, n);
  // Turned column-major in tiles, so that neither side strides through
  // memory; a block of columns a task, each cell written by one task only.
  constexpr std::int64_t tile = 32;
  const auto columns = [&](std::int64_t first, std::int64_t last, auto cell) {
    for (std::size_t a0 = 0; a0 < un; a0 += tile)
      for (auto b0 = static_cast<std::size_t>(first); b0 < static_cast<std::size_t>(last); b0 += tile)
        for (std::size_t a = a0; a < std::min(un, a0 + tile); ++a)
          for (std::size_t b = b0; b < std::min(static_cast<std::size_t>(last), b0 + tile); ++b) cell(a, b);
  };
  sys::eachblock(n, tile, [&](std::int64_t first, std::int64_t last) {
    columns(first, last, [&](std::size_t a, std::size_t b) {
      const double v = w[a * un + b];
      if (v < 1E37 && (a != b || (diagonal && !geary))) d[a + b * un] = v;
    });
  });
  if (geary && complete) {
    // Each actor's row plus column sum, its terms added in the order of a
    // pass over the cells column by column (a sum of its own per actor).
    rowcol.assign(un, 0.0);
    sys::eachblock(n, autocorrrows, [&](std::int64_t first, std::int64_t last) {
      for (auto a = static_cast<std::size_t>(first); a < static_cast<std::size_t>(last); ++a) {
        double r = 0;
        for (std::size_t b = 0; b < a; ++b) r += d[a + b * un];
        for (std::size_t c = 0; c < un; ++c) {
          if (c == a) r += d[a + a * un];
          r += d[c + a * un];
        }
        for (std::size_t b = a + 1; b < un; ++b) r += d[a + b * un];
        rowcol[a] = r;
      }
    });
  } else if (geary) {
    wboth = lapack::workcells(n, n);
    sys::eachblock(n, tile, [&](std::int64_t first, std::int64_t last) {
      columns(first, last, [&](std::size_t a, std::size_t b) { wboth[a + b * un] = d[a + b * un] + d[b + a * un]; });
    });
  }
  if (!complete) valid = std::move(present);
  // y' W y is y' L y with L the lower triangle of W + W' less W's diagonal
  // once: half the products of W y. A block of columns b a task: it alone
  // touches the cells (a, b) and (b, a) for a > b.
  sys::eachblock(n, tile, [&](std::int64_t first, std::int64_t last) {
    for (auto b0 = static_cast<std::size_t>(first); b0 < static_cast<std::size_t>(last); b0 += tile)
      for (std::size_t a0 = b0; a0 < un; a0 += tile)
        for (std::size_t b = b0; b < std::min(static_cast<std::size_t>(last), b0 + tile); ++b)
          for (std::size_t a = std::max(a0, b + 1); a < std::min(un, a0 + tile); ++a) {
            d[a + b * un] += d[b + a * un];
            d[b + a * un] = 0;
          }
  });
  wdense = std::move(d);
  return true;
}

namespace {
// out := A z for the n x n column-major a (its lower triangle alone when
// lower, the cells above it zero) and the n x cols z. Each cell's terms are
// added one after another in the order of a's columns, whatever cols, the
// tiles or the CPU: a column's sums depend on nothing else in the block.
// The dense library's kernels add them in an order of their own, one that
// changes with the product's width and the kernel family, so a
// permutation's value would follow the block it stands in.
void orderedproduct(const double* a, std::size_t n, bool lower, const double* z, std::size_t cols, double* out) {
  constexpr std::size_t rowtile = 128, termtile = 256;
  std::fill(out, out + n * cols, 0.0);
  for (std::size_t r0 = 0; r0 < n; r0 += rowtile) {
    const std::size_t r1 = std::min(n, r0 + rowtile), last = lower ? r1 : n;
    for (std::size_t k0 = 0; k0 < last; k0 += termtile) {
      const std::size_t k1 = std::min(last, k0 + termtile);
      std::size_t j = 0;
      // Two columns at a time share the loads of a; four terms a pass,
      // added left to right.
      for (; j + 2 <= cols; j += 2) {
        double* __restrict o = out + j * n;
        double* __restrict p = o + n;
        const double* y = z + j * n;
        const double* q = y + n;
        std::size_t k = k0;
        for (; k + 4 <= k1; k += 4) {
          const double* __restrict c0 = a + k * n;
          const double* __restrict c1 = c0 + n;
          const double* __restrict c2 = c1 + n;
          const double* __restrict c3 = c2 + n;
          const double y0 = y[k], y1 = y[k + 1], y2 = y[k + 2], y3 = y[k + 3];
          const double q0 = q[k], q1 = q[k + 1], q2 = q[k + 2], q3 = q[k + 3];
          for (std::size_t r = r0; r < r1; ++r) {
            o[r] = o[r] + c0[r] * y0 + c1[r] * y1 + c2[r] * y2 + c3[r] * y3;
            p[r] = p[r] + c0[r] * q0 + c1[r] * q1 + c2[r] * q2 + c3[r] * q3;
          }
        }
        for (; k < k1; ++k) {
          const double* __restrict c0 = a + k * n;
          const double y0 = y[k], q0 = q[k];
          for (std::size_t r = r0; r < r1; ++r) {
            o[r] = o[r] + c0[r] * y0;
            p[r] = p[r] + c0[r] * q0;
          }
        }
      }
      for (; j < cols; ++j) {
        double* __restrict o = out + j * n;
        const double* y = z + j * n;
        for (std::size_t k = k0; k < k1; ++k) {
          const double* __restrict c0 = a + k * n;
          const double y0 = y[k];
          for (std::size_t r = r0; r < r1; ++r) o[r] = o[r] + c0[r] * y0;
        }
      }
    }
  }
}
}  // namespace

// A multiple of 8 permutations: up to 256 a block, while z and W z stay
// within 4 MB each, so that a tile of W serves every column of the block;
// narrower where the sums would make fewer than 16 blocks, so that the
// cores share them.
std::int32_t pairstatistic::blockwidth(std::int64_t sums) const {
  const std::int32_t columns = std::min<std::int32_t>(256, 524288 / std::max(n, 1));
  const std::int32_t widest = std::clamp(columns / std::max(xcolumns, 1) / 8 * 8, 8, 256);
  if (sums < 1) return widest;
  const std::int64_t shared = (sums + 16 * 8 - 1) / (16 * 8) * 8;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(shared, 8, widest));
}

void pairstatistic::blockvalues(const std::int32_t* perms, std::int32_t count, double* out, blockscratch& work) const {
  const auto un = static_cast<std::size_t>(n);
  const auto k = static_cast<std::size_t>(xcolumns);
  const auto uc = static_cast<std::size_t>(count);
  const bool masked = !valid.empty();
  // Column t k + c of z: column c of x moved by permutation t.
  work.z.assign(un * k * uc, 0.0);
  work.wz.resize(un * k * uc);
  for (std::size_t t = 0; t < uc; ++t) {
    const std::int32_t* p = perms + t * un;
    for (std::size_t c = 0; c < k; ++c) {
      double* z = work.z.data() + (t * k + c) * un;
      for (std::size_t i = 0; i < un; ++i)
        if (!masked || valid[i]) z[static_cast<std::size_t>(p[i])] = x[i * k + c];
    }
  }
  orderedproduct(wdense.data(), un, true, work.z.data(), k * uc, work.wz.data());
  // (W + W') v for each permutation when actors drop out.
  const bool moving = geary && masked;
  if (moving) {
    work.v.assign(un * uc, 0.0);
    work.wv.resize(un * uc);
    for (std::size_t t = 0; t < uc; ++t)
      for (std::size_t i = 0; i < un; ++i) work.v[t * un + static_cast<std::size_t>(perms[t * un + i])] = valid[i];
    orderedproduct(wboth.data(), un, false, work.v.data(), uc, work.wv.data());
  }
  for (std::size_t t = 0; t < uc; ++t) {
    const double* r = moving ? work.wv.data() + t * un : rowcol.data();
    double sum = 0;
    for (std::size_t c = 0; c < k; ++c) {
      const double* z = work.z.data() + (t * k + c) * un;
      const double* wz = work.wz.data() + (t * k + c) * un;
      double cross = 0, squares = 0;
      for (std::size_t a = 0; a < un; ++a) cross += z[a] * wz[a];
      if (geary)
        for (std::size_t a = 0; a < un; ++a) squares += z[a] * z[a] * r[a];
      sum += geary ? squares - 2 * cross : cross;
    }
    out[t] = sum;
  }
}

double pairstatistic::termbound() const {
  const auto un = static_cast<std::size_t>(n);
  auto counts = [&](std::size_t a, std::size_t b) {
    return w[a * un + b] < 1E37 && (a != b || (diagonal && !(geary && !x.empty())));
  };
  if (x.empty()) {
    double weights = 0, largest = 0;
    for (std::size_t a = 0; a < un; ++a)
      for (std::size_t b = 0; b < un; ++b) {
        if (!counts(a, b)) continue;
        weights += std::fabs(w[a * un + b]);
        if (std::isfinite(m[a * un + b])) largest = std::max(largest, std::fabs(m[a * un + b]));
      }
    return weights * largest;
  }
  // Each row's and each column's sum in the order of one pass row by row:
  // rows a block of rows a task, columns a block of columns.
  std::vector<double> rows(un, 0.0), cols(un, 0.0);
  sys::eachblock(n, autocorrrows, [&](std::int64_t first, std::int64_t last) {
    for (auto a = static_cast<std::size_t>(first); a < static_cast<std::size_t>(last); ++a)
      for (std::size_t b = 0; b < un; ++b)
        if (counts(a, b)) rows[a] += std::fabs(w[a * un + b]);
  });
  sys::eachblock(n, 256, [&](std::int64_t first, std::int64_t last) {
    for (std::size_t a = 0; a < un; ++a)
      for (auto b = static_cast<std::size_t>(first); b < static_cast<std::size_t>(last); ++b)
        if (counts(a, b)) cols[b] += std::fabs(w[a * un + b]);
  });
  double r = 0;
  for (std::size_t a = 0; a < un; ++a) r = std::max({r, rows[a], cols[a]});
  const auto k = static_cast<std::size_t>(xcolumns);
  double squares = 0;
  for (std::size_t i = 0; i < un; ++i) {
    double own = 0;
    bool present = true;
    for (std::size_t c = 0; c < k && present; ++c) {
      const double v = x[i * k + c];
      present = v < 1E37;
      own += v * v;
    }
    if (present) squares += own;
  }
  return (geary ? 4 : 1) * r * squares;
}

permutationresult permutationtest(const std::function<double(const std::int32_t*)>& stat, std::int32_t n,
                                  std::int64_t count, double scale, sys::progressmonitor* progress) {
  return permutationtest([&stat](const std::int32_t* p, int) { return stat(p); }, n, count, scale, progress);
}

namespace {

// The counts and Welford's running mean and sum of squares, the permuted
// values taken up in the order drawn.
struct tallies {
  permutationresult& r;
  double absobserved = 0, m2 = 0, scale = 0;
  tallies(permutationresult& result, double tiescale)
      : r(result), absobserved(std::fabs(result.observed)), scale(tiescale) {}
  void take(double s) {
    ++r.iterations;
    if (permutationatleast(s, r.observed, scale)) ++r.large;
    if (permutationatmost(s, r.observed, scale)) ++r.small;
    if (permutationatleast(std::fabs(s), absobserved, scale)) ++r.abslarge;
    const double delta = s - r.mean;
    r.mean += delta / static_cast<double>(r.iterations);
    m2 += delta * (s - r.mean);
  }
  void finish() {
    if (r.iterations > 0) r.sd = std::sqrt(m2 / static_cast<double>(r.iterations));
  }
};

// The identity, the start of the draws.
void identityperm(dslvector& perm, std::int32_t n) {
  if (n > 0 && perm.allocsize(n) == 0) {
    perm.n = n;
    for (std::int32_t i = 1; i <= n; ++i) perm[i] = i;
  }
}

}  // namespace

permutationresult permutationtest(const std::function<double(const std::int32_t*, int)>& stat, std::int32_t n,
                                  std::int64_t count, double scale, sys::progressmonitor* progress) {
  permutationresult r;
  dslvector perm;
  identityperm(perm, n);
  std::vector<std::int32_t> p(static_cast<std::size_t>(n));
  auto load = [&] {
    for (std::int32_t i = 1; i <= n; ++i) p[static_cast<std::size_t>(i - 1)] = perm.iget(i) - 1;
  };
  load();
  r.observed = stat(p.data(), 0);
  tallies counts(r, scale);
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
        [&](const std::int32_t* q, int worker) { return stat(q + 1, worker); }, [&](double s) { counts.take(s); },
        progress);
  }
  counts.finish();
  return r;
}

namespace {

// The identity and then the count permutations, drawn in order on the
// calling thread, cut into blocks of blockwidth() from the identity on
// (the same blocks whatever the number of threads), each block's values
// computed on any core and taken up in block order.
permutationresult blockedtest(const pairstatistic& s, std::int64_t count, sys::progressmonitor* progress) {
  permutationresult r;
  const auto un = static_cast<std::size_t>(s.n);
  const std::int64_t total = std::max<std::int64_t>(count, 0) + 1, width = s.blockwidth(total);
  const int threads = std::max(sys::threadcount(), 1);
  const std::int64_t batch = std::min(total, width * 2 * threads);
  dslvector perm;
  identityperm(perm, s.n);
  std::vector<std::int32_t> drawn(static_cast<std::size_t>(batch) * un);
  std::vector<double> values(static_cast<std::size_t>(batch));
  std::vector<pairstatistic::blockscratch> work(static_cast<std::size_t>(threads));
  tallies counts(r, 2 * s.termbound());
  bool stopped = false;
  for (std::int64_t first = 0; first < total && !stopped; first += batch) {
    const std::int64_t m = std::min(batch, total - first);
    for (std::int64_t t = 0; t < m; ++t) {
      if (first + t > 0) randompermute(perm);
      std::int32_t* q = drawn.data() + static_cast<std::size_t>(t) * un;
      for (std::size_t i = 0; i < un; ++i) q[i] = perm.iget(static_cast<std::int32_t>(i) + 1) - 1;
    }
    sys::blockrunner runner(sys::blockcount(m, width), threads);
    runner.run(
        [&](std::int64_t b, int worker, int) {
          const std::int64_t at = b * width;
          s.blockvalues(drawn.data() + static_cast<std::size_t>(at) * un,
                        static_cast<std::int32_t>(std::min(width, m - at)), values.data() + at,
                        work[static_cast<std::size_t>(worker)]);
        },
        [&](std::int64_t b, int) {
          for (std::int64_t t = b * width; t < std::min(m, (b + 1) * width) && !stopped; ++t) {
            const double v = values[static_cast<std::size_t>(t)];
            if (first + t == 0) {
              r.observed = v;
              counts.absobserved = std::fabs(v);
              continue;
            }
            counts.take(v);
            if (progress && progress->step(r.iterations)) stopped = true;
          }
        });
  }
  counts.finish();
  r.stopped = stopped;
  return r;
}

}  // namespace

permutationresult permutationtest(const pairstatistic& s, std::int64_t count, sys::progressmonitor* progress) {
  if (s.blocked()) return blockedtest(s, count, progress);
  const double scale = 2 * s.termbound();
  if (!s.indexed())
    return permutationtest([&s](const std::int32_t* p) { return s.value(p); }, s.n, count, scale, progress);
  std::vector<pairstatistic::scratch> work(static_cast<std::size_t>(std::max(sys::threadcount(), 1)));
  return permutationtest(
      [&](const std::int32_t* p, int worker) { return s.sparsevalue(p, work[static_cast<std::size_t>(worker)]); }, s.n,
      count, scale, progress);
}

}  // namespace vt

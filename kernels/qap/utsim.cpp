/*
 * Measures how alike two matrices are in seven ways and tests the values by relabelling nodes.
 * Cell pairs flow from the prepared cells into an accumulator that is cleared, fed and finished
 * once per evaluation, and the outcomes are tallied into tail counts and summaries. The full test
 * evaluates all seven measures for each permutation, while the fast one permutes only the
 * cross-product sum and converts its summaries to the correlation scale afterwards. Both start
 * from the identity order, reseed the generator and write to the same results table, in different
 * shapes.
 */
#include "kernels/qap/utsim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/vectors/utivec.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/qap/utqapcorr.h"
#include "kernels/stats/permutationties.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "kernels/stats/ustats.h"

namespace vt {

// The order is a contract: calc writes rows 1 to 7 by number, and the tie scales and the choice of
// tail in tqapsim pick measures by position.
const std::array<const char*, tsim::nvar>& simmeasurenames() {
  static const std::array<const char*, tsim::nvar> names = {
      "Pearson Correlation", "Euclidean Distance",    "Hamming Distance", "Match Coef",
      "Jaccard Coef",        "Goodman-Kruskal Gamma", "Hubert Gamma"};
  return names;
}

tsim::tsim() {
  meas.allocsize(nvar, 1);
  meas.alloclabels(0);
  for (std::int32_t k = 1; k <= nvar; ++k) meas.rdvn.setvalue(k, simmeasurenames()[static_cast<std::size_t>(k - 1)]);
  meas.cdvn.setvalue(1, "Measure");
  clear();
}

// Zeroing meas matters, because calc leaves Jaccard, Goodman-Kruskal gamma and the Euclidean
// distance unwritten when their sums are 0, and they then stay at 0.
void tsim::clear() {
  n = dx = dy = vx = vy = mx = my = cov = sx = sy = sxy = euc = 0;
  a = b = c = d = match = hamm = 0;
  meas.zerofill(true);
}

// Equality is exact here, but the 2 x 2 counts use a tolerance around 0. The pairs (1, 1), (1, 0),
// (0, 0) give match = 2, hamm = 1, a = 1, b = 1, c = 0, d = 1.
void tsim::addcase(extended x, extended y) {
  welfordpair(x, y, n, dx, dy, mx, my, vx, vy, cov);
  euc += (x - y) * (x - y);
  sxy += x * y;
  if (x == y) ++match;
  else ++hamm;
  const bool xz = nearlyequal(x, 0), yz = nearlyequal(y, 0);
  if (!xz && !yz) ++a;
  else if (!xz) ++b;
  else if (!yz) ++c;
  else ++d;
}

void tsim::calc() {
  if (n < 1) {
    for (std::int32_t k = 1; k <= nvar; ++k) meas.fput(k, 1, missingvalue);
    return;
  }
  // Turns the running sums into averages in place, so calc may run only once after each clear.
  cov /= n;
  vx /= n;
  vy /= n;
  sx = std::sqrt(vx);
  sy = std::sqrt(vy);
  meas.fput(1, 1, nospread(vx, mx) || nospread(vy, my) ? missingvalue : cov / (sx * sy));
  meas.fput(7, 1, sxy);
  // 64-bit products: the 2 x 2 counts of a large matrix overflow 32 bits.
  const std::int64_t ad = static_cast<std::int64_t>(a) * d, bc = static_cast<std::int64_t>(b) * c;
  // With a = 3, b = 1, c = 1, d = 5, ad is 15 and bc is 1, so this gives 14 / 16 = 0.875, and
  // Jaccard below is 3 / 5 = 0.6.
  if (ad + bc > 0) meas.fput(6, 1, static_cast<extended>(ad - bc) / static_cast<extended>(ad + bc));
  if (a + b + c > 0) meas.fput(5, 1, static_cast<extended>(a) / (a + b + c));
  meas.fput(4, 1, match / n);
  meas.fput(3, 1, hamm / n);
  if (euc > 0) meas.fput(2, 1, std::sqrt(euc));
}

namespace {

// The permutation of one test over the prepared cells of a pair: the
// identity at first, then shuffled further at each step of permute.
struct utsimpair {
  tivec p;
  qapcells cells;
  // Points into p's storage, so p must not be reallocated after prepare. Observed values have to
  // be read through it before permute is called, while the order is still the identity.
  const std::int32_t* pv = nullptr;
  std::int32_t n = 0;

  // False when the permutation cannot be allocated.
  bool prepare(const tsmat& a, const tsmat& b, bool sym, bool hasna) {
    n = std::min({a.nr, a.nc, b.nr, b.nc});
    try {
      p.allocate(std::max(n, 1), false);
    } catch (const eallocerror&) {
      return false;
    }
    p.n = std::max(n, 0);
    for (std::int32_t i = 1; i <= p.n; ++i) p[i] = i;
    cells.prepare(a, b, n, sym, hasna);
    pv = p.cell.data();
    return true;
  }
  // The generator reseeded from seed, then count permutations through the
  // shared loop; false when the person stopped it.
  template <class value, class statistic, class take>
  bool permute(std::int32_t seed, std::int64_t count, statistic stat, take tally) {
    globalseed = static_cast<std::uint32_t>(seed);
    sys::progressscope progress("QAP permutations", count);
    return qappermutations<value>(p, count, stat, tally, &progress.monitor());
  }
};

void utsimmeasures(tsim& c, const qapcells& cells, const std::int32_t* p) {
  c.clear();
  cells.forpairs(p, [&c](float x, float y) { c.addcase(x, y); });
  c.calc();
}

bool utsimmissing(double v) { return v >= 1E37; }

}  // namespace

// Returns the raw cross-product sum, not normalised. The cells are prepared anew at each call, so
// the permutation loops go to qapcells directly.
double tsim::getgamma(const tsmat& a, const tsmat& b, bool sym, const tivec& p) {
  qapcells cells;
  cells.prepare(a, b, std::min({a.nr, a.nc, b.nr, b.nc}), sym, false);
  return cells.crossproduct(p.cell.data());
}

tqapsim::tqapsim() {
  results.allocsize(tsim::nvar, 8);
  results.alloclabels(0);
  for (std::int32_t k = 1; k <= tsim::nvar; ++k) results.rdvn.setvalue(k, c.meas.getrowlabel(k));
  const char* const cols[8] = {"Obs Value", "Significance", "Average",     "Std Dev",
                               "Minimum",   "Maximum",      "Prop >= Obs", "Prop <= Obs"};
  for (std::int32_t j = 1; j <= 8; ++j) results.cdvn.setvalue(j, cols[j - 1]);
}

bool tqapsim::getmeasures(const tsmat& a, const tsmat& b, const tivec& p) {
  qapcells cells;
  cells.prepare(a, b, std::min({a.nr, a.nc, b.nr, b.nc}), sym, hasna);
  utsimmeasures(c, cells, p.cell.data());
  return true;
}

bool tqapsim::runpermutations(const tsmat& a, const tsmat& b) {
  utsimpair w;
  if (!w.prepare(a, b, sym, hasna)) return false;
  // runfastpermutations leaves results with a single row, so the full size is restored here.
  results.setsize(tsim::nvar, 8);

  utsimmeasures(c, w.cells, w.pv);
  std::array<float, tsim::nvar> obs{};
  for (std::int32_t k = 1; k <= tsim::nvar; ++k) {
    results.fput(k, obsvalue, c.meas.fget(k, 1));
    obs[static_cast<std::size_t>(k - 1)] = results.getvalue(k, obsvalue);
  }
  std::array<std::int64_t, tsim::nvar> ge{}, le{}, valid{};
  // The estimators are members and would otherwise carry over the previous run. The observed value
  // is not added to them, so the averages cover the permutations alone.
  for (auto& e : s) e.clear();
  const std::int64_t count = std::max(nperm, 0);
  using measures = std::array<float, tsim::nvar>;
  // One accumulator per worker, because feeding it changes its state; the prepared cells are
  // shared and only read.
  std::vector<tsim> scratch(static_cast<std::size_t>(std::max(1, sys::threadcount())));
  // The scale of a tie: the Euclidean distance is a root of a sum of
  // squares, its own size; Hubert's gamma a cross-product sum, its bound;
  // the others are normalised to at most 1.
  const double hubert = 2 * w.cells.crossproductbound();
  auto tiescale = [&](std::size_t k, double v, double o) {
    return k == 1 ? permutationsizescale(v, o) : k == 6 ? hubert : permutationunitscale(v, o);
  };
  const bool finished = w.permute<measures>(
      seed, count,
      [&](const std::int32_t* perm, int worker) {
        tsim& t = scratch[static_cast<std::size_t>(worker)];
        utsimmeasures(t, w.cells, perm);
        measures v;
        for (std::size_t k = 0; k < tsim::nvar; ++k) v[k] = t.meas.getvalue(static_cast<std::int32_t>(k + 1), 1);
        return v;
      },
      [&](const measures& v) {
        for (std::size_t k = 0; k < tsim::nvar; ++k) {
          // An undefined permuted value is no evidence either way.
          if (utsimmissing(v[k])) continue;
          ++valid[k];
          const double scale = tiescale(k, v[k], obs[k]);
          if (permutationatleast(v[k], obs[k], scale)) ++ge[k];
          if (permutationatmost(v[k], obs[k], scale)) ++le[k];
          s[k].addcase(v[k]);
        }
      });
  if (!finished) return false;

  for (std::int32_t k = 1; k <= tsim::nvar; ++k) {
    const std::size_t x = static_cast<std::size_t>(k - 1);
    for (std::int32_t j = significance; j <= prople; ++j) results.fput(k, j, missingvalue);
    if (count == 0) continue;
    uestimator& e = s[x];
    e.calc();
    results.fput(k, average, e.mean);
    results.fput(k, stddev, e.n > 0 ? e.stddev : missingvalue);
    results.fput(k, minimum, e.min);
    results.fput(k, maximum, e.max);
    if (utsimmissing(obs[x])) continue;
    const extended denom = static_cast<extended>(valid[x] + 1);
    results.fput(k, propge, (ge[x] + 1) / denom);
    results.fput(k, prople, (le[x] + 1) / denom);
    // A small distance means similarity, so the Euclidean and Hamming rows take Prop <= Obs
    // whatever their value; the others take Prop >= Obs only when the observed value is positive.
    const bool distance = k == 2 || k == 3;
    results.setvalue(k, significance, results.getvalue(k, !distance && obs[x] > 0 ? propge : prople));
  }
  return true;
}

bool tqapsim::runfastpermutations(const tsmat& a, const tsmat& b) {
  utsimpair w;
  if (!w.prepare(a, b, sym, hasna)) return false;

  utsimmeasures(c, w.cells, w.pv);
  const extended r = c.meas.fget(1, 1);
  // Number of ordered off-diagonal pairs: 10 nodes give 90, or 45 with sym.
  std::int64_t m = static_cast<std::int64_t>(w.n) * (w.n - 1);
  if (sym) m /= 2;
  // With all m cells in use, correlation = (sum - ff) / dd, and permuting b changes neither
  // constant. For mx = 0.2, my = 0.5, sx = 0.4, sy = 0.5 and m = 90, ff = 9 and dd = 18, so a sum
  // of 12 means about 0.167. The conversion requires that no cell is skipped as missing.
  const extended dd = c.sx * c.sy * m, ff = c.mx * c.my * m;
  results.setsize(1, 8);
  results.fput(1, obsvalue, w.cells.crossproduct(w.pv));
  const double g0 = results.getvalue(1, obsvalue);

  std::int64_t ge = 0, le = 0;
  uestimator u;
  const std::int64_t count = std::max(nperm, 0);
  const double bound = 2 * w.cells.crossproductbound();
  const bool finished = w.permute<double>(
      seed, count, [&](const std::int32_t* perm, int) { return w.cells.crossproduct(perm); },
      [&](double g) {
        // For a positive dd the correlation rises with the sum, so the tails can be counted on the
        // raw sums without converting each one.
        if (permutationatleast(g, g0, bound)) ++ge;
        if (permutationatmost(g, g0, bound)) ++le;
        u.addcase(g);
      });
  if (!finished) return false;

  for (std::int32_t j = significance; j <= prople; ++j) results.fput(1, j, missingvalue);
  if (count > 0) {
    u.calc();
    if (dd > 0) {
      results.fput(1, average, (u.mean - ff) / dd);
      // The shift by ff does not affect a deviation, so it is only divided.
      results.fput(1, stddev, u.stddev / dd);
      results.fput(1, minimum, (u.min - ff) / dd);
      results.fput(1, maximum, (u.max - ff) / dd);
    }
  }
  // Replaces the raw sum that stood in this cell for the comparisons.
  results.fput(1, obsvalue, r);
  if (count > 0 && !utsimmissing(static_cast<double>(r))) {
    results.fput(1, propge, static_cast<extended>(ge + 1) / static_cast<extended>(count + 1));
    results.fput(1, prople, static_cast<extended>(le + 1) / static_cast<extended>(count + 1));
    results.setvalue(1, significance, results.getvalue(1, r > 0 ? propge : prople));
  }
  return true;
}

}  // namespace vt

/*
 * Runs permutation tests for matrix regression on sums instead of lists of cases. A prepare call
 * takes the data, and sums then gives the normal equations of one permutation, starting from
 * fixed_ when no cell can drop out and adding case by case otherwise. The two permutation drivers
 * hand qapdrawnpermutations three steps: draw, sum, then solve and tally. As sums is const and
 * writes only to its arguments, workers can share one prepared object.
 */
#include "workbench/analysis/statistics/regression/umrqapfits.h"

#include <algorithm>
#include <cmath>

#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/stats/permutationties.h"
#include "platform/system/parallel.h"

namespace vt {

namespace {

// The threshold lies below the missing code 1E38, so the code still tests as missing after
// rounding to float.
bool umrqapfitsmissing(double v) { return v >= 1E37; }

}  // namespace

// Copies all it is given, so the caller's matrices may go afterwards. With n = 3 and k = 2, cell
// (1, 2) has index 5 and its regressors are x_[15] to x_[17], the last being the intercept's 1
// left by the assign.
void mrqapydesign::prepare(std::int32_t n, std::int32_t k, const std::vector<const float*>& x, const float* y,
                           const std::vector<std::uint8_t>& valid, bool diagonal) {
  n_ = n;
  k1_ = k + 1;
  diagonal_ = diagonal;
  const std::size_t cells = static_cast<std::size_t>(n) * n;
  x_.assign(cells * k1_, 1.0f);
  for (std::size_t c = 0; c < cells; ++c)
    for (std::int32_t l = 0; l < k; ++l) x_[c * k1_ + l] = x[static_cast<std::size_t>(l)][c];
  y_.assign(y, y + cells);
  valid_ = valid;
  // Complete means that no cell in use can drop out under any p. A permutation takes off-diagonal
  // cells to off-diagonal cells, so a missing diagonal matters only when diagonal_ is set.
  complete_ = true;
  for (std::int32_t a = 0; a < n && complete_; ++a)
    for (std::int32_t b = 0; b < n; ++b) {
      if (a == b && !diagonal_) continue;
      const std::size_t c = static_cast<std::size_t>(a) * n + b;
      if (valid_[c] == 0 || umrqapfitsmissing(y_[c])) {
        complete_ = false;
        break;
      }
    }
  // The sums are taken about the first cell that a fit can use (its
  // regressors and y), whatever the permutation: olsnormalsums::about.
  origin_.clear();
  for (std::size_t c = 0; c < cells && origin_.empty(); ++c) {
    const std::int32_t a = static_cast<std::int32_t>(c / static_cast<std::size_t>(n)),
                       b = static_cast<std::int32_t>(c % static_cast<std::size_t>(n));
    if ((a == b && !diagonal_) || valid_[c] == 0 || umrqapfitsmissing(y_[c])) continue;
    origin_.assign(cell(a, b), cell(a, b) + k1_);
    // 0 leaves the intercept's column of ones unshifted; subtracting 1 there would turn it into
    // zeros.
    origin_[static_cast<std::size_t>(k)] = 0;
    yorigin_ = y_[c];
  }
  if (complete_) {
    // X'X and the sums of y over every cell, in cell order, once.
    fixed_.clear(k1_);
    about(fixed_);
    for (std::int32_t a = 0; a < n; ++a)
      for (std::int32_t b = 0; b < n; ++b)
        if (a != b || diagonal_) fixed_.add(cell(a, b), static_cast<extended>(y_[static_cast<std::size_t>(a) * n + b]));
  }
}

// Without a usable cell s is left as it is. The row passed on has 1 at the intercept, like each
// row of x_, although origin_ holds 0 there.
void mrqapydesign::about(olsnormalsums& s) const {
  if (origin_.empty()) return;
  std::vector<float> first(origin_.begin(), origin_.end());
  first[static_cast<std::size_t>(k1_ - 1)] = 1;
  s.about(first.data(), yorigin_, k1_ - 1);
}

// With n = 3 and p = 2, 3, 1, y at (0, 1) meets the regressors at (1, 2), since p[1] - 1 = 1 and
// p[2] - 1 = 2.
void mrqapydesign::sums(const std::int32_t* p, olsnormalsums& s) const {
  const std::int32_t n = n_;
  if (complete_) {
    s = fixed_;
    // fixed_ carries the X'y of the unpermuted order, which has to go before this p's products are
    // added. The other sums hold for every p, because p only reorders the same rows.
    std::fill(s.xty.begin(), s.xty.end(), 0.0);
    double* xty = s.xty.data();
    // As olsnormalsums::add sums X'y, about the same origin.
    const double* o = s.origin.empty() ? nullptr : s.origin.data();
    const double oy = s.yorigin;
    for (std::int32_t a = 0; a < n; ++a) {
      const float* yr = y_.data() + static_cast<std::size_t>(a) * n;
      const std::int32_t pa = p[a + 1] - 1;
      for (std::int32_t b = 0; b < n; ++b) {
        if (a == b && !diagonal_) continue;
        const float* x = cell(pa, p[b + 1] - 1);
        if (o == nullptr) {
          const double yi = static_cast<double>(static_cast<extended>(yr[b]));
          for (std::int32_t l = 0; l < k1_; ++l) xty[l] += static_cast<double>(static_cast<double>(x[l]) * yi);
        } else {
          // The shift has to be the one used for X'X in fixed_, or the two sides of the normal
          // equations would not belong together.
          const double e = static_cast<double>(static_cast<extended>(yr[b]) - oy);
          for (std::int32_t l = 0; l < k1_; ++l) xty[l] += static_cast<double>((x[l] - o[l]) * e);
        }
      }
    }
    return;
  }
  s.clear(k1_);
  about(s);
  for (std::int32_t a = 0; a < n; ++a) {
    const float* yr = y_.data() + static_cast<std::size_t>(a) * n;
    const std::int32_t pa = p[a + 1] - 1;
    for (std::int32_t b = 0; b < n; ++b) {
      if (a == b && !diagonal_) continue;
      const std::int32_t pb = p[b + 1] - 1;
      // The two tests read different cells: the independents where p leads, the dependent where it
      // stands.
      if (valid_[static_cast<std::size_t>(pa) * n + pb] == 0 || umrqapfitsmissing(yr[b])) continue;
      s.add(cell(pa, pb), static_cast<extended>(yr[b]));
    }
  }
}

// Keeps pointers to the five vectors, not copies, so they must outlive the last call of sums and
// stay unchanged until then.
void mrqapresidualtest::prepare(std::int32_t n, std::int32_t k1, std::int32_t k, const std::vector<std::int32_t>& cases,
                                const std::vector<float>& rows, const std::vector<double>& y,
                                const std::vector<float>& residual, const std::vector<std::uint8_t>& flagged) {
  n_ = n;
  k1_ = k1;
  k_ = k;
  cases_ = &cases;
  rows_ = &rows;
  y_ = &y;
  residual_ = &residual;
  flagged_ = &flagged;
  complete_ = true;
  // Some permutation can bring a case onto any flagged off-diagonal cell, so a single one rules
  // out the short way.
  for (std::int32_t i = 0; i < n && complete_; ++i)
    for (std::int32_t j = 0; j < n; ++j)
      if (i != j && flagged[static_cast<std::size_t>(i) * n + j] != 0) {
        complete_ = false;
        break;
      }
  // Every fit about the first case's regressors and y (the intercept last,
  // the tested column replaced by residuals of mean about 0 left as they
  // are): olsnormalsums::about.
  origin_.clear();
  if (!cases.empty()) {
    origin_.assign(rows.begin(), rows.begin() + k1_);
    origin_[static_cast<std::size_t>(k1_ - 1)] = 0;
    origin_[static_cast<std::size_t>(k_)] = 0;
    yorigin_ = y[0];
  }
  if (complete_) {
    fixed_.clear(k1_);
    about(fixed_);
    for (std::size_t c = 0; c < cases.size(); ++c) fixed_.add(rows.data() + c * k1_, static_cast<extended>(y[c]));
  }
}

void mrqapresidualtest::about(olsnormalsums& s) const {
  if (origin_.empty()) return;
  std::vector<float> first(origin_.begin(), origin_.end());
  first[static_cast<std::size_t>(k1_ - 1)] = 1;
  s.about(first.data(), yorigin_, k1_ - 1);
  // The tested column needs origin 0 because sums adds the residual to row k unshifted.
  s.origin[static_cast<std::size_t>(k_)] = 0;
}

void mrqapresidualtest::sums(const std::int32_t* p, olsnormalsums& s, float* scratch) const {
  const std::vector<std::int32_t>& cases = *cases_;
  const float* rows = rows_->data();
  const double* y = y_->data();
  const float* r = residual_->data();
  const std::uint8_t* flagged = flagged_->data();
  const std::int32_t n = n_, k1 = k1_, k = k_;
  // Takes a 0-based cell through the 1-based p: with n = 4 and p = 1, 3, 2, 4, cell 6 is (1, 2)
  // and goes to (2, 1), cell 9.
  auto permuted = [&](std::int32_t cellno) {
    const std::int32_t i = cellno / n, j = cellno % n;
    return static_cast<std::size_t>(p[i + 1] - 1) * n + (p[j + 1] - 1);
  };
  if (complete_) {
    // Row k of X'X and X'y[k] again, each entry over the cases in case
    // order, as olsnormalsums::add sums it; column k is row k.
    s = fixed_;
    double* rowk = s.xtx.data() + static_cast<std::size_t>(k) * k1;
    std::fill(rowk, rowk + k1, 0.0);
    double xtyk = 0;
    const double* o = s.origin.empty() ? nullptr : s.origin.data();
    for (std::size_t c = 0; c < cases.size(); ++c) {
      const float* x = rows + c * k1;
      const double rk = r[permuted(cases[c])];
      if (o == nullptr) {
        // At l == k the permuted residual meets itself; x[k] still holds the unpermuted one.
        for (std::int32_t l = 0; l < k1; ++l) rowk[l] += rk * (l == k ? rk : static_cast<double>(x[l]));
        xtyk += rk * y[c];
      } else {
        for (std::int32_t l = 0; l < k1; ++l) rowk[l] += rk * (l == k ? rk : x[l] - o[l]);
        xtyk += rk * static_cast<double>(static_cast<extended>(y[c]) - s.yorigin);
      }
    }
    s.xty[static_cast<std::size_t>(k)] = xtyk;
    for (std::int32_t l = 0; l < k1; ++l) s.xtx[static_cast<std::size_t>(l) * k1 + k] = rowk[l];
    return;
  }
  s.clear(k1);
  about(s);
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const std::size_t q = permuted(cases[c]);
    if (flagged[q] != 0) continue;
    // The rows are shared by all workers, so the permuted residual goes into a copy in the
    // caller's scratch.
    std::copy_n(rows + c * k1, k1, scratch);
    scratch[k] = r[q];
    s.add(scratch, static_cast<extended>(y[c]));
  }
}

// Tests all coefficients and R-square together on the same draws. p starts as the identity, which
// gives the observed scales, and every draw resets it before shuffling. observed is indexed from
// 1, the tallies from 0. The scalar counts of t are not cleared here, so they add to what t brings
// in.
bool mrqapypermutations(const mrqapydesign& d, std::int64_t count, const evector& observed, extended rsquare,
                        mrqapytally& t, sys::progressmonitor* monitor) {
  const std::int32_t k1 = d.regressors();
  t.ge.assign(static_cast<std::size_t>(k1), 0);
  t.le.assign(static_cast<std::size_t>(k1), 0);
  t.coef.assign(static_cast<std::size_t>(k1), tunivariate());
  if (count <= 0) return true;
  tivec p;
  p.allocate(std::max(d.nodes(), 1), false);
  p.n = d.nodes();
  for (std::int32_t i = 1; i <= p.n; ++i) p[i] = i;
  evector b;
  b.alloc(k1);
  b.n = k1;
  // The scales of the ties: the observed fit's and each permuted fit's
  // own, which are the observed ones when nothing drops out (X'X and the
  // sum of y^2 do not move then).
  std::vector<double> observedscale, permutedscale;
  double observedrsq = 0, permutedrsq = 0;
  {
    olsnormalsums s0;
    d.sums(p.cell.data(), s0);
    olstiescales(s0, observedscale, observedrsq);
  }
  // A coefficient without an entry in the scales gets 0, an exact comparison.
  auto scaleof = [](const std::vector<double>& v, std::int32_t l) {
    return static_cast<std::size_t>(l) < v.size() ? v[static_cast<std::size_t>(l)] : 0.0;
  };
  const bool done = qapdrawnpermutations<olsnormalsums>(
      p, count,
      [](tivec& q) {
        for (std::int32_t i = 1; i <= q.n; ++i) q.cell[static_cast<std::size_t>(i)] = i;
        q.randomlypermute(false);
      },
      [&](const std::int32_t* perm, int) {
        olsnormalsums s;
        d.sums(perm, s);
        return s;
      },
      [&](const olsnormalsums& s) {
        if (s.n < 3) {
          ++t.skipped;
          return;
        }
        extended rsq = 0;
        // A fit that cannot be solved is counted nowhere, so completed and skipped together can
        // fall short of count.
        if (smatrixregressionsums(s, b, rsq) != 0) return;
        ++t.completed;
        if (d.complete()) {
          permutedscale = observedscale;
          permutedrsq = observedrsq;
        } else {
          olstiescales(s, permutedscale, permutedrsq);
        }
        if (permutationatleast(static_cast<double>(rsq), static_cast<double>(rsquare), observedrsq + permutedrsq))
          ++t.rsqge;
        for (std::int32_t l = 0; l < k1; ++l) {
          const auto v = static_cast<double>(b.at(l + 1)), o = static_cast<double>(observed.at(l + 1));
          const double scale = scaleof(observedscale, l) + scaleof(permutedscale, l);
          if (permutationatleast(v, o, scale)) ++t.ge[static_cast<std::size_t>(l)];
          if (permutationatmost(v, o, scale)) ++t.le[static_cast<std::size_t>(l)];
          t.coef[static_cast<std::size_t>(l)].addcase(b.at(l + 1));
        }
      },
      monitor);
  return done;
}

// Solves the sums once and sets coef in every case, even when the t-statistic is undefined, so the
// caller can tally the coefficients regardless. The variances are asked for only with tstat.
double mrqapresidualstatistic(const olsnormalsums& s, std::int32_t k, bool tstat, bool observed, double& coef,
                              double* scale) {
  double rsq = 0;
  tdvec b, v;
  olsregressionsums(s, rsq, b, tstat ? &v : nullptr);
  coef = b.getvalue(k + 1);
  double coefscale = 0;
  if (scale != nullptr) {
    std::vector<double> scales;
    double rsqscale = 0;
    olstiescales(s, scales, rsqscale);
    coefscale = static_cast<std::size_t>(k) < scales.size() ? scales[static_cast<std::size_t>(k)] : 0;
    *scale = coefscale;
  }
  if (!tstat) return coef;
  const double var = v.getvalue(k + 1);
  if (var > 0 && var < 1E37) {
    // The root rounds relative to the coefficient's size.
    if (scale != nullptr) *scale = (coefscale + std::fabs(coef)) / std::sqrt(var);
    // With coef 2 and var 0.25 the result is 2 / 0.5 = 4, and a coefficient scale c has become (c
    // + 2) / 0.5.
    return coef / std::sqrt(var);
  }
  if (scale != nullptr) *scale = 0;
  // A permuted fit gives 0 because the missing code would count as larger than any ordinary
  // observed value.
  return observed ? static_cast<double>(missingvalue) : 0.0;
}

// Unlike the Y permutation, p is not reset between draws: next works on what the last draw left,
// and the caller decides which shuffles are allowed, for example only within classes.
bool mrqapresidualpermutations(const mrqapresidualtest& test, std::int32_t k, bool tstat, double observed,
                               double observedscale, tivec& p, const std::function<void(tivec&)>& next,
                               std::int64_t count, mrqapresidualtally& t, sys::progressmonitor* monitor) {
  t = mrqapresidualtally();
  if (count <= 0) return true;
  // One buffer for each worker, since sums overwrites it while other workers are summing.
  std::vector<std::vector<float>> scratch(static_cast<std::size_t>(sys::threadcount()),
                                          std::vector<float>(static_cast<std::size_t>(test.regressors())));
  return qapdrawnpermutations<olsnormalsums>(
      p, count, [&](tivec& q) { next(q); },
      [&](const std::int32_t* perm, int worker) {
        olsnormalsums s;
        test.sums(perm, s, scratch[static_cast<std::size_t>(worker)].data());
        return s;
      },
      [&](const olsnormalsums& s) {
        double coef = 0, scale = 0;
        const double stat = mrqapresidualstatistic(s, k, tstat, false, coef, &scale);
        t.coef.addcase(coef);
        if (permutationatleast(stat, observed, observedscale + scale)) ++t.ge;
        if (permutationatmost(stat, observed, observedscale + scale)) ++t.le;
      },
      monitor);
}

}  // namespace vt

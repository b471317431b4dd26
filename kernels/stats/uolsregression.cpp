#include "kernels/stats/uolsregression.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vt {

namespace {

// With a column of ones among the cases, the sums are taken about the
// first case (olsnormalsums::about).
template <class rowfn, class yfn>
void olsaccumulate(olsnormalsums& s, std::int32_t n, std::int32_t k, rowfn row, yfn y) {
  s.clear(k);
  std::int32_t intercept = -1;
  for (std::int32_t j = 0; j < k && intercept < 0 && n > 0; ++j) {
    bool ones = true;
    for (std::int32_t i = 1; i <= n && ones; ++i) ones = row(i)[j] == 1.0f;
    if (ones) intercept = j;
  }
  if (intercept >= 0) s.about(row(1), y(1), intercept);
  for (std::int32_t i = 1; i <= n; ++i) s.add(row(i), y(i));
}

// The intercept of the data from that of the sums about an origin:
// b_c + yorigin - sum of origin_j b_j. b is 0-based.
template <class getfn>
extended olsinterceptback(const olsnormalsums& s, getfn b) {
  extended v = b(s.constant) + s.yorigin;
  for (std::int32_t j = 0; j < s.k; ++j)
    if (j != s.constant) v -= s.origin[static_cast<std::size_t>(j)] * b(j);
  return v;
}

// SSE and R-square from the fitted coefficients b (0-based).
template <class coeffn>
void olsfit(const olsnormalsums& s, coeffn b, extended& sse, extended& rsquare) {
  sse = s.sumy2;
  for (std::int32_t l = 0; l < s.k; ++l) sse -= b(l) * s.xty[l];
  // An exact fit leaves only rounding, which must not push R-square past 1.
  if (sse < 0) sse = 0;
  const extended sst = s.sumy2 - s.sumy * (s.sumy / s.n);
  rsquare = sst > 0 ? 1 - sse / sst : missingvalue;
}

// A squared sine of a column's angle with the span of the earlier kept
// columns at or below it makes the column not defined. Both are unit
// length after scaling, so the test is relative and does not depend on a
// regressor's units; double sums of float cells resolve no finer.
constexpr double aliasedpivot = 1E-11;

// The fit of the normal equations in double precision: the columns scaled
// to unit length (D^-1 X'X D^-1), a Cholesky factor in column order that
// leaves out each column lying in the span of the earlier ones (as a
// pivoted QR in column order does), and the inverse of the kept block for
// the variances. b is 0 and P's row and column 0 for a left-out column.
struct olssolution {
  std::vector<double> b, p;  // b: k; p: k x k, (X'X)^-1 over the kept columns
  std::vector<std::uint8_t> kept;
};

olssolution olssolve(const olsnormalsums& s) {
  const std::int32_t k = s.k;
  const auto kk = static_cast<std::size_t>(k);
  olssolution r;
  r.b.assign(kk, 0.0);
  r.p.assign(kk * kk, 0.0);
  r.kept.assign(kk, 0);
  std::vector<double> d(kk, 0.0);
  for (std::size_t j = 0; j < kk; ++j) {
    const double djj = s.xtx[j * kk + j];
    d[j] = djj > 0 && std::isfinite(djj) ? std::sqrt(djj) : 0;
  }
  // L of the kept columns, row-major k x k over the original indices.
  std::vector<double> l(kk * kk, 0.0);
  std::vector<std::size_t> idx;
  for (std::size_t j = 0; j < kk; ++j) {
    if (d[j] == 0) continue;
    double pivot = 1;
    for (const std::size_t c : idx) {
      double a = s.xtx[j * kk + c] / (d[j] * d[c]);
      for (const std::size_t e : idx) {
        if (e == c) break;
        a -= l[j * kk + e] * l[c * kk + e];
      }
      const double v = a / l[c * kk + c];
      l[j * kk + c] = v;
      pivot -= v * v;
    }
    if (!(pivot > aliasedpivot)) {
      for (const std::size_t c : idx) l[j * kk + c] = 0;
      continue;
    }
    l[j * kk + j] = std::sqrt(pivot);
    idx.push_back(j);
    r.kept[j] = 1;
  }
  const std::size_t m = idx.size();
  if (m == 0) return r;
  // The inverse of the scaled kept block from L: columns of L^-T L^-1.
  std::vector<double> linv(m * m, 0.0);  // L^-1 on the kept indices
  for (std::size_t c = 0; c < m; ++c) {
    linv[c * m + c] = 1 / l[idx[c] * kk + idx[c]];
    for (std::size_t i = c + 1; i < m; ++i) {
      double t = 0;
      for (std::size_t e = c; e < i; ++e) t += l[idx[i] * kk + idx[e]] * linv[e * m + c];
      linv[i * m + c] = -t / l[idx[i] * kk + idx[i]];
    }
  }
  for (std::size_t a = 0; a < m; ++a)
    for (std::size_t c = 0; c <= a; ++c) {
      double t = 0;
      for (std::size_t e = a; e < m; ++e) t += linv[e * m + a] * linv[e * m + c];
      const double v = t / (d[idx[a]] * d[idx[c]]);
      r.p[idx[a] * kk + idx[c]] = v;
      r.p[idx[c] * kk + idx[a]] = v;
    }
  for (const std::size_t a : idx) {
    double t = 0;
    for (const std::size_t c : idx) t += r.p[a * kk + c] * s.xty[c];
    r.b[a] = t;
  }
  return r;
}

void olsregressionwith(double& rsquare, tdvec& coefficients, tdvec* variances, const tsmat& cases, const tdvec& y) {
  const std::int32_t k = cases.nc;
  const std::int32_t n = std::min(y.n, cases.nr);
  olsnormalsums s;
  olsaccumulate(
      s, n, k, [&](std::int32_t i) { return cases.row(i); },
      [&](std::int32_t i) { return static_cast<extended>(y.getvalue(i)); });
  olsregressionsums(s, rsquare, coefficients, variances);
}

}  // namespace

void olsregressionsums(const olsnormalsums& s, double& rsquare, tdvec& coefficients, tdvec* variances) {
  const std::int32_t k = s.k;
  const std::int32_t n = s.n;
  const olssolution fit = olssolve(s);
  coefficients.allocsize(k);
  for (std::int32_t l = 1; l <= k; ++l) coefficients.setvalue(l, fit.b[static_cast<std::size_t>(l - 1)]);
  auto shifted = [&](std::int32_t l) { return static_cast<extended>(fit.b[static_cast<std::size_t>(l)]); };
  const bool about = !s.origin.empty() && s.constant >= 0;
  if (about) coefficients.setvalue(s.constant + 1, static_cast<double>(olsinterceptback(s, shifted)));
  extended sse = 0, rsq = 0;
  olsfit(s, shifted, sse, rsq);
  rsquare = static_cast<double>(rsq);
  if (variances == nullptr) return;
  variances->allocsize(k);
  std::int32_t rank = 0;
  for (const std::uint8_t x : fit.kept) rank += x;
  const extended s2 = n > rank ? sse / (n - rank) : 0;
  const auto kk = static_cast<std::size_t>(k);
  for (std::int32_t l = 1; l <= k; ++l) {
    const auto j = static_cast<std::size_t>(l - 1);
    const bool defined = n > rank && fit.kept[j];
    double p = fit.p[j * kk + j];
    if (about && l - 1 == s.constant) {
      // The intercept less origin' b: its variance through P about the origin.
      const auto c = static_cast<std::size_t>(s.constant);
      extended v = p;
      for (std::size_t a = 0; a < kk; ++a) {
        if (a == c) continue;
        v -= 2 * s.origin[a] * fit.p[c * kk + a];
        for (std::size_t e = 0; e < kk; ++e)
          if (e != c) v += s.origin[a] * s.origin[e] * fit.p[a * kk + e];
      }
      p = static_cast<double>(std::max<extended>(v, 0));
    }
    variances->setvalue(l, defined ? static_cast<double>(p * s2) : static_cast<double>(missingvalue));
  }
}

std::vector<std::int32_t> olsundefinedcolumns(const olsnormalsums& s) {
  const olssolution fit = olssolve(s);
  std::vector<std::int32_t> out;
  for (std::size_t j = 0; j < fit.kept.size(); ++j)
    if (!fit.kept[j]) out.push_back(static_cast<std::int32_t>(j + 1));
  return out;
}

void olstiescales(const olsnormalsums& s, std::vector<double>& coefficients, double& rsquare) {
  coefficients.clear();
  const extended sst = s.n > 0 ? s.sumy2 - s.sumy * (s.sumy / s.n) : 0;
  rsquare = sst > 0 ? static_cast<double>(s.sumy2 / sst) : 0;
  if (s.k < 1) return;
  const olssolution fit = olssolve(s);
  const auto kk = static_cast<std::size_t>(s.k);
  coefficients.resize(kk);
  for (std::size_t l = 0; l < kk; ++l)
    coefficients[l] = std::sqrt(std::fabs(fit.p[l * kk + l]) * static_cast<double>(s.sumy2));
  if (!s.origin.empty() && s.constant >= 0) {
    // The intercept of the data adds yorigin and the origins times the
    // slopes: their rounding, and that of the slopes times the origins.
    const auto c = static_cast<std::size_t>(s.constant);
    double more = std::fabs(s.yorigin) + std::fabs(fit.b[c]);
    for (std::size_t j = 0; j < kk; ++j)
      if (j != c) more += std::fabs(s.origin[j]) * (coefficients[j] + std::fabs(fit.b[j]));
    coefficients[c] += more;
  }
}

void olsregression(double& rsquare, tdvec& coefficients, const tsmat& cases, const tdvec& y) {
  olsregressionwith(rsquare, coefficients, nullptr, cases, y);
}

void olsregressionvar(double& rsquare, tdvec& coefficients, tdvec& variances, const tsmat& cases, const tdvec& y) {
  olsregressionwith(rsquare, coefficients, &variances, cases, y);
}

smallint smatrixregression(const smatrix& cases, const svector& y, evector& coefficients, extended& rsquare) {
  const std::int32_t k = cases.nc;
  const std::int32_t n = std::min(y.n, cases.nr);
  if (static_cast<std::int32_t>(coefficients.cell.size()) < k) return 1;
  olsnormalsums s;
  olsaccumulate(
      s, n, k, [&](std::int32_t i) { return cases.row(i); },
      [&](std::int32_t i) { return static_cast<extended>(y.at(i)); });
  return smatrixregressionsums(s, coefficients, rsquare);
}

smallint smatrixregressionsums(const olsnormalsums& s, evector& coefficients, extended& rsquare) {
  const std::int32_t k = s.k;
  if (static_cast<std::int32_t>(coefficients.cell.size()) < k) return 1;
  const olssolution fit = olssolve(s);
  auto shifted = [&](std::int32_t l) { return static_cast<extended>(fit.b[static_cast<std::size_t>(l)]); };
  for (std::int32_t l = 1; l <= k; ++l) coefficients.at(l) = shifted(l - 1);
  extended sse = 0;
  olsfit(s, shifted, sse, rsquare);
  if (!s.origin.empty() && s.constant >= 0) coefficients.at(s.constant + 1) = olsinterceptback(s, shifted);
  return 0;
}

}  // namespace vt

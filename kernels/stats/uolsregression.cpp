#include "kernels/stats/uolsregression.h"

#include <cmath>
#include <vector>

#include "kernels/linalg/usvd.h"
#include "kernels/linalg/usymeigen.h"

namespace vt {

namespace {

template <class rowfn, class yfn>
void olsaccumulate(olsnormalsums& s, std::int32_t n, std::int32_t k, rowfn row, yfn y) {
  s.clear(k);
  for (std::int32_t i = 1; i <= n; ++i) s.add(row(i), y(i));
}

// SSE and R-square from the fitted coefficients b (0-based).
template <class coeffn>
void olsfit(const olsnormalsums& s, coeffn b, extended& sse, extended& rsquare) {
  sse = s.sumy2;
  for (std::int32_t l = 0; l < s.k; ++l) sse -= b(l) * s.xty[l];
  const extended sst = s.sumy2 - s.sumy * (s.sumy / s.n);
  rsquare = sst > 0 ? 1 - sse / sst : missingvalue;
}

// Decomposes X'X into u, v, w and solves for b; false when the
// decomposition failed.
bool olssolve(const olsnormalsums& s, tsmat& u, tsmat& v, tdvec& w, tdvec& b) {
  const std::int32_t k = s.k;
  u.allocsize(k, k);
  for (std::int32_t j = 1; j <= k; ++j)
    for (std::int32_t l = 1; l <= k; ++l)
      u.setvalue(j, l, static_cast<float>(s.xtx[static_cast<std::size_t>(j - 1) * k + (l - 1)]));
  tdvec rhs;
  rhs.allocsize(k);
  for (std::int32_t l = 1; l <= k; ++l) rhs.setvalue(l, s.xty[l - 1]);
  std::int32_t count = 0;
  const std::int32_t rc = svdecompose(u, v, w, count);
  b.allocsize(k);
  if (rc != 0) {
    for (std::int32_t l = 1; l <= k; ++l) b.setvalue(l, 0);
    return false;
  }
  svdbacksubstitute(u, v, w, b, rhs);
  return true;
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
  tsmat u, v;
  tdvec w;
  olssolve(s, u, v, w, coefficients);
  extended sse = 0, rsq = 0;
  olsfit(
      s, [&](std::int32_t l) { return static_cast<extended>(coefficients.getvalue(l + 1)); }, sse, rsq);
  rsquare = static_cast<double>(rsq);
  if (variances == nullptr) return;
  variances->allocsize(k);
  if (n <= k || w.getallocn() < k) {
    for (std::int32_t l = 1; l <= k; ++l) variances->setvalue(l, static_cast<double>(missingvalue));
    return;
  }
  tsmat p;
  svdpseudoinverse(p, u, v, w);
  const extended s2 = sse / (n - k);
  for (std::int32_t l = 1; l <= k; ++l) variances->setvalue(l, static_cast<double>(p.getvalue(l, l) * s2));
}

void olstiescales(const olsnormalsums& s, std::vector<double>& coefficients, double& rsquare) {
  coefficients.clear();
  const extended sst = s.n > 0 ? s.sumy2 - s.sumy * (s.sumy / s.n) : 0;
  rsquare = sst > 0 ? static_cast<double>(s.sumy2 / sst) : 0;
  tsmat u, v, p;
  tdvec w, b;
  if (s.k < 1 || !olssolve(s, u, v, w, b)) return;
  svdpseudoinverse(p, u, v, w);
  coefficients.resize(static_cast<std::size_t>(s.k));
  for (std::int32_t l = 1; l <= s.k; ++l)
    coefficients[static_cast<std::size_t>(l - 1)] =
        std::sqrt(std::fabs(static_cast<double>(p.getvalue(l, l))) * static_cast<double>(s.sumy2));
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
  smatrix a, v;
  if (const smallint rc = a.allocsize(k, k); rc != 0) return rc;
  for (std::int32_t j = 1; j <= k; ++j)
    for (std::int32_t l = 1; l <= k; ++l)
      a.setvalue(j, l, static_cast<float>(s.xtx[static_cast<std::size_t>(j - 1) * k + (l - 1)]));
  evector w, b;
  if (const smallint rc = b.alloc(k); rc != 0) return rc;
  b.n = k;
  for (std::int32_t l = 1; l <= k; ++l) b.at(l) = s.xty[l - 1];
  if (const smallint rc = svdsolve(a, v, w, coefficients, b, true); rc != 0) return rc;
  extended sse = 0;
  olsfit(
      s, [&](std::int32_t l) { return coefficients.at(l + 1); }, sse, rsquare);
  return 0;
}

}  // namespace vt

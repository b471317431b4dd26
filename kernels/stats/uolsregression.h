#pragma once
// Ordinary least squares of y on the columns of a case matrix through the
// normal equations in double precision. The columns are scaled to unit
// length first, so the fit does not depend on a regressor's units, and a
// Cholesky factor in column order leaves out each column that lies in the
// span of the earlier ones (a squared sine below 1e-11): its coefficient is
// 0 and olsundefinedcolumns names it, as a pivoted QR in column order
// does. No intercept is added: a caller that wants one passes a column of
// ones.
//
// Only rows 1..n of the cases are read, n the length of y. X'X, X'y and the
// sums of y are accumulated in double or extended precision (an MRQAP sums
// 10^5 dyads and more). R-square is 1 - SSE / SST with the centred SST
// whatever the regressors, so without a constant column it may be negative;
// it is 1E38 when y has no variance, and at most 1 (SSE is never below 0).
#include <cstdint>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utdvec.h"
#include "core/matrices/utsmat.h"
#include "core/firstgen/uvector.h"

namespace vt {

// The normal equations of a fit over n cases and k regressors: X'X (row-major,
// k x k), X'y, and the sums of y and y^2. Callers that keep sums between fits
// (a permutation test that changes one column) solve from them directly;
// each entry must be summed over the cases in case order, as the fits below
// do, for the same data to give the same bits.
//
// With an intercept (a column of ones, constant), the sums may be taken
// about an origin: each other column and y less a value of its own (a
// case's), so that they keep the spread of data far from 0 and the rank
// decision does not depend on where the data lie. The solves give the
// coefficients, variances and scales of the data themselves: only the
// intercept moves, by yorigin less the origins times the slopes.
struct olsnormalsums {
  std::int32_t k = 0, n = 0;
  std::vector<double> xtx;  // k x k
  std::vector<double> xty;
  extended sumy = 0, sumy2 = 0;
  std::vector<double> origin;  // k, 0 at the intercept; empty: raw sums
  double yorigin = 0;
  std::int32_t constant = -1;  // the intercept column (0-based) when origin is set

  // Zero sums for k regressors, raw.
  void clear(std::int32_t regressors) {
    k = regressors;
    n = 0;
    xtx.assign(static_cast<std::size_t>(k) * k, 0.0);
    xty.assign(static_cast<std::size_t>(k), 0.0);
    sumy = sumy2 = 0;
    origin.clear();
    yorigin = 0;
    constant = -1;
  }
  // Sums about the case x, y from here on (before any case is added), the
  // column intercept all ones.
  void about(const float* x, extended y, std::int32_t intercept) {
    origin.assign(x, x + k);
    origin[static_cast<std::size_t>(intercept)] = 0;
    yorigin = static_cast<double>(y);
    constant = intercept;
  }
  // One case: its k regressors and its dependent value.
  void add(const float* x, extended yi) {
    if (!origin.empty()) {
      addabout(x, yi);
      return;
    }
    ++n;
    sumy += yi;
    sumy2 += yi * yi;
    for (std::int32_t j = 0; j < k; ++j) {
      const double xj = x[j];
      double* out = xtx.data() + static_cast<std::size_t>(j) * k;
      for (std::int32_t l = 0; l < k; ++l) out[l] += xj * x[l];
      xty[j] += static_cast<double>(xj * static_cast<double>(yi));
    }
  }

 private:
  void addabout(const float* x, extended yi) {
    ++n;
    const extended e = yi - yorigin;
    sumy += e;
    sumy2 += e * e;
    const double* o = origin.data();
    for (std::int32_t j = 0; j < k; ++j) {
      const double xj = x[j] - o[j];
      double* out = xtx.data() + static_cast<std::size_t>(j) * k;
      for (std::int32_t l = 0; l < k; ++l) out[l] += xj * (x[l] - o[l]);
      xty[j] += static_cast<double>(xj * static_cast<double>(e));
    }
  }
};

// Coefficients resized to k.
void olsregression(double& rsquare, tdvec& coefficients, const tsmat& cases, const tdvec& y);
// The same, and the sampling variance of each coefficient, P(l, l) s^2 with P
// the inverse of X'X over the defined columns and s^2 = SSE / (n - rank);
// the variances are 1E38 when n <= rank and for a column not defined.
void olsregressionvar(double& rsquare, tdvec& coefficients, tdvec& variances, const tsmat& cases, const tdvec& y);
// The solve of olsregression (variances null) or olsregressionvar from sums.
void olsregressionsums(const olsnormalsums& s, double& rsquare, tdvec& coefficients, tdvec* variances);
// The columns (1-based, ascending) the fit leaves out as linear combinations
// of earlier ones; a command names them "not defined because of singularities".
std::vector<std::int32_t> olsundefinedcolumns(const olsnormalsums& s);
// The scales of a tie between two fits from sums (kernels/stats/permutationties.h).
// Coefficient l is the sum over the cases of h(case) y(case), h row l of
// P X' (P the inverse of olsregressionvar), whose squares sum to
// P(l, l): by Cauchy-Schwarz its terms' magnitudes sum to at most
// sqrt(P(l, l) sum y^2) (0 for a column not defined). R-square rounds as
// sum y^2 over the centred SST does. coefficients empty when there are no
// regressors, rsquare 0 when y has no variance.
void olstiescales(const olsnormalsums& s, std::vector<double>& coefficients, double& rsquare);
// First-generation form, the same fit; coefficients must hold one cell per
// column. Returns 0, 1 when they do not or an allocation
// failed, else the solve's status (R-square unchanged on failure).
smallint smatrixregression(const smatrix& cases, const svector& y, evector& coefficients, extended& rsquare);
// Its solve from sums.
smallint smatrixregressionsums(const olsnormalsums& s, evector& coefficients, extended& rsquare);

}  // namespace vt

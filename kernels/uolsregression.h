#pragma once
// Ordinary least squares of y on the columns of a case matrix through the
// normal equations, solved by a singular value decomposition of X'X so that
// a singular system gives the minimum-norm solution instead of an error.
// No intercept is added: a caller that wants one passes a column of ones.
//
// Only rows 1..n of the cases are read, n the length of y. X'X, X'y and the
// sums of y are accumulated in double or extended precision (an MRQAP sums
// 10^5 dyads and more). R-square is 1 - SSE / SST with the centred SST
// whatever the regressors, so without a constant column it may be negative;
// it is 1E38 when y has no variance.
#include <cstdint>

#include "core/ucommon.h"
#include "core/usmatrix.h"
#include "core/utdvec.h"
#include "core/utsmat.h"
#include "core/uvector.h"

namespace vt {

// Coefficients over the singular values above 1e-4; coefficients resized to k.
void olsregression(double& rsquare, tdvec& coefficients, const tsmat& cases, const tdvec& y);
// The same, and the sampling variance of each coefficient, P(l, l) s^2 with P
// the pseudo-inverse of X'X (singular values above 1e-7) and
// s^2 = SSE / (n - k); the variances are 1E38 when n <= k.
void olsregressionvar(double& rsquare, tdvec& coefficients, tdvec& variances, const tsmat& cases, const tdvec& y);
// First-generation form: singular values above 3e-4; coefficients must hold
// one cell per column. Returns statuscode (R-square unchanged on failure).
smallint smatrixregression(const smatrix& cases, const svector& y, evector& coefficients, extended& rsquare);

}  // namespace vt

#pragma once
// All eigenvalues, real and complex, of a general real square matrix:
// balancing by powers of 2, reduction to upper Hessenberg form by Gaussian
// elimination with pivoting, and the shifted double-step QR algorithm on the
// Hessenberg form (the EISPACK routines balanc, elmhes and hqr as Numerical
// Recipes gives them). No eigenvectors. The matrix is destroyed; the values come
// unsorted, in the order in which they deflate from position n down.
#include <cstdint>

#include "core/general/ucommon.h"
#include "core/firstgen/uematrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"

namespace vt {

// The status code after 30 QR iterations without an eigenvalue converging.
constexpr std::int32_t qrnotconverged = 10;

// wr, wi receive the real and imaginary parts (sized here when too small).
// 0, qrnotconverged (the values not yet found left as they were), or 1 for
// a matrix that is not square or vectors that cannot be sized; the shared
// status code is left at the same value.
std::int32_t eigenvaluesqr(smatrix& a, evector& wr, evector& wi);
std::int32_t eigenvaluesqrext(ematrix& a, evector& wr, evector& wi);

// The three steps, for callers that want one of them.
void balancesmatrix(smatrix& a);
void hessenbergsmatrix(smatrix& a);
// 0, qrnotconverged, or 1 when wr or wi cannot be sized.
std::int32_t hessenbergqrsmatrix(smatrix& a, evector& wr, evector& wi);
void balanceext(ematrix& a);
void hessenbergext(ematrix& a);
std::int32_t hessenbergqrext(ematrix& a, evector& wr, evector& wi);

}  // namespace vt

/*
 * Checks the real-matrix eigenvalue routines, one working from float cells and one in extended
 * precision. Small matrices are compared with known values position by position, larger seeded
 * ones through trace and determinant, which need no known spectrum. The last tests pin down the
 * status codes for a matrix that is not square and for one holding a NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "core/general/ucommon.h"
#include "core/firstgen/uematrix.h"
#include "kernels/linalg/ueigenqr.h"
#include "kernels/linalg/ulu.h"
#include "tests/kernels/densetest.h"

using namespace vt;

namespace {

// The matrix is stored row by row; wr and wi hold real and imaginary parts in the order the
// routines must return them, so {-1, 1} puts -i before i.
struct qrcase {
  std::int32_t n;
  std::vector<double> cells;
  std::vector<double> wr, wi;
};

}  // namespace

TEST(Eigenvaluesqr, SmallCasesInDeflationOrder) {
  const std::vector<qrcase> cases{
      {1, {5}, {5}, {0}},
      {2, {0, -1, 1, 0}, {0, 0}, {-1, 1}},
      {2, {2, 0, 0, 3}, {2, 3}, {0, 0}},
      {2, {2, 1, 1, 2}, {1, 3}, {0, 0}},
      {3, {1, 2, 3, 0, 4, 5, 0, 0, 6}, {1, 4, 6}, {0, 0, 0}},  // upper triangular: its diagonal
  };
  for (const auto& c : cases) {
    smatrix a;
    a.allocsize(c.n, c.n);
    for (std::int32_t i = 1; i <= c.n; ++i)
      for (std::int32_t j = 1; j <= c.n; ++j) a.setvalue(i, j, static_cast<float>(c.cells[(i - 1) * c.n + j - 1]));
    // The copy is taken before either routine runs, so both start from the same cells.
    ematrix e;
    e.allocsize(c.n, c.n);
    for (std::int32_t i = 1; i <= c.n; ++i)
      for (std::int32_t j = 1; j <= c.n; ++j) e.setvalue(i, j, a.getvalue(i, j));
    evector wr, wi, er, ei;
    EXPECT_EQ(eigenvaluesqr(a, wr, wi), 0);
    EXPECT_EQ(eigenvaluesqrext(e, er, ei), 0);
    for (std::int32_t i = 1; i <= c.n; ++i) {
      EXPECT_NEAR(static_cast<double>(wr[i]), c.wr[i - 1], 1e-6) << c.n << " " << i;
      EXPECT_NEAR(static_cast<double>(wi[i]), c.wi[i - 1], 1e-6) << c.n << " " << i;
      EXPECT_NEAR(static_cast<double>(er[i]), c.wr[i - 1], 1e-15) << c.n << " " << i;
      EXPECT_NEAR(static_cast<double>(ei[i]), c.wi[i - 1], 1e-15) << c.n << " " << i;
    }
  }
}

// The eigenvalues must sum to the trace and multiply to the determinant; for a real matrix the
// complex ones come in conjugate pairs, so the imaginary parts cancel.
TEST(Eigenvaluesqr, TraceAndDeterminantOfSeededMatrices) {
  for (auto [n, seed] : {std::pair{6, 41u}, std::pair{25, 42u}, std::pair{60, 43u}}) {
    smatrix a;
    test::randomcells(a, n, n, seed);
    ematrix e, lu;
    e.allocsize(n, n);
    lu.allocsize(n, n);
    long double trace = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      trace += a.getvalue(i, i);
      for (std::int32_t j = 1; j <= n; ++j) {
        e.setvalue(i, j, a.getvalue(i, j));
        lu.setvalue(i, j, a.getvalue(i, j));
      }
    }
    sivector indx;
    extended det;
    ASSERT_EQ(ludecomposeext(lu, indx, det), 0);
    // The factor left in det by the decomposition becomes the determinant once multiplied by the
    // diagonal of lu.
    for (std::int32_t j = 1; j <= n; ++j) det *= lu.getvalue(j, j);
    evector wr, wi;
    ASSERT_EQ(eigenvaluesqrext(e, wr, wi), 0);
    long double sum = 0, imag = 0;
    std::complex<long double> prod = 1;
    for (std::int32_t i = 1; i <= n; ++i) {
      sum += wr[i];
      imag += wi[i];
      prod *= std::complex<long double>(wr[i], wi[i]);
    }
    EXPECT_NEAR(static_cast<double>(sum), static_cast<double>(trace), 1e-12 * n);
    EXPECT_NEAR(static_cast<double>(imag), 0, 1e-12 * n);
    // The product is compared as a ratio, since a determinant's size varies widely with n and an
    // absolute tolerance would mean little.
    EXPECT_NEAR(static_cast<double>(prod.real() / det), 1, 1e-10);
    EXPECT_NEAR(static_cast<double>(prod.imag() / det), 0, 1e-10);
  }
}

TEST(Eigenvaluesqr, RefusesMatricesThatAreNotSquare) {
  smatrix a;
  test::randomcells(a, 2, 3, 1);
  evector wr, wi;
  EXPECT_EQ(eigenvaluesqr(a, wr, wi), 1);
  EXPECT_FALSE(wr.hasval());
}

TEST(Eigenvaluesqr, CellsThatAreNoNumbersReportNoConvergence) {
  smatrix a;
  test::setcells(a, 3, 3, {1, 2, std::nan(""), 0, 1, 2, 3, 0, 1});
  evector wr, wi;
  EXPECT_EQ(eigenvaluesqr(a, wr, wi), qrnotconverged);
  EXPECT_EQ(statuscode, qrnotconverged);  // the documented after-state
}

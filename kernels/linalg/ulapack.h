#pragma once
// Dense double-precision decompositions and products through LAPACK and
// BLAS: the single-threaded build of OpenBLAS, opened on the first call, so
// a result is the same from run to run whatever the number of cores.
// Matrices are column-major with n rows apart. Every call checks its sizes
// and its cells first (a cell that is not finite fails it), so the library
// never sees an argument it would refuse or report. Calls may come from
// several threads at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/system/parallel.h"

namespace vt::lapack {

// rows x cols zero cells; a refused allocation throws std::runtime_error
// with "Unable to allocate memory." and how much the matrix needed.
std::vector<double> cells(std::int64_t rows, std::int64_t cols);
// The same in a working vector whose memory is zeroed on every core.
sys::workvector<double> workcells(std::int64_t rows, std::int64_t cols);

// True when the n x n a equals its transpose cell for cell.
bool symmetric(const std::vector<double>& a, std::int32_t n);

// All eigenvalues of the symmetric n x n a (its upper triangle is read),
// ascending, into w; with vectors the eigenvector of w[k] into column k of
// a. False when a cell is not finite or the values did not converge.
bool symeigen(std::vector<double>& a, std::int32_t n, std::vector<double>& w, bool vectors);
// Only the k largest (1 <= k <= n) eigenvalues, ascending, into w, with
// their vectors in the first k columns of a (n x k afterwards). Below
// k = n LAPACK finds them by bisection and inverse iteration, whose last
// digits and vector signs need not be those of symeigen's.
bool symeigenleading(std::vector<double>& a, std::int32_t n, std::int32_t k, std::vector<double>& w);

// All eigenvalues of the general n x n a (destroyed), balanced first
// (permuted and scaled, dgeev), into wr and wi; with vl or vr the left or
// right eigenvectors, column k for a real value k and, for a complex pair at
// k, k + 1 (wi[k] > 0 first), the real part in column k and the imaginary
// part in column k + 1; each vector of unit length with its largest entry
// real. 0 when every value converged; k > 0 when the QR algorithm failed
// with values k + 1..n found and no vectors; -1 when a cell is not finite.
std::int32_t geneigen(std::vector<double>& a, std::int32_t n, std::vector<double>& wr, std::vector<double>& wi,
                      std::vector<double>* vl, std::vector<double>* vr);

// a = U diag(s) V^T of the m x n a (m >= n >= 1, a destroyed): u m x n, s
// the n singular values descending, vt (n x n) V transposed. False when a
// cell is not finite or the decomposition did not converge.
bool svd(std::vector<double>& a, std::int32_t m, std::int32_t n, std::vector<double>& u, std::vector<double>& s,
         std::vector<double>& vt);

// Only the k largest singular values (1 <= k <= n) of the m x n a (m >= n,
// a destroyed), descending, into s, with their vectors: u m x k, vt k x n.
// LAPACK finds them by bisection and inverse iteration on the bidiagonal
// form, so their last digits and signs need not be those of svd's. False as
// svd fails, or when fewer than k were found.
bool svdleading(std::vector<double>& a, std::int32_t m, std::int32_t n, std::int32_t k, std::vector<double>& u,
                std::vector<double>& s, std::vector<double>& vt);

// LU decomposition with partial pivoting of the n x n a in place: the unit
// lower triangle below the diagonal, row ipiv[j] (1-based) swapped into
// place j. 0, -1 when a cell is not finite, or j when the j-th pivot is 0.
std::int32_t lufactor(std::vector<double>& a, std::int32_t n, std::vector<int>& ipiv);
// Solves A X = B for the nrhs columns of b (n x nrhs) from lufactor's a.
void lusolve(const std::vector<double>& a, std::int32_t n, const std::vector<int>& ipiv, std::vector<double>& b,
             std::int32_t nrhs);

// The Cholesky factor L (A = L L^T) of the symmetric n x n a in place, its
// lower triangle read and written. False when a cell is not finite or a is
// not positive definite (a pivot not above 0).
bool cholesky(std::vector<double>& a, std::int32_t n);
// Solves A X = B for the nrhs columns of b (n x nrhs) from cholesky's a.
void cholsolve(const std::vector<double>& a, std::int32_t n, std::vector<double>& b, std::int32_t nrhs);

// The factors L D L^T of the symmetric n x n a in place with symmetric
// pivoting (dsytrf: D of 1 x 1 and 2 x 2 blocks), its lower triangle read,
// and the number of negative eigenvalues of a, those of D (Sylvester's law
// of inertia). False when a cell is not finite or D is singular.
bool ldlt(std::vector<double>& a, std::int32_t n, std::vector<int>& ipiv, std::int32_t& negative);
// Solves A X = B for the nrhs columns of b (n x nrhs) from ldlt's a.
void ldltsolve(const std::vector<double>& a, std::int32_t n, const std::vector<int>& ipiv, std::vector<double>& b,
               std::int32_t nrhs);

// The inverse of the n x n a in place: by Cholesky (dpotrf, dpotri) when a
// is symmetric and positive definite, else by LU with partial pivoting
// (dgetrf, dgetri). Returns the smallest pivot of the elimination over the
// largest magnitude of its row in a (u_jj of A = LU, l_jj^2 of A = L L'),
// 0 for a zero row or pivot, -1 for a cell that is not finite; a holds the
// inverse only when that is at least negligible.
double inverse(std::vector<double>& a, std::int32_t n, double negligible);

// c := alpha op(a) op(b) + beta c, op(x) x or its transpose; op(a) m x k,
// op(b) k x n, c m x n, each with its own leading dimension.
void gemm(bool transa, bool transb, std::int32_t m, std::int32_t n, std::int32_t k, double alpha, const double* a,
          std::int32_t lda, const double* b, std::int32_t ldb, double beta, double* c, std::int32_t ldc);

// b := alpha L b for the lower triangle L of the m x m a (its diagonal
// included, the cells above it not read) and the m x n b.
void trmmlower(std::int32_t m, std::int32_t n, double alpha, const double* a, std::int32_t lda, double* b,
               std::int32_t ldb);

}  // namespace vt::lapack

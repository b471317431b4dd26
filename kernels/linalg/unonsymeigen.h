#pragma once
// All eigenvalues of a general real square matrix, with its right and/or
// left eigenvectors, through LAPACK's dgeev (balancing, reduction to upper
// Hessenberg form, the Schur decomposition by the QR algorithm, then the
// vectors back-transformed and each scaled to unit length with its largest
// entry real). Dense double precision, O(n^3) time and O(n^2) memory.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// Row-major n x n arrays. For a real eigenvalue t, column t of a vector
// matrix is its eigenvector; for a complex conjugate pair at t, t + 1
// (imaginary part of t positive), column t holds the real part and column
// t + 1 the imaginary part of the eigenvector of eigenvalue t (that of
// t + 1 is its conjugate). The values come in the solver's order.
struct nonsymeigenresult {
  std::int32_t n = 0;
  std::vector<double> wr, wi;       // real and imaginary parts
  std::vector<double> left, right;  // empty unless asked for
  double vector(const std::vector<double>& m, std::int32_t i, std::int32_t t) const {
    return m[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(t)];
  }
};

// request: 0 values only, 1 right vectors, 2 left vectors, 3 both. Returns
// true when the iteration converged; when it did not, the values it found
// are filled and the vectors are zero. Throws std::runtime_error when the
// solver refuses the input (a cell that is not finite) or memory runs out.
bool nonsymmetriceigen(const std::vector<double>& a, std::int32_t n, std::int32_t request, nonsymeigenresult& out);

// The largest residual of A v = lambda v over the right eigenvectors (A w =
// lambda w for the left ones with A transposed), complex pairs included,
// relative to the largest |a_ij| times the largest vector entry; 0 for an
// empty matrix.
double eigenresidual(const std::vector<double>& a, const nonsymeigenresult& r, bool left);

// The check behind the form's Test button: decompositions of random
// matrices (sizes 1 to 40, a symmetric, a triangular and a rotation among
// them) from the global generator; one report line per matrix ("n = 12:
// residual 3.1E-15, converged"), then "All residuals below 1E-8." or
// "FAILED: ...". True when every residual is below 1e-8.
bool nonsymeigenselftest(std::vector<std::string>& lines);

}  // namespace vt

/*
 * Computes products, the transpose and column copies for a matrix stored in singles. The two cross
 * products read x into an extended copy, sum in extended precision and round once per cell into a
 * separate buffer, which takecells then puts in place, so x may be this matrix. Failures are
 * reported through statuscode or a result of 1.
 */
#include "core/usmatrix.h"

#include <algorithm>
#include <new>

namespace vt {

void smatrix::nafill() { std::fill(cell.begin(), cell.end(), static_cast<float>(missingvalue)); }

smallint smatrix::product(const matrix& a, const matrix& b) { return productcells(a, b); }

namespace {
// The sum over k of u[k] v[k], leaving out every term with a zero factor.
extended nonzerodot(const extended* u, const extended* v, std::int32_t n, std::size_t stride) {
  extended s = 0;
  for (std::int32_t k = 0; k < n; ++k) {
    const extended a = u[k * stride], b = v[k * stride];
    // Skipping zeros also keeps an infinite or NaN cell from turning the sum into NaN when its
    // partner is 0.
    if (a != 0 && b != 0) s += a * b;
  }
  return s;
}
}  // namespace

smallint smatrix::xtx(const matrix& x) {
  statuscode = 0;
  const std::int32_t r = std::max(x.nr, 0), c = std::max(x.nc, 0);
  try {
    std::vector<extended> xv = readall(x);
    std::vector<float> out(static_cast<std::size_t>(c) * c, 0.0f);
    for (std::int32_t i = 0; i < c; ++i)
      for (std::int32_t j = 0; j <= i; ++j) {
        // The copy lies row by row, so column i starts at i and steps by c: with c = 3, column 1
        // is cells 1, 4, 7. The result is symmetric, so only j <= i is summed and then mirrored.
        const float s = static_cast<float>(nonzerodot(xv.data() + i, xv.data() + j, r, static_cast<std::size_t>(c)));
        out[static_cast<std::size_t>(i) * c + j] = s;
        out[static_cast<std::size_t>(j) * c + i] = s;
      }
    takecells(out, c, c);
  } catch (const std::bad_alloc&) {
    statuscode = 1;
  }
  return static_cast<smallint>(statuscode);
}

smallint smatrix::xxt(const matrix& x) {
  statuscode = 0;
  const std::int32_t r = std::max(x.nr, 0), c = std::max(x.nc, 0);
  try {
    std::vector<extended> xv = readall(x);
    std::vector<float> out(static_cast<std::size_t>(r) * r, 0.0f);
    for (std::int32_t i = 0; i < r; ++i)
      for (std::int32_t j = 0; j <= i; ++j) {
        // Rows are contiguous: row i starts at i * c and is walked with stride 1.
        const float s = static_cast<float>(
            nonzerodot(xv.data() + static_cast<std::size_t>(i) * c, xv.data() + static_cast<std::size_t>(j) * c, c, 1));
        out[static_cast<std::size_t>(i) * r + j] = s;
        out[static_cast<std::size_t>(j) * r + i] = s;
      }
    takecells(out, r, r);
  } catch (const std::bad_alloc&) {
    statuscode = 1;
  }
  return static_cast<smallint>(statuscode);
}

smallint smatrix::transpose() {
  const std::string old = title;
  if (transposecells() != 0) return 1;
  title = old.empty() ? std::string("Transpose") : ("Transpose of " + old).substr(0, 255);
  return 0;
}

smallint smatrix::copyvecascol(const vector& v, std::int32_t c) {
  // Column c is checked against the allocated columns, not nc, and v must have exactly nr
  // elements; a refusal comes before any cell is written.
  if (c < 1 || c > allocnc || v.n != nr || nr > allocnr) {
    statuscode = 1;
    return 1;
  }
  statuscode = 0;
  for (std::int32_t i = 1; i <= nr; ++i) at(i, c) = static_cast<float>(v.fget(i));
  return 0;
}

}  // namespace vt

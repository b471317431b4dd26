/*
 * Computes products, transposes and column fills on single-precision cells. The two self-products
 * read the source into an extended-precision array, let gram build the complete square result in a
 * separate vector and only then hand it to takecells, so the source may be this matrix itself.
 */
#include "core/firstgen/usmatrix.h"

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
    // An infinite value facing a zero adds nothing here, where the plain product would be not a
    // number.
    if (a != 0 && b != 0) s += a * b;
  }
  return s;
}

// The count x count products of the vectors of xv starting at i * step, each
// len values stride apart, filled symmetrically from the lower triangle.
std::vector<float> gram(const std::vector<extended>& xv, std::int32_t count, std::size_t step, std::int32_t len,
                        std::size_t stride) {
  std::vector<float> out(static_cast<std::size_t>(count) * count, 0.0f);
  for (std::int32_t i = 0; i < count; ++i)
    for (std::int32_t j = 0; j <= i; ++j) {
      const float s = static_cast<float>(nonzerodot(xv.data() + i * step, xv.data() + j * step, len, stride));
      out[static_cast<std::size_t>(i) * count + j] = s;
      out[static_cast<std::size_t>(j) * count + i] = s;
    }
  return out;
}
}  // namespace

smallint smatrix::xtx(const matrix& x) {
  statuscode = 0;
  const std::int32_t r = std::max(x.nr, 0), c = std::max(x.nc, 0);
  try {
    // The vectors are columns: they start one value apart and step over a whole row. In a 2 x 3
    // matrix, column 2 lies at offsets 1 and 4.
    std::vector<float> out = gram(readall(x), c, 1, r, static_cast<std::size_t>(c));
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
    // The vectors are rows: they start c values apart and their own values are adjacent.
    std::vector<float> out = gram(readall(x), r, static_cast<std::size_t>(c), c, 1);
    takecells(out, r, r);
  } catch (const std::bad_alloc&) {
    statuscode = 1;
  }
  return static_cast<smallint>(statuscode);
}

smallint smatrix::transpose() {
  const std::string old = title;
  if (transposecells() != 0) return 1;
  // The prefix takes 13 bytes, so a former title longer than 242 bytes loses its end.
  title = old.empty() ? std::string("Transpose") : ("Transpose of " + old).substr(0, 255);
  return 0;
}

smallint smatrix::copyvecascol(const vector& v, std::int32_t c) {
  // c is held against the allocated columns rather than nc, so a column past the current count can
  // be filled.
  if (c < 1 || c > allocnc || v.n != nr || nr > allocnr) {
    statuscode = 1;
    return 1;
  }
  statuscode = 0;
  for (std::int32_t i = 1; i <= nr; ++i) at(i, c) = static_cast<float>(v.fget(i));
  return 0;
}

}  // namespace vt

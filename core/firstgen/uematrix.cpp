/*
 * Fills the extended matrix with the missing value and forms its products; xxt reads x into a
 * buffer first, so x may be this matrix itself.
 */
#include "core/firstgen/uematrix.h"

#include <algorithm>
#include <new>

namespace vt {

void ematrix::nafill() { std::fill(cell.begin(), cell.end(), missingvalue); }

smallint ematrix::product(const matrix& a, const matrix& b) { return productcells(a, b); }

smallint ematrix::xxt(const matrix& x) {
  statuscode = 0;
  const std::int32_t r = std::max(x.nr, 0), c = std::max(x.nc, 0);
  try {
    std::vector<extended> xv = readall(x);
    std::vector<extended> out(static_cast<std::size_t>(r) * r, 0.0L);
    std::vector<std::int32_t> pos;
    for (std::int32_t i = 0; i < r; ++i) {
      const extended* xi = xv.data() + static_cast<std::size_t>(i) * c;
      pos.clear();
      // A column where row i is zero adds nothing to its sums, so the useful ones are listed once
      // for every k: the row 0, 3, 0, 2 leaves positions 1 and 3.
      for (std::int32_t p = 0; p < c; ++p)
        if (xi[p] != 0) pos.push_back(p);
      if (pos.empty()) continue;
      extended* orow = out.data() + static_cast<std::size_t>(i) * r;
      for (std::int32_t k = 0; k < r; ++k) {
        const extended* xk = xv.data() + static_cast<std::size_t>(k) * c;
        extended s = 0;
        for (std::int32_t p : pos) s += xi[p] * xk[p];
        orow[k] = s;
      }
    }
    takecells(out, r, r);
  } catch (const std::bad_alloc&) {
    statuscode = 1;
  }
  return static_cast<smallint>(statuscode);
}

}  // namespace vt

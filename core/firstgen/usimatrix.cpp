/*
 * Fills and alters matrices of 16-bit whole numbers. Two entry points copy another matrix into
 * such cells through one shared loop: knowncellsof caps values out of range, while
 * knownwholecellsof hands the loop a checker, asks it for the verdict afterwards and drops the
 * result when the check did not pass. The in-place operations work directly on the cells of the
 * matrix.
 */
#include "core/firstgen/usimatrix.h"

#include <cmath>

#include "core/datasets/ufile.h"
#include "core/firstgen/uwholecells.h"

namespace vt {

void simatrix::iaddto(std::int32_t i, std::int32_t j, std::int32_t k) {
  // Added in 64 bits, so no k can overflow before the limits are applied: 32000 + 1000 is stored
  // as 32767.
  const std::int64_t s = static_cast<std::int64_t>(at(i, j)) + k;
  at(i, j) = static_cast<std::int16_t>(s > 32767 ? 32767 : s < -32768 ? -32768 : s);
}

namespace {

bool knowncells(const matrix& a, simatrix& x, std::int64_t& missing, wholecellcheck* check) {
  missing = 0;
  if (x.allocsize(a.nr, a.nc) != 0) return false;
  for (std::int32_t i = 1; i <= a.nr; ++i)
    for (std::int32_t j = 1; j <= a.nc; ++j) {
      const extended v = a.fget(i, j);
      if (ismissing(v) && i != j) ++missing;
      // A cell that does not fit is skipped and the loop goes on; knownwholecellsof asks for the
      // outcome afterwards.
      if (check && !check->fits(i, j, v)) continue;
      // A checked cell fits once rounded (32767.4 is 32767), so only the
      // rounding is asked of clampreal, not its 16-bit cap.
      const datatype rule = check ? integerdt : smallintdt;
      x.iput(i, j, ismissing(v) ? 0 : static_cast<std::int32_t>(clampreal(v, rule, check == nullptr)));
    }
  return true;
}

constexpr std::int64_t smallest16 = -32768, largest16 = 32767;

}  // namespace

bool knowncellsof(const matrix& a, simatrix& x, std::int64_t& missing) { return knowncells(a, x, missing, nullptr); }

bool knownwholecellsof(const std::string& name, const matrix& a, simatrix& x, std::int64_t& missing) {
  wholecellcheck check(smallest16, largest16);
  if (!knowncells(a, x, missing, &check)) return false;
  if (check.passed(name)) return true;
  x.dealloc();
  return false;
}

smallint loadwholecells(const std::string& name, simatrix& x) {
  return loadwholecells(name, static_cast<matrix&>(x), smallest16, largest16);
}

void simatrix::binarize(bool& bin, bool diagok) {
  bin = true;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (i == j && !diagok) continue;
      std::int16_t& c = at(i, j);
      if (c > 1) {
        c = 1;
        bin = false;
      } else if (c < 0) {
        c = 0;
        bin = false;
      }
    }
}

smallint simatrix::symmetrize(float& sym, smallint method) {
  sym = 0;
  if (nr != nc) return 1;
  if (method < 1 || method > 3) return 2;
  // Counted in 64 bits: 70000 rows already have 2449965000 pairs, past a signed 32-bit count.
  std::int64_t agree = 0, pairs = 0;
  for (std::int32_t i = 2; i <= nr; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      std::int16_t& a = at(i, j);
      std::int16_t& b = at(j, i);
      ++pairs;
      // Compared before both cells are overwritten. Under method 3 the cells 2 and 3 both become
      // 2, while 3 and 4 both become 4.
      if (a == b) ++agree;
      std::int32_t v;
      if (method == 1) v = a > b ? a : b;
      else if (method == 2) v = a < b ? a : b;
      else v = static_cast<std::int32_t>(std::nearbyint((static_cast<double>(a) + b) / 2));
      a = b = static_cast<std::int16_t>(v);
    }
  if (pairs > 0) sym = static_cast<float>(static_cast<double>(agree) / static_cast<double>(pairs));
  return 0;
}

}  // namespace vt

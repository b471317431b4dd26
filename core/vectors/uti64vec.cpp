/*
 * Holds 64-bit integers behind an interface that mostly passes 32-bit ones. Texts, raw puts, file
 * reads and copies from other kinds bring in 32-bit values that are widened, while copies between
 * two vectors of this kind keep full width. Counting, sorting and shuffling go to the shared
 * templates, which work directly on the cells. Several operations report failure through
 * statuscode as well as their result.
 */
#include "core/vectors/uti64vec.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/general/uconverterror.h"
#include "core/datasets/ufile.h"
#include "core/vectors/uintvecops.h"
#include "core/vectors/utivec.h"

namespace vt {

ti64vec::ti64vec() : tcells(0) { dt = int64dt; }

void ti64vec::setallocn(std::int32_t x) {
  if (x <= 0) dealloc();
  else resizecells(static_cast<std::size_t>(x) + 1);
}

// Higher bits are dropped: 4294967301, which is 2^32 + 5, reads as 5.
std::int32_t ti64vec::iget(std::int32_t j) const { return low32bits(at(j)); }

void ti64vec::fput(std::int32_t j, extended x, extended e) {
  std::int64_t v = 0;
  // e is used only when x is NaN or beyond 64 bits, and 0 when both are. Halves go to even, so 2.5
  // gives 2 and 3.5 gives 4.
  if (!roundtoint64(x, v) && !roundtoint64(e, v)) v = 0;
  at(j) = v;
}

void ti64vec::sput(std::int32_t j, const std::string& s, const std::string& e) {
  std::int32_t v;
  // "3000000000" exceeds 32 bits and so falls back to e, although the cell could hold it.
  if (!texttoint32(s, v) && !texttoint32(e, v)) failnotinteger(e);
  at(j) = v;
}

void ti64vec::put(std::int32_t j, const void* x) {
  std::int32_t v;
  // Reads four bytes, not eight: x must point to a 32-bit integer.
  std::memcpy(&v, x, sizeof v);
  at(j) = v;
}

std::string ti64vec::formatted(std::int32_t j) const {
  char buf[32];
  // Seven is a minimum width: 42 gets five leading blanks, and longer numbers are not cut.
  std::snprintf(buf, sizeof buf, "%7" PRId64, at(j));
  return buf;
}

void ti64vec::one2n(std::int32_t) {
  for (std::int32_t i = 1; i <= n; ++i) at(i) = i;
}

bool ti64vec::copy(const tvec& x) {
  if (auto same = dynamic_cast<const ti64vec*>(&x)) return copyti64vec(*same);
  // A source without storage counts as success and leaves this vector unchanged.
  if (!x.hasval(0)) return true;
  const std::int32_t m = std::max(x.n, 0);
  std::vector<std::int64_t> v(static_cast<std::size_t>(m) + 1, 0);
  for (std::int32_t i = 1; i <= m; ++i) v[i] = x.iget(i);
  allocate(std::max(x.getallocn(), m), false);
  n = m;
  std::copy(v.begin() + 1, v.end(), cell.begin() + 1);
  return true;
}

bool ti64vec::copyti64vec(const ti64vec& x) {
  if (!x.hasval(0) || &x == this) return true;
  try {
    cell = x.cell;
  } catch (const std::bad_alloc&) {
    statuscode = 1;
    return false;
  }
  n = x.n;
  return true;
}

std::int32_t ti64vec::copydsl(const tvec& x, const tvec& dsl) {
  auto same = dynamic_cast<const ti64vec*>(&x);
  // Other kinds go through the base version; the code below reads with getvalue to keep all 64
  // bits. It returns the number copied, 0 for a source without storage and -1 when sizing fails.
  if (!same) return tvec::copydsl(x, dsl);
  if (!x.hasval(0)) return 0;
  const std::int32_t m = std::max(dsl.n, 0);
  std::vector<std::int64_t> v(static_cast<std::size_t>(m) + 1, 0);  // x or dsl may be this vector
  for (std::int32_t i = 1; i <= m; ++i) v[i] = same->getvalue(dsl.iget(i));
  if (!allocsize(m, false)) return -1;
  std::copy(v.begin() + 1, v.end(), cell.begin() + 1);
  return m;
}

std::int32_t ti64vec::ilookup(std::int32_t x) const {
  // The comparison is in 64 bits, so a cell of 2^32 + 5 does not match 5.
  for (std::int32_t i = 1; i <= n; ++i)
    if (cell[i] == x) return i;
  return 0;
}

std::int32_t ti64vec::largest() const {
  std::int32_t best = 1;
  // The strict comparison keeps the first of equal maxima: (4, 9, 9) gives 2. An empty vector
  // gives 1.
  for (std::int32_t i = 2; i <= n; ++i)
    if (cell[i] > cell[best]) best = i;
  return best;
}

void ti64vec::randomlypermute() { intcellshuffle(cell, n); }

bool ti64vec::frequencies(ti64vec& freq, ti64vec* value) const {
  statuscode = 0;
  // Cells (7, 3, 7) give freq (2, 1) and value (7, 3).
  intcellfrequencies(cell, n, freq, value);
  return statuscode == 0;
}

bool ti64vec::updatefrequencies(ti64vec& freq, const ti64vec& l) const {
  statuscode = 0;
  // For cells (7, 3, 7) and l = (3, 7, 8), freq becomes (1, 2, 0).
  intcellupdatefrequencies(cell, n, freq, l);
  return statuscode == 0;
}

// The cells are positions in c: with c = (30, 10, 20), cells (1, 2, 3) ascend as (2, 3, 1). Any
// direction but D or d ascends.
void ti64vec::sortby(char direction, const tvec& c) { intcellsortby(cell, n, direction == 'D' || direction == 'd', c); }

bool ti64vec::load(ufile& f) {
  tivec v;
  v.n = n;
  if (!v.load(f)) return false;
  const std::int32_t m = std::max(n, 0);
  try {
    // Storage only grows here; a larger allocation is kept.
    if (getallocn() < m) setallocn(m);
  } catch (const eallocerror&) {
    statuscode = 1;
    return false;
  }
  for (std::int32_t i = 1; i <= m; ++i) cell[i] = v.cell[i];
  return true;
}

bool ti64vec::loadcol(ufile& f, std::int32_t c, std::int32_t nr, std::int32_t nc) {
  statuscode = 0;
  // Unlike loadrow, this neither grows the storage nor sets n, so room for nr cells must already
  // exist.
  if (nr < 0 || nc < 1 || c < 1 || c > nc || getallocn() < nr) {
    statuscode = 1;
    return false;
  }
  std::vector<std::int32_t> v(static_cast<std::size_t>(nr));
  try {
    f.loadcol(v.data(), c, nc, nr, integerdt);
  } catch (const std::exception&) {
    statuscode = 1;
    return false;
  }
  for (std::int32_t i = 1; i <= nr; ++i) cell[i] = v[i - 1];
  return true;
}

bool ti64vec::loadrow(ufile& f, std::int32_t c, std::int32_t nc) {
  statuscode = 0;
  if (nc < 0 || c < 1) {
    statuscode = 1;
    return false;
  }
  std::vector<std::int32_t> v(static_cast<std::size_t>(nc));
  try {
    f.loadrow(v.data(), c, nc, integerdt);
    // Sizing follows the read, so a failed read leaves n and the cells as they were.
    if (getallocn() >= nc) n = nc;
    else allocsize(nc, false);
  } catch (const std::exception&) {
    statuscode = 1;
    return false;
  }
  for (std::int32_t i = 1; i <= nc; ++i) cell[i] = v[i - 1];
  return true;
}

}  // namespace vt

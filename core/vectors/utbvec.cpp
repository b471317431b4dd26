/*
 * Stores truth values as bytes and converts texts, variants and other vectors to them. Everything
 * written here is reduced to exactly 0 or 1, and the searches and comparisons rely on that. Copies
 * from other kinds are converted in a buffer before this vector is resized.
 */
#include "core/vectors/utbvec.h"

#include <algorithm>
#include <cstring>

#include "core/general/ugeneral.h"
#include "core/vectors/utivec.h"

namespace vt {

tbvec::tbvec() : tcells(0) { dt = booleandt; }

void tbvec::setallocn(std::int32_t x) {
  if (x > 0) resizecells(static_cast<std::size_t>(x) + 1);
}

void tbvec::sput(std::int32_t j, const std::string& s, const std::string&) {
  std::string u = ucase(s);
  // Any other text, "1" and "T" included, is stored as 0 without an error.
  at(j) = u == "TRUE" || u == "YES" ? 1 : 0;
}

void tbvec::put(std::int32_t j, const void* x) {
  std::uint8_t b;
  std::memcpy(&b, x, 1);
  // A byte such as 5 must become 1, or equal and lookup would tell it apart from another true
  // cell.
  at(j) = b != 0 ? 1 : 0;
}

void tbvec::swap(std::int32_t i, std::int32_t j) { std::swap(at(i), at(j)); }

std::int32_t tbvec::lookup(const tvariant& x) const {
  const std::uint8_t v = x.tobool() ? 1 : 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (cell[i] == v) return i;
  // Positions start at 1, so 0 can stand for "not found".
  return 0;
}

std::int32_t tbvec::append(const tvariant& x) {
  const std::uint8_t v = x.tobool() ? 1 : 0;  // converted first: a bad value changes nothing
  if (n >= getallocn() && !realloc(n + 1)) return 0;
  ++n;
  cell[n] = v;
  return n;
}

bool tbvec::copy(const tvec& x) {
  if (!x.hasval(0)) return false;
  if (&x == this) return true;
  const std::int32_t m = std::max(x.n, 0);
  const std::int32_t size = std::max(x.getallocn(), m);
  if (auto same = dynamic_cast<const tbvec*>(&x)) {
    // n may exceed the source's storage, so the block is cut to the cells that exist; hasval(0)
    // above ensures at least cell 0, so size() - 1 cannot wrap.
    std::size_t have = std::min<std::size_t>(static_cast<std::size_t>(m), same->cell.size() - 1);
    allocate(size, false);
    n = m;
    if (have > 0) std::memcpy(cell.data() + 1, same->cell.data() + 1, have);
    return true;
  }
  std::vector<std::uint8_t> v(static_cast<std::size_t>(m) + 1, 0);
  for (std::int32_t i = 1; i <= m; ++i) v[i] = x.iget(i) != 0 ? 1 : 0;
  allocate(size, false);
  n = m;
  if (m > 0) std::copy(v.begin() + 1, v.end(), cell.begin() + 1);
  return true;
}

bool tbvec::copydsl(const tvec& x, const tivec& dsl) {
  if (!x.hasval(0)) return false;
  const std::int32_t m = std::max(dsl.n, 0);
  std::vector<std::uint8_t> v(static_cast<std::size_t>(m) + 1, 0);  // x or dsl may be this vector
  // With x = (0, 5, 7) and dsl = (3, 1) the result is (true, false).
  for (std::int32_t i = 1; i <= m; ++i) v[i] = x.iget(dsl.getvalue(i)) != 0 ? 1 : 0;
  if (!alloc(m, true, false)) return false;
  if (m > 0) std::copy(v.begin() + 1, v.end(), cell.begin() + 1);
  return true;
}

}  // namespace vt

/*
 * Supplies the cell operations of the variant vector, so that the base's generic algorithms work
 * on cells of mixed kinds. The real-valued operations convert a cell and may raise on a word or
 * Null, while getvalue, lookup and the sorts' exchange use the variant as it stands. copy and
 * copydsl therefore read everything into a buffer before they touch the storage. normalize and
 * max1 rescale just the cells that isdatum accepts.
 */
#include "core/vectors/utvvec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/general/uconverterror.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utrealcells.h"

namespace vt {

tvvec::tvvec() : tcells(tvariant::null()) { dt = doubledt; }

void tvvec::setallocn(std::int32_t x) {
  if (x < -1) return;
  if (x == -1) std::vector<tvariant>().swap(cell);
  else resizecells(static_cast<std::size_t>(x) + 1);
}

std::int32_t tvvec::iget(std::int32_t j) const { return realtoint32(at(j).toextended()); }

std::string tvvec::sget(std::int32_t j) const {
  const tvariant& v = at(j);
  return v.hasnumber() ? realstr(0, 3, v.toextended()) : v.tostring();
}

void tvvec::sput(std::int32_t j, const std::string& s, const std::string& e) {
  extended v = 0;
  // e is tried only when s cannot be read; the cell is assigned last, so a failed conversion
  // leaves it as it was.
  if (strtoextended(s, v, false, 0) != 0 && strtoextended(e, v, false, 0) != 0) failnotreal(e);
  at(j) = tvariant(v);
}

void tvvec::put(std::int32_t j, const void* x) {
  double v;
  std::memcpy(&v, x, sizeof v);
  at(j) = tvariant(v);
}

std::string tvvec::formatted(std::int32_t j) const {
  const tvariant& v = at(j);
  if (!v.hasnumber()) return padleft(v.tostring(), 10);
  // Wide enough for the missing code 1E38, which takes 43 characters in this format.
  char buf[80];
  std::snprintf(buf, sizeof buf, "%10.3Lf", v.toextended());
  return buf;
}

bool tvvec::equal(std::int32_t i, std::int32_t j) const { return nearlyequal(at(i).toextended(), at(j).toextended()); }

std::int32_t tvvec::lookup(const tvariant& x) const {
  for (std::int32_t i = 1; i <= n; ++i)
    if (cell[i] == x) return i;
  return 0;
}

// An Empty cell i arrives in cell j as the real 0; Null raises just as a word does.
void tvvec::swap(std::int32_t i, std::int32_t j) {
  tvariant old(at(i).toextended());  // the conversion comes first, so a failure changes nothing
  at(i) = at(j);
  at(j) = std::move(old);
}

std::int32_t tvvec::append(const tvariant& x) {
  // A full vector with n = 4 gets 6 cells, positions 0..5, and the new element takes position 5.
  if (n >= getallocn()) resizecells(static_cast<std::size_t>(n) + 2);
  ++n;
  cell[n] = x;
  return n;
}

void tvvec::nafill() {
  std::int32_t m = n != 0 ? n : getallocn();
  // The qualifier matters: unqualified, the name would find the inherited member missingvalue,
  // which starts as 0.
  for (std::int32_t i = 1; i <= m; ++i) at(i) = tvariant(vt::missingvalue);
}

bool tvvec::copy(const tvec& x) {
  if (!x.hasval(0)) return false;
  if (&x == this) return true;
  const std::int32_t m = std::max(x.n, 0);
  const std::int32_t size = std::max(x.getallocn(), m);
  std::vector<tvariant> v(static_cast<std::size_t>(m) + 1);
  if (auto same = dynamic_cast<const tvvec*>(&x)) {
    // Same kind of vector: the variants keep their kinds. The size test covers an n that exceeds
    // the stored cells.
    for (std::int32_t i = 1; i <= m && static_cast<std::size_t>(i) < same->cell.size(); ++i) v[i] = same->cell[i];
  } else {
    for (std::int32_t i = 1; i <= m; ++i) v[i] = tvariant(x.fget(i));  // read first: a failure changes nothing
  }
  allocate(size, false);
  n = m;
  for (std::int32_t i = 1; i <= m; ++i) cell[i] = std::move(v[i]);
  return true;
}

bool tvvec::copydsl(const tvec& x, const tivec& dsl) {
  if (!x.hasval(0)) return false;
  const std::int32_t m = std::max(dsl.n, 0);
  std::vector<tvariant> v(static_cast<std::size_t>(m) + 1);  // x or dsl may be this vector
  // With dsl holding 3, 1 the result is x's third value, then its first.
  for (std::int32_t i = 1; i <= m; ++i) v[i] = tvariant(x.fget(dsl.getvalue(i)));
  if (!alloc(m, true, false)) return false;
  for (std::int32_t i = 1; i <= m; ++i) cell[i] = std::move(v[i]);
  return true;
}

void tvvec::movefrom(const tvvec& x, std::int32_t num) {
  // The default count is this vector's n, not x's; both vectors must have the positions copied.
  if (num == 0) num = n;
  for (std::int32_t i = 1; i <= num; ++i) at(i) = x.at(i);
}

// hasnumber is tested first because toextended raises on Null and on words.
bool tvvec::isdatum(const tvariant& v) { return v.hasnumber() && v.toextended() < missingthreshold; }

void tvvec::normalize() {
  double s = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (isdatum(cell[i])) {
      double v = static_cast<double>(cell[i].toextended());
      s += v * v;
    }
  const double r = std::sqrt(s);
  // 3, 4 and a missing cell give r = 5 and become 0.6, 0.8 and still missing.
  if (!(r > 0)) return;
  for (std::int32_t i = 1; i <= n; ++i)
    if (isdatum(cell[i])) cell[i] = tvariant(static_cast<double>(cell[i].toextended()) / r);
}

void tvvec::max1() {
  bool any = false;
  extended m = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (isdatum(cell[i]) && (!any || cell[i].toextended() > m)) {
      m = cell[i].toextended();
      any = true;
    }
  // 2, -1, 4 become 0.5, -0.25, 1. Without a value above 0 nothing changes, as a negative divisor
  // would flip the signs.
  if (!any || !(m > 0)) return;
  for (std::int32_t i = 1; i <= n; ++i)
    if (isdatum(cell[i])) cell[i] = tvariant(cell[i].toextended() / m);
}

}  // namespace vt

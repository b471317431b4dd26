/*
 * Supplies the general behaviour of a 1-based vector on top of a few virtual cell accessors.
 * Searching, inserting, copying, summing and sorting are written in terms of vget, vput, fget,
 * fput and swap, so a derived class that stores cells gets them by overriding those; the versions
 * here store nothing and return empty or zero values. Cells 1..n are in use, while getallocn tells
 * how many exist, and the alloc family decides whether n follows the storage. Loading reports its
 * outcome through the shared statuscode as well as the return value.
 */
#include "core/vectors/utvec.h"

#include "core/general/ushellsort.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/general/urangecheck.h"
#include "foundation/uglobalrandom.h"

namespace vt {

namespace {

std::string fixed3(extended x) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%.3Lf", x);
  return buf;
}

// Memory types whose cells are plain bytes that can be moved as one block.
bool isblocktype(datatype m) {
  switch (m) {
    case bytedt:
    case smallintdt:
    case singledt:
    case doubledt:
    case integerdt:
    case extendeddt:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::int32_t tvec::add(const tvariant& x) { return append(x); }

std::int32_t tvec::append(const tvariant& x) {
  std::int32_t k = n + 1;
  // Grows by exactly one cell, so a caller that knows the final size does better to allocate
  // first.
  if (getallocn() < k) setallocn(k);
  n = k;
  vput(n, x);
  return n;
}

std::int32_t tvec::appendifnew(const tvariant& x) {
  std::int32_t r = lookup(x);
  return r == 0 ? append(x) : r;
}

// Unlike the versions in the derived vectors, a source without storage counts as success and
// leaves this vector unchanged.
bool tvec::copy(const tvec& x) {
  if (!x.hasval(0)) return true;
  std::vector<tvariant> v(static_cast<std::size_t>(x.n));  // x may be this vector
  for (std::int32_t i = 1; i <= x.n; ++i) v[i - 1] = x.vget(i);
  if (!allocsize(static_cast<std::int32_t>(v.size()), false)) return false;
  for (std::int32_t i = 1; i <= n; ++i) vput(i, v[i - 1]);
  return true;
}

// dsl holds positions in x: with x = a, b, c and dsl = 3, 1 the result is c, a. Returns the number
// of cells copied, 0 when x has no storage and -1 when this vector cannot be sized.
std::int32_t tvec::copydsl(const tvec& x, const tvec& dsl) {
  if (!x.hasval(0)) return 0;
  // Read first: x or dsl may be this vector.
  std::int32_t m = dsl.n;
  std::vector<tvariant> v(static_cast<std::size_t>(m < 0 ? 0 : m));
  for (std::int32_t i = 1; i <= m; ++i) v[i - 1] = x.vget(dsl.iget(i));
  if (!allocsize(m, false)) return -1;
  for (std::int32_t i = 1; i <= m; ++i) vput(i, v[i - 1]);
  return m;
}

bool tvec::equal(std::int32_t, std::int32_t) const { return false; }
bool tvec::equalsv(std::int32_t i, const tvariant& x) const { return vget(i) == x; }
extended tvec::fget(std::int32_t) const { return 0; }

std::string tvec::formatted(std::int32_t j) const {
  const extended x = fget(j);
  char buf[80];
  // A missing value (or one no number stands for) is the missing word, and
  // a value that rounds to zero has no sign.
  if (!std::isfinite(x) || ismissing(x) || x <= -missingthreshold) {
    std::snprintf(buf, sizeof buf, "%10s", "?");
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%10.3Lf", x);
  std::string s = buf;
  // A minus sign with no nonzero digit after it means that the value rounded to zero. Putting a
  // blank in its place keeps the width, so -0.0004 prints as 0.000 in 10 characters.
  if (const auto minus = s.find('-'); minus != std::string::npos && s.find_first_of("123456789") == std::string::npos)
    s[minus] = ' ';
  return s;
}

tstatsrec tvec::getstats() const {
  tunivariate u;
  for (std::int32_t j = 1; j <= n; ++j) u.addcase(fget(j));
  // The cases must be in before calc, and calc must run before the record is taken.
  u.calc();
  tstatsrec r;
  u.asTstatsRec(r);
  return r;
}

tvariant tvec::getsum(std::int32_t lw, std::int32_t hg) const {
  hg = upper(hg);
  extended s = 0;
  bool any = false;
  for (std::int32_t j = lw; j <= hg; ++j) {
    extended x = fget(j);
    if (ismissing(x)) continue;
    s += x;
    any = true;
  }
  // With no value to add, the result is an integer 0 rather than a real sum.
  return any ? tvariant(s) : tvariant(std::int32_t{0});
}

std::int32_t tvec::getunion(const tvec& a, const tvec& b) {
  // The counts are taken before the first append, so the second loop does not grow when b is this
  // vector. Cells already here are kept, and values repeated within a or b are added once.
  std::int32_t na = a.n, nb = b.n;
  for (std::int32_t i = 1; i <= na; ++i) appendifnew(a.vget(i));
  for (std::int32_t i = 1; i <= nb; ++i) appendifnew(b.vget(i));
  return n;
}

bool tvec::hasval(std::int32_t) const { return false; }
std::int32_t tvec::iget(std::int32_t) const { return 0; }

std::int32_t tvec::insertbefore(std::int32_t k, const tvariant& x) {
  if (n >= getallocn() && !realloc(n + 1)) return 0;
  std::int32_t m = k < 0 ? -k : k;
  VT_RANGECHECK(m >= 1 && m <= n + 1);
  // Runs from the top down so that each value is moved before its cell is overwritten. n is raised
  // after the last write, and k goes back with the sign it came with.
  for (std::int32_t c = n; c >= m; --c) vput(c + 1, vget(c));
  vput(m, x);
  ++n;
  return k;
}

std::string tvec::labelget(std::int32_t j) const {
  // A position past the storage gets the default label rather than a read
  // outside the cells.
  if (hasval(0) && j >= 1 && j <= getallocn()) return vget(j).tostring();
  if (returnblank) return "";
  return prefix + std::to_string(j);
}

tvariant tvec::lastvalue() const { return n >= 1 ? vget(n) : tvariant(); }

namespace {

// Where in lw..hg the first value that no other beats by better stands;
// missing values are passed over, and lw is the answer when all are missing.
template <class order>
std::int32_t extremeindex(const tvec& v, std::int32_t lw, std::int32_t hg, order better) {
  std::int32_t best = lw;
  bool found = false;
  extended bv = 0;
  for (std::int32_t j = lw; j <= hg; ++j) {
    extended x = v.fget(j);
    if (ismissing(x)) continue;
    if (!found || better(x, bv)) {
      best = j;
      bv = x;
      found = true;
    }
  }
  return best;
}

}  // namespace

std::int32_t tvec::indexoflargest(std::int32_t lw, std::int32_t hg) const {
  hg = upper(hg);
  // With fewer than two cells in the range there is nothing to compare, and lw is returned without
  // being read.
  if (hg < lw + 1) return lw;
  return extremeindex(*this, lw, hg, [](extended x, extended b) { return x > b; });
}

std::int32_t tvec::smallest(std::int32_t lw, std::int32_t hg) const {
  hg = upper(hg);
  if (hg < lw + 1) return lw;
  return extremeindex(*this, lw, hg, [](extended x, extended b) { return x < b; });
}

bool tvec::lessthan(std::int32_t, std::int32_t) const { return false; }
bool tvec::load(ufile&) { return false; }

namespace {

// count cells through read(buffer, memory type) into v: into a temporary
// block first, so that a short file or a bad position leaves v as it was.
template <class reader>
bool loadline(tvec& v, std::int32_t count, reader read) {
  const datatype m = v.celltype();
  // Plain number cells are read in their own type and copied in one step; other types, such as
  // texts, are read as extended values and stored one by one with fput.
  const bool block = isblocktype(m);  // the cells share the file layer's layout
  std::vector<unsigned char> bytes;
  std::vector<extended> reals;
  if (block) {
    bytes.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(memsizeof(m)));
    read(bytes.data(), m);
  } else {
    reals.resize(static_cast<std::size_t>(count));
    read(reals.data(), extendeddt);
  }
  // read reports trouble through statuscode, so the caller has to set it to 0 beforehand. Up to
  // this point v is unchanged.
  if (statuscode != 0) return false;
  // Storage that is long enough is kept and just n is set; otherwise the vector is sized to count.
  if (v.getallocn() >= count) v.n = count;
  else if (!v.allocsize(count, false)) {
    statuscode = 1;
    return false;
  }
  if (block) {
    // vptr must give the address of cell 1, not cell 0. The test avoids a copy to a possibly null
    // address when count is 0.
    if (!bytes.empty()) std::memcpy(v.vptr(), bytes.data(), bytes.size());
  } else {
    for (std::int32_t i = 1; i <= count; ++i) v.fput(i, reals[i - 1], 0);
  }
  return true;
}

}  // namespace

// An argument out of range, a failed read and a standard exception all end as false with a nonzero
// statuscode, so these errors do not reach the caller as exceptions.
bool tvec::loadcol(ufile& f, std::int32_t c, std::int32_t nr, std::int32_t nc) {
  statuscode = 0;
  try {
    if (nr < 0 || nc < 1 || c < 1 || c > nc) {
      statuscode = 1;
      return false;
    }
    if (!loadline(*this, nr, [&](void* x, datatype m) { f.loadcol(x, c, nc, nr, m); })) return false;
  } catch (const std::exception&) {
    statuscode = 1;
  }
  return statuscode == 0;
}

bool tvec::loadrow(ufile& f, std::int32_t c, std::int32_t nc) {
  statuscode = 0;
  try {
    // No row count is passed in, so c is tested against its lower bound alone.
    if (nc < 0 || c < 1) {
      statuscode = 1;
      return false;
    }
    if (!loadline(*this, nc, [&](void* x, datatype m) { f.loadrow(x, c, nc, m); })) return false;
  } catch (const std::exception&) {
    statuscode = 1;
  }
  return statuscode == 0;
}

std::int32_t tvec::lookup(const tvariant& x) const {
  for (std::int32_t i = 1; i <= n; ++i)
    if (equalsv(i, x)) return i;
  return 0;
}

bool tvec::morethan(std::int32_t, std::int32_t) const { return false; }
bool tvec::MoveNext() { throw eabstracterror(); }
bool tvec::realloc(std::int32_t xn) { return reallocate(xn, true); }
std::string tvec::sget(std::int32_t) const { return ""; }

std::int32_t tvec::sortedappend(const tvariant& x) {
  std::int32_t r = sortedlookup(x);
  return insertbefore(r < 0 ? -r : r, x);
}

std::int32_t tvec::sortedappendifnew(const tvariant& x) {
  std::int32_t r = sortedlookup(x);
  // The position is made positive before the insert, so the result does not show whether x was
  // new. The text vector's override returns it negated in that case.
  return r < 0 ? insertbefore(-r, x) : r;
}

// Needs ascending values. On 10, 20 the value 20 gives 2, 15 gives -2 and 30 gives -3; since 0
// cannot occur, the sign is enough to tell found from missing.
std::int32_t tvec::sortedlookup(const tvariant& x) const {
  for (std::int32_t i = 1; i <= n; ++i) {
    int c = vget(i).compare(x);
    if (c >= 0) return c == 0 ? i : -i;
  }
  return -(n + 1);
}

tvariant tvec::vget(std::int32_t) const { return tvariant(); }
void* tvec::vptr() { return nullptr; }
// Removes no cell; it just resets idx. A class that stores cells has to close the gap itself.
void tvec::Delete(std::int32_t) { idx = 0; }

void tvec::display(std::ostream& f, const std::string& title) const {
  if (!title.empty()) f << title << "\n\n";
  for (std::int32_t i = 1; i <= n; ++i) {
    tvariant v = vget(i);
    // A text that is no number is written as it stands rather than failing the display.
    f << intstr(i, 5) << ' ' << (v.isempty() || v.hasnumber() ? fixed3(v.toextended()) : v.tostring()) << '\n';
  }
  f << '\n';
}

void tvec::displaywriter(std::ostream& f, const std::string& title) const {
  if (!title.empty()) f << title << "\n\n";
  for (std::int32_t i = 1; i <= n; ++i) f << intstr(i, 5) << ' ' << sget(i) << '\n';
  f << '\n';
}

void tvec::fill(const tvariant& x, std::int32_t num) {
  num = fillcount(num);
  for (std::int32_t i = 1; i <= num; ++i) vput(i, x);
}

void tvec::fput(std::int32_t, extended, extended) {}
void tvec::iput(std::int32_t, std::int32_t, std::int32_t) {}

void tvec::labelput(std::int32_t j, const std::string& s) {
  if (getallocn() < j) setallocn(j);
  // The third argument is the fallback for number vectors: a label that does not read as a number
  // is stored there as 0.
  sput(j, s, "0");
  if (n < j) n = j;
}

void tvec::nafill() { fill(missingvalue, -1); }

// A negative num keeps the present n. Nothing is allocated here, so the storage must already hold
// n cells.
void tvec::one2n(std::int32_t num) {
  if (num >= 0) n = num;
  for (std::int32_t i = 1; i <= n; ++i) iput(i, i, 0);
}

void tvec::put(std::int32_t, const void*) {}

void tvec::reverseorder() {
  // Half the count is enough, since each swap settles two cells. With n = 5 the pairs are 1 and 5,
  // then 2 and 4, and the middle cell stays.
  for (std::int32_t i = 1; i <= n / 2; ++i) swap(i, n + 1 - i);
}

void tvec::sort(char direction, vecptr dsl) {
  // Any letter other than D or d sorts in ascending order.
  if (direction == 'D' || direction == 'd') sortdescending(dsl);
  else sortascending(dsl);
}

void tvec::sortascending(vecptr dsl) { shellsort(false, dsl); }
void tvec::sortdescending(vecptr dsl) { shellsort(true, dsl); }

// The gap sequence n/2, n/4, ..., 1 and the swap order are kept exactly: the
// companion receives the same swaps, so its final order is observable.
void tvec::shellsort(bool descending, vecptr dsl) {
  vt::shellsort(
      n, [&](std::int32_t a, std::int32_t b) { return descending ? morethan(a, b) : lessthan(a, b); },
      [&](std::int32_t a, std::int32_t b) {
        sortexchange(a, b);
        // A companion filled with 1..n, as allocsizedsl does, ends up holding the original
        // position of each sorted value. It needs at least n cells and may be null.
        if (dsl) dsl->sortexchange(a, b);
      });
}

void tvec::sput(std::int32_t, const std::string&, const std::string&) {}

// Exchanges the cells as numbers, so a class whose cells are not numbers needs its own version.
void tvec::swap(std::int32_t i, std::int32_t j) {
  extended a = fget(i);
  fput(i, fget(j), 0);
  fput(j, a, 0);
}

void tvec::vput(std::int32_t, const tvariant&) {}
void tvec::zerofill(std::int32_t num) { fill(tvariant(std::int32_t{0}), num); }

bool tvec::alloc(std::int32_t num, bool size, bool zero) {
  bool ok = allocate(num, zero);
  // n changes only after a successful allocation, and a negative num counts as 0.
  if (ok && size) n = num < 0 ? 0 : num;
  return ok;
}

bool tvec::allocsize(std::int32_t num, bool zero) { return alloc(num, true, zero); }

bool tvec::allocsizefill(std::int32_t num) { return alloc(num, true, true); }

bool tvec::allocfill(std::int32_t num) { return allocate(num, true); }

bool tvec::allocifneeded(std::int32_t num, bool setsize, bool zfill) {
  // zfill takes effect only when storage is allocated. If it is already long enough, the old
  // values stay, so a caller that needs zeros has to fill them itself.
  bool ok = getallocn() < num ? allocate(num, zfill) : true;
  if (ok && setsize) n = num < 0 ? 0 : num;
  return ok;
}

bool tvec::allocsizedsl(std::int32_t num) {
  if (!alloc(num, true, true)) return false;
  one2n(n);
  return true;
}

bool tvec::reallocsize(std::int32_t xn) {
  bool ok = reallocate(xn, true);
  if (ok) n = xn < 0 ? 0 : xn;
  return ok;
}

void tvec::clear() {
  // The whole storage is emptied, spare cells included, and it stays allocated for reuse.
  zerofill(getallocn());
  n = 0;
}

std::int32_t tvec::randomcell() const {
  // Needs n of at least 1. The added 1 turns a 0-based draw into a cell number.
  return static_cast<std::int32_t>(randombelow(static_cast<std::uint32_t>(n))) + 1;
}

// Mirrors the values within their own range, so the smallest and the largest trade places: 1, 2, 5
// have lo = 1 and hi = 5 and become 5, 4, 1. The limits need a full pass of their own before the
// first cell is changed. Missing values stay where they are.
void tvec::reversevalues(std::int32_t lw, std::int32_t hg) {
  if (hg <= 0) hg = n;
  bool any = false;
  extended lo = 0, hi = 0;
  for (std::int32_t j = lw; j <= hg; ++j) {
    extended x = fget(j);
    if (ismissing(x)) continue;
    if (!any || x < lo) lo = x;
    if (!any || x > hi) hi = x;
    any = true;
  }
  if (!any) return;
  for (std::int32_t j = lw; j <= hg; ++j) {
    extended x = fget(j);
    if (!ismissing(x)) fput(j, lo + (hi - x), 0);
  }
}

std::int32_t tvec::fillcount(std::int32_t num) const {
  // Only -1 has this special meaning. Without storage and with n = 0 the result is negative, and
  // the fill loops then do nothing.
  if (num == -1) return n != 0 ? n : getallocn();
  return num;
}

}  // namespace vt

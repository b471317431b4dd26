/*
 * Keeps 32-bit integers in one array whose index 0 is not an element, and builds searching, set
 * operations, recoding, loading and shuffling on it, as well as a ring queue, a stack and a
 * selection list. The element count n and the array size are separate: allocate and setallocn size
 * the array, while n is set by the caller or by the operation that fills the cells. Single-cell
 * access goes through the range-checked at(), but many scans index cell directly and so need n to
 * stay within the array. Operations whose source may be this vector take the values out first and
 * resize afterwards.
 */
#include "core/vectors/utivec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/vectors/uintvecops.h"
#include "core/datasets/ulittleendian.h"
#include "foundation/uglobalrandom.h"

namespace vt {

tivec::tivec() {
  dt = integerdt;
  missingvalue = tvariant(intmissing);
}

// Existing values stay and new cells are 0. Both ways a vector can fail to grow, no memory or a
// count beyond its maximum, become eallocerror, so a caller such as load has one type to catch.
void tivec::resizecells(std::size_t count) {
  try {
    cell.resize(count, 0);
  } catch (const std::bad_alloc&) {
    throw eallocerror();
  } catch (const std::length_error&) {
    throw eallocerror();
  }
}

bool tivec::allocate(std::int32_t num, bool zero) {
  if (num <= 0) {
    // Swapping with an empty temporary releases the memory, which clear() would not do. n is left
    // alone here, unlike in dealloc.
    arrayofinteger().swap(cell);
    return true;
  }
  resizecells(static_cast<std::size_t>(num) + 1);
  if (zero) std::fill(cell.begin() + 1, cell.end(), 0);
  return true;
}

bool tivec::reallocate(std::int32_t num, bool zero) {
  // The old size is taken before the resize so that only added cells are cleared: growing from 3
  // to 5 zeroes cells 4 and 5. Without storage it is -1, and the max keeps the loop from starting
  // below cell 1.
  std::int32_t old = getallocn();
  allocate(num, false);
  if (zero)
    for (std::int32_t i = std::max(old + 1, 1); i <= num; ++i) cell[i] = 0;
  return true;
}

void tivec::setallocn(std::int32_t x) {
  if (x <= 0) dealloc();
  else resizecells(static_cast<std::size_t>(x) + 1);
}

void tivec::dealloc() {
  arrayofinteger().swap(cell);
  n = 0;
}

std::string tivec::sget(std::int32_t j) const { return std::to_string(at(j)); }

std::string tivec::formatted(std::int32_t j) const {
  // The longest value, -2147483648, takes 11 characters plus the terminator; the width of 7 pads
  // short numbers and never cuts long ones.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%7d", at(j));
  return buf;
}

void tivec::vput(std::int32_t j, const tvariant& x) {
  std::int32_t v;
  try {
    v = x.toint();
  } catch (const evarianterror&) {
    v = intmissing;
  }
  at(j) = v;
}

void tivec::fput(std::int32_t j, extended x, extended e) {
  std::int64_t v;
  // The fallback e is tried only when x does not convert. A value beyond 32 bits wraps instead of
  // failing: 4294967301 is stored as 5.
  if (roundtoint64(x, v) || roundtoint64(e, v)) at(j) = low32bits(v);
  else at(j) = intmissing;  // neither converts
}

void tivec::sput(std::int32_t j, const std::string& s, const std::string& e) {
  std::int32_t v;
  if (texttoint32(s, v) || texttoint32(e, v)) at(j) = v;
  else at(j) = intmissing;  // neither converts
}

void tivec::put(std::int32_t j, const void* x) {
  std::int32_t v;
  // A byte copy works whatever the alignment of x, which a cast to an integer pointer would not.
  std::memcpy(&v, x, sizeof v);
  at(j) = v;
}

void tivec::swap(std::int32_t i, std::int32_t j) { std::swap(at(i), at(j)); }

void tivec::zerofill(std::int32_t num) {
  num = fillcount(num);
  for (std::int32_t i = 1; i <= num; ++i) at(i) = 0;
}

void tivec::one2n(std::int32_t num) {
  num = fillcount(num);
  for (std::int32_t i = 1; i <= num; ++i) at(i) = i;
}

std::int32_t tivec::lookup(const tvariant& x) const { return ilookup(x.toint()); }

// Linear scan for the first match. Positions start at 1, which leaves 0 free to mean not found.
std::int32_t tivec::ilookup(std::int32_t x) const {
  for (std::int32_t i = 1; i <= n; ++i)
    if (cell[i] == x) return i;
  return 0;
}

std::int32_t tivec::iappend(std::int32_t x) {
  std::int32_t k = n + 1;
  // Asking for k + 1 leaves one spare cell: with 4 elements in 4 cells the array grows to 6, and
  // the next append needs no resize. n rises only after the growth, so an eallocerror leaves the
  // elements as they were.
  if (getallocn() < k) setallocn(k + 1);
  n = k;
  cell[n] = x;
  return n;
}

std::int32_t tivec::iappendifnew(std::int32_t x) {
  std::int32_t r = ilookup(x);
  return r == 0 ? iappend(x) : r;
}

std::int32_t tivec::insertbefore(std::int32_t k, std::int32_t x) {
  if (n >= getallocn()) setallocn(n + 1);
  // A negative k addresses the position of its absolute value, yet k is returned with its sign.
  // Position n + 1 appends.
  std::int32_t m = k < 0 ? -k : k;
  VT_RANGECHECK(m >= 1 && m <= n + 1);
  // Runs from the top down so that each cell is moved before it is overwritten: 5, 7, 9 with 6 put
  // at position 2 becomes 5, 6, 7, 9.
  for (std::int32_t c = n; c >= m; --c) cell[c + 1] = cell[c];
  cell[m] = x;
  ++n;
  return k;
}

void tivec::Delete(std::int32_t index) {
  if (index < 1 || index > n) return;
  std::copy(cell.begin() + index + 1, cell.begin() + n + 1, cell.begin() + index);
  --n;
  // Removing the last remaining element makes this setallocn(0), which frees the array altogether.
  setallocn(n);
}

void tivec::iDeletevalue(std::int32_t v) {
  if (n <= 0) return;
  // The remaining values keep their order; cells past the new n hold leftovers that must not be
  // read as elements.
  auto end = std::remove(cell.begin() + 1, cell.begin() + n + 1, v);
  n = static_cast<std::int32_t>(end - (cell.begin() + 1));
}

bool tivec::copy(const tvec& x) {
  if (x.dt == integerdt)
    if (auto p = dynamic_cast<const tivec*>(&x)) return copytivec(*p);
  if (!x.hasval(0)) return true;
  std::int32_t m = x.n;
  // Everything is read into v before this vector is resized, so a read that throws leaves it
  // unchanged.
  arrayofinteger v(static_cast<std::size_t>(std::max(m, 0)) + 1, 0);
  for (std::int32_t i = 1; i <= m; ++i) v[i] = x.iget(i);
  allocate(std::max(x.getallocn(), m), false);
  n = m;
  std::copy(v.begin() + 1, v.end(), cell.begin() + 1);
  return true;
}

bool tivec::copytivec(const tivec& x) {
  if (!x.hasval(0)) return true;
  if (&x == this) return true;
  try {
    cell = x.cell;
  } catch (const std::bad_alloc&) {
    statuscode = 1;
    return false;
  }
  n = x.n;
  return true;
}

void tivec::assign(const tivec& v, std::int32_t mode, const tivec* w) {
  if (mode != 0 && mode != 2) return;
  // Read first: v or w may be this vector.
  auto values = [](const tivec& t, std::int32_t from) {
    arrayofinteger r;
    for (std::int32_t i = from; i <= t.n; ++i) r.push_back(static_cast<std::size_t>(i) < t.cell.size() ? t.cell[i] : 0);
    return r;
  };
  if (mode == 0) {
    arrayofinteger a = values(v, 0);
    allocate(v.n, false);
    for (std::size_t i = 0; i < a.size() && i < cell.size(); ++i) cell[i] = a[i];
    n = v.n;
    return;
  }
  arrayofinteger a = values(v, 1);
  arrayofinteger b = w ? values(*w, 1) : arrayofinteger();
  // Room for both lists is made at once, so the iappend calls below never have to grow the array.
  allocate(static_cast<std::int32_t>(a.size() + b.size()), false);
  for (std::size_t i = 0; i < a.size(); ++i) cell[i + 1] = a[i];
  n = static_cast<std::int32_t>(a.size());
  for (std::int32_t x : b) iappend(x);
}

void tivec::swapwith(tivec& other) {
  std::swap(cell, other.cell);
  std::swap(n, other.n);
}

bool tivec::isidentical(const tivec& b) const {
  if (n != b.n) return false;
  for (std::int32_t i = 1; i <= n; ++i)
    if (at(i) != b.at(i)) return false;
  return true;
}

std::int32_t tivec::getunion(const tivec& a, const tivec& b) {
  // The copies are taken before clear() because a or b may be this vector. With no elements both
  // iterators stay at begin(), as stepping to cell 1 of an empty array would be invalid.
  arrayofinteger va(a.cell.begin() + (a.n > 0 ? 1 : 0), a.cell.begin() + (a.n > 0 ? a.n + 1 : 0));
  arrayofinteger vb(b.cell.begin() + (b.n > 0 ? 1 : 0), b.cell.begin() + (b.n > 0 ? b.n + 1 : 0));
  clear();
  std::unordered_set<std::int32_t> seen;
  for (const arrayofinteger* v : {&va, &vb})
    for (std::int32_t x : *v)
      if (seen.insert(x).second) iappend(x);
  return n;
}

std::int32_t tivec::indexoflargest() const {
  std::int32_t best = 1;
  bool found = false;
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t v = cell[i];
    if (v == intmissing) continue;
    // The found flag is needed because best starts at 1 even when cell 1 is missing; comparing
    // with that MaxInt would reject every real value.
    if (!found || v > cell[best]) {
      best = i;
      found = true;
    }
  }
  return best;
}

double tivec::Sum(const arrayofsingle& v) const {
  double s = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t k = cell[i];
    VT_RANGECHECK(k >= 0 && static_cast<std::size_t>(k) < v.size());
    s += v[static_cast<std::size_t>(k)];
  }
  return s;
}

std::int32_t tivec::numdistinct() const {
  std::unordered_set<std::int32_t> seen;
  for (std::int32_t i = 1; i <= n; ++i) seen.insert(cell[i]);
  return static_cast<std::int32_t>(seen.size());
}

bool tivec::MoveNext() {
  if (idx < n) {
    ++idx;
    current = cell[idx];
    return true;
  }
  // Resetting idx makes the following call start over at cell 1. current keeps the last value
  // here, whereas getnextvalue, which shares idx, sets it to 0.
  idx = 0;
  return false;
}

std::int32_t tivec::getnextvalue() {
  if (idx < n) {
    ++idx;
    current = cell[idx];
    return current;
  }
  idx = 0;
  current = 0;
  return 0;
}

bool tivec::load(ufile& f) {
  statuscode = 0;
  const std::int32_t m = n < 0 ? 0 : n;
  // Decoding goes into v and reaches the cells only at the end, so a short or corrupt body cannot
  // leave them half overwritten.
  arrayofinteger v(static_cast<std::size_t>(m) + 1, 0);
  bool read = true;
  try {
    switch (f.dt) {
      case bytedt: {
        std::vector<std::uint8_t> b(static_cast<std::size_t>(m));
        f.loadtyped(b.data(), bytedt, m);
        for (std::int32_t i = 0; i < m; ++i) v[i + 1] = b[i];
        break;
      }
      case smallintdt: {
        std::vector<std::int16_t> b(static_cast<std::size_t>(m));
        f.loadtyped(b.data(), smallintdt, m);
        for (std::int32_t i = 0; i < m; ++i) v[i + 1] = b[i];
        break;
      }
      case singledt: {
        std::vector<float> b(static_cast<std::size_t>(m));
        f.loadtyped(b.data(), singledt, m);
        for (std::int32_t i = 0; i < m; ++i) v[i + 1] = roundtotype(integerdt, b[i]);
        break;
      }
      case extendeddt: {
        std::vector<extended> b(static_cast<std::size_t>(m));
        f.loadtyped(b.data(), extendeddt, m);
        for (std::int32_t i = 0; i < m; ++i) v[i + 1] = roundtotype(integerdt, b[i]);
        break;
      }
      case integerdt:
        f.loadtyped(v.data() + 1, integerdt, m);
        break;
      // A count and then that many node numbers, 4 bytes each, are turned into 0/1 membership:
      // with m = 5 and nodes 2 and 4 the cells become 0, 1, 0, 1, 0.
      case nodelistdt: {
        // A count beyond n or a node outside 1..n is a corrupt body.
        unsigned char c[4];
        f.loadblock(c, 4);
        std::int32_t k = getle<std::int32_t>(c);
        if (k < 0 || k > m) {
          statuscode = 1;
          return false;
        }
        std::vector<unsigned char> b(static_cast<std::size_t>(k) * 4);
        if (k > 0) f.loadblock(b.data(), static_cast<std::int64_t>(b.size()));
        for (std::int32_t i = 0; i < k; ++i) {
          std::int32_t node = getle<std::int32_t>(b.data() + 4 * i);
          if (node < 1 || node > m) {
            statuscode = 1;
            return false;
          }
          v[node] = 1;
        }
        break;
      }
      default:
        read = false;
    }
  } catch (const einouterror&) {
    statuscode = 1;
    return false;
  }
  if (statuscode != 0) return false;
  try {
    if (getallocn() < m) setallocn(m);
  } catch (const eallocerror&) {
    statuscode = 1;
    return false;
  }
  if (read) std::copy(v.begin() + 1, v.end(), cell.begin() + 1);
  return true;
}

bool tivec::frequencies(tivec& freq, tivec* value) const {
  statuscode = 0;
  intcellfrequencies(cell, n, freq, value);
  return statuscode == 0;
}

bool tivec::updatefrequencies(tivec& freq, const tivec& l) const {
  statuscode = 0;
  intcellupdatefrequencies(cell, n, freq, l);
  return statuscode == 0;
}

std::int32_t tivec::renumber(tivec* newvals) {
  arrayofinteger v(cell.begin() + (n > 0 ? 1 : 0), cell.begin() + (n > 0 ? n + 1 : 0));
  arrayofinteger d = v;
  // The sorted distinct values give the ranks: 30, 10, 30, 20 reduces to 10, 20, 30 and is recoded
  // 3, 1, 3, 2, with 3 returned. Since v is a copy, newvals may be this vector.
  std::sort(d.begin(), d.end());
  d.erase(std::unique(d.begin(), d.end()), d.end());
  tivec& out = newvals ? *newvals : *this;
  if (newvals) {
    newvals->allocate(static_cast<std::int32_t>(v.size()), true);
    newvals->n = static_cast<std::int32_t>(v.size());
  }
  for (std::size_t i = 0; i < v.size(); ++i)
    out.cell[i + 1] = static_cast<std::int32_t>(std::lower_bound(d.begin(), d.end(), v[i]) - d.begin()) + 1;
  return static_cast<std::int32_t>(d.size());
}

std::int32_t tivec::renumberandcombine(bool combinesingletons) {
  auto recode = [this](arrayofinteger& count) {
    std::unordered_map<std::int32_t, std::int32_t> code;
    // The unused entry 0 makes count.size() the next free code, starting at 1.
    count.assign(1, 0);
    for (std::int32_t i = 1; i <= n; ++i) {
      auto [it, isnew] = code.try_emplace(cell[i], static_cast<std::int32_t>(count.size()));
      if (isnew) count.push_back(0);
      cell[i] = it->second;
      ++count[it->second];
    }
    return static_cast<std::int32_t>(count.size()) - 1;
  };
  arrayofinteger count;
  std::int32_t k = recode(count);
  if (!combinesingletons) return k;
  std::int32_t first = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (count[cell[i]] != 1) continue;
    if (first == 0) first = cell[i];
    cell[i] = first;
  }
  if (first == 0) return k;
  // Merging leaves gaps, which a second pass closes: 7, 3, 5, 7, 9, 9 is first coded 1, 2, 3, 1,
  // 4, 4, merged to 1, 2, 2, 1, 4, 4 and ends as 1, 2, 2, 1, 3, 3, returning 3.
  return recode(count);
}

// The Shell sort of the base with c's values as keys; only this vector's cells move.
void tivec::sortby(char direction, const tvec& c) { intcellsortby(cell, n, direction == 'D' || direction == 'd', c); }

void tivec::shuffle(bool reset) {
  if (reset) randomize();
  intcellshuffle(cell, n);
}

void tivec::randomlypermute(bool reset) { shuffle(reset); }

void tivec::randomlypermute2(bool reset) {
  // Overwrites the present values, and needs storage for n cells beforehand.
  for (std::int32_t i = 1; i <= n; ++i) cell[i] = i;
  shuffle(reset);
}

void tivec::sortrandomly(bool reset) { shuffle(reset); }

tiqueue::tiqueue() {
  empty();
  full = false;
}

std::int32_t tiqueue::count() const {
  std::int32_t a = getallocn();
  if (a <= 0) return 0;
  // A tail below head means the ring has wrapped: with 4 cells, head 3 and tail 1, the elements
  // are in cells 3 and 4, and 4 - 3 + 1 gives 2.
  return tail >= head ? tail - head : a - head + tail;
}

std::int32_t tiqueue::dequeue() {
  // A stored 0 looks the same as this result, so a caller that queues zeros has to test isempty
  // first.
  if (isempty()) return 0;
  std::int32_t a = cell[head];
  head = head >= getallocn() ? 1 : head + 1;
  return a;
}

void tiqueue::enqueue(std::int32_t a) {
  std::int32_t cap = getallocn();
  if (cap < 1) {
    // Never sized: start a small ring.
    setallocn(2);
    head = tail = 1;
    cap = 2;
  }
  std::int32_t next = tail >= cap ? 1 : tail + 1;
  // One cell always stays unused, because a tail that caught up with head would read as empty. A
  // ring of 2 cells therefore grows on the second enqueue, to 4.
  if (next == head) {
    // Lay the queued elements out from cell 1 in FIFO order, then double.
    std::int32_t k = count();
    arrayofinteger q;
    try {
      q.assign(static_cast<std::size_t>(2 * cap) + 1, 0);
    } catch (const std::bad_alloc&) {
      throw eallocerror();
    }
    // p wraps at the old capacity, so cap may be doubled only after this copy.
    for (std::int32_t i = 0, p = head; i < k; ++i, p = p >= cap ? 1 : p + 1) q[i + 1] = cell[p];
    cell.swap(q);
    head = 1;
    tail = k + 1;
    full = true;
    cap *= 2;
  }
  cell[tail] = a;
  tail = tail >= cap ? 1 : tail + 1;
}

std::int32_t tistack::pop() {
  VT_RANGECHECK(n >= 1);
  // The array is not shrunk, so a later push reuses the cell.
  return cell[n--];
}

bool tdsl::allocate(std::int32_t num, bool) {
  tivec::allocate(num, false);
  // The zero flag is ignored because the cells are numbered 1..num instead. copy and assign also
  // reach this override, and then write their own values over the numbering.
  if (num > 0) one2n(num);
  return true;
}

// Closes the gap in display order but, unlike Delete, keeps the array size.
void tdsl::removenth(std::int32_t i) {
  if (i < 1 || i > n) return;
  std::copy(cell.begin() + i + 1, cell.begin() + n + 1, cell.begin() + i);
  --n;
}

// Only the first occurrence of x goes; the result is the position it had, or 0 when it was not
// selected.
std::int32_t tdsl::FindAndRemove(std::int32_t x) {
  std::int32_t p = ilookup(x);
  if (p != 0) removenth(p);
  return p;
}

}  // namespace vt

/*
 * Implements one-dimensional vectors of numbers, selections and texts, with positions counted from
 * 1. The base class holds the algorithms (sorting, ranking, searching, appending) and reaches the
 * elements through overridable accessors, while cellvector supplies the storage block and the
 * concrete kinds add their conversions. The count n and the size of the block are separate, and
 * some kinds read as default values while they have no block, so code that writes cells first
 * makes sure that storage exists. Failures are reported through the shared statuscode, which most
 * operations clear on entry and return at the end.
 */
#include "core/firstgen/uvector.h"

#include "core/general/ushellsort.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <typeinfo>

#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"

namespace vt {

// The number of positions append adds when the block is full, so a run of appends does not
// reallocate for each value.
std::int32_t growthincrement = 200;

namespace {

// Sizes that cannot be allocated come back as a failed allocation.
template <class F>
smallint guarded(F&& f) {
  // statuscode is returned as it stands, so a caller must clear it first; a value left from an
  // earlier operation would otherwise read as a failure of this one.
  try {
    f();
  } catch (const std::bad_alloc&) {
    statuscode = 1;
  } catch (const std::length_error&) {
    statuscode = 1;
  }
  return static_cast<smallint>(statuscode);
}

// The cast is needed because toupper is undefined for negative char values. Both d and D mean
// descending; every other letter means ascending.
bool descending(char direction) { return std::toupper(static_cast<unsigned char>(direction)) == 'D'; }

// The label element is 256 characters.
constexpr std::size_t labelchars = 256;

std::string cutchars(const std::string& s, std::size_t count) {
  // i is the byte offset at which the text is cut, not a number of characters, which is why it can
  // go straight to substr.
  const std::size_t i = sys::utf8advance(s, 0, count);
  return i >= s.size() ? s : s.substr(0, i);
}

// A whole decimal integer (optional blanks and sign); false otherwise.
bool integertext(const std::string& s, std::int32_t& v) {
  if (s.empty()) return false;
  // Parsed into a local, so v keeps its value on failure. The sput of the integer kinds relies on
  // the false result to leave a cell alone when the text is no integer.
  std::int32_t x = 0;
  if (strtoint(s, x, false, intmissing) != 0) return false;
  v = x;
  return true;
}

// Text lines as the text-file layer reads them (sys::textbytestoutf8); a
// leading byte-order mark is skipped.
std::vector<std::string> readlines(std::FILE* f) {
  // The whole file is gathered before it is split, so a CR LF pair that straddles two reads still
  // counts as one line end.
  std::string data;
  char buf[65536];
  std::size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, got);
  std::size_t pos = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  std::vector<std::string> lines;
  // A line end at the very end of the data adds no empty line, but an empty line in the middle is
  // kept: A, CR LF, CR LF, B gives three lines, the second one empty.
  while (pos < data.size()) {
    std::size_t end = data.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = data.size();
    lines.push_back(sys::textbytestoutf8(std::string_view(data).substr(pos, end - pos)));
    // CR LF, LF or CR ends the line
    pos = end + (end + 1 < data.size() && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace

std::string replicatestr(const std::string& s, std::int32_t k) {
  std::string r;
  for (std::int32_t i = 0; i < k; ++i) r += s;
  return r;
}

std::string dashline(std::int32_t k) { return k > 0 ? std::string(static_cast<std::size_t>(k), '-') : std::string(); }

// ---- vector ------------------------------------------------------------------

vector::~vector() = default;

// The number of positions that can be read without leaving the block: n may be larger than the
// block, and without a block the answer is 0. Loops over possibly short vectors take their limit
// from here.
std::int32_t vector::readable() const { return hasval() ? std::max(0, std::min(n, blocksize())) : 0; }

// Changes the size of the block and keeps the leading values, at most the smaller of n and xn. n
// itself is not changed; reallocsize does that. Without a block there is nothing to keep, so it
// becomes a plain alloc.
smallint vector::realloc(std::int32_t xn) {
  statuscode = 0;
  if (!hasval()) return alloc(xn);
  if (xn < 1) {
    statuscode = 1;
    return 1;
  }
  return resizeblock(xn, std::max(0, std::min(n, xn)));
}

smallint vector::reallocsize(std::int32_t xn) {
  smallint s = realloc(xn);
  if (s == 0) n = xn;
  return s;
}

void vector::putcell(std::int32_t j, std::int32_t k) { copyelement(j, k); }

// Sorts the values in place and, when dsl is given, repeats each exchange in it so that it stays
// parallel to this vector. If dsl cannot follow, the sort still takes place without it.
void vector::sort(char direction, vector* dsl) {
  if (ensurestorage() != 0) return;
  const std::int32_t count = std::min(n, blocksize());
  // Exchanging the same two cells twice would undo each step of the sort.
  if (dsl == this) dsl = nullptr;
  if (dsl && (dsl->ensurestorage() != 0 || dsl->blocksize() < count)) dsl = nullptr;  // too short to follow
  const bool desc = descending(direction);
  shellsort(
      count, [&](std::int32_t a, std::int32_t b) { return desc ? morethan(a, b) : lessthan(a, b); },
      [&](std::int32_t a, std::int32_t b) {
        swap(a, b);
        if (dsl) dsl->swap(a, b);
      });
}

void vector::reverseorder() {
  if (ensurestorage() != 0) return;
  const std::int32_t count = std::min(n, blocksize());
  // With five values 1 and 5 are exchanged, then 2 and 4; the middle one stays.
  for (std::int32_t i = 1; i <= count / 2; ++i) swap(i, count - i + 1);
}

// Takes over the contents of x. A vector of exactly the same class gives its block away without
// copying; for another class the values are copied and x is then released, so x must not be
// counted on to hold values afterwards.
void vector::become(vector& x) {
  if (&x == this) return;
  if (!takeblock(x)) {
    copy(x);
    x.dealloc();
  }
}

smallint vector::loadfile(ufile& f) {
  // n must be set before the call, since it tells how many values are read from f.
  statuscode = 0;
  if (n < 0) {
    statuscode = 1;
    return 1;
  }
  try {
    loadvalues(f, n);
  } catch (const einouterror&) {
    statuscode = 1;  // a short file: the vector is as it was
  } catch (const std::bad_alloc&) {
    statuscode = 1;
  }
  return static_cast<smallint>(statuscode);
}

smallint vector::savefile(ufile& f) {
  statuscode = 0;
  if (f.dt == nodt) f.dt = dt == stringdt ? labeldt : dt;  // texts are written in the label form
  try {
    savevalues(f, std::max(0, n));
  } catch (const einouterror&) {
    statuscode = 1;
  }
  return static_cast<smallint>(statuscode);
}

// The old contents are dropped before num is looked at, so a refused size also empties the vector.
// n is not set here; allocsize sets it, and only after success.
smallint vector::alloc(std::int32_t num) {
  statuscode = 0;
  dealloc();
  if (num < 1) {
    statuscode = 1;
    return 1;
  }
  allocn = num;
  return 0;
}

smallint vector::allocsize(std::int32_t num) {
  smallint s = alloc(num);
  if (s == 0) n = num;
  return s;
}

// The defaults for a kind without storage: reads give 0 or an empty text and writes do nothing.
// The comparisons, equal and iget are built on fget, so a numeric kind that overrides fget gets
// working versions of them.
void* vector::vptr() { return nullptr; }
void* vector::cptr(std::int32_t) { return nullptr; }
void vector::dealloc() { allocn = 0; }
extended vector::fget(std::int32_t) const { return 0; }
void vector::fput(std::int32_t, extended) {}
std::int32_t vector::iget(std::int32_t i) const { return roundtotype(integerdt, fget(i)); }
void vector::iput(std::int32_t, std::int32_t) {}
std::string vector::sget(std::int32_t) const { return {}; }
void vector::sput(std::int32_t, const std::string&) {}
void vector::put(std::int32_t, const void*) {}
bool vector::morethan(std::int32_t i, std::int32_t j) const { return fget(i) > fget(j); }
bool vector::lessthan(std::int32_t i, std::int32_t j) const { return fget(i) < fget(j); }
bool vector::morethanval(std::int32_t, const void*) const { return false; }
bool vector::lessthanval(std::int32_t, const void*) const { return false; }
bool vector::equal(std::int32_t i, std::int32_t j) const { return std::fabs(fget(i) - fget(j)) < 1E-7L; }
void vector::swap(std::int32_t, std::int32_t) {}

// Treats the values of this vector as positions in c and orders them by what c holds there; c is
// not changed. With c = 30, 10, 20 and the entries 1, 2, 3, the ascending result is 2, 3, 1.
void vector::sortby(char direction, const vector& c) {
  if (ensurestorage() != 0) return;
  const std::int32_t count = std::min(n, blocksize());
  // Entries that are no position of c would read outside it: nothing moves.
  const std::int32_t limit = c.readable();
  for (std::int32_t i = 1; i <= count; ++i)
    if (iget(i) < 1 || iget(i) > limit) return;
  const bool desc = descending(direction);
  shellsort(
      count,
      [&](std::int32_t a, std::int32_t b) {
        return desc ? c.morethan(iget(a), iget(b)) : c.lessthan(iget(a), iget(b));
      },
      [&](std::int32_t a, std::int32_t b) { swap(a, b); });
}

bool vector::hasval() const { return false; }

// Only the size is taken over here, since the base class has no cells; the storage kinds override
// this to bring the values along.
smallint vector::copy(const vector& x) {
  statuscode = 0;
  if (&x == this) return 0;
  if (!x.hasval()) {
    statuscode = 1;
    return 1;
  }
  return allocsize(x.n);
}

smallint vector::copydsl(const vector& x, const vector& dsl) {
  statuscode = 1;
  return 1;
}

void vector::tbl() {
  const std::string folder = trimrightset(scratchfolder, " \\/");
  const std::string fn = sys::joinpath(folder, "tbl.txt");
  std::FILE* f = std::fopen(sys::normalizepath(fn).c_str(), "wb");
  if (!f) {
    statuscode = errno != 0 ? errno : 1;
    showerror("ERROR: Unable to open file " + fn + " for OUTPUT.");
    return;
  }
  std::string line;
  const std::int32_t count = readable();
  for (std::int32_t i = 1; i <= count; ++i) {
    const extended v = fget(i);
    line += ' ';
    line += v >= missingthreshold ? std::string("NA") : realstr(0, 3, v);
  }
  line += "\r\n";
  // The file is closed even after a short write, and the result of fclose counts as well, because
  // buffered data may fail to reach the disk only at that point.
  const bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  if (std::fclose(f) != 0 || !ok) {
    statuscode = 1;
    showerror("ERROR: Unable to write file " + fn + ".");
  }
}

void vector::zerofill() {}
bool vector::equalto(std::int32_t, const void*) const { return false; }

// Returns the first matching position, or 0 when there is none. What p points to is up to the
// equalto of the kind: svector expects a float, evector an extended.
std::int32_t vector::lookup(const void* p) const {
  const std::int32_t count = readable();
  for (std::int32_t i = 1; i <= count; ++i)
    if (equalto(i, p)) return i;
  return 0;
}

// Adds the value at p behind the last one and enlarges the block when it is full: with n = 200 and
// 200 cells, the block grows to 400 and the value goes to position 201. p must not point into this
// vector's own block, because growing replaces that block before put reads p.
smallint vector::append(const void* p) {
  statuscode = 0;
  if (n < 0) n = 0;
  if (blocksize() <= n) {
    // A vector without a block keeps what it reads as (default labels, 1..n).
    if (!hasval() && n > 0 && ensurestorage() != 0) return static_cast<smallint>(statuscode);
    // Tested by subtraction, since n + growthincrement could itself overflow.
    if (n > std::numeric_limits<std::int32_t>::max() - growthincrement) {
      statuscode = 1;
      return 1;
    }
    if (realloc(n + growthincrement) != 0) return static_cast<smallint>(statuscode);
  }
  // realloc can succeed in a kind that only records the size, so the room is checked again before
  // put.
  if (blocksize() <= n) {  // a kind without storage
    statuscode = 1;
    return 1;
  }
  ++n;
  put(n, p);
  return 0;
}

// pos receives the position of the value whether it was found or added. It stays 0 when the append
// failed.
smallint vector::appendifnew(const void* p, std::int32_t& pos) {
  statuscode = 0;
  pos = lookup(p);
  if (pos == 0 && append(p) == 0) pos = n;
  return static_cast<smallint>(statuscode);
}

// Replaces each value by its rank and sets nb to the number of distinct ranks. Ascending, 30, 10,
// 30, 20 becomes 3, 1, 3, 2 with nb = 3; descending it becomes 1, 3, 1, 2.
smallint vector::rank(std::int32_t& nb, char direction) {
  statuscode = 0;
  nb = 0;
  const std::int32_t count = readable();
  if (count < 1) return 0;
  const bool desc = descending(direction);
  auto before = [&](std::int32_t a, std::int32_t b) { return desc ? morethan(a, b) : lessthan(a, b); };
  std::vector<std::int32_t> order(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i + 1;
  std::stable_sort(order.begin(), order.end(), before);
  // Dense ranks: equal values share one; every rank goes back to its value's position.
  std::vector<std::int32_t> ranks(static_cast<std::size_t>(count) + 1, 0);
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k == 0 || before(order[k - 1], order[k])) ++nb;
    ranks[static_cast<std::size_t>(order[k])] = nb;
  }
  for (std::int32_t i = 1; i <= count; ++i) fput(i, ranks[static_cast<std::size_t>(i)]);
  return 0;
}

// Returns the position of the largest value from lw to hg, where hg = 0 stands for n. The range is
// clipped to the readable positions, missing values are passed over and the first of equal values
// wins. The result is 0 when nothing qualifies, which includes values that do not exceed the
// starting -1E36.
std::int32_t vector::largest(std::int32_t lw, std::int32_t hg) const {
  if (hg == 0) hg = n;
  if (hg < lw) return 0;
  hg = std::min(hg, readable());
  lw = std::max(lw, 1);
  extended best = -1E36L;
  std::int32_t pos = 0;
  for (std::int32_t i = lw; i <= hg; ++i) {
    const extended v = fget(i);
    if (v >= missingthreshold) continue;
    if (v > best) {
      best = v;
      pos = i;
    }
  }
  return pos;
}

// The mirror image of largest, with the same treatment of the range, of missing values and of
// ties. The search starts from 1E36, so only values below that can be found.
std::int32_t vector::smallest(std::int32_t lw, std::int32_t hg) const {
  if (hg == 0) hg = n;
  if (hg < lw) return 0;
  hg = std::min(hg, readable());
  lw = std::max(lw, 1);
  extended best = 1E36L;
  std::int32_t pos = 0;
  for (std::int32_t i = lw; i <= hg; ++i) {
    const extended v = fget(i);
    if (v >= missingthreshold) continue;
    if (v < best) {
      best = v;
      pos = i;
    }
  }
  return pos;
}

// ---- cellvector ----------------------------------------------------------------

template <class T, int first>
smallint cellvector<T, first>::alloc(std::int32_t num) {
  statuscode = 0;
  dealloc();
  if (num < 1) {
    statuscode = 1;
    return 1;
  }
  // The block has one cell more when first is 0, because position 0 is then stored too: 5
  // positions take 6 cells, and blocksize still reports 5.
  smallint s = guarded([&] { cell.assign(static_cast<std::size_t>(num) + (1 - first), T{}); });
  if (s == 0) allocn = num;
  return s;
}

template <class T, int first>
void cellvector<T, first>::dealloc() {
  // Swapping with an empty vector gives the memory back, which clear alone need not do. n is left
  // alone, so a kind with default values reads as those again.
  std::vector<T>().swap(cell);
  allocn = 0;
}

template <class T, int first>
std::int32_t cellvector<T, first>::blocksize() const {
  return cell.empty() ? 0 : static_cast<std::int32_t>(cell.size()) - (1 - first);
}

template <class T, int first>
void cellvector<T, first>::swap(std::int32_t i, std::int32_t j) {
  std::swap(at(i), at(j));
}

// Moves the first keep positions to a block of num positions and gives the others the empty value
// of T. The new block is allocated before the old one is touched, so a failed allocation leaves
// the vector unchanged.
template <class T, int first>
smallint cellvector<T, first>::resizeblock(std::int32_t num, std::int32_t keep) {
  statuscode = 0;
  return guarded([&] {
    std::vector<T> fresh(static_cast<std::size_t>(num) + (1 - first), T{});
    // Limited by both blocks: going from 10 positions to 4 with keep = 10 moves only 4. The extra
    // cell for position 0 is counted in when there is one.
    const std::size_t kept =
        std::min<std::size_t>({static_cast<std::size_t>(std::max(keep, 0)) + (1 - first), cell.size(), fresh.size()});
    std::move(cell.begin(), cell.begin() + static_cast<std::ptrdiff_t>(kept), fresh.begin());
    cell.swap(fresh);
    allocn = num;
  });
}

// Enlarges the block until it holds count positions, and never shrinks it. Positions that had no
// cell receive what they read as without a block, so writing a single label does not blank the
// default labels around it. n is not changed.
template <class T, int first>
smallint cellvector<T, first>::coverpositions(std::int32_t count) {
  statuscode = 0;
  const std::int32_t have = blocksize();
  if (count <= have) return 0;
  return guarded([&] {
    // What the new positions read as, taken before the block changes.
    std::vector<T> fresh(static_cast<std::size_t>(count) + (1 - first), T{});
    const bool block = hasval();
    for (std::int32_t i = first; i <= count; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - first);
      if (block && i <= have) fresh[k] = std::move(cell[k]);
      else fresh[k] = blocklessvalue(i);
    }
    cell.swap(fresh);
    allocn = count;
  });
}

template <class T, int first>
bool cellvector<T, first>::takeblock(vector& x) {
  auto* y = dynamic_cast<cellvector*>(&x);
  // The exact class must match, not just the element type, because different kinds may give the
  // same stored values another meaning. On false neither vector has changed, and become falls back
  // to copying.
  if (!y || typeid(*y) != typeid(*this)) return false;
  cell = std::move(y->cell);
  std::vector<T>().swap(y->cell);
  allocn = y->allocn;
  n = y->n;
  y->allocn = 0;
  return true;
}

template <class T, int first>
void cellvector<T, first>::convertfrom(std::int32_t i, const vector& x, std::int32_t k) {
  this->fput(i, x.fget(k));
}

// Takes the size and values of x. A source that has no block or no values is refused with status 1
// before this vector is touched. If the block of x is shorter than its n, the remaining positions
// keep the empty value of T.
template <class T, int first>
smallint cellvector<T, first>::copy(const vector& x) {
  statuscode = 0;
  if (&x == this) return 0;
  if (!x.hasval() || x.n < 1) {
    statuscode = 1;
    return 1;
  }
  if (allocsize(x.n) != 0) return static_cast<smallint>(statuscode);
  const std::int32_t count = std::min(x.n, x.readable());
  if (auto* y = dynamic_cast<const cellvector*>(&x)) {
    for (std::int32_t i = 1; i <= count; ++i) at(i) = y->valueat(i);
  } else {
    // Another storage type: through the value conversions.
    for (std::int32_t i = 1; i <= count; ++i) convertfrom(i, x, i);
  }
  return 0;
}

// Becomes the values of x at the positions listed in dsl: x = 5, 7, 9 with dsl = 3, 1 gives 9, 5.
// All entries are read and checked before the block is replaced, so dsl may also be this vector.
// An empty selection ends with status 1 and no block, because alloc refuses a size below 1.
template <class T, int first>
smallint cellvector<T, first>::copydsl(const vector& x, const vector& dsl) {
  statuscode = 0;
  if (!x.hasval() || !dsl.hasval()) {
    statuscode = 1;
    return 1;
  }
  const std::int32_t count = std::min(dsl.n, dsl.readable());
  const std::int32_t limit = x.readable();
  std::vector<std::int32_t> entries(static_cast<std::size_t>(std::max(count, 0)) + 1, 0);
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t k = dsl.iget(i);
    if (k < 1 || k > limit) {  // a selection outside x: refused, nothing changes
      statuscode = 1;
      return 1;
    }
    entries[static_cast<std::size_t>(i)] = k;
  }
  // Values of the same kind are taken before the block changes (x may be this vector).
  auto* y = dynamic_cast<const cellvector*>(&x);
  std::vector<T> values;
  if (y) {
    values.resize(static_cast<std::size_t>(std::max(count, 0)) + 1);
    for (std::int32_t i = 1; i <= count; ++i)
      values[static_cast<std::size_t>(i)] = y->valueat(entries[static_cast<std::size_t>(i)]);
  }
  if (allocsize(count) != 0) return static_cast<smallint>(statuscode);
  for (std::int32_t i = 1; i <= count; ++i) {
    if (y) at(i) = std::move(values[static_cast<std::size_t>(i)]);
    else convertfrom(i, x, entries[static_cast<std::size_t>(i)]);
  }
  return 0;
}

template <class T, int first>
void cellvector<T, first>::zerofill() {
  const std::int32_t count = std::min(n, blocksize());
  for (std::int32_t i = 1; i <= count; ++i) at(i) = T{};
}

// Reads into a separate array first, so an exception or an error status from the file leaves the
// cells untouched. A block that is already large enough is reused; otherwise allocsize makes a new
// one.
template <class T, int first>
void cellvector<T, first>::loadvalues(ufile& f, std::int32_t count) {
  std::vector<T> values(static_cast<std::size_t>(count));
  if (count > 0) {
    f.loadtyped(values.data(), memtype(), count);
    if (statuscode != 0) return;  // a datatype the file access cannot read
  }
  if (blocksize() < count && allocsize(count) != 0) return;
  for (std::int32_t i = 1; i <= count; ++i) at(i) = values[static_cast<std::size_t>(i - 1)];
}

// Writes exactly count values, whatever can be read: without a block the default values go out,
// and positions past the readable ones are written as the empty value of T.
template <class T, int first>
void cellvector<T, first>::savevalues(ufile& f, std::int32_t count) {
  std::vector<T> values(static_cast<std::size_t>(count), T{});
  const std::int32_t have = std::min(count, readable());
  for (std::int32_t i = 1; i <= have; ++i)
    values[static_cast<std::size_t>(i - 1)] = hasval() ? valueat(i) : blocklessvalue(i);
  if (count > 0) f.savetyped(values.data(), memtype(), count);
}

// ---- integer kinds ---------------------------------------------------------------

template <class T>
void intcellvector<T>::fput(std::int32_t i, extended x) {
  this->at(i) = static_cast<T>(roundtotype(sizeof(T) == 2 ? smallintdt : integerdt, x));
}

template <class T>
std::string intcellvector<T>::sget(std::int32_t i) const {
  return std::to_string(iget(i));
}

template <class T>
void intcellvector<T>::sput(std::int32_t i, const std::string& s) {
  std::int32_t v;
  if (integertext(s, v)) iput(i, v);
}

// Copies through the iget of x, so any kind can be the source. Unlike cellvector::copy, a source
// without a block or values is no error: this vector is emptied, n becomes 0 and the status is 0.
template <class T>
smallint intcellvector<T>::copy(const vector& x) {
  statuscode = 0;
  if (&x == this) return 0;
  const std::int32_t xn = x.n;
  std::vector<std::int32_t> values;
  if (x.hasval() && xn > 0) {
    const std::int32_t count = std::min(xn, x.readable());
    values.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i) values[static_cast<std::size_t>(i - 1)] = x.iget(i);
  }
  this->dealloc();
  if (!x.hasval() || xn < 1) {
    this->n = 0;
    return 0;
  }
  if (this->allocsize(xn) != 0) return static_cast<smallint>(statuscode);
  for (std::size_t k = 0; k < values.size(); ++k) iput(static_cast<std::int32_t>(k + 1), values[k]);
  return 0;
}

template <class T>
smallint intcellvector<T>::rank(std::int32_t& nb, char direction) {
  return vector::rank(nb, direction);
}

// Puts the selected values of source into positions 1 onward of the existing block. It neither
// allocates nor changes n, so the block must already hold all of them. The values are collected
// first: a bad entry changes nothing, and source may be this vector.
template <class T>
smallint intcellvector<T>::copyelementsdsl(const vector& source, const vector& dsl) {
  statuscode = 0;
  const std::int32_t count = std::min(dsl.n, dsl.readable());
  const std::int32_t limit = source.readable();
  if (count > this->blocksize()) {
    statuscode = 1;
    return 1;
  }
  std::vector<std::int32_t> values(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t k = dsl.iget(i);
    if (k < 1 || k > limit) {
      statuscode = 1;
      return 1;
    }
    values[static_cast<std::size_t>(i - 1)] = source.iget(k);
  }
  for (std::int32_t i = 1; i <= count; ++i) iput(i, values[static_cast<std::size_t>(i - 1)]);
  return 0;
}

// ---- dslvector ---------------------------------------------------------------------

smallint dslvector::alloc(std::int32_t num) {
  smallint s = intcellvector<std::int32_t>::alloc(num);
  if (s == 0)
    for (std::int32_t i = 1; i <= num; ++i) at(i) = i;
  return s;
}

void dslvector::sortby(char direction, const vector& c) { vector::sortby(direction, c); }

// An existing block is left as it is, whatever its size; xn matters only when there is none.
smallint dslvector::setdefaultvalues(std::int32_t xn) {
  statuscode = 0;
  if (!hasval()) return allocsize(xn);
  return 0;
}

// Without a block all n positions can still be read, so loops over a selection cover the default
// one as well.
std::int32_t dslvector::readable() const {
  if (!hasval()) return std::max(n, 0);
  return std::max(0, std::min(n, blocksize()));
}

// ---- iqueue and istack -----------------------------------------------------------

smallint iqueue::enqueue(std::int32_t k) {
  statuscode = 0;
  std::int32_t size = blocksize();
  if (head < 1 || head > std::max(size, 1) || tail < 1 || tail > std::max(size, 1))
    head = tail = 1;  // a ring out of shape holds nothing
  auto next = [&](std::int32_t p) { return p >= size ? 1 : p + 1; };
  if (size == 0 || next(tail) == head) {
    if (size > std::numeric_limits<std::int32_t>::max() / 2) {
      statuscode = 1;
      return 1;
    }
    const std::int32_t grown = size > 0 ? 2 * size : 2;
    smallint s = guarded([&] {
      // Re-laid from the head so that the order from head to tail holds.
      std::vector<std::int32_t> ring(static_cast<std::size_t>(grown), 0);
      std::size_t count = 0;
      // With 4 cells, head 3 and tail 2, the entries at 3, 4 and 1 move to 1, 2 and 3. The tail
      // becomes 4, where k is then stored.
      if (size > 0)
        for (std::int32_t p = head; p != tail; p = next(p)) ring[count++] = at(p);
      cell.swap(ring);
      allocn = grown;
      head = 1;
      tail = static_cast<std::int32_t>(count) + 1;
    });
    if (s != 0) return s;
    if (size > 0) full = true;
    // next reads size through a reference, so size must be the new one before the tail moves on;
    // with the old size the tail could wrap too early.
    size = grown;
  }
  at(tail) = k;
  tail = next(tail);
  return 0;
}

// Returns the entry at the head and moves the head on, wrapping after the last cell. The result is
// 0 for an empty queue, which cannot be told from a stored 0.
std::int32_t iqueue::dequeue() {
  const std::int32_t size = blocksize();
  if (head == tail || head < 1 || head > size) return 0;
  const std::int32_t v = at(head);
  head = head >= size ? 1 : head + 1;
  return v;
}

// Takes the value at position n and lowers n; the block keeps its size. An empty stack gives 0,
// the same as a stored 0.
std::int32_t istack::pop() {
  if (n <= 0 || n > blocksize()) return 0;
  const std::int32_t v = at(n);
  --n;
  return v;
}

// ---- bvector and blvector ------------------------------------------------------------

void bvector::fput(std::int32_t i, extended x) { at(i) = static_cast<byte>(roundtotype(bytedt, x)); }

void blvector::loadvalues(ufile& f, std::int32_t count) {
  // A plain bool array is used because std::vector<bool> packs its values into bits and has no
  // array of bool to hand to the reader.
  auto values = std::make_unique<bool[]>(static_cast<std::size_t>(std::max(count, 1)));
  if (count > 0) {
    f.loadtyped(values.get(), booleandt, count);
    if (statuscode != 0) return;
  }
  if (blocksize() < count && allocsize(count) != 0) return;
  for (std::int32_t i = 1; i <= count; ++i) at(i) = values[static_cast<std::size_t>(i - 1)] ? 1 : 0;
}

void blvector::savevalues(ufile& f, std::int32_t count) {
  std::vector<byte> values(static_cast<std::size_t>(std::max(count, 0)), 0);
  const std::int32_t have = std::min(count, readable());
  // Any value other than 0 is written as 1.
  for (std::int32_t i = 1; i <= have; ++i) values[static_cast<std::size_t>(i - 1)] = at(i) != 0 ? 1 : 0;
  if (count <= 0) return;
  // A boolean file holds one byte per value, 0 or 1: the byte form, which the file access writes.
  const datatype stored = f.dt;
  if (f.dt == booleandt) f.dt = bytedt;
  // The datatype is put back on both ways out, since f belongs to the caller and savefile catches
  // the write error.
  try {
    f.savetyped(values.data(), bytedt, count);
  } catch (...) {
    f.dt = stored;
    throw;
  }
  f.dt = stored;
}

// ---- svector and evector --------------------------------------------------------------

std::int32_t svector::iget(std::int32_t i) const { return roundtotype(integerdt, at(i)); }

std::string svector::sget(std::int32_t i) const {
  const long double v = at(i);
  // These two are handled first because their text has no e, which the search for the exponent
  // below depends on.
  if (std::isnan(v)) return " NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : " INF";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string s(buf, res.ptr);  // "-5.00000000000000e-01"
  const std::size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  // The exponent is padded to four digits and a positive mantissa gets a leading blank, so the
  // texts line up: -0.5 becomes "-5.00000000000000E-0001" and 1.5 becomes "
  // 1.50000000000000E+0000".
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  std::string mantissa = s.substr(0, e);
  if (mantissa[0] != '-') mantissa.insert(0, 1, ' ');
  return mantissa + "E" + (exponent < 0 ? "-" : "+") + digits;
}

void svector::sput(std::int32_t i, const std::string& s) {
  extended v = 0;
  if (strtoextended(s, v, false, 0) == 0) at(i) = static_cast<float>(v);
}

bool svector::equalto(std::int32_t i, const void* p) const {
  return std::fabs(static_cast<extended>(at(i)) - *static_cast<const float*>(p)) < 1E-7L;
}

void svector::nafill() {
  const std::int32_t count = std::min(n, blocksize());
  for (std::int32_t i = 1; i <= count; ++i) at(i) = static_cast<float>(missingvalue);
}

// Differs from vector::largest in that missing values take part and can be the result. Without
// readable values pos is 0 and max is not set.
void svector::getlargest(std::int32_t& pos, extended& max) const {
  const std::int32_t count = readable();
  if (count < 1) {
    pos = 0;
    return;
  }
  pos = 1;
  max = at(1);
  for (std::int32_t i = 2; i <= count; ++i)
    if (at(i) > max) {
      max = at(i);
      pos = i;
    }
}

// Rescales the values that are not missing to mean a and standard deviation b, dividing the sum of
// squares by their count k, not k - 1. With a = 0 and b = 1, the values 2, 4, 6 have mean 4 and
// sum of squares 8, and become about -1.22, 0, 1.22.
smallint svector::standardize(extended a, extended b) {
  statuscode = 0;
  const std::int32_t count = readable();
  extended mean = 0, m2 = 0;
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= count; ++i) {  // one pass, running mean and sum of squares
    const extended x = at(i);
    if (x >= missingthreshold) continue;
    ++k;
    const extended d = x - mean;
    mean += d / k;
    m2 += d * (x - mean);
  }
  const extended sd = k > 0 ? std::sqrt(m2 / k) : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    const extended x = at(i);
    if (x >= missingthreshold) continue;
    // Without spread a division by sd is impossible, so the values are only shifted to mean a, and
    // status 1 tells the caller.
    at(i) = static_cast<float>(sd < 1E-7L ? a + (x - mean) : a + (x - mean) * b / sd);
  }
  if (sd < 1E-7L) statuscode = 1;
  return static_cast<smallint>(statuscode);
}

std::int32_t evector::iget(std::int32_t i) const { return roundtotype(integerdt, at(i)); }

bool evector::equalto(std::int32_t i, const void* p) const {
  return std::fabs(at(i) - *static_cast<const extended*>(p)) < 1E-15L;
}

// ---- texts ---------------------------------------------------------------------------

template <int first>
void textvector<first>::loadvalues(ufile& f, std::int32_t count) {
  std::vector<std::string> values(static_cast<std::size_t>(std::max(count, 0)));
  if (count > 0) {
    // Text files are read as they are; values of any other datatype are read as numbers and turned
    // into text.
    if (f.dt == labeldt || f.dt == stringdt) {
      f.loadlabel(values.data(), labeldt, count);
    } else {
      std::vector<extended> x(static_cast<std::size_t>(count));
      f.loadtyped(x.data(), extendeddt, count);
      if (statuscode != 0) return;
      for (std::size_t k = 0; k < x.size(); ++k) values[k] = realstr(0, -15, x[k]);
    }
  }
  if (this->blocksize() < count && this->allocsize(count) != 0) return;
  // put is used rather than a direct assignment so that a kind's own rule applies, such as the
  // length limit of lvector.
  for (std::int32_t i = 1; i <= count; ++i) this->put(i, values[static_cast<std::size_t>(i - 1)]);
}

template <int first>
void textvector<first>::savevalues(ufile& f, std::int32_t count) {
  std::vector<std::string> values(static_cast<std::size_t>(std::max(count, 0)));
  // Read through sget, so labels that exist only as defaults are written out too.
  for (std::int32_t i = 1; i <= count; ++i) values[static_cast<std::size_t>(i - 1)] = this->sget(i);
  if (count > 0) f.savetyped(values.data(), labeldt, count);
}

// A position without a stored label reads as the prefix followed by its number, or as an empty
// text when returnblank is set. Any i is accepted, since the range is checked first.
std::string lvector::sget(std::int32_t i) const {
  if (!cell.empty() && i >= 1 && i <= blocksize()) return at(i);
  if (returnblank) return {};
  return prefix + std::to_string(i);
}

void lvector::sput(std::int32_t i, const std::string& s) {
  // The block must reach both n and i: covering only i would leave later positions without a cell
  // once a block exists.
  if (coverpositions(std::max(n, i)) != 0) return;
  at(i) = cutchars(s, labelchars);
}

void lvector::put(std::int32_t i, const void* p) { at(i) = cutchars(*static_cast<const std::string*>(p), labelchars); }

smallint lvector::copy(const vector& x) {
  statuscode = 0;
  if (&x == this) return 0;
  const std::int32_t xn = x.n;
  std::vector<std::string> labels;
  if (x.hasval() && xn > 0) {
    // Any kind can supply labels; positions it cannot read become empty.
    labels.resize(static_cast<std::size_t>(xn));
    const std::int32_t count = std::min(xn, x.readable());
    for (std::int32_t i = 1; i <= count; ++i) labels[static_cast<std::size_t>(i - 1)] = cutchars(x.sget(i), labelchars);
  }
  dealloc();
  // The count is taken over even when x has no block; this vector then shows its own default
  // labels for that many positions. prefix and returnblank are not copied.
  n = xn;
  if (labels.empty()) return 0;
  if (alloc(xn) != 0) return static_cast<smallint>(statuscode);
  for (std::int32_t i = 1; i <= xn; ++i) at(i) = std::move(labels[static_cast<std::size_t>(i - 1)]);
  return 0;
}

void lvector::tbl() {
  std::string line;
  for (std::int32_t i = 1; i <= n; ++i) line += "|" + sget(i);
  std::cout << line << '\n';
  std::cout.flush();
}

// Compares what sget returns over all n positions, so default labels are found even without a
// block.
std::int32_t lvector::lookup(const void* p) const {
  const std::string& s = *static_cast<const std::string*>(p);
  for (std::int32_t i = 1; i <= n; ++i)
    if (sget(i) == s) return i;
  return 0;
}

smallint lvector::setdefaultvalues(std::int32_t xn, bool numeric) {
  if (allocsize(xn) != 0) return static_cast<smallint>(statuscode);
  if (numeric)
    for (std::int32_t i = 1; i <= xn; ++i) at(i) = std::to_string(i);
  return 0;
}

// Acts only when every label is a whole number. The labels 1, 2, 3 merely repeat their positions,
// so the block is dropped; 3, 1, 2 carry information and become N3, N1, N2. A single other label
// leaves all of them unchanged.
void lvector::removenumericlabels() {
  if (!hasval()) return;
  const std::int32_t count = std::min(n, blocksize());
  bool inorder = true;
  for (std::int32_t i = 1; i <= count; ++i) {
    std::int32_t v;
    if (!integertext(at(i), v)) return;
    if (v != i) inorder = false;
  }
  if (inorder) {
    dealloc();
    return;
  }
  for (std::int32_t i = 1; i <= count; ++i) at(i) = cutchars("N" + at(i), labelchars);
}

smallint lvector::addifnew(const vector& x) {
  statuscode = 0;
  if (&x == this) return 0;
  const std::int32_t count = std::min(x.n, x.readable());
  for (std::int32_t i = 1; i <= count; ++i) {
    // Cut before the search, because stored labels are cut as well: an uncut longer text would not
    // match its stored form and would be added again.
    const std::string s = cutchars(x.sget(i), labelchars);
    if (lookup(s) == 0 && append(s) != 0) break;
  }
  return static_cast<smallint>(statuscode);
}

// Replaces the labels by the non-empty lines of a text file, with tabs removed. The file is read
// completely before the vector changes, so a file that cannot be read leaves the labels alone. num
// is the size of the first block when there is none; append enlarges it as needed.
smallint lvector::readtextfile(const std::string& name, std::int32_t num) {
  statuscode = 0;
  std::string fn = sys::resolveexisting(name);
  if (fn.empty()) fn = sys::normalizepath(name);
  // Cleared so that a code left by an earlier call is not reported as the reason fopen failed.
  errno = 0;
  std::FILE* f = name.empty() ? nullptr : std::fopen(fn.c_str(), "rb");
  if (!f) {
    statuscode = name.empty() ? 1 : (errno != 0 ? errno : 1);
    showerror("ERROR: Unable to open file " + name + " for INPUT.");
    return static_cast<smallint>(statuscode);
  }
  std::vector<std::string> lines;
  bool readok = true;
  try {
    lines = readlines(f);
    readok = std::ferror(f) == 0;
  } catch (const std::bad_alloc&) {
    readok = false;
  }
  std::fclose(f);
  if (!readok) {
    statuscode = 1;
    return 1;
  }
  if (!hasval() && allocsize(num) != 0) return static_cast<smallint>(statuscode);
  n = 0;
  for (const std::string& line : lines) {
    // Empty lines take no position, so a label's number can be lower than its line number: a, an
    // empty line and b give two labels.
    if (line.empty()) continue;
    if (append(deletechar(line, U'\t')) != 0) break;
  }
  return static_cast<smallint>(statuscode);
}

// The prefix and the blank setting go along with the block, so default labels read the same in
// their new place.
void lvector::swapwith(lvector& other) {
  cell.swap(other.cell);
  std::swap(n, other.n);
  std::swap(allocn, other.allocn);
  std::swap(prefix, other.prefix);
  std::swap(returnblank, other.returnblank);
}

std::string strvector::sget(std::int32_t i) const {
  // Position 0 is valid here, unlike in lvector, and a default text is the bare number without a
  // prefix.
  if (!cell.empty() && i >= 0 && i <= blocksize()) return at(i);
  if (returnblank) return {};
  return std::to_string(i);
}

void strvector::sput(std::int32_t i, const std::string& s) {
  if (coverpositions(std::max(n, i)) != 0) return;
  at(i) = s;
}

// The template members are defined in this source file, so other source files can link only to the
// instances listed here; a new element type needs its own line.
template class cellvector<smallint>;
template class cellvector<std::int32_t>;
template class cellvector<byte>;
template class cellvector<float>;
template class cellvector<extended>;
template class cellvector<std::string, 1>;
template class cellvector<std::string, 0>;
template class intcellvector<smallint>;
template class intcellvector<std::int32_t>;
template class textvector<1>;
template class textvector<0>;

}  // namespace vt

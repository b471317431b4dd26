/*
 * Keeps a 1-based list of UTF-8 texts in a std::vector whose cell 0 is a spare, and turns it into
 * labels, sorted lists and delimited lines. Two sizes run side by side, the storage length from
 * getallocn and the count n; a vector may have an n without storage, and getlabel then makes
 * numbered labels. Inserts go through shiftin, and the sorted ones rest on the signed position
 * that sortedlookupstr returns. Widths in characters are turned into byte offsets before a text is
 * cut.
 */
#include "core/vectors/utstrvec.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "core/general/uconverterror.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/system/codepage.h"

namespace vt {

namespace {

std::int32_t charlen(const std::string& s) { return static_cast<std::int32_t>(sys::utf8length(s)); }

// Byte offset where character number k (0-based) starts; s.size() past the end.
std::size_t charoffset(const std::string& s, std::int64_t k) {
  return k > 0 ? sys::utf8advance(s, 0, static_cast<std::size_t>(k)) : 0;
}

// Characters from..from + count - 1 (0-based).
std::string charslice(const std::string& s, std::int64_t from, std::int64_t count) {
  // A start past the end gives a = b = s.size(), so substr returns an empty text instead of
  // throwing. The 64-bit positions keep from + count from overflowing.
  std::size_t a = charoffset(s, from);
  std::size_t b = charoffset(s, from + count);
  return s.substr(a, b - a);
}

// The characters of a text, each as its own byte sequence.
std::vector<std::string> splitchars(const std::string& s) {
  std::vector<std::string> r;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t from = i;
    i = sys::utf8advance(s, i, 1);
    r.push_back(s.substr(from, i - from));
  }
  return r;
}

bool readsasreal(const std::string& s, long double& v) { return texttoextended(s, v); }

bool readsasint(const std::string& s, std::int32_t& v) {
  std::int32_t w = 0;
  // v is written only after a successful read, so a failed one leaves the caller's value as it
  // was.
  if (strtoint(s, w, false, intmissing) != 0) return false;
  v = w;
  return true;
}

}  // namespace

tstrvec::tstrvec() { dt = stringdt; }

// Both ways in which the standard vector can refuse a size become eallocerror, so callers have one
// error type to handle.
void tstrvec::resizecells(std::size_t count) {
  try {
    cell.resize(count);
  } catch (const std::bad_alloc&) {
    throw eallocerror();
  } catch (const std::length_error&) {
    throw eallocerror();
  }
}

bool tstrvec::allocate(std::int32_t num, bool zero) {
  if (num <= 0) {
    // Swapping with an empty vector hands the memory back, which clearing the cells would not do.
    // n is left alone here, unlike in dealloc, so positions 1..n can still show numbered labels.
    std::vector<std::string>().swap(cell);
    return true;
  }
  resizecells(static_cast<std::size_t>(num) + 1);
  if (zero) zerofill(num);
  return true;
}

bool tstrvec::reallocate(std::int32_t num, bool zero) {
  std::int32_t old = getallocn();
  allocate(num, false);
  // Without storage old is -1, and the max starts the loop at 1 instead of the spare cell 0. Texts
  // up to the old length survive because the resize keeps them.
  if (zero)
    for (std::int32_t i = std::max(old + 1, 1); i <= num; ++i) cell[i].clear();
  return true;
}

void tstrvec::setallocn(std::int32_t x) {
  if (x > 0) resizecells(static_cast<std::size_t>(x) + 1);
}

void tstrvec::dealloc() {
  std::vector<std::string>().swap(cell);
  n = 0;
}

void tstrvec::zerofill(std::int32_t num) {
  num = fillcount(num);
  for (std::int32_t i = 1; i <= num; ++i) at(i).clear();
}

void tstrvec::put(std::int32_t j, const void* x) { at(j) = *static_cast<const std::string*>(x); }

// Goes through the integer reading, so a text such as 2.5 raises the error here too.
extended tstrvec::fget(std::int32_t j) const { return iget(j); }

std::int32_t tstrvec::iget(std::int32_t j) const {
  std::int32_t v = 0;
  if (!readsasint(at(j), v)) failnotinteger(at(j));
  return v;
}

void tstrvec::fput(std::int32_t j, extended x, extended) { at(j) = floattostr(x); }

void tstrvec::iput(std::int32_t j, std::int32_t x, std::int32_t) { at(j) = std::to_string(x); }

// The integer reading is tried first because an integer text would also read as a real and gain
// three decimals. So 12 becomes 7 characters wide, while 2.5 becomes 2.500 padded on the left to
// 10.
std::string tstrvec::formatted(std::int32_t j) const {
  const std::string& s = at(j);
  char buf[5000];  // the largest extended in fixed point has 4933 digits
  std::int32_t i = 0;
  if (readsasint(s, i)) {
    std::snprintf(buf, sizeof buf, "%7d", i);
    return buf;
  }
  extended x = 0;
  if (strtoextended(s, x, false, 0) == 0) {
    // to_chars keeps "." whatever the process locale says.
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 3);
    std::string t(buf, r.ec == std::errc() ? r.ptr : buf);
    if (t.size() < 10) t.insert(0, 10 - t.size(), ' ');
    return t;
  }
  return s;
}

int tstrvec::comparecells(std::int32_t i, std::int32_t j) const {
  const std::string& a = at(i);
  const std::string& b = at(j);
  long double x, y;
  // The choice between numbers and text is made for each pair. With compareasnumbers, 10 comes
  // after 9; as texts 10 comes first, because the byte for 1 is below the byte for 9.
  if (compareasnumbers && readsasreal(a, x) && readsasreal(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool tstrvec::lessthan(std::int32_t i, std::int32_t j) const { return comparecells(i, j) < 0; }
bool tstrvec::morethan(std::int32_t i, std::int32_t j) const { return comparecells(i, j) > 0; }

std::string tstrvec::getlabel(std::int32_t j, std::int32_t len) const {
  std::string s;
  // Both n and the storage length are tested because either may be the smaller one; a position
  // outside one of them falls through to the numbered label.
  if (hasval(0) && j >= 1 && j <= n && j <= getallocn()) s = cell[j];
  else if (!returnblank) s = prefix + std::to_string(j);
  if (len > 0) {
    // The length is taken in characters, so an accented letter of two bytes counts once, and
    // charoffset turns the limit into the byte count that resize needs.
    std::int32_t have = charlen(s);
    if (have > len) s.resize(charoffset(s, len));
    else s.insert(0, static_cast<std::size_t>(len - have), ' ');
  }
  return s;
}

std::int32_t tstrvec::getmaxlength(std::int32_t num) const {
  if (num == 0) num = n;
  std::int32_t m = 0;
  for (std::int32_t i = 1; i <= num; ++i) m = std::max(m, charlen(getlabel(i, 0)));
  return m;
}

// The number of pieces is the longest label divided by w, rounded up: 10 characters at w = 4 give
// 3 vectors, and abcdefghij is spread over them as abcd, efgh and ij. Shorter labels leave empty
// texts in the later vectors.
void tstrvec::binbywidth(std::vector<tstrvec>& list, std::int32_t w, std::int32_t num) const {
  if (n > 0) num = n;
  if (w <= 0 || num <= 0) return;
  std::int32_t l = getmaxlength(num);
  std::int32_t b = l / w + (l % w != 0 ? 1 : 0);
  // The vectors already in list are kept; the new ones are addressed from this index on.
  std::size_t first = list.size();
  for (std::int32_t k = 0; k < b; ++k) {
    list.emplace_back();
    list.back().allocsize(num, true);
  }
  for (std::int32_t i = 1; i <= num; ++i) {
    std::string s = getlabel(i, 0);
    for (std::int32_t k = 0; k < b; ++k) list[first + k].cell[i] = charslice(s, static_cast<std::int64_t>(k) * w, w);
  }
}

// Cells between the old n and j are not written here, yet they count as stored from now on. Call
// storenumbered first when they should keep their numbered labels.
void tstrvec::safesetvalue(std::int32_t j, const std::string& s) {
  if (getallocn() < j) setallocn(j);
  at(j) = s;
  if (n < j) n = j;
}

void tstrvec::storenumbered(std::int32_t count) {
  // Texts count as stored only where n and the storage both reach, the same test that getlabel
  // makes.
  const std::int32_t have = hasval(0) ? std::max(0, std::min(n, getallocn())) : 0;
  // The label is made before its cell is stored, while position k still lies beyond the stored
  // texts. With prefix v, nothing stored and count 3, the cells become v1, v2 and v3.
  for (std::int32_t k = have + 1; k <= count; ++k) safesetvalue(k, lget(k));
}

std::int32_t tstrvec::lookupstr(const std::string& x) const {
  for (std::int32_t i = 1; i <= n; ++i)
    if (at(i) == x) return i;
  return 0;
}

std::int32_t tstrvec::count(const std::string& x) const {
  std::int32_t c = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (at(i) == x) ++c;
  return c;
}

std::int32_t tstrvec::lookupkeystr(const std::string& x) const {
  for (std::int32_t i = 1; i <= n; ++i)
    if (matchesany(at(i), x, true)) return i;
  return 0;
}

// Positions start at 1, so the sign alone tells found from missing. On b, d the text d gives 2, c
// gives -2 and e gives -3. The scan stops at the first text not below x, so an unsorted list gives
// wrong answers.
std::int32_t tstrvec::sortedlookupstr(const std::string& x) const {
  for (std::int32_t i = 1; i <= n; ++i) {
    int c = at(i).compare(x);
    if (c >= 0) return c == 0 ? i : -i;
  }
  return -(n + 1);
}

std::int32_t tstrvec::appendstr(const std::string& x) {
  std::int32_t k = n + 1;
  if (getallocn() < k) setallocn(k);
  at(k) = x;
  n = k;
  return n;
}

std::int32_t tstrvec::appendifnewstr(const std::string& x) {
  std::int32_t r = lookupstr(x);
  return r == 0 ? appendstr(x) : r;
}

void tstrvec::shiftin(std::int32_t m, const std::string& x) {
  VT_RANGECHECK(m >= 1 && m <= n + 1 && n + 1 <= getallocn());
  // The ranges overlap and move upwards, so the copy runs from the end; a forward one would
  // overwrite texts not yet moved. With m = 2 and n = 3, cells 2 and 3 go to 3 and 4.
  std::move_backward(cell.begin() + m, cell.begin() + n + 1, cell.begin() + n + 2);
  cell[m] = x;
  ++n;
}

std::int32_t tstrvec::insertbefore(std::int32_t k, const tvariant& x) {
  std::string s = x.tostring();
  if (n >= getallocn()) setallocn(n + 1);
  // A negative k, as the sorted lookup returns it, is used by its size but handed back with its
  // sign.
  shiftin(k < 0 ? -k : k, s);
  return k;
}

std::int32_t tstrvec::insertbeforestr(std::int32_t k, const std::string& x) {
  if (n >= getallocn() && !realloc(n + 1)) return 0;
  shiftin(k < 0 ? -k : k, x);
  return k;
}

std::int32_t tstrvec::sortedappend(const tvariant& x) {
  std::int32_t r = sortedlookup(x);
  // A text that is already present is inserted in front of its equal, so duplicates are kept and
  // the order holds.
  return insertbefore(r < 0 ? -r : r, x);
}

std::int32_t tstrvec::sortedappendifnew(const tvariant& x) {
  std::int32_t r = sortedlookup(x);
  // r is passed on still negative, and its sign is how the caller learns that the text is new.
  return r < 0 ? insertbefore(r, x) : r;
}

std::int32_t tstrvec::sortedappendstr(const std::string& x) {
  std::int32_t r = sortedlookupstr(x);
  return insertbeforestr(r < 0 ? -r : r, x);
}

std::int32_t tstrvec::sortedappendifnewstr(const std::string& x) {
  std::int32_t r = sortedlookupstr(x);
  return r < 0 ? insertbeforestr(-r, x) : r;
}

void tstrvec::Delete(std::int32_t id, const std::string&) {
  // An id outside 1..n is ignored. The storage keeps its length afterwards, and the freed last
  // cell is emptied.
  if (id < 1 || id > n) return;
  std::move(cell.begin() + id + 1, cell.begin() + n + 1, cell.begin() + id);
  cell[n].clear();
  --n;
}

bool tstrvec::copy(const tvec& x) {
  if (!x.hasval(0)) return false;
  if (&x == this) return true;
  // Sizing to x.n drops spare cells, and when x.n is 0 it frees the storage, so hasval is false
  // afterwards.
  if (!allocsize(x.n, false)) return false;
  for (std::int32_t i = 1; i <= n; ++i) cell[i] = x.sget(i);
  return true;
}

bool tstrvec::copytstrvec(const tstrvec& x) {
  if (!x.hasval(0)) return false;
  if (&x == this) return true;
  if (!allocsize(x.getallocn(), false)) return false;
  std::copy(x.cell.begin() + 1, x.cell.end(), cell.begin() + 1);
  return true;
}

// Only the texts and n change places; delims, prefix and compareasnumbers stay with their own
// vector. No text is copied.
void tstrvec::swapwith(tstrvec& other) {
  cell.swap(other.cell);
  std::swap(n, other.n);
}

bool tstrvec::copystringlist(const tstringlist& list) {
  if (list.empty()) return true;
  std::int32_t c = static_cast<std::int32_t>(list.size());
  // Storage that is already long enough is kept, so old texts may remain in the cells above the
  // new n.
  if (!allocifneeded(c, true, false)) return true;
  std::copy(list.begin(), list.end(), cell.begin() + 1);
  return true;
}

void tstrvec::copytostrings(tstringlist& list, bool fakeit) const {
  list.clear();
  if (hasval(0)) {
    std::int32_t m = std::min(n, getallocn());
    list.assign(cell.begin() + 1, cell.begin() + 1 + std::max(m, 0));
  } else if (fakeit) {
    for (std::int32_t i = 1; i <= n; ++i) list.push_back(getlabel(i, 0));
  }
}

std::int32_t tstrvec::addtostrings(tstringlist& s) const {
  for (std::int32_t i = 1; i <= n; ++i) s.push_back(getlabel(i, 0));
  return static_cast<std::int32_t>(s.size());
}

std::string tstrvec::getdelimitedtext() const {
  std::string r;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (i > 1) r += delims;
    // A position beyond the storage adds an empty item but still gets its delimiter.
    if (i <= getallocn()) r += cell[i];
  }
  return r;
}

void tstrvec::setdelimitedtext(const std::string& s) {
  // The storage outlasts the clear, so the appends below refill existing cells before they grow
  // it.
  clear();
  if (s.empty()) return;
  if (delims.empty()) {
    appendstr(s);
    return;
  }
  // Every delimiter becomes the first one; UTF-8 sequences of whole
  // characters cannot match inside another character.
  std::vector<std::string> d = splitchars(delims);
  const std::string& first = d.front();
  std::string t = s;
  for (std::size_t k = 1; k < d.size(); ++k) {
    if (d[k] == first) continue;
    std::string r;
    std::size_t start = 0;
    for (std::size_t p; (p = t.find(d[k], start)) != std::string::npos; start = p + d[k].size())
      r.append(t, start, p - start).append(first);
    r.append(t, start, std::string::npos);
    t.swap(r);
  }
  // The closing delimiter guarantees that each search in the loop below finds an end. With delims
  // ",|" the text a|b,,c becomes a,b,,c, and splits into a, b, an empty text and c. A text that
  // already ends in the delimiter gets no second one, hence no extra item.
  if (t.size() < first.size() || t.compare(t.size() - first.size(), first.size(), first) != 0) t += first;
  for (std::size_t start = 0; start < t.size();) {
    std::size_t p = t.find(first, start);
    appendstr(t.substr(start, p - start));
    start = p + first.size();
  }
}

void tstrvec::fillwith(const std::string& s, const std::string&) {
  std::string keep = delims;
  delims = "|";
  try {
    setdelimitedtext(s);
  } catch (...) {
    // delims is a public setting of the vector, so it is put back on the error path as well.
    delims = keep;
    throw;
  }
  delims = keep;
}

bool tstrvec::allnumeric() const {
  if (!hasval(0)) return true;
  long double v;
  for (std::int32_t i = 1; i <= n; ++i)
    if (!readsasreal(at(i), v)) return false;
  return true;
}

bool tstrvec::ordinal() const {
  if (!hasval(0)) return true;
  for (std::int32_t i = 1; i <= n; ++i)
    if (at(i) != std::to_string(i)) return false;
  return true;
}

}  // namespace vt

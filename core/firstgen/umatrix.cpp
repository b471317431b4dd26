#include "core/firstgen/umatrix.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "core/datasets/udserrors.h"
#include "core/names/ufilenames.h"
#include "core/datasets/usavefiles.h"
#include "core/datasets/utdsformat.h"
#include "core/general/unonzerocells.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

bool readabledt(datatype d) {
  switch (d) {
    case bytedt:
    case booleandt:
    case smallintdt:
    case integerdt:
    case singledt:
    case extendeddt:
    case setdt:
    case nodelistdt:
      return true;
    default:
      return false;
  }
}

// The stored types the file layer writes from a matrix row.
bool writabledt(datatype d) {
  return d == bytedt || d == smallintdt || d == integerdt || d == singledt || d == extendeddt;
}

// The first n characters of s (UTF-8), never half a character.
std::string firstchars(const std::string& s, std::int32_t n) {
  if (n <= 0) return std::string();
  return s.substr(0, sys::utf8advance(s, 0, static_cast<std::size_t>(n)));
}

std::int32_t charcount(const std::string& s) { return static_cast<std::int32_t>(sys::utf8length(s)); }

std::int32_t digitsof(std::int64_t v) { return static_cast<std::int32_t>(std::to_string(v).size()); }

}  // namespace

matrix::matrix() = default;

matrix::~matrix() {
  try {
    closeoutfile();
    dropdataonly();
    closeinfile();
  } catch (...) {
    // a destructor must not throw; closeoutfile has reported what it could
  }
}

// ---- storage -------------------------------------------------------------------

bool matrix::resizecells(std::int32_t r, std::int32_t c, bool) {
  if (r < 0 || c < 0) return false;
  allocnr = r;
  allocnc = c;
  return true;
}

void matrix::swapcells(matrix& other) {
  std::swap(allocnr, other.allocnr);
  std::swap(allocnc, other.allocnc);
}

smallint matrix::allocfailed() {
  dealloc();
  statuscode = 1;
  return 1;
}

smallint matrix::alloc(std::int32_t r, std::int32_t c) {
  statuscode = 0;
  if (!resizecells(r, c, false)) return allocfailed();
  return 0;
}

smallint matrix::allocsize(std::int32_t r, std::int32_t c) {
  setsize(r, c);
  return alloc(r, c);
}

void matrix::dealloc() {
  resizecells(0, 0, false);
  allocnr = allocnc = 0;
}

smallint matrix::reallocsize(std::int32_t r, std::int32_t c) {
  if (!hasval()) return allocsize(r, c);
  statuscode = 0;
  if (!resizecells(r, c, true)) {
    statuscode = 1;
    return 1;
  }
  setsize(r, c);
  return 0;
}

namespace {
// n := count; with a block, the positions added to the list select
// themselves in order (the block grows when needed), so every listed
// position can be read.
void setdslcount(dslvector& l, std::int32_t count) {
  if (count < 0) count = 0;
  if (l.hasval() && count > l.n) {
    const std::int32_t from = std::max(std::min(l.n, l.allocn), 0) + 1;
    if (l.allocn >= count || l.realloc(count) == 0)
      for (std::int32_t k = from; k <= count; ++k) l.iput(k, k);
  }
  l.n = count;
}

// to := from's labels and count; to keeps its own prefix and returnblank
// (they say how this matrix's missing labels read).
void takelabels(lvector& to, lvector& from) {
  std::string prefix = to.prefix;
  const bool blank = to.returnblank;
  to.swapwith(from);
  to.prefix = std::move(prefix);
  to.returnblank = blank;
}
}  // namespace

void matrix::setsize(std::int32_t r, std::int32_t c) {
  nr = r;
  nc = c;
  rdvn.n = std::max(r, 0);
  cdvn.n = std::max(c, 0);
  setdslcount(rdsl, r);
  setdslcount(cdsl, c);
}

bool matrix::selectionfits(const dslvector& l, std::int32_t all) {
  if (!l.hasval()) return true;  // stands for 1..all
  if (l.n < 0 || l.n > l.allocn) return false;
  for (std::int32_t k = 1; k <= l.n; ++k) {
    const std::int32_t v = l.iget(k);
    if (v < 1 || v > all) return false;
  }
  return true;
}

smallint matrix::alloclabels(std::int32_t dim) {
  statuscode = 0;
  if (dim == 0 || dim == 1) cdvn.allocsize(nc);
  if ((dim == 0 || dim == 2) && statuscode == 0) rdvn.allocsize(nr);
  return static_cast<smallint>(statuscode);
}

void matrix::swaplabelsandselections() {
  rdvn.swapwith(cdvn);
  dslvector t;
  t.copy(rdsl);
  t.n = rdsl.n;
  rdsl.copy(cdsl);
  rdsl.n = cdsl.n;
  cdsl.copy(t);
  cdsl.n = t.n;
}

// ---- cells -------------------------------------------------------------------

void matrix::copycell(std::int32_t i, std::int32_t j, std::int32_t fromi, std::int32_t fromj) {
  void* to = cptr(i, j);
  const void* from = cptr(fromi, fromj);
  if (to && from) std::memmove(to, from, static_cast<std::size_t>(memsizeof(memdt())));
}

void matrix::faddtona(std::int32_t i, std::int32_t j, extended x) {
  const extended v = fget(i, j);
  fput(i, j, v < missingthreshold ? v + x : x);
}

void matrix::iaddto(std::int32_t i, std::int32_t j, std::int32_t k) {
  iput(i, j,
       static_cast<std::int32_t>(
           std::clamp<std::int64_t>(static_cast<std::int64_t>(iget(i, j)) + k, -2147483647 - 1LL, 2147483647)));
}

void matrix::recodena(std::int32_t i, std::int32_t j, extended y) {
  if (fget(i, j) >= missingthreshold) fput(i, j, y);
}

void matrix::nafill() {
  for (std::int32_t i = 1; i <= std::min(nr, allocnr); ++i)
    for (std::int32_t j = 1; j <= std::min(nc, allocnc); ++j) fput(i, j, 0);
}

void matrix::zerofill() {
  for (std::int32_t i = 1; i <= std::min(nr, allocnr); ++i)
    for (std::int32_t j = 1; j <= std::min(nc, allocnc); ++j) fput(i, j, 0);
}

void matrix::saverowdsl(ufile& f, std::int32_t i) {
  if (!cdsl.hasval()) return;
  for (std::int32_t k = 1; k <= cdsl.n; ++k) {
    const void* p = cptr(i, cdsl.iget(k));
    if (p) f.savetyped(p, memdt(), 1);
  }
}

// ---- copies ----------------------------------------------------------------------

smallint matrix::copyval(const matrix& x) {
  statuscode = 0;
  if (!hasval()) {
    if (allocsize(x.nr, x.nc) != 0) return 1;
  } else if ((allocnr < nr || allocnc < nc) && !resizecells(std::max(nr, allocnr), std::max(nc, allocnc), true)) {
    // the cells must cover the sizes before values go into them
    statuscode = 1;
    return 1;
  }
  const std::int32_t r = std::min({nr, x.nr, allocnr}), c = std::min({nc, x.nc, allocnc});
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= c; ++j) fput(i, j, x.fget(i, j));
  return static_cast<smallint>(statuscode);
}

smallint matrix::copydef(const matrix& x) {
  statuscode = 0;
  if (&x == this) return 0;
  nr = x.nr;
  nc = x.nc;
  if (dt == nodt) dt = x.dt;
  // A vector x lacks is dropped here too: the definition is x's.
  auto copyvec = [](vector& to, const vector& from) -> smallint {
    if (!from.hasval()) {
      to.dealloc();
      to.n = from.n;
      return 0;
    }
    smallint s = to.copy(from);
    to.n = from.n;
    return s;
  };
  if (copyvec(rdsl, x.rdsl) != 0 || copyvec(cdsl, x.cdsl) != 0 || copyvec(rdvn, x.rdvn) != 0 ||
      copyvec(cdvn, x.cdvn) != 0) {
    statuscode = 1;
    return 1;
  }
  copyvec(comment, x.comment);
  df.copy(x.df);
  return static_cast<smallint>(statuscode);
}

smallint matrix::copydefdsl(matrix& x) {
  statuscode = 0;
  if (!x.rdsl.hasval() && x.rdsl.n == 0) x.rdsl.n = x.nr;
  if (!x.cdsl.hasval() && x.cdsl.n == 0) x.cdsl.n = x.nc;
  if (!selectionfits(x.rdsl, x.nr) || !selectionfits(x.cdsl, x.nc)) {
    statuscode = 1;
    return 1;
  }
  const std::int32_t r = selcount(x.rdsl, x.nr), c = selcount(x.cdsl, x.nc);
  // Labels of the selected entries in list order; none when x has none.
  auto pick = [](lvector& to, const lvector& from, const dslvector& sel, std::int32_t count) -> smallint {
    if (!from.hasval()) {
      to.dealloc();
      to.n = count;
      return 0;
    }
    std::vector<std::string> t(static_cast<std::size_t>(count));
    for (std::int32_t k = 1; k <= count; ++k) t[k - 1] = from.sget(sel.iget(k));
    if (to.allocsize(count) != 0) return 1;
    for (std::int32_t k = 1; k <= count; ++k) to.sput(k, t[k - 1]);
    return 0;
  };
  if (pick(rdvn, x.rdvn, x.rdsl, r) != 0 || pick(cdvn, x.cdvn, x.cdsl, c) != 0) {
    statuscode = 1;
    return 1;
  }
  if (&x != this) {
    comment.copy(x.comment);
    comment.n = x.comment.n;
    df.copy(x.df);
  }
  nr = r;
  nc = c;
  if (dt == nodt) dt = x.dt;
  return static_cast<smallint>(statuscode);
}

smallint matrix::copyvaldsl(matrix& x) {
  statuscode = 0;
  if (!x.rdsl.hasval()) x.rdsl.n = x.nr;
  if (!x.cdsl.hasval()) x.cdsl.n = x.nc;
  if (!selectionfits(x.rdsl, x.nr) || !selectionfits(x.cdsl, x.nc)) {
    statuscode = 1;
    return 1;
  }
  const std::int32_t r = selcount(x.rdsl, x.nr), c = selcount(x.cdsl, x.nc);
  // Read first: x may be this matrix.
  std::vector<extended> v(static_cast<std::size_t>(std::max(r, 0)) * static_cast<std::size_t>(std::max(c, 0)));
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= c; ++j)
      v[static_cast<std::size_t>(i - 1) * c + (j - 1)] = x.fget(x.rdsl.iget(i), x.cdsl.iget(j));
  if (!hasval() || allocnr < r || allocnc < c) {
    if (alloc(std::max(r, allocnr), std::max(c, allocnc)) != 0) return 1;
  }
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= c; ++j) fput(i, j, v[static_cast<std::size_t>(i - 1) * c + (j - 1)]);
  return static_cast<smallint>(statuscode);
}

smallint matrix::copy(const matrix& x) {
  if (copydef(x) == 0) copyval(x);
  return static_cast<smallint>(statuscode);
}

smallint matrix::copyd(matrix& x) {
  if (copydefdsl(x) == 0) copyvaldsl(x);
  return static_cast<smallint>(statuscode);
}

// ---- reordering -------------------------------------------------------------------

namespace {
// o read through iget for 1..count: a selection list without a block reads as
// 1..n; any other vector must hold count values, each in 1..count.
bool orderfits(const vector& o, std::int32_t count) {
  const auto* dsl = dynamic_cast<const dslvector*>(&o);
  if (!(dsl && !dsl->hasval())) {
    if (!o.hasval() || o.n < count || o.allocn < count) return false;
  }
  for (std::int32_t k = 1; k <= count; ++k) {
    const std::int32_t v = o.iget(k);
    if (v < 1 || v > count) return false;
  }
  return true;
}
}  // namespace

smallint matrix::reorderrows(const vector& o) {
  if (!orderfits(o, nr)) {
    statuscode = 1;
    return 1;
  }
  statuscode = 0;
  std::vector<extended> buf(static_cast<std::size_t>(std::max(nr, 0)) + 1);
  for (std::int32_t j = 1; j <= nc; ++j) {
    for (std::int32_t i = 1; i <= nr; ++i) buf[i] = fget(i, j);
    for (std::int32_t i = 1; i <= nr; ++i) fput(i, j, buf[o.iget(i)]);
  }
  return 0;
}

smallint matrix::reordercols(const vector& o) {
  if (!orderfits(o, nc)) {
    statuscode = 1;
    return 1;
  }
  statuscode = 0;
  std::vector<extended> buf(static_cast<std::size_t>(std::max(nc, 0)) + 1);
  for (std::int32_t i = 1; i <= nr; ++i) {
    for (std::int32_t j = 1; j <= nc; ++j) buf[j] = fget(i, j);
    for (std::int32_t j = 1; j <= nc; ++j) fput(i, j, buf[o.iget(j)]);
  }
  return 0;
}

smallint matrix::submatrix() {
  if (!selectionfits(rdsl, nr) || !selectionfits(cdsl, nc)) {
    statuscode = 1;
    return 1;
  }
  if (rdsl.hasval()) rdsl.sort('A');
  if (cdsl.hasval()) cdsl.sort('A');
  const std::int32_t r = selcount(rdsl, nr), c = selcount(cdsl, nc);
  // Into fresh cells: repeated entries would otherwise read rows already overwritten.
  std::unique_ptr<matrix> t = create();
  if (t->alloc(r, c) != 0) return 1;
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= c; ++j) {
      const void* p = cptr(rdsl.iget(i), cdsl.iget(j));
      if (p) t->put(i, j, p);
      else t->fput(i, j, fget(rdsl.iget(i), cdsl.iget(j)));
    }
  auto pick = [](lvector& v, const dslvector& sel, std::int32_t count) {
    if (!v.hasval()) return;
    std::vector<std::string> s(static_cast<std::size_t>(count));
    for (std::int32_t k = 1; k <= count; ++k) s[k - 1] = v.sget(sel.iget(k));
    if (v.allocsize(count) != 0) return;
    for (std::int32_t k = 1; k <= count; ++k) v.sput(k, s[k - 1]);
  };
  pick(rdvn, rdsl, r);
  pick(cdvn, cdsl, c);
  swapcells(*t);
  rdsl.dealloc();
  cdsl.dealloc();
  nr = r;
  nc = c;
  rdsl.n = rdvn.n = r;
  cdsl.n = cdvn.n = c;
  statuscode = 0;
  return 0;
}

smallint matrix::transposesquare() {
  if (nr != nc) {
    statuscode = 1;
    return 1;
  }
  const std::int64_t size = memsizeof(memdt());
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = i + 1; j <= nc; ++j) {
      void* a = cptr(i, j);
      void* b = cptr(j, i);
      if (a && b) {
        swapbytes(a, b, size);
      } else {
        const extended t = fget(i, j);
        fput(i, j, fget(j, i));
        fput(j, i, t);
      }
    }
  return static_cast<smallint>(statuscode);
}

smallint matrix::sortrows(std::int32_t c, char direction) {
  if (c < 1 || c > nc || !selectionfits(rdsl, nr)) {
    statuscode = 1;
    return 1;
  }
  statuscode = 0;
  if (!rdsl.hasval() && rdsl.allocsize(nr) != 0) return 1;
  // The values of the listed rows, so a partial or reordered list sorts too.
  svector v;
  if (v.allocsize(rdsl.n) != 0) return 1;
  for (std::int32_t k = 1; k <= rdsl.n; ++k) v.fput(k, fget(rdsl.iget(k), c));
  v.sort(direction, &rdsl);
  return 0;
}

// ---- tests and recodes ---------------------------------------------------------

smallint matrix::checksymmetry(bool& sym) {
  sym = false;
  if (nr != nc) return 1;
  for (std::int32_t i = 2; i <= nr; ++i)
    for (std::int32_t j = 1; j < i; ++j)
      if (std::fabs(fget(j, i) - fget(i, j)) >= tolerance) return 0;
  sym = true;
  return 0;
}

smallint matrix::checkbinsym(bool& binary, bool& symmetric, bool diagok) {
  binary = true;
  symmetric = nr == nc;
  const bool skipdiag = nr == nc && !diagok;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (skipdiag && i == j) continue;
      const float v = static_cast<float>(fget(i, j));
      if (binary && v < 1E37f && v != 0 && v != 1) {
        binary = false;
        if (!symmetric) return static_cast<smallint>(statuscode);
      }
      if (symmetric && std::fabs(v - static_cast<float>(fget(j, i))) > 1E-7) {
        symmetric = false;
        if (!binary) return static_cast<smallint>(statuscode);
      }
    }
  return static_cast<smallint>(statuscode);
}

smallint matrix::checkbinary(bool& binary, bool diagok) const {
  binary = true;
  const bool skipdiag = nr == nc && !diagok;
  for (std::int32_t i = 1; i <= nr && binary; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (skipdiag && i == j) continue;
      const float v = static_cast<float>(fget(i, j));
      if (v < 1E37f && v != 0 && v != 1) {
        binary = false;
        break;
      }
    }
  return 0;
}

smallint matrix::symmetrize(float& sym, smallint method) {
  sym = 0;
  if (nr != nc) return 1;
  if (method < 1 || method > 3) return 2;
  std::int64_t agree = 0, present = 0;
  for (std::int32_t i = 2; i <= nr; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const extended a = fget(i, j), b = fget(j, i);
      extended v = missingvalue;
      if (a < missingthreshold && b < missingthreshold) {
        ++present;
        if (std::fabs(a - b) < tolerance) ++agree;
        v = method == 1 ? std::max(a, b) : method == 2 ? std::min(a, b) : (a + b) / 2;
      }
      fput(i, j, v);
      fput(j, i, v);
    }
  sym = present > 0 ? static_cast<float>(static_cast<double>(agree) / static_cast<double>(present))
                    : static_cast<float>(missingvalue);
  return 0;
}

void matrix::binarize(bool& bin, bool diagok) {
  bin = true;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (i == j && !diagok) continue;
      const extended v = fget(i, j);
      if (v < missingthreshold && v > 0) {
        if (v == 1) continue;  // already a tie: nothing recoded
        fput(i, j, 1);
        bin = false;
      } else if (v < 0) {
        fput(i, j, 0);
        bin = false;
      }
    }
}

void matrix::getmaxminwhole(extended& max, extended& min, bool& whole) {
  max = -missingthreshold;
  min = missingvalue;
  whole = true;
  const std::int32_t r = selcount(rdsl, nr), c = selcount(cdsl, nc);
  // The largest, the smallest and whether all are whole do not depend on the
  // order the cells are seen in, so a large matrix is scanned in blocks of
  // rows on every core.
  struct extremes {
    extended max = -missingthreshold, min = missingvalue;
    bool whole = true;
  };
  auto scan = [&](extremes& e, std::int32_t a0, std::int32_t a1) {
    for (std::int32_t a = a0; a <= a1; ++a) {
      const std::int32_t i = rdsl.iget(a);
      if (i < 1 || i > nr) continue;
      for (std::int32_t b = 1; b <= c; ++b) {
        const std::int32_t j = cdsl.iget(b);
        if (j < 1 || j > nc) continue;
        const extended v = fget(i, j);
        if (v >= missingthreshold) continue;
        if (v > e.max) e.max = v;
        if (v < e.min) e.min = v;
        // Below 2^63 the integer part is the truncation; from there on every
        // extended value is whole.
        const extended f = std::fabs(v);
        if (e.whole && f < 9223372036854775808.0L && f - static_cast<extended>(static_cast<std::int64_t>(f)) > 1E-9L)
          e.whole = false;
      }
    }
  };
  extremes all;
  if (static_cast<std::int64_t>(r) * c < 65536) scan(all, 1, r);
  else
    sys::reduceblocks(
        r, 32, all,
        [&](extremes& e, std::int64_t a0, std::int64_t a1) {
          scan(e, static_cast<std::int32_t>(a0) + 1, static_cast<std::int32_t>(a1));
        },
        [](extremes& total, const extremes& e) {
          total.max = std::max(total.max, e.max);
          total.min = std::min(total.min, e.min);
          total.whole = total.whole && e.whole;
        });
  max = all.max;
  min = all.min;
  whole = all.whole;
  if (std::fabs(max) < 1 && std::fabs(min) < 1) whole = false;
}

std::int32_t matrix::nextalter(std::int32_t ego, std::int32_t& alter) const {
  for (std::int32_t j = std::max(alter + 1, 1); j <= nc; ++j)
    if (fget(ego, j) > 0) {
      alter = j;
      return alter;
    }
  alter = 0;
  return 0;
}

void matrix::findlargest(std::int32_t& imax, std::int32_t& jmax, bool diagok) const {
  imax = 1;
  jmax = diagok ? 1 : 2;
  // A missing or absent start cell is no candidate: any value beats it.
  extended best = -std::numeric_limits<extended>::infinity();
  if (inrange(imax, jmax) && fget(imax, jmax) < missingthreshold) best = fget(imax, jmax);
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (i == j && !diagok) continue;
      const extended v = fget(i, j);
      if (v < missingthreshold && v > best) {
        best = v;
        imax = i;
        jmax = j;
      }
    }
}

// ---- datasets: reading --------------------------------------------------------

namespace {

// Rows of about this many stored bytes go in one read: a read per row is a
// system call per row, which costs more than the copy of a short row.
constexpr std::int64_t nonzeroblockbytes = std::int64_t(1) << 19;

// The rows of the body at f's position, a block of rows per read, each
// block's non-zero cells found as it is read; the rows handed to
// storedrow in order. A short read hands the rows read whole, then fails
// as a read past the end does. One thread: the copy from the file cache
// runs at memory speed, and more threads measured slower, their start,
// wake-ups and the unmapping of their buffers costing more than they share.
void readnonzeroblocks(ufile& f, std::int64_t rows, std::int64_t cols,
                       const std::function<void(ufile&, std::int32_t, const unsigned char*, const std::int32_t*,
                                                std::int32_t)>& storedrow) {
  const auto size = static_cast<std::size_t>(sizeofdt(f.dt));
  const std::int64_t rowbytes = cols * static_cast<std::int64_t>(size);
  const std::int64_t per = std::max<std::int64_t>(1, std::min(rows, nonzeroblockbytes / rowbytes));
  const std::int64_t start = f.position();
  struct rowblock {
    std::unique_ptr<unsigned char[]> raw;  // the read fills it: never zeroed
    std::vector<std::int32_t> cols;
    std::vector<std::size_t> ends;  // the end of each whole row's columns
  };
  sys::blockrunner runner(sys::blockcount(rows, per), 1);
  std::vector<rowblock> pool(static_cast<std::size_t>(runner.buffers()));
  std::atomic<bool> halted{false};  // a row set statuscode: the rest is not read
  runner.run(
      [&](std::int64_t b, int, int buffer) {
        rowblock& r = pool[static_cast<std::size_t>(buffer)];
        r.cols.clear();
        r.ends.clear();
        if (halted) return;
        const std::int64_t first = b * per, count = std::min(per, rows - first);
        if (!r.raw) r.raw.reset(new unsigned char[static_cast<std::size_t>(per * rowbytes)]);
        const std::int64_t got = f.loadbytesat(r.raw.get(), start + first * rowbytes, count * rowbytes);
        for (std::int64_t k = 0; k < got / rowbytes; ++k) {
          eachnonzeroslot(r.raw.get() + k * rowbytes, static_cast<std::int32_t>(cols), size,
                          [&r](std::int32_t j) { r.cols.push_back(j); });
          r.ends.push_back(r.cols.size());
        }
      },
      [&](std::int64_t b, int buffer) {
        // The blocks bypass readraw: the load answers Stop and keeps the
        // waiting window painted here, on the calling thread.
        sys::stoppoint();
        const rowblock& r = pool[static_cast<std::size_t>(buffer)];
        if (halted) return;
        const std::int64_t first = b * per, count = std::min(per, rows - first);
        std::size_t from = 0;
        for (std::size_t k = 0; k < r.ends.size(); ++k) {
          if (statuscode != 0) {
            halted.store(true);
            return;
          }
          storedrow(f, static_cast<std::int32_t>(first + static_cast<std::int64_t>(k)) + 1,
                    r.raw.get() + static_cast<std::int64_t>(k) * rowbytes, r.cols.data() + from,
                    static_cast<std::int32_t>(r.ends[k] - from));
          from = r.ends[k];
        }
        if (static_cast<std::int64_t>(r.ends.size()) < count)
          throw einouterror("Read beyond end of file " + f.filename() + ".");
      });
}

}  // namespace

std::string matrix::readname(const ufile& f) const { return !inname_.empty() ? inname_ : stripext(f.filename()); }

smallint matrix::readfail(const std::string& name, const std::string& why) {
  showreadfailure(name, why);
  return 1;
}

smallint matrix::loadfile(ufile& f) {
  statuscode = 0;
  const datatype d = f.dt;
  try {
    const std::int64_t rows = std::max(nr, 0), cols = std::max(nc, 0);
    // The rows must be in the file before the cells change for them.
    checkbody(f, d, readabledt(d), rows, cols);
    if (d == nodelistdt) {
      // Row lengths vary: read into fresh cells, kept only when every row is sound.
      std::unique_ptr<matrix> t = create();
      t->nr = nr;
      t->nc = nc;
      if (t->alloc(nr, nc) != 0) return 1;
      for (std::int32_t i = 1; i <= nr && statuscode == 0; ++i) t->loadrow(f, i);
      if (statuscode == 0) swapcells(*t);
    } else {
      if ((!hasval() || allocnr < nr || allocnc < nc) && alloc(nr, nc) != 0) return 1;
      for (std::int32_t i = 1; i <= nr && statuscode == 0; ++i) loadrow(f, i);
    }
  } catch (const einouterror& e) {
    return readfail(readname(f), failurereason(e));
  }
  return static_cast<smallint>(statuscode);
}

smallint matrix::streamrows(const std::string& name, const std::function<void(ufile&, std::int32_t)>& readrow) {
  closeinfile();
  dealloc();
  if (loadhdr(headerfilename(name)) != 0 || openinfile(datafilename(name)) != 0) {
    closeinfile();
    return static_cast<smallint>(statuscode != 0 ? statuscode : 1);
  }
  const smallint result = readrows(df.indf, readrow);
  closeinfile();
  return result;
}

smallint matrix::streamlevel(const std::string& name, const std::function<void(ufile&, std::int32_t)>& readrow) {
  if (!df.indf.isopen && openinfile(name) != 0) return static_cast<smallint>(statuscode);
  return readrows(df.indf, readrow);
}

smallint matrix::readrows(ufile& f, const std::function<void(ufile&, std::int32_t)>& readrow) {
  statuscode = 0;
  try {
    const std::int64_t rows = std::max(nr, 0), cols = std::max(nc, 0);
    checkbody(f, f.dt, readabledt(f.dt), rows, cols);
    for (std::int32_t i = 1; i <= nr && statuscode == 0; ++i) readrow(f, i);
    return static_cast<smallint>(statuscode);
  } catch (const einouterror& e) {
    return readfail(readname(f), failurereason(e));
  }
}

smallint matrix::streamnonzerorows(const std::string& name, datatype m,
                                   const std::function<void(ufile&, std::int32_t)>& readrow,
                                   const std::function<void(ufile&, std::int32_t, const unsigned char*,
                                                            const std::int32_t*, std::int32_t)>& storedrow) {
  closeinfile();
  dealloc();
  if (loadhdr(headerfilename(name)) != 0 || openinfile(datafilename(name)) != 0) {
    closeinfile();
    return static_cast<smallint>(statuscode != 0 ? statuscode : 1);
  }
  ufile& f = df.indf;
  statuscode = 0;
  smallint result = 0;
  try {
    const std::int64_t rows = std::max(nr, 0), cols = std::max(nc, 0);
    checkbody(f, f.dt, readabledt(f.dt), rows, cols);
    if (f.cellwise(m) && cols > 0 && f.readsatoffsets()) {
      readnonzeroblocks(f, rows, cols, storedrow);
    } else {
      for (std::int32_t i = 1; i <= nr && statuscode == 0; ++i) readrow(f, i);
    }
    result = static_cast<smallint>(statuscode);
  } catch (const einouterror& e) {
    result = readfail(readname(f), failurereason(e));
  }
  closeinfile();
  return result;
}

smallint matrix::loadhdr(const std::string& name) {
  pairof_.clear();
  header h;
  if (h.load(name) != 0) {
    statuscode = statuscode != 0 ? statuscode : 1;
    return static_cast<smallint>(statuscode);
  }
  statuscode = 0;
  auto take = [](lvector& to, lvector& from, std::int32_t count) {
    if (from.hasval()) {
      takelabels(to, from);
    } else {
      to.dealloc();  // no labels in this dataset: none of an earlier one stay
    }
    to.n = std::max(count, 0);
  };
  take(rdvn, h.labels[2], h.dim[2]);
  take(cdvn, h.labels[1], h.dim[1]);
  take(df.ldvn, h.labels[3], h.dim[3]);
  for (std::int32_t d = 1; d <= 255; ++d) df.dim[d] = h.dim[d];
  nr = h.dim[2];
  nc = h.dim[1];
  df.nl = std::max(h.dim[3], 1);
  // Selections keep their entries; those without a block count all.
  if (!rdsl.hasval()) rdsl.n = nr;
  if (!cdsl.hasval()) cdsl.n = nc;
  if (!df.ldsl.hasval()) df.ldsl.n = df.nl;
  title = h.title;
  df.indf.dt = h.indt;
  // The values must come from the data file checked against this header.
  pairof_ = stripext(trimblanks(name));
  df.indf.setpair(h.pairdevice, h.pairinode);
  return 0;
}

smallint matrix::openinfile(const std::string& name) {
  inname_ = stripext(name);
  if (stripext(trimblanks(name)) != pairof_) df.indf.setpair(0, 0);  // no header of it was read here
  if (df.indf.open(datafilename(name), 'R') != 0) return static_cast<smallint>(statuscode);
  // Another load took the stream kept for these values and a save has
  // renamed a new pair in since the header was read.
  if (!df.indf.ispair()) {
    closeinfile();
    return readfail(inname_, "it is being saved, try again");
  }
  return 0;
}

void matrix::closeinfile() {
  try {
    df.indf.closeufile();
  } catch (const einouterror&) {
  }
}

smallint matrix::loaddata(const std::string& name) {
  if (!df.indf.isopen && openinfile(name) != 0) return static_cast<smallint>(statuscode);
  return loadfile(df.indf);
}

void matrix::adopt(matrix& m) {
  swapcells(m);
  nr = m.nr;
  nc = m.nc;
  title = m.title;
  takelabels(rdvn, m.rdvn);
  takelabels(cdvn, m.cdvn);
  takelabels(df.ldvn, m.df.ldvn);
  df.nl = m.df.nl;
  for (std::int32_t d = 1; d <= 255; ++d) df.dim[d] = m.df.dim[d];
  df.indf.dt = m.df.indf.dt;
  if (!rdsl.hasval()) rdsl.n = nr;
  if (!cdsl.hasval()) cdsl.n = nc;
  if (!df.ldsl.hasval()) df.ldsl.n = df.nl;
}

smallint matrix::load(const std::string& name) {
  // Into a fresh matrix of this kind, taken over only when header and values
  // both loaded: a failed load leaves this one as it was.
  std::unique_ptr<matrix> t = create();
  closeinfile();
  // The cells are had in loaddata, once the data file is known to hold them.
  if (t->loadhdr(headerfilename(name)) == 0) t->loaddata(datafilename(name));
  t->closeinfile();
  if (statuscode != 0) return static_cast<smallint>(statuscode);
  adopt(*t);
  return 0;
}

// ---- datasets: writing --------------------------------------------------------

tsavefiles& matrix::files() {
  if (!files_) {
    files_ = std::make_unique<tsavefiles>();
    // A save still open (levels streaming) when its group commits ends there.
    files_->completeswith([this] { return closeoutfile() == 0; });
  }
  return *files_;
}

void matrix::dropdataonly() {
  if (!files_ || df.outdf.isopen || !files_->onlydata()) return;
  files_->restart();
  files_.reset();
  datadone_.clear();
}

smallint matrix::savefail(const std::string& name, const std::string& why) {
  files().failsaying(name, why);
  return 1;
}

smallint matrix::savehdr(const std::string& name) {
  if (files_ && files_->failed()) {  // this save failed already; closeoutfile ends it
    statuscode = 1;
    return 1;
  }
  statuscode = 0;
  const std::string nm = stripext(name);
  if (refuseblankdatasetname(name, true)) {
    files().fail();
    return 1;
  }
  header h;
  // Sizes go in whole: the header refuses what its 16-bit fields cannot hold.
  h.ndim = df.nl > 1 || df.ldvn.hasval() ? 3 : 2;
  h.dim[1] = nc;
  h.dim[2] = nr;
  h.dim[3] = df.nl;
  h.title = title;
  h.outdt = df.outdf.dt != nodt ? df.outdf.dt : memdt();
  if (!writabledt(h.outdt))
    return savefail(nm,
                    std::string("values cannot be written as ") + datatypename[h.outdt < datatypecount ? h.outdt : 0]);
  if (!selectionfits(rdsl, nr) || !selectionfits(cdsl, nc) || !selectionfits(df.ldsl, df.nl))
    return savefail(nm, "a selection lists an entry outside the matrix");
  auto copyvec = [](vector& to, const vector& from) {
    if (!from.hasval()) return;
    to.copy(from);
    to.n = from.n;
  };
  copyvec(h.labels[1], cdvn);
  copyvec(h.labels[2], rdvn);
  copyvec(h.labels[3], df.ldvn);
  copyvec(h.dsls[1], cdsl);
  copyvec(h.dsls[2], rdsl);
  copyvec(h.dsls[3], df.ldsl);
  for (std::int32_t d = 1; d <= 3; ++d) h.labels[d].n = h.dim[d];
  const bool datafirst = !datadone_.empty() && datadone_ == nm && !df.outdf.isopen;
  if (!datafirst) dropdataonly();  // the values of another dataset, never declared
  if (h.savedsl(headerfilename(nm), files()) != 0) {
    files().fail();
    files().discard();
    statuscode = statuscode != 0 ? statuscode : 1;
    return static_cast<smallint>(statuscode);
  }
  // With the values of this save already complete, both go into place now;
  // otherwise at closeoutfile, once the values are complete too.
  if (datafirst) {
    datadone_.clear();
    if (!files().commit()) statuscode = 1;
    files_.reset();
  }
  return static_cast<smallint>(statuscode);
}

smallint matrix::openoutfile(const std::string& name) {
  if (df.outdf.isopen) {
    try {
      df.outdf.closeufile();
    } catch (const einouterror& e) {
      savefail(outname_, failurereason(e));
    }
  }
  dropdataonly();
  outname_ = stripext(name);
  datadone_.clear();
  if (files().failed()) {
    statuscode = 1;
    return 1;
  }
  if (files().open(df.outdf, datafilename(outname_)) != 0) return static_cast<smallint>(statuscode);
  return 0;
}

smallint matrix::savefile(ufile& f) {
  statuscode = 0;
  if (!selectionfits(rdsl, nr) || !selectionfits(cdsl, nc) || nr > allocnr || nc > allocnc) {
    statuscode = 1;
    return 1;
  }
  const std::int32_t r = selcount(rdsl, nr);
  for (std::int32_t k = 1; k <= r && statuscode == 0; ++k) {
    const std::int32_t i = rdsl.iget(k);
    if (cdsl.hasval()) saverowdsl(f, i);
    else saverow(f, i);
  }
  return static_cast<smallint>(statuscode);
}

smallint matrix::savedata(const std::string& name) {
  return savedatawith(name, [this](ufile& f) {
    return savefile(f) != 0 ? std::string("a selection lists an entry outside the matrix") : std::string();
  });
}

smallint matrix::savedatawith(const std::string& name, const std::function<std::string(ufile&)>& writeall) {
  if (files_ && files_->failed()) {
    statuscode = 1;
    return 1;
  }
  // Values no header could describe are refused before the stream starts.
  const std::string why = checkdssizes(selcount(rdsl, nr), selcount(cdsl, nc), 1);
  if (!why.empty()) return savefail(df.outdf.isopen ? outname_ : stripext(name), why);
  if (!df.outdf.isopen && refuseblankdatasetname(name, true)) {
    files().fail();
    return 1;
  }
  if (!df.outdf.isopen && openoutfile(name) != 0) return static_cast<smallint>(statuscode);
  if (df.outdf.dt == nodt) df.outdf.dt = memdt();
  if (!writabledt(df.outdf.dt))
    return savefail(outname_, std::string("values cannot be written as ") +
                                  datatypename[df.outdf.dt < datatypecount ? df.outdf.dt : 0]);
  try {
    const std::string failed = writeall(df.outdf);
    if (!failed.empty()) return savefail(outname_, failed);
  } catch (const einouterror& e) {
    return savefail(outname_, failurereason(e));
  }
  return 0;
}

smallint matrix::closeoutfile() {
  if (df.outdf.isopen) {
    try {
      df.outdf.closeufile();
      if (!files_ || !files_->failed()) datadone_ = outname_;
    } catch (const einouterror& e) {
      savefail(outname_, failurereason(e));
    }
  }
  if (!files_) return 0;
  smallint s = 0;
  if (files_->failed()) {
    files_->discard();
    datadone_.clear();
    statuscode = 1;
    s = 1;
  } else if (files_->onlydata()) {
    // Values without their header wait for savehdr: renamed in alone they
    // would sit under the old header (or none). Never declared, they are
    // dropped (dropdataonly).
    return 0;
  } else if (files_->pending()) {
    if (!files_->commit()) {
      statuscode = 1;
      s = 1;
    }
  }
  files_.reset();
  return s;
}

smallint matrix::save(const std::string& name) {
  if (df.outdf.isopen || files_) closeoutfile();  // a stream in progress ends first
  dropdataonly();
  datadone_.clear();
  statuscode = 0;
  if (savehdr(name) == 0) savedata(name);
  const smallint s = static_cast<smallint>(statuscode);
  const smallint c = closeoutfile();
  datadone_.clear();
  return s != 0 ? s : c;
}

// ---- text ------------------------------------------------------------------

void matrix::tbl() {
  displayto(
      [](std::string_view s) {
        std::fwrite(s.data(), 1, s.size(), stdout);
        std::fputc('\n', stdout);
      },
      10000, -1, -1);
  std::fflush(stdout);
}

// The table: a blank line, the title and a blank line when there is a title,
// then the selected columns in blocks that fit the page width, each block
// headed by the column numbers (written downwards, one line per digit, when
// the width is narrower than nc's digits plus one), the column labels cut to
// width - 1 characters and a rule, then one line per selected row: its number
// in 5 characters, its label right-aligned in a field two characters wider
// than the longest (one character without labels), a blank and the values.
// A blank line ends each block; the comment lines follow the last.
// A width below 1 (the "ColumnWidth" setting is 0 unless set) is sized to
// the values: the larger of the width their range needs and the setting's
// absolute value. A block holds (pagewidth - label field - 4) div width
// columns, at least one.
namespace {

constexpr std::size_t parallelcells = 32768;
constexpr std::int64_t parallelrows = 64;

}  // namespace

void matrix::displayto(const linesink& out, std::int32_t pagewidth, std::int32_t width, std::int32_t decimals,
                       const linesink& lines, std::string_view lineend) {
  if (!rdsl.hasval()) rdsl.n = nr;
  if (!cdsl.hasval()) cdsl.n = nc;
  // Listed entries outside the matrix are not shown.
  std::vector<std::int32_t> rows, cols;
  for (std::int32_t k = 1; k <= selcount(rdsl, nr); ++k)
    if (rdsl.iget(k) >= 1 && rdsl.iget(k) <= std::min(nr, allocnr)) rows.push_back(rdsl.iget(k));
  for (std::int32_t k = 1; k <= selcount(cdsl, nc); ++k)
    if (cdsl.iget(k) >= 1 && cdsl.iget(k) <= std::min(nc, allocnc)) cols.push_back(cdsl.iget(k));

  out("");
  if (!title.empty()) {
    out(title);
    out("");
  }
  if (width < 0) width = columnwidth;
  if (decimals < 0) decimals = vt::decimals;
  if (width < 1 || decimals < 0) {
    extended max, min;
    bool whole;
    getmaxminwhole(max, min, whole);
    if (decimals < 0) decimals = whole ? 0 : std::abs(vt::decimals);
    if (width < 1) width = std::max(rangewidth(decimals, min, max), std::abs(columnwidth));
  }
  const bool free = width < 1;  // cannot happen after the sizing above; kept as a guard

  const bool rowlabels = rdvn.hasval();
  std::int32_t field = 1;
  if (rowlabels) {
    std::int32_t longest = 0;
    for (std::int32_t i : rows) longest = std::max(longest, charcount(rdvn.sget(i)));
    field = longest + 2;
  }
  const std::string lead(static_cast<std::size_t>(5 + field + 1), ' ');

  std::size_t perblock = cols.size();
  if (!free) {
    const std::int32_t fit = (pagewidth - field - 4) / width;
    if (fit < static_cast<std::int32_t>(cols.size())) perblock = static_cast<std::size_t>(std::max(fit, 1));
  }
  if (perblock == 0) perblock = 1;
  auto cell = [&](const std::string& s) { return free ? " " + s : padleft(s, width); };

  for (std::size_t b0 = 0; b0 < cols.size(); b0 += perblock) {
    const std::size_t b1 = std::min(cols.size(), b0 + perblock);
    if (!free && width < digitsof(nc) + 1) {
      std::int32_t high = 0;
      for (std::size_t k = b0; k < b1; ++k) high = std::max(high, cols[k]);
      const std::int32_t lines = digitsof(high);
      for (std::int32_t l = 0; l < lines; ++l) {
        std::string line = lead;
        for (std::size_t k = b0; k < b1; ++k) {
          const std::string num = padleft(std::to_string(cols[k]), lines);
          line += padleft(num.substr(static_cast<std::size_t>(l), 1), width);
        }
        out(line);
      }
    } else {
      std::string line = lead;
      for (std::size_t k = b0; k < b1; ++k) line += cell(std::to_string(cols[k]));
      out(line);
    }
    if (cdvn.hasval()) {
      std::string line = lead;
      for (std::size_t k = b0; k < b1; ++k) {
        const std::string l = cdvn.sget(cols[k]);
        line += cell(free ? l : firstchars(l, width - 1));
      }
      out(line);
    }
    if (!free) {
      std::string line = lead;
      for (std::size_t k = b0; k < b1; ++k) line += padleft(dashes(width - 1), width);
      out(line);
    }
    // realstr pads to the width itself up to its bound of 255 characters.
    const bool direct = !free && width <= 255;
    const std::string missingcell = direct ? padleft(missingsymbol, width) : std::string();
    auto rowline = [&](std::string& line, std::int32_t i) {
      appendint(line, i, 5);
      line += padleft(rowlabels ? rdvn.sget(i) : std::string(), field);
      line += ' ';
      for (std::size_t k = b0; k < b1; ++k) {
        const extended x = fget(i, cols[k]);
        if (!direct) line += cell(x >= missingthreshold ? missingsymbol : realstr(free ? 0 : width, decimals, x));
        else if (x >= missingthreshold) line += missingcell;
        else if (significant) {
          // A text that fills the width keeps a blank before it.
          const std::string t = significantstr(width, decimals, x);
          if (t.front() != ' ') line += ' ';
          line += t;
        } else appendreal(line, width, decimals, x);
      }
    };
    // A large block's lines are made on every core (the cells are only read).
    if (rows.size() * (b1 - b0) >= parallelcells) {
      sys::linesrun job;
      job.count = static_cast<std::int64_t>(rows.size());
      job.perblock = parallelrows;
      job.linebytes = static_cast<std::int64_t>(lead.size() + (b1 - b0) * static_cast<std::size_t>(std::max(width, 1)));
      job.line = [&](std::string& text, std::int64_t, std::int64_t r) {
        rowline(text, rows[static_cast<std::size_t>(r)]);
      };
      if (lines && !lineend.empty()) {
        job.lineend = lineend;
        job.out = lines;
      } else {
        job.out = out;
      }
      sys::parallellines(job);
    } else {
      std::string line;
      for (std::int32_t i : rows) {
        line.clear();
        rowline(line, i);
        out(line);
      }
    }
    out("");
  }
  if (comment.hasval())
    for (std::int32_t k = 1; k <= comment.n; ++k) out(comment.sget(k));
}

}  // namespace vt

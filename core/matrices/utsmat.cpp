/*
 * Holds a matrix of singles in one block and carries out its sizing, file transfer, copying,
 * transposing, sorting and printing. Rows and columns are numbered from 1, and at and row step by
 * allocnc, so a matrix may be narrower than its storage. Code that replaces or resizes the block
 * must then update allocnr, allocnc and vptr together, because all three describe it. Loading and
 * saving move the body in one piece when no spare columns lie between rows, and row by row
 * otherwise. The sorts first derive a permutation from copied keys and then move each row or
 * column once.
 */
#include "core/matrices/utsmat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/datasets/ulittleendian.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utmatkinds.h"
#include "platform/system/codepage.h"
#include "platform/system/hugepages.h"

namespace vt {

namespace {

// Well above the 1E37 limit that isvalid tests, so rounding to single precision cannot bring a
// filled cell below that limit.
constexpr float nafillvalue = 1E38f;

// The permutation that the diminishing-gap insertion sort (gaps n div 2, n
// div 4, ..., 1) makes of keys: result[k] is the old 1-based position now at
// k + 1. Only a strictly smaller later key is exchanged, as the row sorts do.
template <class K, class Less>
std::vector<std::int32_t> shellorder(std::vector<K>& keys, Less less) {
  // Keys and perm are exchanged in step, so perm records where each key came from. For keys 3, 1,
  // 2 only gap 1 runs: the first exchange gives 1, 3, 2 with perm 2, 1, 3, and the second gives 1,
  // 2, 3 with perm 2, 3, 1.
  const std::int32_t n = static_cast<std::int32_t>(keys.size());
  std::vector<std::int32_t> perm(keys.size());
  for (std::int32_t k = 0; k < n; ++k) perm[k] = k + 1;
  for (std::int32_t gap = n / 2; gap > 0; gap /= 2) {
    for (std::int32_t k = 1; k <= n - gap; ++k) {
      // p is a 1-based position, and p >= 1 is tested before less, so keys[p - 1] stays inside the
      // vector. The loop may stop at the first pair in order because the earlier keys at this gap
      // distance are already sorted.
      for (std::int32_t p = k; p >= 1 && less(keys[p + gap - 1], keys[p - 1]); p -= gap) {
        std::swap(keys[p + gap - 1], keys[p - 1]);
        std::swap(perm[p + gap - 1], perm[p - 1]);
      }
    }
  }
  return perm;
}

// An empty permutation counts as the identity. Callers use this to skip the copying when the order
// is already right.
bool identity(const std::vector<std::int32_t>& perm) {
  for (std::size_t k = 0; k < perm.size(); ++k)
    if (perm[k] != static_cast<std::int32_t>(k + 1)) return false;
  return true;
}

// Stored label i (empty beyond the storage), as UTF-16 code units: label
// order is the ordinal order of those units.
std::u16string labelkey(const tstrvec& v, std::int32_t i) {
  // An empty key sorts before every non-empty label, so rows without a stored label come first.
  // UTF-16 order differs from UTF-8 byte order: U+1F600 starts with the unit D83D and so sorts
  // before U+FF21.
  if (i < 1 || i > v.getallocn()) return {};
  return sys::utf8toutf16(v.cell[static_cast<std::size_t>(i)]);
}

// Reorders stored labels 1..count by perm, growing the storage to count.
void permutelabels(tstrvec& v, const std::vector<std::int32_t>& perm) {
  const std::int32_t count = static_cast<std::int32_t>(perm.size());
  if (v.getallocn() < count) v.reallocate(count, true);
  // The old labels are copied out first because the loop overwrites slots that later steps still
  // need. Labels sit in cell from index 1 and perm counts from 1, while old counts from 0. Moving
  // out of old is fine since a permutation names each position once.
  std::vector<std::string> old(v.cell.begin() + 1, v.cell.begin() + 1 + count);
  for (std::int32_t k = 0; k < count; ++k) v.cell[static_cast<std::size_t>(k + 1)] = std::move(old[perm[k] - 1]);
}

// Exchanges the entries and their count and nothing else of the two objects. It serves the label
// vectors as well as the selection lists.
template <class V>
void swapcontents(V& a, V& b) {
  a.cell.swap(b.cell);
  std::swap(a.n, b.n);
}

// Unlike swapcontents this leaves the source unchanged, which transposeof needs for its const
// argument.
template <class V>
void copycontents(V& to, const V& from) {
  to.cell = from.cell;
  to.n = from.n;
}

// "0.000" as the memo shows it; past 18 integer digits the general form.
std::string memonumber(extended x) {
  // Infinities and NaN fail the first test and take the general form. Missing cells do so too,
  // being far above 1E18.
  if (std::isfinite(x) && std::fabs(x) < 1E18L) return realstr(0, 3, x);
  return floattostr(x);
}

}  // namespace

// dt is what savemat hands to bodysavetype as the type of the cells, and vmissing carries the same
// 1E37 limit that isvalid compares with.
tsmat::tsmat() {
  dt = singledt;
  vmissing = tvariant(static_cast<extended>(1E37L));
}

std::unique_ptr<tmat> tsmat::create() const { return std::make_unique<tsmat>(); }

bool tsmat::adoptcells(std::int32_t r, std::int32_t c, std::vector<float>&& cells) {
  // The signs are checked before the casts, since a negative size would turn into a huge unsigned
  // one. The product is formed in size_t because r * c could overflow 32 bits.
  if (r < 0 || c < 0 || cells.size() != static_cast<std::size_t>(r) * static_cast<std::size_t>(c)) return false;
  cell = std::move(cells);
  // The adopted block has no spare rows or columns, so the allocated and the used sizes are equal.
  allocnr = nr = r;
  allocnc = nc = c;
  allocnm = nm = 1;
  vptr = cell.empty() ? nullptr : cell.data();
  return true;
}

// Growing or shrinking the row count at an unchanged row length works in place: from 3 x 4 to 5 x
// 4 the first 12 cells stay and 8 zeros follow. A new row length moves the start of every row
// after the first, so the cells are then copied into a new block. Any failure empties the storage,
// so the old cells are lost.
bool tsmat::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t xnm, bool setsize, bool) {
  statuscode = 0;
  auto fail = [&] {
    // Swapping with an empty vector gives the memory back, which clear would not do. nr and nc are
    // not touched, so after a failure they can exceed the allocation; nafill and zerofill allow
    // for that by clipping.
    std::vector<float>().swap(cell);
    allocnr = allocnc = allocnm = 0;
    vptr = nullptr;
    statuscode = 1;
    return false;
  };
  if (xnr < 0 || xnc < 0) return fail();
  const std::size_t count = static_cast<std::size_t>(xnr) * static_cast<std::size_t>(xnc);
  if (count > cell.max_size()) return fail();
  try {
    if (xnc == allocnc || allocnr == 0 || allocnc == 0) {
      // Same row length (or nothing to keep): the kept rows stay where they are.
      if (xnc != allocnc) cell.clear();
      // reserve carries the kept rows over, and resize below then has room without moving the
      // block again, so the advice given for this address stays valid.
      if (cell.capacity() < count) {
        cell.reserve(count);
        sys::advisehugepages(cell.data(), count * sizeof(float));  // before the zeros touch it
      }
      // Writes zeros into added cells only. Rows cut off by a smaller size are gone, and growing
      // again brings them back as 0.
      cell.resize(count, 0.0f);
    } else {
      std::vector<float> grown;
      grown.reserve(count);
      sys::advisehugepages(grown.data(), count * sizeof(float));
      grown.resize(count, 0.0f);
      // row(i) still steps by the old allocnc here, so the size members may change only after this
      // copy. From 3 x 4 to 2 x 6, keepr is 2 and keepc is 4: two rows of four cells are copied
      // and their columns 5 and 6 stay 0.
      const std::int32_t keepr = std::min(xnr, allocnr);
      const std::int32_t keepc = std::min(xnc, allocnc);
      for (std::int32_t i = 1; i <= keepr; ++i)
        std::memcpy(grown.data() + static_cast<std::size_t>(i - 1) * xnc, row(i), sizeof(float) * keepc);
      cell.swap(grown);
    }
  } catch (const std::bad_alloc&) {
    return fail();
  } catch (const std::length_error&) {
    return fail();
  }
  allocnr = xnr;
  allocnc = xnc;
  allocnm = 1;
  // Without setsize only the capacity changes, and the matrix keeps its used sizes.
  if (setsize) {
    nr = xnr;
    nc = xnc;
    nm = xnm;
  }
  // The block may have moved or become empty, so the cached pointer is taken afresh.
  vptr = cell.empty() ? nullptr : cell.data();
  return statuscode == 0;
}

void tsmat::deallocate() {
  // With allocnr and allocnc at 0, the next allocate finds nothing to keep and starts from an
  // empty block. The used sizes nr and nc stay as they are.
  std::vector<float>().swap(cell);
  allocnr = 0;
  allocnc = 0;
  vptr = nullptr;
}

void* tsmat::mptr() const { return cell.empty() ? nullptr : const_cast<float*>(cell.data()); }

void* tsmat::rptr(std::int32_t i) const {
  // The limit is the allocated row count, not nr, so spare rows can be addressed too.
  if (i < 1 || i > allocnr || allocnc <= 0) return nullptr;
  return const_cast<float*>(row(i));
}

std::int32_t tsmat::iget(std::int32_t i, std::int32_t j) const {
  // NaN fails the comparison in isvalid and so is returned as missing as well, before any
  // conversion is tried.
  if (!isvalid(i, j)) return intmissing;
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is tested on the rounded
  // double because casting a value outside the 32-bit range is undefined.
  double r = std::nearbyint(static_cast<double>(at(i, j)));  // halves to even
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// A missing cell counts as nothing so far and takes x itself: 1E38 plus 2 gives 2, while 3 plus 2
// gives 5. A plain addition would leave the cell missing.
void tsmat::faddtona(std::int32_t i, std::int32_t j, extended x) {
  float& c = at(i, j);
  c = static_cast<double>(c) < 1E37 ? static_cast<float>(c + x) : static_cast<float>(x);
}

void tsmat::vaddtona(std::int32_t i, std::int32_t j, const tvariant& x) {
  float& c = at(i, j);
  c = static_cast<double>(c) < 1E37 ? static_cast<float>(c + x.toextended()) : static_cast<float>(x.toextended());
}

void tsmat::nafill(bool diagok) {
  // Clipping to the allocation keeps the loops inside the block when the sizes were set without
  // storage behind them.
  const std::int32_t r = std::min(nr, allocnr), c = std::min(nc, allocnc);
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= c; ++j)
      if (diagok || i != j) at(i, j) = nafillvalue;
}

void tsmat::zerofill(bool) {
  // Only the first nc cells of a row are cleared; spare columns up to allocnc keep their contents.
  const std::int32_t r = std::min(nr, allocnr), c = std::min(nc, allocnc);
  for (std::int32_t i = 1; i <= r; ++i) std::fill_n(row(i), c, 0.0f);
}

std::string tsmat::sget(std::int32_t i, std::int32_t j) const {
  if (!isvalid(i, j)) return std::string();
  return realstr(0, -1, at(i, j));
}

// ---- dataset body ------------------------------------------------------------

bool tsmat::loadmat(ufile& f) {
  const datatype d = f.dt;
  const bool dense =
      d == bytedt || d == booleandt || d == smallintdt || d == singledt || d == extendeddt || d == integerdt;
  const bool lists = d == nodelistdt || d == sparsedt;
  // Negative sizes count as empty, and 64-bit values keep rows * cols from overflowing.
  const std::int64_t rows = std::max(nr, 0), cols = std::max(nc, 0);
  // The rows must be in the file before the storage grows for them.
  checkbody(f, d, dense || lists, rows, cols);
  // Storage that is already large enough is left alone. allocnc may then exceed nc, which rules
  // out the single transfer below.
  if ((allocnr < nr || allocnc < nc) && !allocsize(nr, nc)) return false;
  if (dense && cols == 0) return true;  // rows without cells: nothing to read
  if (dense) {
    if (nc == allocnc && rows > 0) {
      f.loadtyped(row(1), singledt, rows * cols);  // the whole body in one transfer
    } else {
      for (std::int32_t i = 1; i <= nr; ++i) f.loadtyped(row(i), singledt, cols);
    }
  } else if (d == nodelistdt) {
    for (std::int32_t i = 1; i <= nr; ++i) f.loadtyped(row(i), singledt, cols);
  } else if (d == sparsedt) {
    // A count, then per entry a 32-bit column and 4 further bytes; listed cells become 1.
    for (std::int32_t i = 1; i <= nr; ++i) {
      unsigned char b[4];
      f.loadblock(b, 4);
      std::int32_t c = getle<std::int32_t>(b);
      // The count comes from the file, so it is held against the bytes that remain before memory
      // is requested for it. Each entry takes 8 bytes: a count of 3 needs 24. The product is
      // formed in 64 bits so that a huge count cannot wrap round and pass.
      if (c < 0 || static_cast<std::int64_t>(c) * 8 > f.filesize() - f.position())
        throw einouterror("a sparse row of the data file gives " + std::to_string(c) + " entries");
      std::vector<unsigned char> e(static_cast<std::size_t>(c) * 8);
      f.loadblock(e.data(), static_cast<std::int64_t>(e.size()));
      float* r = row(i);
      // Only listed cells are written below, so the row has to be cleared first. A column listed
      // twice still gives 1.
      std::fill_n(r, cols, 0.0f);
      for (std::int32_t k = 0; k < c; ++k) {
        const unsigned char* p = e.data() + 8 * k;
        std::int32_t col = getle<std::int32_t>(p);
        // Checked before the write, since the column number is used directly as an index. Rows
        // read before the exception keep their new contents.
        if (col < 1 || col > nc)
          throw einouterror("a sparse row of the data file lists column " + std::to_string(col) + " outside 1.." +
                            std::to_string(nc));
        r[col - 1] = 1.0f;
      }
    }
  }
  return true;
}

bool tsmat::savemat(ufile& f) {
  if ((allocnr < nr || allocnc < nc) && !alloc(nr, nc)) return false;
  // The type is checked before any row goes out, so a refused type leaves no partial body in the
  // file.
  if (!bodysavetype(f, dt)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  const std::int32_t rows = std::max(nr, 0), cols = std::max(nc, 0);
  // Rows lie back to back only when nc equals allocnc. Otherwise, or for another stored type, each
  // row goes through savesinglerecord.
  if (f.dt == singledt && nc == allocnc && rows > 0) {
    f.savetyped(row(1), singledt, static_cast<std::int64_t>(rows) * cols);  // one block
  } else {
    std::vector<std::int32_t> ibuf;
    for (std::int32_t i = 1; i <= rows; ++i) savesinglerecord(f, row(i), cols, ibuf);
  }
  return statuscode == 0;
}

bool tsmat::savematdsl(ufile& f) {
  if ((allocnr < nr || allocnc < nc) && !alloc(nr, nc)) return false;
  if (!bodysavetype(f, dt)) {
    statuscode = 1;
    return false;
  }
  // An empty row list writes no rows at all here; it does not stand for the whole matrix.
  const std::int32_t rows = std::max(rdsl.n, 0), cols = std::max(cdsl.n, 0);
  // A selection beyond the matrix would read cells that are not there.
  if (!listwithin(rdsl, nr) || !listwithin(cdsl, nc)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  std::vector<float> buf(static_cast<std::size_t>(cols));
  std::vector<std::int32_t> ibuf;
  for (std::int32_t k = 1; k <= rows; ++k) {
    const float* r = row(rdsl.getvalue(k));
    // The selected cells are gathered into one contiguous record. With cdsl holding 3, 1 the
    // record is column 3 and then column 1, so list order decides and repeated entries are written
    // again.
    for (std::int32_t c = 1; c <= cols; ++c) buf[c - 1] = r[cdsl.getvalue(c) - 1];
    savesinglerecord(f, buf.data(), cols, ibuf);
  }
  return statuscode == 0;
}

// ---- whole-matrix operations ----------------------------------------------

bool tsmat::IsValued(bool diagok) {
  // A rectangular matrix has no diagonal to leave out, so all its cells count.
  if (!IsSquare()) diagok = true;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (!diagok && i == j) continue;
      if (!isvalid(i, j)) continue;
      extended x = at(i, j);
      // One valid cell that is neither nearly 0 nor nearly 1 settles the answer. A matrix that is
      // empty or wholly missing gives false.
      if (notnearlyequal(x, 1) && notnearlyequal(x, 0)) return true;
    }
  return false;
}

bool tsmat::copyval(const tmat& source) {
  if (&source == this) return statuscode == 0;
  if (!allocsize(source.nr, source.nc)) return false;
  const auto* s = dynamic_cast<const tsmat*>(&source);
  if (s && source.dt == singledt) {
    // Copied row by row because the two matrices may have different allocated row lengths.
    for (std::int32_t i = 1; i <= nr; ++i) std::memcpy(row(i), s->row(i), sizeof(float) * static_cast<std::size_t>(nc));
  } else {
    // Other kinds (a stack reads its current level) through their variants.
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) at(i, j) = static_cast<float>(source.vget(i, j).toextended());
  }
  return statuscode == 0;
}

bool tsmat::copyvalues(const tsmat& t) {
  if (&t == this) return statuscode == 0;
  if (!allocsize(t.nr, t.nc)) return false;
  for (std::int32_t i = 1; i <= nr; ++i) std::memcpy(row(i), t.row(i), sizeof(float) * static_cast<std::size_t>(nc));
  return statuscode == 0;
}

bool tsmat::copyvaltransposed(const tmat& t) {
  if (&t == this) {
    // Writing (j, i) in place would destroy cells still to be read, so a self-transpose reads from
    // a copy. The recursion ends after one step because copyof is another object.
    tsmat copyof;
    if (!copyof.copyvalues(*this)) return false;
    return copyvaltransposed(copyof);
  }
  if ((allocnr < t.nc || allocnc < t.nr) && !allocsize(t.nc, t.nr)) return false;
  const auto* s = dynamic_cast<const tsmat*>(&t);
  for (std::int32_t i = 1; i <= t.nr; ++i)
    for (std::int32_t j = 1; j <= t.nc; ++j) at(j, i) = s ? s->at(i, j) : static_cast<float>(t.vget(i, j).toextended());
  return true;
}

void tsmat::appendrows(const tmat& x) {
  // The sizes are taken before reallocsize changes nr, so a matrix can be appended to itself: 3
  // rows become 6, with rows 1..3 repeated as 4..6.
  const std::int32_t old = nr, add = x.nr, xnc = x.nc;
  if (add <= 0) return;
  if (!reallocsize(old + add, nc)) return;
  // The label storage must reach the new nr before the loop writes label old + i straight into its
  // slot.
  rdvn.reallocsize(nr);
  for (std::int32_t i = 1; i <= add; ++i) {
    rdvn.cell[static_cast<std::size_t>(old + i)] = x.getrowlabel(i);
    const std::int32_t c = std::min(nc, xnc);  // cells x does not have stay 0
    for (std::int32_t j = 1; j <= c; ++j) at(old + i, j) = static_cast<float>(x.fget(i, j));
  }
}

bool tsmat::transpose() {
  const std::int32_t r = nr, c = nc;
  try {
    // The target is packed with r cells per new row. With r = 2 and c = 3, cell (1, 3) goes to
    // index 4 and cell (2, 1) to index 1. The old block stays until the swap, so running out of
    // memory changes nothing.
    std::vector<float> t(static_cast<std::size_t>(r) * static_cast<std::size_t>(c));
    constexpr std::int32_t block = 64;  // tiles keep both sides in cache
    for (std::int32_t i0 = 1; i0 <= r; i0 += block)
      for (std::int32_t j0 = 1; j0 <= c; j0 += block)
        for (std::int32_t i = i0; i < std::min(i0 + block, r + 1); ++i)
          for (std::int32_t j = j0; j < std::min(j0 + block, c + 1); ++j)
            t[static_cast<std::size_t>(j - 1) * r + (i - 1)] = at(i, j);
    cell.swap(t);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The new block has no spare cells, so allocated and used sizes coincide, and labels and
  // selections change sides with the cells.
  allocnr = nr = c;
  allocnc = nc = r;
  vptr = cell.empty() ? nullptr : cell.data();
  swapcontents(rdvn, cdvn);
  swapcontents(rdsl, cdsl);
  return true;
}

bool tsmat::transposesquarematrix() {
  if (!IsSquare()) {
    showerror("Not square");
    statuscode = 1;
    return false;
  }
  if (!allocsize(nr, nr)) return false;
  // Visits each pair below the diagonal once: for nr = 3 these are (2, 1), (3, 1) and (3, 2).
  // Running over the full square would swap every pair back.
  for (std::int32_t i = 2; i <= nr; ++i)
    for (std::int32_t j = 1; j < i; ++j) std::swap(at(i, j), at(j, i));
  swapcontents(rdvn, cdvn);
  return statuscode == 0;
}

bool tsmat::transposeof(const tsmat& t) {
  if (&t == this) {
    tsmat copyof;
    if (!copyof.copyvalues(*this)) return false;
    // copyvalues brings over cells but not labels or lists, and the recursive call reads those
    // from its argument, so they are added to the copy here.
    copycontents(copyof.rdvn, rdvn);
    copycontents(copyof.cdvn, cdvn);
    copycontents(copyof.rdsl, rdsl);
    copycontents(copyof.cdsl, cdsl);
    return transposeof(copyof);
  }
  if (!allocsize(t.nc, t.nr)) return false;
  for (std::int32_t i = 1; i <= t.nc; ++i)
    for (std::int32_t j = 1; j <= t.nr; ++j) at(i, j) = t.at(j, i);
  copycontents(rdvn, t.cdvn);
  copycontents(cdvn, t.rdvn);
  copycontents(rdsl, t.cdsl);
  copycontents(cdsl, t.rdsl);
  nr = t.nc;
  nc = t.nr;
  title = title.empty() ? "Transpose" : "Transpose of " + title;
  return statuscode == 0;
}

void tsmat::add(const tmat& x) {
  const std::int32_t r = std::min(nr, x.nr), c = std::min(nc, x.nc);  // cells x has
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= c; ++j) at(i, j) = static_cast<float>(at(i, j) + x.fget(i, j));
}

void tsmat::getmarginals(tdvec& r, tdvec& c, bool diagok) const {
  r.allocate(nr, true);
  c.allocate(nc, true);
  // The diagonal is left out only for a square matrix. Missing cells are not skipped, so they
  // enter the sums with their stored value.
  const bool skip = IsSquare() && !diagok;
  for (std::int32_t i = 1; i <= nr; ++i) {
    const float* x = row(i);
    double sum = 0;
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (skip && i == j) continue;
      sum += x[j - 1];
      // Both vectors are added to, not assigned, so they have to start at 0.
      c.cell[static_cast<std::size_t>(j)] += x[j - 1];
    }
    r.cell[static_cast<std::size_t>(i)] += sum;
  }
}

double tsmat::rowsum(std::int32_t i) const {
  double s = 0;
  const float* x = row(i);
  for (std::int32_t j = 0; j < nc; ++j) s += x[j];
  return s;
}

bool tsmat::wholenumbers() const {
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      double a = std::fabs(static_cast<double>(at(i, j)));
      // The sign is removed first, so -2.5 is judged as 2.5 and fails with a remainder of 0.5. The
      // tolerance works on one side only: a value just below a whole number leaves a remainder
      // near 1 and fails. The fill value 1E38 has no fraction and passes.
      if (a - std::floor(a) > 0.000000001) return false;
    }
  return true;
}

bool tsmat::istie(std::int32_t i, std::int32_t j, std::int32_t op, double cut) const {
  if (!isvalid(i, j)) return false;
  return comparecut(op, at(i, j), cut, false);
}

float tsmat::getvbrn(const std::string& rowlabel, std::int32_t j) const {
  std::int32_t r = rdvn.lookupstr(rowlabel);
  // The label found may lie beyond the cell storage, so its position is checked against allocnr. j
  // is not checked here and must lie in 1..allocnc.
  if (r < 1 || r > allocnr) return 0;
  return at(r, j);
}

void tsmat::setvbrn(const std::string& rowlabel, std::int32_t j, float x) {
  std::int32_t r = rdvn.lookupstr(rowlabel);
  if (r < 1 || r > allocnr) return;
  at(r, j) = x;
}

// ---- row and column order ---------------------------------------------------

void tsmat::swaprows(std::int32_t i1, std::int32_t i2) {
  // swap_ranges needs ranges that do not overlap, so a row is not swapped with itself. The whole
  // allocated row moves, but no label does.
  if (i1 == i2) return;
  std::swap_ranges(row(i1), row(i1) + allocnc, row(i2));
}

void tsmat::permuterows(const std::vector<std::int32_t>& perm) {
  if (identity(perm)) return;
  const std::size_t len = static_cast<std::size_t>(allocnc);
  // The rows are copied out first because each target row may still be the source of a later one.
  // With perm 2, 3, 1 the new row 1 is the old row 2. perm may not have more entries than there
  // are allocated rows.
  std::vector<float> old(cell.begin(), cell.begin() + static_cast<std::ptrdiff_t>(perm.size() * len));
  for (std::size_t k = 0; k < perm.size(); ++k)
    std::memcpy(row(static_cast<std::int32_t>(k + 1)), old.data() + (perm[k] - 1) * len, sizeof(float) * len);
}

void tsmat::permutecols(const std::vector<std::int32_t>& perm) {
  if (identity(perm)) return;
  // One row's worth of buffer is enough, since a column permutation does not move cells between
  // rows. Columns beyond perm.size() stay where they are.
  std::vector<float> buf(perm.size());
  for (std::int32_t i = 1; i <= nr; ++i) {
    float* r = row(i);
    for (std::size_t k = 0; k < perm.size(); ++k) buf[k] = r[perm[k] - 1];
    std::copy(buf.begin(), buf.end(), r);
  }
}

void tsmat::sortrowsbycol(std::int32_t j, char direction) {
  // Column 0 stands for the row labels. Any other column outside 1..nc leaves the order as it is.
  if (j == 0) {
    sortrowsbylabel(direction);
    return;
  }
  if (j < 1 || j > nc || nr < 2) return;
  std::vector<float> keys(static_cast<std::size_t>(nr));
  // The keys are copies, so sorting them does not disturb the cells. Missing cells hold very large
  // values and so end up last.
  for (std::int32_t i = 1; i <= nr; ++i) keys[i - 1] = at(i, j);
  permuterows(shellorder(keys, [](float a, float b) { return a < b; }));
}

void tsmat::sortrowsbyattribute(const tvec& v, char) {
  if (nr < 2) return;
  std::vector<tvariant> keys(static_cast<std::size_t>(nr));
  // Rows beyond the storage of v keep a default-constructed variant as their key.
  for (std::int32_t i = 1; i <= nr && i <= v.getallocn(); ++i) keys[i - 1] = v.vget(i);
  permuterows(shellorder(keys, [](const tvariant& a, const tvariant& b) { return a.compare(b) < 0; }));
}

void tsmat::sortrowsbylabel(char) {
  if (nr < 2 || !rdvn.hasval(0)) return;
  std::vector<std::u16string> keys(static_cast<std::size_t>(nr));
  for (std::int32_t i = 1; i <= nr; ++i) keys[i - 1] = labelkey(rdvn, i);
  std::vector<std::int32_t> perm =
      shellorder(keys, [](const std::u16string& a, const std::u16string& b) { return a < b; });
  // Returning here also spares permutelabels, which may grow the label storage.
  if (identity(perm)) return;
  // Cells and labels must be moved by the same permutation, or rows would lose their own labels.
  permuterows(perm);
  permutelabels(rdvn, perm);
}

void tsmat::sortcolsbylabel(char) {
  if (nc < 2 || !cdvn.hasval(0)) return;
  std::vector<std::u16string> keys(static_cast<std::size_t>(nc));
  for (std::int32_t j = 1; j <= nc; ++j) keys[j - 1] = labelkey(cdvn, j);
  std::vector<std::int32_t> perm =
      shellorder(keys, [](const std::u16string& a, const std::u16string& b) { return a < b; });
  if (identity(perm)) return;
  // As with the rows, one permutation moves both cells and labels.
  permutecols(perm);
  permutelabels(cdvn, perm);
}

// ---- text output -------------------------------------------------------------

void tsmat::display(std::ostream& f, std::int32_t w, std::int32_t d) const {
  // w is also used as a string length below, where a negative number would turn into a huge size.
  // At 0 a missing cell prints just the separating blank.
  if (w < 1) w = 0;
  if (d < 0) d = 2;
  f << title << "\n\n";
  for (std::int32_t i = 1; i <= nr; ++i) {
    f << intstr(i, 5) << ' ' << rdvn.getlabel(i, 10) << ' ';
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (isvalid(i, j)) f << realstr(w, d, at(i, j));
      else f << std::string(static_cast<std::size_t>(w), ' ');
      f << ' ';
    }
    f << '\n';
  }
  f << '\n';
}

void tsmat::displaytomemo(std::vector<std::string>& lines) const {
  lines.push_back(title);
  lines.emplace_back();
  for (std::int32_t i = 1; i <= nr; ++i) {
    const std::string label = rdvn.getlabel(i, 0);
    // The cut is made at the byte offset utf8advance returns for 10 characters, since a plain
    // substr of 10 bytes could split a multi-byte character.
    std::string s = std::to_string(i) + ' ' + label.substr(0, sys::utf8advance(label, 0, 10)) + ' ';
    for (std::int32_t j = 1; j <= nc; ++j) s += ' ' + memonumber(at(i, j)) + '\t';
    lines.push_back(std::move(s));
  }
  lines.emplace_back();
}

}  // namespace vt

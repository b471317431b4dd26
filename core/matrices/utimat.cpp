/*
 * Keeps a matrix of 32-bit integers as one vector per row, with row 0 and slot 0 of each row as
 * fillers so that numbers from 1 index directly. Arithmetic on cells treats intmissing as a state
 * rather than a number, and integer sums are formed in 64 bits and clamped. Methods that need more
 * room call grow, which keeps the values and leaves nr and nc to the caller. Loading and saving
 * pass one row record at a time, starting at slot 1 of the row.
 */
#include "core/matrices/utimat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/datasets/ulittleendian.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utmatkinds.h"
#include "core/vectors/utrealcells.h"

namespace vt {

namespace {

// Integers summed beyond the 32-bit range: the missing value above, the
// lowest integer below, never a wrapped value.
std::int32_t clampsum(std::int64_t s) {
  // Two cells of 2000000000 sum to 4000000000 and become missing; two of -2000000000 become
  // -2147483648. A sum that lands exactly on intmissing counts as missing too.
  if (s >= intmissing) return intmissing;
  if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(s);
}

// One row record of the n cells at x in f's datatype (checked savable).
void saverecord(ufile& f, const std::int32_t* x, std::int32_t n, std::vector<std::int32_t>& ibuf,
                std::vector<float>& fbuf) {
  switch (f.dt) {
    case integerdt:
      // Integers need no conversion, so the row is written straight from storage and a missing
      // cell keeps its integer code.
      f.savetyped(x, integerdt, n);
      break;
    case singledt:
      // The missing value stays missing: 1E38, not the number 2147483648.
      // Integers above 2^24 round to the nearest single, as singles must.
      fbuf.resize(static_cast<std::size_t>(n));
      for (std::int32_t k = 0; k < n; ++k) fbuf[k] = x[k] == intmissing ? 1E38f : static_cast<float>(x[k]);
      f.savetyped(fbuf.data(), singledt, n);
      break;
    case nodelistdt:
      // Slot 0 is a filler ahead of the column numbers: x = 0, 3, 0, 1 gives ibuf = 0, 2, 4.
      ibuf.assign(1, 0);
      for (std::int32_t k = 0; k < n; ++k)
        if (x[k] > 0) ibuf.push_back(k + 1);
      savenodelistrecord(f, ibuf);
      break;
    default:
      // byte and smallint keep the low bits; a missing cell has no such
      // value and is written as 0, as the real kinds write theirs.
      ibuf.resize(static_cast<std::size_t>(n));
      for (std::int32_t k = 0; k < n; ++k) ibuf[k] = x[k] == intmissing ? 0 : x[k];
      f.savetyped(ibuf.data(), integerdt, n);
      break;
  }
}

}  // namespace

timat::timat() {
  dt = integerdt;
  vmissing = tvariant(intmissing);
}

std::unique_ptr<tmat> timat::create() const { return std::make_unique<timat>(); }

// ---- storage -----------------------------------------------------------------

bool timat::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t, bool setsize, bool zero) {
  statuscode = 0;
  auto fail = [&] {
    // An exception can strike when some rows already have the new width and others the old one, so
    // all rows are dropped rather than left uneven.
    std::vector<std::vector<std::int32_t>>().swap(cell);
    return allocfailed();
  };
  if (!sizesfit(xnr, xnc, 0, sizeof(std::int32_t))) return fail();
  try {
    // One slot more than the columns, because slot 0 is unused: column xnc sits at index xnc.
    const std::size_t width = static_cast<std::size_t>(xnc) + 1;
    cell.resize(static_cast<std::size_t>(xnr) + 1);
    cell[0].assign(1, 0);
    for (std::size_t i = 1; i < cell.size(); ++i) {
      // assign overwrites the whole row with 0, while resize keeps the cells already there and
      // sets just the added ones to 0.
      if (zero) cell[i].assign(width, 0);
      else cell[i].resize(width, 0);
    }
  } catch (const std::bad_alloc&) {
    return fail();
  } catch (const std::length_error&) {
    return fail();
  }
  // Recorded once every row has its new width, since other methods trust allocnr and allocnc as
  // the bounds of storage.
  allocnr = xnr;
  allocnc = xnc;
  if (setsize) {
    nr = xnr;
    nc = xnc;
    nm = 1;
  }
  // vptr points at the array of row vectors, not at cells, and must be renewed because resizing
  // may move that array.
  vptr = cell.data();
  return statuscode == 0;
}

void timat::deallocate() {
  std::vector<std::vector<std::int32_t>>().swap(cell);
  allocnr = 0;
  allocnc = 0;
  vptr = nullptr;
}

bool timat::resizerowsto(std::int32_t newnc, bool changenc) {
  // Refused before the conversion to an unsigned size, where a negative width would turn into a
  // huge one.
  if (newnc < 0) return false;
  const std::int32_t rows = std::min(nr, allocnr);
  try {
    for (std::int32_t i = 1; i <= rows; ++i)
      cell[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(newnc) + 1, 0);
  } catch (const std::exception&) {
    return false;
  }
  if (changenc) nc = newnc;
  return true;
}

bool timat::grow(std::int32_t xnr, std::int32_t xnc) {
  if (xnr <= allocnr && xnc <= allocnc) return true;
  // Neither dimension may shrink: with storage of 10 x 3, a request for 4 x 5 allocates 10 x 5.
  // Passing 4 on would cut off rows 5 to 10. nr and nc are not changed.
  return allocate(std::max(xnr, allocnr), std::max(xnc, allocnc), nm, false, false);
}

void* timat::mptr() const { return cell.empty() ? nullptr : const_cast<std::vector<std::int32_t>*>(cell.data()); }

void* timat::rptr(std::int32_t i) const {
  if (i < 1 || i > allocnr) return nullptr;
  auto& r = cell[static_cast<std::size_t>(i)];
  // Points at column 1, past the filler slot; a row holding nothing but the filler has no cell to
  // point at.
  return r.size() < 2 ? nullptr : const_cast<std::int32_t*>(r.data() + 1);
}

void timat::fput(std::int32_t i, std::int32_t j, extended x) { at(i, j) = realtoint32(x); }

void timat::vput(std::int32_t i, std::int32_t j, const tvariant& x) {
  switch (x.kind()) {
    case varkind::integer:
    case varkind::boolean:
      // Integers and booleans are stored directly; other kinds are converted through extended.
      at(i, j) = x.toint();
      break;
    default:
      at(i, j) = realtoint32(x.toextended());
      break;
  }
}

void timat::faddto(std::int32_t i, std::int32_t j, extended x) {
  std::int32_t& c = at(i, j);
  if (c == intmissing) return;
  // x is rounded before the addition, not the sum after it: 3 plus 2.5 gives 3 + 2 = 5, where
  // rounding 5.5 would give 6. A missing cell stays missing, unlike in faddtona.
  c = realtoint32(static_cast<extended>(c) + std::nearbyintl(x));
}

void timat::iaddto(std::int32_t i, std::int32_t j, std::int32_t x) {
  std::int32_t& c = at(i, j);
  if (c == intmissing) return;
  // Added in 64 bits, as a 32-bit sum could overflow before clampsum sees it.
  c = clampsum(static_cast<std::int64_t>(c) + x);
}

void timat::faddtona(std::int32_t i, std::int32_t j, extended x) {
  std::int32_t& c = at(i, j);
  // A missing cell counts as not yet started and takes x as its first value; from then on the
  // values add up.
  c = c == intmissing ? realtoint32(x) : realtoint32(static_cast<extended>(c) + std::nearbyintl(x));
}

void timat::vaddtona(std::int32_t i, std::int32_t j, const tvariant& x) {
  std::int32_t& c = at(i, j);
  if (c == intmissing) {
    // The first value is stored by the rules of vput, so it may be of whatever kind vput converts.
    vput(i, j, x);
  } else if (x.kind() == varkind::integer || x.kind() == varkind::boolean) {
    c = clampsum(static_cast<std::int64_t>(c) + x.toint());
  } else {
    c = realtoint32(static_cast<extended>(c) + x.toextended());
  }
}

std::string timat::sget(std::int32_t i, std::int32_t j) const {
  // Missing shows as empty text instead of the digits of its integer code.
  if (at(i, j) == intmissing) return std::string();
  return tmat::sget(i, j);
}

void timat::nafill(bool diagok) {
  const std::int32_t r = std::min(nr, allocnr), c = std::min(nc, allocnc);
  for (std::int32_t i = 1; i <= r; ++i) {
    std::int32_t* x = rowdata(i);
    // With diagok false the cells (i, i) keep their values. zerofill ignores the same argument and
    // clears the diagonal as well.
    for (std::int32_t j = 1; j <= c; ++j)
      if (diagok || i != j) x[j] = intmissing;
  }
}

void timat::zerofill(bool) {
  const std::int32_t r = std::min(nr, allocnr), c = std::min(nc, allocnc);
  for (std::int32_t i = 1; i <= r; ++i) std::fill_n(rowdata(i) + 1, c, 0);
}

void timat::swapcells(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2, bool symmetric) {
  std::swap(at(i1, j1), at(i2, j2));
  // Repeating the exchange on the mirrored cells keeps a symmetric matrix symmetric: trading (1,
  // 2) with (3, 4) also trades (2, 1) with (4, 3).
  if (symmetric) std::swap(at(j1, i1), at(j2, i2));
}

bool timat::randomlypermutenodes() {
  statuscode = 0;
  try {
    // The random order is left in the row list rdsl; no cell moves.
    rdsl.allocsize(calcn());
  } catch (const eallocerror&) {
    statuscode = 1;
    return false;
  }
  rdsl.randomlypermute(false);
  return statuscode == 0;
}

// ---- columns and copies --------------------------------------------------------

void timat::copyvec2col(const tvec& v, std::int32_t j) {
  // Zero or a negative j appends: with 5 columns it becomes 6.
  if (j <= 0) j = nc + 1;
  if (j > nc) {
    if (!grow(nr, j)) return;
    // Raised only once storage is there, so a failed grow leaves nc as it was.
    nc = j;
  }
  const std::int32_t top = std::min(nr, v.n);  // rows beyond the vector keep their cells
  for (std::int32_t i = 1; i <= top; ++i) at(i, j) = v.iget(i);
}

std::int32_t timat::replacecol(std::int32_t j, const tvec& data, const std::string& name, const std::string& format) {
  if (j <= 0) j = nc + 1;
  // nr and nc are raised before the storage is known to exist, so the old sizes are kept for the
  // way back. The row count follows a longer vector here, whereas copyvec2col alone would ignore
  // the surplus values.
  const std::int32_t onr = nr, onc = nc;
  nc = std::max(nc, j);
  nr = std::max(nr, data.n);
  if (!grow(nr, nc)) {
    nr = onr;  // no storage for the new sizes
    nc = onc;
    return j;
  }
  try {
    // nc already covers j, so copyvec2col neither appends nor grows again.
    copyvec2col(data, j);
    if (!format.empty()) colformat.safesetvalue(j, format);
    if (!name.empty()) {
      // Labels before j show what they showed: stored or numbered.
      cdvn.storenumbered(j - 1);
      cdvn.safesetvalue(j, name);
    }
  } catch (const eallocerror&) {
    // The values are stored by the time a format or label can run out of memory; j is still
    // returned and statuscode tells of the failure.
    statuscode = 1;
  }
  return j;
}

bool timat::copyvecascol(const tvec& v, std::int32_t j) {
  statuscode = 0;
  // Stricter than copyvec2col: the column must exist and the lengths must agree, and nothing is
  // grown or partly filled.
  if (j < 1 || j > nc || v.n != nr || j > allocnc || nr > allocnr) {
    statuscode = 1;
    return false;
  }
  for (std::int32_t i = 1; i <= nr; ++i) at(i, j) = v.iget(i);
  return true;
}

bool timat::icopyvaldsl(timat& t) {
  // This can change the selection lists of t itself, which is why t is not const.
  if (!filllist(t.rdsl, t.nr) || !filllist(t.cdsl, t.nc)) {
    statuscode = 1;
    return false;
  }
  // Entries are held against the storage as well as nr and nc, since the loop below reads rows
  // through bare pointers.
  if (!listwithin(t.rdsl, std::min(t.nr, t.allocnr)) || !listwithin(t.cdsl, std::min(t.nc, t.allocnc))) {
    statuscode = 1;
    return false;
  }
  const std::int32_t rn = t.rdsl.n, cn = t.cdsl.n;
  // The selection is gathered in a buffer before this matrix is resized or written, so t may be
  // this same matrix. With rdsl = 4, 2 and cdsl = 3, 1, cell (1, 1) receives t(4, 3) and cell (2,
  // 2) receives t(2, 1).
  std::vector<std::int32_t> buf(static_cast<std::size_t>(rn) * static_cast<std::size_t>(cn));
  for (std::int32_t i = 1; i <= rn; ++i) {
    const std::int32_t* r = t.rowdata(t.rdsl.getvalue(i));
    for (std::int32_t j = 1; j <= cn; ++j) buf[static_cast<std::size_t>(i - 1) * cn + (j - 1)] = r[t.cdsl.getvalue(j)];
  }
  if ((allocnr < rn || allocnc < cn) && !allocsize(rn, cn)) return false;
  for (std::int32_t i = 1; i <= rn; ++i)
    std::copy_n(buf.data() + static_cast<std::size_t>(i - 1) * cn, cn, rowdata(i) + 1);
  return statuscode == 0;
}

bool timat::getmarginals(tivec& r, tivec& c) const {
  try {
    if (!r.allocsize(nr) || !c.allocsize(nc)) return false;
  } catch (const eallocerror&) {
    return false;
  }
  // Column sums are gathered while walking the rows, and clamping waits until the end. A column of
  // 2000000000, 2000000000 and -3000000000 thus gives exactly 1000000000 if its cells could hold
  // them, and partial sums beyond 32 bits do no harm.
  std::vector<std::int64_t> cs(static_cast<std::size_t>(std::max(nc, 0)) + 1, 0);
  for (std::int32_t i = 1; i <= nr; ++i) {
    const std::int32_t* x = rowdata(i);
    std::int64_t s = 0;
    for (std::int32_t j = 1; j <= nc; ++j) {
      s += x[j];
      cs[static_cast<std::size_t>(j)] += x[j];
    }
    r.setvalue(i, clampsum(s));
  }
  for (std::int32_t j = 1; j <= nc; ++j) c.setvalue(j, clampsum(cs[static_cast<std::size_t>(j)]));
  return true;
}

bool timat::transpose() {
  const std::int32_t r = nr, c = nc;
  // The transposed rows are built aside, so running out of memory leaves this matrix unchanged.
  std::vector<std::vector<std::int32_t>> t;
  try {
    t.resize(static_cast<std::size_t>(c) + 1);
    t[0].assign(1, 0);
    for (std::int32_t i = 1; i <= c; ++i) t[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(r) + 1, 0);
  } catch (const std::exception&) {
    statuscode = 1;
    return false;
  }
  for (std::int32_t i = 1; i <= r; ++i) {
    const std::int32_t* x = rowdata(i);
    for (std::int32_t j = 1; j <= c; ++j) t[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = x[j];
  }
  return taketransposed(t, r, c);
}

bool timat::taketransposed(std::vector<std::vector<std::int32_t>>& t, std::int32_t r, std::int32_t c) {
  // r and c are the sizes before transposing, and t must hold c + 1 rows of r + 1 slots. After the
  // swap t owns the old rows, which go when the caller drops it. Storage now fits exactly, without
  // spare rows or columns, and labels and selection lists change sides with the cells.
  cell.swap(t);
  allocnr = nr = c;
  allocnc = nc = r;
  vptr = cell.data();
  rdvn.swapwith(cdvn);
  rdsl.swapwith(cdsl);
  title = title.empty() ? "Transpose" : "Transpose of " + title;
  statuscode = 0;
  return true;
}

// ---- dataset body ------------------------------------------------------------------

bool timat::loadmat(ufile& f) {
  const datatype d = f.dt;
  const std::int64_t rows = std::max(nr, 0), cols = std::max(nc, 0);
  checkrowbody(f, rows, cols);
  if ((allocnr < nr || allocnc < nc) && !alloc(nr, nc)) return false;
  // Node lists are the exception: their rows have a record even without columns, and it must still
  // be read.
  if (cols == 0 && d != nodelistdt) return true;  // rows without cells: nothing to read
  switch (d) {
    case bytedt:
    case booleandt:
    case smallintdt:
    case integerdt:
    case nodelistdt:
      // loadtyped converts to integers straight into the row, beginning at slot 1.
      for (std::int32_t i = 1; i <= nr; ++i) f.loadtyped(rowdata(i) + 1, integerdt, cols);
      break;
    case singledt: {
      // Reals are read into a one-row buffer and turned into integers by realtoint32, the
      // conversion fput uses too.
      std::vector<float> b(static_cast<std::size_t>(cols));
      for (std::int32_t i = 1; i <= nr; ++i) {
        f.loadtyped(b.data(), singledt, cols);
        std::int32_t* x = rowdata(i);
        for (std::int64_t j = 0; j < cols; ++j) x[j + 1] = realtoint32(b[static_cast<std::size_t>(j)]);
      }
      break;
    }
    case extendeddt: {
      std::vector<long double> b(static_cast<std::size_t>(cols));
      for (std::int32_t i = 1; i <= nr; ++i) {
        f.loadtyped(b.data(), extendeddt, cols);
        std::int32_t* x = rowdata(i);
        for (std::int64_t j = 0; j < cols; ++j) x[j + 1] = realtoint32(b[static_cast<std::size_t>(j)]);
      }
      break;
    }
    default:
      break;  // not a body this kind reads
  }
  return true;
}

bool timat::savemat(ufile& f) {
  // Rows are read through bare pointers below, so storage must cover nr x nc before the first
  // record.
  if ((allocnr < nr || allocnc < nc) && !grow(nr, nc)) return false;
  if (!bodysavetype(f, integerdt)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  std::vector<std::int32_t> ibuf;
  std::vector<float> fbuf;
  const std::int32_t cols = std::max(nc, 0);
  for (std::int32_t i = 1; i <= nr; ++i) saverecord(f, rowdata(i) + 1, cols, ibuf, fbuf);
  return statuscode == 0;
}

bool timat::savematdsl(ufile& f) {
  if ((allocnr < nr || allocnc < nc) && !grow(nr, nc)) return false;
  // The type and both lists are settled before the first record, so a refused call writes nothing.
  if (!bodysavetype(f, integerdt) || !filllist(rdsl, nr) || !filllist(cdsl, nc) || !listwithin(rdsl, nr) ||
      !listwithin(cdsl, nc)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  const std::int32_t cols = cdsl.n;
  std::vector<std::int32_t> row(static_cast<std::size_t>(cols)), ibuf;
  std::vector<float> fbuf;
  for (std::int32_t k = 1; k <= rdsl.n; ++k) {
    const std::int32_t* x = rowdata(rdsl.getvalue(k));
    // x counts columns from 1 because of its filler slot, while the record in row starts at 0;
    // cells leave in the order of cdsl.
    for (std::int32_t c = 1; c <= cols; ++c) row[static_cast<std::size_t>(c - 1)] = x[cdsl.getvalue(c)];
    saverecord(f, row.data(), cols, ibuf, fbuf);
  }
  return statuscode == 0;
}

}  // namespace vt
